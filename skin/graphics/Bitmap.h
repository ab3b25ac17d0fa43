#pragma once

#include "skin/graphics/Color.h"
#include "toolkit/base/Persistent.h"
#include "toolkit/base/Rect.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#ifdef _WIN32
#include <windows.h>
#endif

namespace tk {
class Bitmap;
class BitmapSurface;
class Canvas;
class Graphic;
class PixelBuffer;
class Stream;
} // namespace tk

namespace skin {

class BitmapLink;
struct PixelView;
enum class Sampling;

// The control library's 32-bit drawing surface: rows of pixels top first, addressed directly
// in memory, each with an alpha byte. On Windows the rows are a DIB section selected into a
// memory device context of the bitmap's own, so GDI draws into the same memory. The flags
// tell drawing how to put the bitmap onto a target: AlphaBlend composites by the alpha
// bytes, Transparent skips key-colour pixels, neither copies.
class Bitmap : public tk::Persistent {
public:
    // The largest bitmap a size change or a reader accepts, in pixels and per side.
    static constexpr std::int64_t MaxPixels = std::int64_t(1) << 28;
    static constexpr int MaxSide = 1 << 16;

    Bitmap();
    ~Bitmap() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    // Takes |width| x |height| fresh, all-zero pixels; a zero side or the current size
    // changes nothing. A size beyond MaxPixels or MaxSide, or a store the system refuses,
    // throws tk::Exception and leaves the bitmap empty.
    void setSize(int width, int height);
    // Gives up the pixels: the bitmap is empty afterwards.
    void release();
    bool empty() const { return m_width == 0; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    // The pixels (null while empty), with any GDI drawing on them finished.
    Color* bits() const;
    Color* scanLine(int y) const { return bits() + static_cast<std::ptrdiff_t>(y) * m_width; }
    Color* pixelPtr(int x, int y) const { return scanLine(y) + x; }
    // 0 outside the bitmap.
    Color pixel(int x, int y) const;
    // Nothing outside the bitmap.
    void setPixel(int x, int y, Color value);
    void clear(Color color);

    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    bool alphaBlend() const { return m_alphaBlend; }
    void setAlphaBlend(bool alphaBlend) { m_alphaBlend = alphaBlend; }
    bool transparent() const { return m_transparent; }
    void setTransparent(bool transparent) { m_transparent = transparent; }
    // A flag kept for callers; nothing here reads or sets it.
    bool newFormat() const { return m_newFormat; }
    void setNewFormat(bool newFormat) { m_newFormat = newFormat; }

    // From another skin bitmap (size, pixels, name and flags; an empty one changes nothing),
    // a toolkit bitmap or picture, or any toolkit graphic; see Bitmap.cpp for the rules.
    void assign(const tk::Persistent& source) override;
    // Into a 32-bit toolkit bitmap of this size, each pixel as it is with its alpha (where
    // assigning to a toolkit bitmap draws this one over it), as picture files keep them.
    void copyTo(tk::Bitmap& target) const;

    // The stream form: the name (see StreamString.h), width and height as 32-bit integers,
    // then the rows as 32-bit pixels. A stored height of 0 or less means the rows are stored
    // bottom first. Damaged or absurd fields throw tk::ReadError before anything is allocated.
    void loadFromStream(tk::Stream& stream);
    void saveToStream(tk::Stream& stream) const;
    // An 8-bit PCX image, opaque afterwards. A stream whose first byte is not 10 or 205 is
    // ignored; a short or inconsistent one throws tk::ReadError.
    void loadFromPcxStream(tk::Stream& stream);

    // Lowers each colour channel that exceeds the pixel's alpha to the alpha.
    void clampColorsToAlpha();
    // Multiplies each colour channel by alpha / 255, rounding half to even.
    void premultiplyAlpha();
    // AlphaBlend := some pixel (of rect, clipped) has an alpha other than 0 and 255.
    void checkAlphaBlend();
    void checkAlphaBlend(const tk::Rect& rect);
    // Pixels within 5 of color in each of red, green and blue become the key colour;
    // Transparent tells whether any did.
    void checkTransparent(Color color);
    void checkTransparent(const tk::Rect& rect, Color color);
    void setAlpha(std::uint8_t alpha);
    void setAlpha(std::uint8_t alpha, const tk::Rect& rect);

    // A new link to a part of this bitmap, carrying its name; the caller owns it.
    std::unique_ptr<BitmapLink> bitmapLink(const tk::Rect& rect) const;
    std::unique_ptr<BitmapLink> bitmapLink(std::string_view rectText) const;

    // Drawing onto another bitmap, honouring this bitmap's flags; rectangles that are empty
    // or lie outside the source draw nothing, and the target clips.
    void draw(Bitmap& target, int x, int y) const;
    void draw(Bitmap& target, int x, int y, const tk::Rect& source) const;
    void draw(Bitmap& target, const tk::Rect& destination) const;
    void draw(Bitmap& target, const tk::Rect& destination, const tk::Rect& source) const;
    // Repeats the source part over the destination; TileClip draws only the tiles that meet
    // clip (all of them when clip is empty).
    void tile(Bitmap& target, const tk::Rect& destination, const tk::Rect& source) const;
    void tileClip(Bitmap& target, const tk::Rect& destination, const tk::Rect& clip, const tk::Rect& source) const;
    // Puts source's part underneath this bitmap's pixels at (x, y): transparent pixels take
    // the source, opaque ones stay, the rest become themselves composited over the source.
    void mergeDraw(const Bitmap& source, int x, int y, const tk::Rect& sourceRect);
    // Blends color over rect when AlphaBlend is set, else stores it.
    void fillRect(const tk::Rect& rect, Color color);

    // Filters and colour adjustments (Filters.cpp). Pixels with alpha 0 are left alone by
    // the colour changes, which keep every pixel's alpha.
    void flipVertical();
    // Flips and fades the alpha from top to bottom, dividing it by divisor (3, 4 or 2);
    // the lower half ends fully transparent.
    void reflection(int divisor = 3);
    void changeBrightness(int delta);
    void setHue(int hue);
    void changeSaturation(int delta);
    void changeHue(int delta);

#ifdef _WIN32
    HBITMAP handle() const;
    HDC dc() const;
    // A canvas on the bitmap's device context, made on first use; it keeps drawing into the
    // bitmap's pixels across size changes.
    tk::Canvas& canvas();

    // Drawing onto a device context. When the context is another skin bitmap's, the pixels
    // are blended in memory at the context's window origin.
    void draw(HDC dc, int x, int y) const;
    void draw(HDC dc, int x, int y, const tk::Rect& source) const;
    void draw(HDC dc, const tk::Rect& destination) const;
    void draw(HDC dc, const tk::Rect& destination, const tk::Rect& source) const;
    void draw(tk::Canvas& canvas, int x, int y) const;
    void draw(tk::Canvas& canvas, int x, int y, const tk::Rect& source) const;
    void draw(tk::Canvas& canvas, const tk::Rect& destination) const;
    void draw(tk::Canvas& canvas, const tk::Rect& destination, const tk::Rect& source) const;
    void tile(HDC dc, const tk::Rect& destination, const tk::Rect& source) const;
    void tile(tk::Canvas& canvas, const tk::Rect& destination, const tk::Rect& source) const;
    void tileClip(HDC dc, const tk::Rect& destination, const tk::Rect& clip, const tk::Rect& source) const;
    void tileClip(tk::Canvas& canvas, const tk::Rect& destination, const tk::Rect& clip, const tk::Rect& source) const;
    // Renders a toolkit graphic over destination; pixels it leaves undrawn keep their value.
    void drawGraphic(const tk::Graphic& graphic, const tk::Rect& destination);

    // Places a 32-bit copy on the clipboard, drawn by the flags as assignTo draws.
    void copyToClipboard() const;

    // Loads the bitmap resource `name` of another module (a file loaded as data); a module
    // without that resource changes nothing. 32-bit resources keep their alpha.
    void loadFromResource(const std::wstring& moduleFile, const std::wstring& name);
    // The same from a loaded module (the program's own is GetModuleHandleW(nullptr)).
    void loadFromResource(HMODULE module, const std::wstring& name);
#endif

protected:
    // Into a toolkit picture or bitmap: 32-bit pixels of this size with this bitmap drawn
    // over them by its flags.
    void assignTo(tk::Persistent& target) const override;

private:
    // Puts source onto destination of target, within clip, by the flags.
    void drawInto(const PixelView& target, const tk::Rect& destination, const tk::Rect& clip,
                  const tk::Rect& source, Sampling sampling) const;
    void copyPixels(const tk::PixelBuffer& pixels);
    void assignGraphic(const tk::Graphic& graphic);
#ifdef _WIN32
    void drawToDcByFlags(HDC dc, const tk::Rect& destination, const tk::Rect& source) const;
    void readBlendWrite(HDC dc, const tk::Rect& destination, const tk::Rect& source) const;
#endif

    std::unique_ptr<tk::BitmapSurface> m_surface;
    int m_width = 0;
    int m_height = 0;
    std::string m_name;
    bool m_alphaBlend = false;
    bool m_transparent = false;
    bool m_newFormat = false;
};

#ifdef _WIN32
// The live skin bitmap whose device context is dc, or null.
Bitmap* findBitmapByDc(HDC dc);
#endif

} // namespace skin
