#pragma once

#include "toolkit/base/Persistent.h"
#include "toolkit/base/Rect.h"

#include <string>

namespace tk {
class Canvas;
class Stream;
} // namespace tk

namespace skin {

class Bitmap;

// A named rectangle inside a skin bitmap: a part of a larger skin picture that is drawn,
// stored and examined as an image of its own without copying pixels. The link does not own
// the bitmap.
class BitmapLink : public tk::Persistent {
public:
    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    Bitmap* image() const { return m_image; }
    void setImage(Bitmap* image) { m_image = image; }
    const tk::Rect& rect() const { return m_rect; }
    void setRect(const tk::Rect& rect) { m_rect = rect; }
    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    int left() const { return m_rect.left; }
    void setLeft(int left) { m_rect.left = left; }
    int top() const { return m_rect.top; }
    void setTop(int top) { m_rect.top = top; }
    int right() const { return m_rect.right; }
    void setRight(int right) { m_rect.right = right; }
    int bottom() const { return m_rect.bottom; }
    void setBottom(int bottom) { m_rect.bottom = bottom; }

    // An image is set and the rectangle has an area.
    bool isAssigned() const;

    // Copies the image reference (not the pixels), rectangle, name and flags of another link.
    void assign(const tk::Persistent& source) override;

    // The name (see StreamString.h), then Left, Top, Right and Bottom as 32-bit integers.
    void loadFromStream(tk::Stream& stream);
    void saveToStream(tk::Stream& stream) const;

    // A pixel is masked when it is the key colour or not opaque, except the colour
    // 0x33333333; pixels outside the image count as masked. With no margins, Masked tells
    // whether any pixel of the part is masked. With margins (the widths of the left, top,
    // right and bottom borders) each masked pixel sets the flag of the zones it lies in:
    // MaskedAngles for the corners, MaskedBorder for the edges, Masked for the centre.
    void checkMasked(const tk::Rect& margins = {});
    bool masked() const { return m_masked; }
    bool maskedBorder() const { return m_maskedBorder; }
    bool maskedAngles() const { return m_maskedAngles; }

    // Draws the linked part with its top-left at (x, y); nothing without an image with pixels
    // or with an empty rectangle.
    void draw(Bitmap& target, int x, int y) const;
#ifdef _WIN32
    void draw(tk::Canvas& canvas, int x, int y) const;
#endif

private:
    bool drawable() const;

    Bitmap* m_image = nullptr;
    tk::Rect m_rect;
    std::string m_name;
    bool m_maskedBorder = false;
    bool m_maskedAngles = false;
    bool m_masked = false;
};

} // namespace skin
