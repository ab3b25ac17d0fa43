#include "skin/controls/FlatButton.h"

namespace skin {

void drawFlatButtonFace(HDC dc, const tk::Rect& rect, FlatButtonState state)
{
    COLORREF frame = GetSysColor(COLOR_BTNSHADOW);
    COLORREF fill = GetSysColor(COLOR_BTNFACE);
    if (state != FlatButtonState::Normal) {
        frame = RGB(59, 107, 183);
        fill = state == FlatButtonState::Pressed ? RGB(162, 188, 228) : RGB(193, 212, 243);
    }
    const RECT r { rect.left, rect.top, rect.right, rect.bottom };
    HBRUSH fillBrush = CreateSolidBrush(fill);
    HBRUSH frameBrush = CreateSolidBrush(frame);
    FillRect(dc, &r, fillBrush);
    FrameRect(dc, &r, frameBrush);
    DeleteObject(fillBrush);
    DeleteObject(frameBrush);
}

} // namespace skin
