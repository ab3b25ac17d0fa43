#pragma once

#include "toolkit/graphics/Brush.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/Pen.h"
#include "toolkit/base/Rect.h"

#include <array>
#include <span>
#include <string_view>

#include <windows.h>

namespace tk {

class Graphic;

// Drawing on a device context with a pen, a brush and a font. Accessing handle() or any
// drawing call selects the current pen, brush and font into the context and applies the
// text colour, background mode and pen mode, so code that draws on handle() directly sees
// the same state. The canvas does not own its device context.
class Canvas {
public:
    Canvas();
    explicit Canvas(HDC dc);
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    virtual ~Canvas();

    HDC handle();
    bool handleAllocated() const { return m_dc != nullptr; }
    void setHandle(HDC dc);

    Pen& pen() { return m_pen; }
    Brush& brush() { return m_brush; }
    Font& font() { return m_font; }

    Point penPos();
    void moveTo(int x, int y);
    // Draws to (x, y), leaving out the end pixel.
    void lineTo(int x, int y);
    void polyline(std::span<const Point> points);
    void polygon(std::span<const Point> points);
    // Outlined with the pen and filled with the brush; right and bottom are exclusive.
    void rectangle(const Rect& rect);
    void ellipse(const Rect& rect);
    // Filled with the brush only.
    void fillRect(const Rect& rect);
    // Framed with the brush colour, one pixel wide.
    void frameRect(const Rect& rect);
    // Rings of a raised or sunken frame, width pixels wide inside rect: the top and left edges
    // in topLeft, the bottom and right edges (with the top-right and bottom-left corners) in
    // bottomRight. Drawn with the brush, which keeps the last colour; rect shrinks to the
    // inside.
    void frame3D(Rect& rect, Color topLeft, Color bottomRight, int width);

    // Text at (x, y) with the font; the background is filled unless the brush is clear.
    // The pen moves to the end of the text.
    void textOut(int x, int y, std::wstring_view text);
    // Text at (x, y) clipped to rect; a solid brush fills rect first.
    void textRect(const Rect& rect, int x, int y, std::wstring_view text);
    Size textExtent(std::wstring_view text);
    int textWidth(std::wstring_view text) { return textExtent(text).width; }
    int textHeight(std::wstring_view text) { return textExtent(text).height; }

    Color pixel(int x, int y);
    void setPixel(int x, int y, Color color);

    // Copies (and stretches) sourceRect of source into rect with the copy mode.
    void copyRect(const Rect& rect, Canvas& source, const Rect& sourceRect);
    DWORD copyMode() const { return m_copyMode; }
    void setCopyMode(DWORD mode) { m_copyMode = mode; }

    void draw(int x, int y, const Graphic& graphic);
    void stretchDraw(const Rect& rect, const Graphic& graphic);

private:
    // One of the canvas's objects and what it displaced when selected into the context.
    struct Selection {
        GdiObject* object = nullptr;
        bool selected = false;
        HGDIOBJ original = nullptr;
    };

    void requireState();
    void deselect(Selection& selection);

    HDC m_dc = nullptr;
    Pen m_pen;
    Brush m_brush;
    Font m_font;
    std::array<Selection, 3> m_selections;
    DWORD m_copyMode = SRCCOPY;
};

} // namespace tk
