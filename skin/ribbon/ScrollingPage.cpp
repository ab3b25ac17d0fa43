/*
 * Shifts a container's children along one axis and runs the two scroll buttons in its non-client
 * area. Size changes, realignment and steps lead to updateScrollInfo, which has m_scroll work out
 * the state, shows or hides the buttons and passes the resulting movement to applyScroll. Mouse
 * messages reach the button handlers through wndProc; these keep the hover, press and capture
 * marks, while one timer repeats steps and another notices the mouse leaving. m_updating keeps the
 * page's own moves from starting another recomputation. Moving children or resizing runs handlers
 * that may delete the page, so code after such calls first asks a ComponentWatch.
 */
#include "skin/ribbon/ScrollingPage.h"

#include "skin/graphics/Bitmap.h"
#include "skin/graphics/DefaultLook.h"
#include "skin/graphics/SkinMessages.h"
#include "skin/ribbon/RibbonSkinLook.h"
#include "toolkit/base/Properties.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/base/ComponentWatch.h"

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

tk::Rect toRect(const RECT& r) { return { int(r.left), int(r.top), int(r.right), int(r.bottom) }; }

RECT toRECT(const tk::Rect& r) { return { r.left, r.top, r.right, r.bottom }; }

} // namespace

// The defaults given here repeat the member initialisers in the header (false, 0 and 50); a change
// to one needs the same change to the other.
std::vector<std::shared_ptr<const tk::PropertyInfo>> ScrollingPage::scrollProperties(bool canScrollByDefault)
{
    using P = ScrollingPage;
    return {
        tk::property<P>("CanScroll", &P::canScroll, &P::setCanScroll).defaultValue(canScrollByDefault),
        tk::property<P>("HotScroll", &P::hotScroll, &P::setHotScroll).defaultValue(false),
        tk::property<P>("ScrollOffset", &P::scrollOffset, &P::setScrollOffset).defaultValue(0),
        tk::property<P>("ScrollTimerInterval", &P::scrollTimerInterval, &P::setScrollTimerInterval).defaultValue(50),
    };
}

ScrollingPage::ScrollingPage(tk::Component* owner, PageAxis axis, bool canScroll)
    : tk::CustomControl(owner)
    , m_axis(axis)
    , m_canScroll(canScroll)
    , m_repeatTimer([this] { repeatTick(); })
    , m_leaveTimer([this] { leaveTick(); })
{
    setStyle(tk::ControlStyle::AcceptsControls, true);
}

ScrollingPage::~ScrollingPage()
{
    // Both timers call back into this object, so neither may tick once destruction has begun.
    m_repeatTimer.stop();
    m_leaveTimer.stop();
}

void ScrollingPage::setCanScroll(bool canScroll)
{
    // The flag changes first because updateScrollInfo does nothing while it is false, and once it
    // is false repaintButtons draws nothing.
    m_canScroll = canScroll;
    if (canScroll) {
        updateScrollInfo();
        return;
    }
    // The buttons go with their room, and the content back to where nothing could scroll it
    // from.
    if (m_capturedButton != 0) {
        // Clears m_capturedButton before ReleaseCapture, which sends WM_CAPTURECHANGED at once;
        // wndProc would otherwise release the same button a second time.
        releaseButton();
        ReleaseCapture();
    }
    stopRepeat();
    const int move = m_scroll.stop();
    // The resize handler that the client area's new size runs may delete the page.
    const tk::ComponentWatch<ScrollingPage> alive(this);
    setButtonsVisible(false);
    if (alive)
        applyScroll(move);
}

void ScrollingPage::setScrollOffset(int offset)
{
    if (offset >= 0)
        m_scrollOffset = offset;
}

void ScrollingPage::setScrollTimerInterval(int interval)
{
    if (interval > 0)
        m_scrollTimerInterval = interval;
}

bool ScrollingPage::buttonEnabled(int index) const
{
    return index == 0 ? m_scroll.backEnabled() : m_scroll.forwardEnabled();
}

// Answers the farthest right or bottom edge of the visible children, 0 without any. Edges count
// where the children stand now, so scrolled content measures less: a child 300 wide moved to left
// -40 gives 260.
int ScrollingPage::contentExtent() const
{
    int extent = 0;
    for (const tk::Control* control : controls())
        if (control->visible())
            extent = std::max(extent,
                alongAxis(m_axis, control->left() + control->width(), control->top() + control->height()));
    return extent;
}

int ScrollingPage::clientSize() const
{
    const RECT client = clientRect();
    return alongAxis(m_axis, int(client.right), int(client.bottom));
}

void ScrollingPage::updateScrollInfo()
{
    if (!m_canScroll || scrollStateFrozen())
        return;
    // The page's outer size is passed, not its client area, so the room taken by the buttons does
    // not itself alter the measurement that decides whether they show.
    const int move = m_scroll.update(contentExtent(), alongAxis(m_axis, width(), height()));
    // Showing or hiding the buttons resizes the client area, whose resize handler may delete
    // the page.
    const tk::ComponentWatch<ScrollingPage> alive(this);
    setButtonsVisible(m_scroll.buttonsVisible());
    if (alive)
        applyScroll(move);
}

// Moves the children back by `move` pixels (forward when negative).
void ScrollingPage::applyScroll(int move)
{
    if (move == 0)
        return;
    // Moving children realigns the page, and alignControls would then recompute the scroll state
    // halfway through the move. The old value is kept because setBounds may already have set the
    // flag further up the call.
    const bool updating = std::exchange(m_updating, true);
    // The children's resize handlers, as the moved children realign the page, may delete it.
    const tk::ComponentWatch<ScrollingPage> alive(this);
    // Content moves against the scroll direction: a move of 40 on a horizontal page shifts the
    // children by (-40, 0).
    scrollBy(alongAxis(m_axis, -move, 0), alongAxis(m_axis, 0, -move));
    if (!alive)
        return;
    // A background stretched over the page stays where it is while the children move.
    if (backgroundStretched())
        invalidate();
    repaintButtons();
    m_updating = updating;
}

void ScrollingPage::setButtonsVisible(bool visible)
{
    if (visible == m_buttonsShown)
        return;
    // Must be set before SetWindowPos below, since wmNcCalcSize reads it to size the client area.
    m_buttonsShown = visible;
    // Hiding also drops the hover and pressed marks, so the buttons come back unmarked when next
    // shown.
    if (!visible)
        m_buttons[0] = m_buttons[1] = {};
    placeButtons();
    // The size stays the same, so SWP_FRAMECHANGED is what makes Windows ask for the client area
    // again through WM_NCCALCSIZE.
    if (handleAllocated())
        SetWindowPos(handle(), nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void ScrollingPage::placeButtons()
{
    if (!placesButtons())
        return;
    const std::array<tk::Rect, 2> rects = pageScrollButtonRects(m_axis, width(), height());
    m_buttons[0].rect = rects[0];
    m_buttons[1].rect = rects[1];
}

void ScrollingPage::setBounds(int left, int top, int width, int height)
{
    // Read before the base call, which replaces the size that m_scroll.resized needs for
    // comparison.
    const int oldSize = alongAxis(m_axis, this->width(), this->height());
    // Realignment during the resize must not recompute against a scroll state that has not yet
    // heard of the new size; the single update follows below, with the flag still set.
    const bool updating = std::exchange(m_updating, true);
    // The resize handler may delete the page.
    const tk::ComponentWatch<ScrollingPage> alive(this);
    tk::CustomControl::setBounds(left, top, width, height);
    if (!alive)
        return;
    m_scroll.resized(oldSize, alongAxis(m_axis, width, height));
    placeButtons();
    updateScrollInfo();
    if (alive)
        m_updating = updating;
}

void ScrollingPage::adjustClientRect(RECT& rect) const
{
    if (m_canScroll)
        rect = toRECT(pageAlignArea(m_axis, toRect(rect), m_scroll.position(), m_scroll.max()));
}

// Catches children that were added, moved or resized from outside: any realignment the page did
// not cause itself recomputes the scroll state.
void ScrollingPage::alignControls(RECT& rect)
{
    // The children's resize handlers may delete the page.
    const tk::ComponentWatch<ScrollingPage> alive(this);
    tk::CustomControl::alignControls(rect);
    if (alive && !m_updating)
        updateScrollInfo();
}

void ScrollingPage::wmNcCalcSize(tk::Message& message)
{
    // lParam points to a RECT or to NCCALCSIZE_PARAMS, whose first member is a RECT, so one cast
    // serves both forms of the message.
    auto* area = reinterpret_cast<RECT*>(message.lParam);
    *area = toRECT(pageClientArea(m_axis, toRect(*area), m_buttonsShown));
    message.result = 0;
}

void ScrollingPage::wmSize(tk::Message& message)
{
    // The resize handler may delete the page.
    const tk::ComponentWatch<ScrollingPage> alive(this);
    tk::CustomControl::wmSize(message);
    if (!alive)
        return;
    placeButtons();
    repaintButtons();
    invalidate();
}

void ScrollingPage::wmNcPaint(tk::Message&) { repaintButtons(); }

// Drawn at once rather than through a frame paint message sent to the window: the page
// repaints its buttons within every click, hover and step, and a window procedure that a
// program put in front of the page's own could delete the page in the middle of them.
void ScrollingPage::repaintButtons()
{
    if (!m_canScroll || !m_buttonsShown || !handleAllocated())
        return;
    // A window DC has its origin at the window's corner, matching the button rectangles; a client
    // DC could not reach the non-client area.
    HDC dc = GetWindowDC(handle());
    drawButtons(dc);
    ReleaseDC(handle(), dc);
}

void ScrollingPage::drawButtons(HDC dc)
{
    drawButton(dc, 0);
    drawButton(dc, 1);
}

// Composes the button in a bitmap and copies it over in one go, so no half-drawn state shows. The
// skin is tried first; without one, or when it cannot draw the button, the default look follows.
void ScrollingPage::drawButton(HDC dc, int index)
{
    const ScrollButton& button = m_buttons[index];
    if (!m_buttonsShown || button.rect.isEmpty())
        return;
    Bitmap image;
    image.setSize(button.rect.width(), button.rect.height());
    tk::Canvas& canvas = image.canvas();
    // A held button looks pressed just while the mouse is on it. With hot scrolling, hovering
    // alone looks pressed, as it already scrolls.
    const bool pressed = button.mouseIn && (button.down || m_hotScroll);
    const ArrowKind arrowKind = m_axis == PageAxis::Horizontal ? (index == 0 ? ArrowKind::Left : ArrowKind::Right)
                                                               : (index == 0 ? ArrowKind::Up : ArrowKind::Down);
    const SkinData* skin = scrollButtonSkin();
    if (skin && drawSkinScrollButton(image, *skin, { buttonEnabled(index), button.mouseIn, pressed, arrowKind })) {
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

// The sender passes its device context in wParam. The answer tells wndProc whether anything was
// there to draw, which decides the result of PaintIntoDc.
bool ScrollingPage::paintIntoDc(tk::Message& message)
{
    if (message.wParam == 0 || !m_buttonsShown)
        return false;
    drawButtons(reinterpret_cast<HDC>(message.wParam));
    return true;
}

void ScrollingPage::wmSetCursor(tk::Message& message)
{
    if (m_canScroll) {
        const WORD hit = LOWORD(message.lParam);
        // The private codes mean nothing to the base, so a button is reported as client area; the
        // high word, the mouse message, is kept.
        if (hit == hitBackButton || hit == hitForwardButton)
            message.lParam = MAKELPARAM(HTCLIENT, HIWORD(message.lParam));
    }
    tk::CustomControl::wmSetCursor(message);
}

void ScrollingPage::wmDestroy(tk::Message& message)
{
    stopRepeat();
    m_leaveTimer.stop();
    // Lets the first hit test on a window created later count as a fresh entry.
    m_mouseIn = false;
    tk::CustomControl::wmDestroy(message);
}

void ScrollingPage::wndProc(tk::Message& message)
{
    if (m_canScroll) {
        switch (message.msg) {
        case WM_NCHITTEST:
            ncHitTest(message);
            // A button's code must not reach the base, which would answer anew; for any other
            // point the base gives the real answer.
            if (message.result == hitBackButton || message.result == hitForwardButton)
                return;
            break;
        case WM_NCMOUSEMOVE:
            ncMouseMove(LRESULT(message.wParam));
            break;
        case WM_NCLBUTTONDOWN:
        // Windows turns the second press of a quick pair into a double click; treating it as a
        // press keeps fast clicking from losing every other step.
        case WM_NCLBUTTONDBLCLK:
            ncButtonDown(LRESULT(message.wParam));
            break;
        case WM_MOUSEMOVE:
            capturedMouseMove(GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam));
            break;
        case WM_LBUTTONUP:
            if (m_capturedButton != 0) {
                // The release's last step realigns the children, whose resize handlers may
                // delete the page.
                const tk::ComponentWatch<ScrollingPage> alive(this);
                buttonUp(GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam));
                if (!alive)
                    return;
            }
            break;
        default:
            break;
        }
    }
    // Another window took the mouse from a pressed button: it comes up without a step.
    if (message.msg == WM_CAPTURECHANGED && m_capturedButton != 0 && HWND(message.lParam) != handle())
        releaseButton();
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

// Takes client coordinates, though the buttons lie outside the client area: on a horizontal page a
// point on the back button has a negative x, and one on the forward button lies at client.right or
// beyond. A negative answer means no button.
int ScrollingPage::buttonAt(int x, int y) const
{
    const RECT client = clientRect();
    return pageScrollButtonAt(m_axis, x, y, int(client.right), int(client.bottom));
}

void ScrollingPage::ncHitTest(tk::Message& message)
{
    if (!m_mouseIn)
        mouseEnter();
    // Hit-test coordinates are screen ones and may be negative on a monitor left of or above the
    // primary, hence the signed macros.
    POINT point { GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam) };
    ScreenToClient(handle(), &point);
    message.result = HTNOWHERE;
    const int index = m_buttonsShown ? buttonAt(point.x, point.y) : -1;
    if (index < 0)
        return;
    message.result = index == 0 ? hitBackButton : hitForwardButton;
    // The polling may have ended during an earlier press, while m_mouseIn stayed true, so it is
    // taken up again here. During a capture it is not needed, as moves arrive wherever the mouse
    // is.
    if (!m_leaveTimer.running() && m_capturedButton == 0)
        m_leaveTimer.start(leavePollInterval);
}

void ScrollingPage::ncMouseMove(LRESULT hit)
{
    const int index = hit == hitBackButton ? 0 : hit == hitForwardButton ? 1 : -1;
    // Further moves on a hovered button end here; otherwise each one would restart the timer and
    // put off its next tick.
    if (index < 0 || m_buttons[index].mouseIn || !buttonEnabled(index))
        return;
    m_buttons[index].mouseIn = true;
    m_buttons[1 - index].mouseIn = false;
    repaintButtons();
    if (m_hotScroll) {
        // The timer mode is the index plus one, so 0 stays free for no repeat: the forward button,
        // index 1, gives 2, which repeatTick turns into a forward step.
        m_timerMode = index + 1;
        startRepeat();
    }
}

// Pressing does not scroll yet; the first step comes from the repeat timer or from the release.
void ScrollingPage::ncButtonDown(LRESULT hit)
{
    const int index = hit == hitBackButton ? 0 : hit == hitForwardButton ? 1 : -1;
    if (index < 0 || !buttonEnabled(index))
        return;
    m_buttons[index].down = true;
    m_buttons[index].mouseIn = true;
    repaintButtons();
    m_timerMode = index + 1;
    startRepeat();
    m_capturedButton = index + 1;
    // With the mouse captured, moves and the release arrive as client messages even off the page,
    // which is why wndProc handles WM_MOUSEMOVE and WM_LBUTTONUP.
    SetCapture(handle());
}

void ScrollingPage::capturedMouseMove(int x, int y)
{
    POINT cursor {};
    GetCursorPos(&cursor);
    // Also reached by ordinary moves over the client area without a capture, which is how hover
    // ends when the mouse passes from a button onto the page.
    if (m_capturedButton == 0 || WindowFromPoint(cursor) != handle()) {
        m_leaveTimer.stop();
        clearHover();
        return;
    }
    const int index = buttonAt(x, y);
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
    // Back on the pressed button, a repetition that had already begun resumes at the scroll
    // interval, without the initial wait.
    if (m_hotScroll || m_startScroll) {
        m_timerMode = index + 1;
        startRepeat();
    }
}

// Any release ends the repetition; one over the pressed button makes the last step.
void ScrollingPage::buttonUp(int x, int y)
{
    const int index = releaseButton();
    ReleaseCapture();
    if (m_buttons[index].mouseIn && buttonAt(x, y) == index)
        step(index == 1);
}

// The pressed button comes up and its repetition ends; answers its index.
int ScrollingPage::releaseButton()
{
    // A button must be captured: with m_capturedButton at 0 the index would be -1, outside
    // m_buttons. The callers check this first.
    const int index = std::exchange(m_capturedButton, 0) - 1;
    m_startScroll = false;
    stopRepeat();
    m_buttons[index].down = false;
    repaintButtons();
    return index;
}

void ScrollingPage::clearHover()
{
    for (ScrollButton& button : m_buttons)
        if (button.mouseIn)
            leaveButton(button);
}

void ScrollingPage::leaveButton(ScrollButton& button)
{
    if (m_timerMode != 0)
        stopRepeat();
    // The down mark and m_startScroll stay as they are, so a captured button looks pressed again
    // when the mouse returns.
    button.mouseIn = false;
    repaintButtons();
}

void ScrollingPage::mouseEnter()
{
    m_mouseIn = true;
    if (m_buttonsShown)
        m_leaveTimer.start(leavePollInterval);
}

void ScrollingPage::mouseLeave()
{
    m_mouseIn = false;
    if (!m_canScroll || cursorOverPage())
        return;
    // Setting one button's hover clears the other's, so looking at a single button is enough.
    ScrollButton& button = m_buttons[0].mouseIn ? m_buttons[0] : m_buttons[1];
    if (button.mouseIn)
        leaveButton(button);
}

bool ScrollingPage::cursorOverPage()
{
    POINT cursor {};
    GetCursorPos(&cursor);
    // Over a child window WindowFromPoint answers the child, so moving onto one counts as leaving
    // the page.
    return handleAllocated() && WindowFromPoint(cursor) == handle();
}

void ScrollingPage::step(bool forward)
{
    const int move = m_scroll.step(forward, m_scrollOffset, alongAxis(m_axis, width(), height()));
    // No movement is left in this direction, so a running repetition ends instead of ticking on.
    if (move == 0) {
        stopRepeat();
        return;
    }
    const tk::ComponentWatch<ScrollingPage> alive(this);
    applyScroll(move);
    // The children's new places are measured again, which may itself delete the page, hence the
    // second check below.
    if (alive)
        updateScrollInfo();
    if (alive)
        repaintButtons();
}

void ScrollingPage::startRepeat()
{
    m_repeatTimer.start(m_startScroll || m_hotScroll ? m_scrollTimerInterval : repeatDelay);
}

void ScrollingPage::stopRepeat()
{
    m_repeatTimer.stop();
    m_timerMode = 0;
}

// The first tick of a held press just switches to the faster rhythm. With the default interval, a
// press waits 300 ms, the timer restarts at 50 ms, and the first repeated step comes at about 350
// ms.
void ScrollingPage::repeatTick()
{
    // A horizontal page that stopped scrolling lets a running repeat lapse; a vertical one
    // finishes it.
    if (!m_canScroll && m_axis == PageAxis::Horizontal)
        return;
    if (m_startScroll || m_hotScroll) {
        if (m_timerMode != 0)
            step(m_timerMode == 2);
        return;
    }
    m_startScroll = true;
    startRepeat();
}

// Polls until the mouse is off the page or a button is captured. A capture ends the polling but
// keeps the hover, which capturedMouseMove then looks after.
void ScrollingPage::leaveTick()
{
    if (cursorOverPage() && m_capturedButton == 0)
        return;
    m_leaveTimer.stop();
    if (m_capturedButton == 0)
        mouseLeave();
}

} // namespace skin
