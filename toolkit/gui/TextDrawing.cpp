/*
 * Draws and measures captions and fills rectangles on a DC the caller owns. The text functions put
 * back the DC state they change, so calls can be mixed freely with other drawing.
 */
#include "toolkit/gui/TextDrawing.h"

#include "toolkit/gui/Colors.h"

namespace tk {

UINT alignmentFlags(Alignment alignment)
{
    switch (alignment) {
    case Alignment::Right:
        return DT_RIGHT;
    case Alignment::Center:
        return DT_CENTER;
    default:
        return DT_LEFT;
    }
}

void drawText(HDC dc, const ControlFont& font, Color color, const std::wstring& text, RECT rect, UINT flags)
{
    HGDIOBJ old = SelectObject(dc, font.handle());
    const int mode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColor = SetTextColor(dc, static_cast<COLORREF>(colorToRgb(color)));
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, flags);
    SetTextColor(dc, oldColor);
    SetBkMode(dc, mode);
    // The font must not stay selected, as GDI cannot properly delete an object that a DC still
    // holds.
    SelectObject(dc, old);
}

RECT measureText(HDC dc, const ControlFont& font, const std::wstring& text, RECT rect, UINT flags)
{
    HGDIOBJ old = SelectObject(dc, font.handle());
    // An empty text is measured as one space, so it still gets a line's height.
    const std::wstring measured = text.empty() ? L" " : text;
    DrawTextW(dc, measured.c_str(), static_cast<int>(measured.size()), &rect, flags | DT_CALCRECT);
    SelectObject(dc, old);
    return rect;
}

void fillRect(HDC dc, const RECT& rect, Color color)
{
    HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(colorToRgb(color)));
    FillRect(dc, &rect, brush);
    // FillRect does not select the brush, so it can be deleted at once.
    DeleteObject(brush);
}

} // namespace tk
