#include "skin/ribbon/RibbonPage.h"

#include "skin/graphics/Bitmap.h"
#include "skin/graphics/DefaultLook.h"
#include "skin/graphics/SkinMessages.h"
#include "skin/ribbon/Ribbon.h"
#include "skin/ribbon/RibbonNames.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"
#include "toolkit/graphics/Canvas.h"

#include <algorithm>
#include <utility>

#include <windowsx.h>

namespace skin {

namespace {

constexpr int repeatDelay = 300;
constexpr int leavePollInterval = 100;
constexpr tk::Color hotFrameColor = 0xB76B3B;
constexpr tk::Color pressedFaceColor = 0xE4BCA2;
constexpr tk::Color hotFaceColor = 0xF3D4C1;

} // namespace

const tk::ClassInfo& RibbonPage::staticClassInfo()
{
    using P = RibbonPage;
    static const tk::ClassInfo info(std::string(ribbonNames::ribbonPageClass), &tk::CustomControl::staticClassInfo(),
        {
            tk::property<P>("CanScroll", &P::canScroll, &P::setCanScroll).defaultValue(true),
            tk::property<P>("HotScroll", &P::hotScroll, &P::setHotScroll).defaultValue(false),
            tk::property<P>("ScrollOffset", &P::scrollOffset, &P::setScrollOffset).defaultValue(0),
            tk::property<P>("ScrollTimerInterval", &P::scrollTimerInterval, &P::setScrollTimerInterval).defaultValue(50),
        },
        [](tk::Component* owner) { return new RibbonPage(owner); });
    return info;
}

RibbonPage::RibbonPage(tk::Component* owner)
    : tk::CustomControl(owner)
    , m_repeatTimer([this] { repeatTick(); })
    , m_leaveTimer([this] { leaveTick(); })
{
    setStyle(tk::ControlStyle::AcceptsControls, true);
    setAnchors({ tk::Anchor::Left, tk::Anchor::Top, tk::Anchor::Right, tk::Anchor::Bottom });
    tk::CustomControl::setBounds(0, 0, 150, 30);
}

RibbonPage::~RibbonPage()
{
    m_repeatTimer.stop();
    m_leaveTimer.stop();
}

void RibbonPage::setRibbon(Ribbon* ribbon) { m_ribbon.reset(ribbon); }

void RibbonPage::setCanScroll(bool canScroll)
{
    m_canScroll = canScroll;
    updateScrollInfo();
}

void RibbonPage::setScrollOffset(int offset)
{
    if (offset >= 0)
        m_scrollOffset = offset;
}

void RibbonPage::setScrollTimerInterval(int interval)
{
    if (interval > 0)
        m_scrollTimerInterval = interval;
}

bool RibbonPage::buttonEnabled(int index) const
{
    return index == 0 ? m_scroll.leftEnabled() : m_scroll.rightEnabled();
}

int RibbonPage::contentExtent() const
{
    int extent = 0;
    for (const tk::Control* control : controls())
        if (control->visible())
            extent = std::max(extent, control->left() + control->width());
    return extent;
}

void RibbonPage::updateScrollInfo()
{
    if (!m_canScroll)
        return;
    const int move = m_scroll.update(contentExtent(), width());
    setButtonsVisible(m_scroll.buttonsVisible());
    applyScroll(move);
}

// Moves the children left by `move` pixels (right when negative).
void RibbonPage::applyScroll(int move)
{
    if (move == 0)
        return;
    const bool updating = std::exchange(m_updating, true);
    scrollBy(-move, 0);
    repaintButtons();
    m_updating = updating;
}

void RibbonPage::setButtonsVisible(bool visible)
{
    if (visible == m_buttonsShown)
        return;
    m_buttonsShown = visible;
    if (!visible)
        m_buttons[0] = m_buttons[1] = {};
    placeButtons();
    if (handleAllocated())
        SetWindowPos(handle(), nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void RibbonPage::placeButtons()
{
    m_buttons[0].rect = { 0, 0, pageScrollButtonWidth, height() };
    m_buttons[1].rect = { width() - pageScrollButtonWidth, 0, width(), height() };
}

void RibbonPage::setBounds(int left, int top, int width, int height)
{
    if (parent() && m_ribbon) {
        const tk::Rect area = m_ribbon->pageRect();
        left = area.left;
        top = area.top;
        width = area.width();
        height = area.height();
    }
    const int oldWidth = this->width();
    const bool updating = std::exchange(m_updating, true);
    tk::CustomControl::setBounds(left, top, width, height);
    m_scroll.resized(oldWidth, width);
    placeButtons();
    updateScrollInfo();
    m_updating = updating;
}

void RibbonPage::adjustClientRect(RECT& rect) const
{
    if (!m_canScroll)
        return;
    rect.left = -m_scroll.position();
    rect.right = rect.left + std::max(m_scroll.max(), int(rect.right));
}

void RibbonPage::alignControls(RECT& rect)
{
    tk::CustomControl::alignControls(rect);
    if (!m_updating)
        updateScrollInfo();
}

void RibbonPage::wmNcCalcSize(tk::Message& message)
{
    auto* area = reinterpret_cast<RECT*>(message.lParam);
    if (m_buttonsShown) {
        area->left += pageScrollButtonWidth;
        area->right -= pageScrollButtonWidth;
    }
    message.result = 0;
}

void RibbonPage::wmSize(tk::Message& message)
{
    tk::CustomControl::wmSize(message);
    placeButtons();
    repaintButtons();
    invalidate();
}

void RibbonPage::wmNcPaint(tk::Message&)
{
    if (!m_canScroll || !m_buttonsShown || !handleAllocated())
        return;
    HDC dc = GetWindowDC(handle());
    drawButtons(dc);
    ReleaseDC(handle(), dc);
}

void RibbonPage::repaintButtons()
{
    if (handleAllocated())
        SendMessageW(handle(), WM_NCPAINT, 1, 0);
}

void RibbonPage::drawButtons(HDC dc)
{
    drawButton(dc, 0);
    drawButton(dc, 1);
}

void RibbonPage::drawButton(HDC dc, int index)
{
    const ScrollButton& button = m_buttons[index];
    if (!m_buttonsShown || button.rect.isEmpty())
        return;
    Bitmap image;
    image.setSize(button.rect.width(), button.rect.height());
    tk::Canvas& canvas = image.canvas();
    const bool pressed = button.mouseIn && (button.down || m_hotScroll);
    const ArrowKind arrowKind = index == 0 ? ArrowKind::Left : ArrowKind::Right;
    const std::optional<RibbonSkin> skin = m_ribbon ? m_ribbon->ribbonSkin() : std::nullopt;
    if (skin && drawRibbonSkinScrollButton(image, *skin, { buttonEnabled(index), button.mouseIn, pressed, arrowKind })) {
        image.draw(dc, button.rect.left, button.rect.top);
        return;
    }
    const tk::Color frame = !button.mouseIn ? tk::colors::BtnShadow : hotFrameColor;
    const tk::Color face = !button.mouseIn ? tk::colors::BtnFace : pressed ? pressedFaceColor : hotFaceColor;
    tk::Rect r { 0, 0, image.width(), image.height() };
    canvas.brush().setStyle(tk::BrushStyle::Solid);
    canvas.brush().setColor(face);
    canvas.fillRect(r);
    canvas.frame3D(r, frame, frame, 1);
    const tk::Color arrow = buttonEnabled(index) ? tk::colors::BtnText : tk::colors::BtnShadow;
    drawArrowImage(canvas, { 0, 0, image.width(), image.height() }, arrow, arrowKind);
    image.draw(dc, button.rect.left, button.rect.top);
}

bool RibbonPage::paintIntoDc(tk::Message& message)
{
    if (message.wParam == 0 || !m_buttonsShown)
        return false;
    drawButtons(reinterpret_cast<HDC>(message.wParam));
    return true;
}

void RibbonPage::wmSetCursor(tk::Message& message)
{
    if (m_canScroll) {
        const WORD hit = LOWORD(message.lParam);
        if (hit == hitLeftButton || hit == hitRightButton)
            message.lParam = MAKELPARAM(HTCLIENT, HIWORD(message.lParam));
    }
    tk::CustomControl::wmSetCursor(message);
}

void RibbonPage::wmEraseBackground(tk::Message& message)
{
    if (message.wParam == 0)
        return;
    if (m_ribbon && m_ribbon->paintPageBackground(*this, reinterpret_cast<HDC>(message.wParam))) {
        message.result = 1;
        return;
    }
    tk::Canvas canvas(reinterpret_cast<HDC>(message.wParam));
    canvas.brush().setStyle(tk::BrushStyle::Solid);
    canvas.brush().setColor(tk::colors::BtnFace);
    const RECT client = clientRect();
    canvas.fillRect({ 0, 0, int(client.right), int(client.bottom) });
    message.result = 1;
}

void RibbonPage::wmDestroy(tk::Message& message)
{
    stopRepeat();
    m_leaveTimer.stop();
    m_mouseIn = false;
    tk::CustomControl::wmDestroy(message);
}

void RibbonPage::cmTextChanged(tk::Message& message)
{
    tk::CustomControl::cmTextChanged(message);
    if (m_ribbon)
        m_ribbon->invalidate();
}

void RibbonPage::wndProc(tk::Message& message)
{
    if (m_canScroll) {
        switch (message.msg) {
        case WM_NCHITTEST:
            ncHitTest(message);
            if (message.result == hitLeftButton || message.result == hitRightButton)
                return;
            break;
        case WM_NCMOUSEMOVE:
            ncMouseMove(LRESULT(message.wParam));
            break;
        case WM_NCLBUTTONDOWN:
        case WM_NCLBUTTONDBLCLK:
            ncButtonDown(LRESULT(message.wParam));
            break;
        case WM_MOUSEMOVE:
            capturedMouseMove(GET_X_LPARAM(message.lParam));
            break;
        case WM_LBUTTONUP:
            if (m_capturedButton != 0)
                buttonUp(GET_X_LPARAM(message.lParam));
            break;
        default:
            break;
        }
    }
    if (message.msg == msg::PaintIntoDc) {
        message.result = paintIntoDc(message) ? msg::PaintedIntoDc : 0;
        return;
    }
    if (message.msg == msg::PaintIntoDc2 && message.lParam == msg::PaintIntoDc2Key) {
        paintIntoDc(message);
        message.result = msg::PaintIntoDc2Key;
        return;
    }
    tk::CustomControl::wndProc(message);
}

void RibbonPage::ncHitTest(tk::Message& message)
{
    if (!m_mouseIn)
        mouseEnter();
    POINT point { GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam) };
    ScreenToClient(handle(), &point);
    const RECT client = clientRect();
    message.result = HTNOWHERE;
    if (point.x < 0 && m_buttonsShown)
        message.result = hitLeftButton;
    else if (point.x >= client.right && m_buttonsShown)
        message.result = hitRightButton;
    else
        return;
    if (!m_leaveTimer.running() && m_capturedButton == 0)
        m_leaveTimer.start(leavePollInterval);
}

void RibbonPage::ncMouseMove(LRESULT hit)
{
    const int index = hit == hitLeftButton ? 0 : hit == hitRightButton ? 1 : -1;
    if (index < 0 || m_buttons[index].mouseIn || !buttonEnabled(index))
        return;
    m_buttons[index].mouseIn = true;
    m_buttons[1 - index].mouseIn = false;
    repaintButtons();
    if (m_hotScroll) {
        m_timerMode = index + 1;
        startRepeat();
    }
}

void RibbonPage::ncButtonDown(LRESULT hit)
{
    const int index = hit == hitLeftButton ? 0 : hit == hitRightButton ? 1 : -1;
    if (index < 0 || !buttonEnabled(index))
        return;
    m_buttons[index].down = true;
    m_buttons[index].mouseIn = true;
    repaintButtons();
    m_timerMode = index + 1;
    startRepeat();
    m_capturedButton = index + 1;
    SetCapture(handle());
}

void RibbonPage::capturedMouseMove(int x)
{
    POINT cursor {};
    GetCursorPos(&cursor);
    if (m_capturedButton == 0 || WindowFromPoint(cursor) != handle()) {
        m_leaveTimer.stop();
        clearHover();
        return;
    }
    const RECT client = clientRect();
    const int index = x < 0 ? 0 : x >= client.right ? 1 : -1;
    if (index < 0 || index != m_capturedButton - 1) {
        if (index < 0)
            clearHover();
        return;
    }
    if (m_buttons[index].mouseIn)
        return;
    m_buttons[index].mouseIn = true;
    m_buttons[1 - index].mouseIn = false;
    repaintButtons();
    if (m_hotScroll || m_startScroll) {
        m_timerMode = index + 1;
        startRepeat();
    }
}

void RibbonPage::buttonUp(int x)
{
    m_startScroll = false;
    ReleaseCapture();
    const int index = m_capturedButton - 1;
    m_capturedButton = 0;
    m_buttons[index].down = false;
    repaintButtons();
    const RECT client = clientRect();
    const bool over = m_buttons[index].mouseIn && (index == 0 ? x < 0 : x >= client.right);
    if (over) {
        stopRepeat();
        step(index == 1);
    }
}

void RibbonPage::clearHover()
{
    for (ScrollButton& button : m_buttons)
        if (button.mouseIn)
            leaveButton(button);
}

void RibbonPage::leaveButton(ScrollButton& button)
{
    if (m_timerMode != 0)
        stopRepeat();
    button.mouseIn = false;
    repaintButtons();
}

void RibbonPage::mouseEnter()
{
    m_mouseIn = true;
    if (m_buttonsShown)
        m_leaveTimer.start(leavePollInterval);
}

void RibbonPage::mouseLeave()
{
    m_mouseIn = false;
    if (!m_canScroll || cursorOverPage())
        return;
    ScrollButton& button = m_buttons[0].mouseIn ? m_buttons[0] : m_buttons[1];
    if (button.mouseIn)
        leaveButton(button);
}

bool RibbonPage::cursorOverPage()
{
    POINT cursor {};
    GetCursorPos(&cursor);
    return handleAllocated() && WindowFromPoint(cursor) == handle();
}

void RibbonPage::step(bool right)
{
    const int move = m_scroll.step(right, m_scrollOffset, width());
    if (move == 0) {
        stopRepeat();
        return;
    }
    applyScroll(move);
    updateScrollInfo();
    repaintButtons();
}

void RibbonPage::startRepeat()
{
    m_repeatTimer.start(m_startScroll || m_hotScroll ? m_scrollTimerInterval : repeatDelay);
}

void RibbonPage::stopRepeat()
{
    m_repeatTimer.stop();
    m_timerMode = 0;
}

void RibbonPage::repeatTick()
{
    if (!m_canScroll)
        return;
    if (m_startScroll || m_hotScroll) {
        if (m_timerMode != 0)
            step(m_timerMode == 2);
        return;
    }
    m_startScroll = true;
    startRepeat();
}

void RibbonPage::leaveTick()
{
    if (cursorOverPage() && m_capturedButton == 0)
        return;
    m_leaveTimer.stop();
    if (m_capturedButton == 0)
        mouseLeave();
}

} // namespace skin
