/*
 * Shows a hint in a topmost popup that does not take the activation. activateHint() measures the
 * text, places the window within the primary screen and makes it visible; cmVisibleChanged() then
 * does the actual showing or hiding. Measuring and painting share one set of text flags, so lines
 * break alike in both.
 */
#include "toolkit/gui/HintWindow.h"

#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/ControlFont.h"

#include <algorithm>

namespace tk {

namespace {

// DT_NOPREFIX makes an ampersand in a hint appear as itself instead of underlining the next
// letter.
constexpr UINT textFormat = DT_LEFT | DT_NOPREFIX | DT_WORDBREAK;

} // namespace

// The application makes its hint windows, so that no layout does: the class is not registered.
const ClassInfo& HintWindow::staticClassInfo()
{
    static const ClassInfo info("THintWindow", &CustomControl::staticClassInfo(), {});
    return info;
}

HintWindow::HintWindow(Component* owner)
    : CustomControl(owner)
{
    setColor(colors::InfoBk);
    font().setColor(colors::InfoText);
    setVisible(false);
}

void HintWindow::createParams(CreateParams& params)
{
    WinControl::createParams(params);
    // Replaces the style the base class chose, so the window is a popup and not a child clipped to
    // a parent.
    params.style = WS_POPUP | WS_BORDER;
    params.exStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
    params.parent = nullptr;
    params.classStyle = CS_SAVEBITS | CS_DROPSHADOW;
}

SIZE HintWindow::calcHintSize(const std::wstring& text, int maxWidth)
{
    RECT r { 0, 0, maxWidth, 0 };
    canvas().measureOnScreen([&] { canvas().drawText(text, r, textFormat | DT_CALCRECT); });
    // The extra 8 by 4 pixels hold the thin border and the offset of 3 and 1 at which paint()
    // starts the text.
    return { r.right - r.left + 8, r.bottom - r.top + 4 };
}

void HintWindow::activateHint(const std::wstring& text, POINT topLeft)
{
    setText(text);
    const SIZE size = calcHintSize(text, 300);
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // On a screen 1920 wide, a hint 200 wide asked for at x = 1800 moves to 1720. The inner max
    // keeps the upper limit from dropping below 0 when the hint is larger than the screen, since
    // std::clamp needs ordered limits.
    const int x = std::clamp(static_cast<int>(topLeft.x), 0, std::max(0, screenWidth - static_cast<int>(size.cx)));
    const int y = std::clamp(static_cast<int>(topLeft.y), 0, std::max(0, screenHeight - static_cast<int>(size.cy)));
    // Its OnResize may delete it: it shows nothing then.
    const ComponentWatch<HintWindow> alive(this);
    setBounds(x, y, size.cx, size.cy);
    if (!alive)
        return;
    setVisible(true);
    invalidate();
}

void HintWindow::releaseHint() { setVisible(false); }

void HintWindow::cmVisibleChanged(Message& message)
{
    // Hiding asks handleAllocated() first, so it does not need a window that was never made.
    if (visible())
        SetWindowPos(handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    else if (handleAllocated())
        ShowWindow(handle(), SW_HIDE);
    message.result = 0;
}

void HintWindow::paint()
{
    RECT r = clientRect();
    canvas().fillRect({ r.left, r.top, r.right, r.bottom });
    r.left += 3;
    r.top += 1;
    canvas().drawText(text(), r, textFormat);
}

} // namespace tk
