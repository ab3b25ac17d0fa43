/*
 * Keeps the form's window state, rolled-up state and normal bounds, and works out the size limits
 * and positions that follow from them. Caption double clicks and drags to the top of the screen
 * lead to setWindowState or setRolledUp, which change the window, repaint the frame and then raise
 * the controller's event. Maximizing here means laying the window over its monitor with
 * SetWindowPos, while minimizing uses the system's own state. Handlers that call the old window
 * procedure first test the form again before using it where that call may have ended it.
 */
#include "skin/forms/FramePlacement.h"

#include "skin/controls/SkinStatusBar.h"
#include "skin/data/SkinData.h"
#include "skin/forms/FormController.h"
#include "skin/forms/FrameLayering.h"
#include "skin/forms/FrameObjectHost.h"
#include "skin/forms/FramePainter.h"
#include "skin/forms/FrameTray.h"
#include "skin/forms/FrameWindow.h"
#include "skin/forms/LayeredBorder.h"
#include "skin/forms/SkinFrame.h"
#include "skin/graphics/WindowServices.h"
#include "skin/graphics/SkinMessages.h"

namespace skin {

namespace {

// A drag from the caption, as the system command the press starts.
constexpr WPARAM dragMoveCommand = SC_MOVE | HTCAPTION;

void setBounds(HWND window, const RECT& bounds)
{
    // SetWindowPos wants a size, not edges: left 100 and right 500 give a width of 400.
    SetWindowPos(window, nullptr, bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top,
        SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

FramePlacement::FramePlacement(FormController& controller)
    : m_controller(controller)
{
}

void FramePlacement::setWindowState(FormWindowState state)
{
    // The wish is stored even when the method returns early, so a state set while the form loads
    // can take effect later through applyStoredState.
    m_storedWindowState = state;
    if (m_controller.hasState(tk::ComponentState::Reading) || m_controller.hasState(tk::ComponentState::Loading))
        return;
    tk::Form* form = m_controller.form();
    if (!form || state == m_windowState)
        return;
    HWND window = form->handle();
    const FormWindowState old = m_windowState;
    // The new state is set before the window is touched, because the calls below send size
    // messages back into this class, and their limits are computed from m_windowState.
    m_windowState = state;
    // Bounds are taken only when leaving Normal, before the window moves. A form that goes from
    // normal to maximized to minimized and back to normal therefore returns to its first
    // rectangle, not to the maximized one.
    if (old == FormWindowState::Normal && state != FormWindowState::Normal)
        GetWindowRect(window, &m_normalBounds);
    // The system's minimized state has to end before the window can take visible bounds.
    if (old == FormWindowState::Minimized)
        ShowWindow(window, SW_RESTORE);
    switch (state) {
    case FormWindowState::Maximized:
        applyMaximized(window);
        break;
    case FormWindowState::Minimized:
        ShowWindow(window, SW_MINIMIZE);
        break;
    case FormWindowState::Normal:
        // An empty rectangle means that no normal bounds were kept, so the window stays where it
        // is.
        if (!IsRectEmpty(&m_normalBounds))
            setBounds(window, m_normalBounds);
        break;
    }
    m_controller.painter().update();
    // The status bar's size grip has nothing to size while the form is maximized.
    if (SkinStatusBar* statusBar = m_controller.statusBar(); statusBar && statusBar->sizeGrip())
        statusBar->setShowGrip(state != FormWindowState::Maximized);
    // The events come last, when bounds, frame and size grip already fit the new state.
    switch (state) {
    case FormWindowState::Maximized:
        m_controller.onMaximize(&m_controller);
        break;
    case FormWindowState::Minimized:
        m_controller.onMinimize(&m_controller);
        break;
    case FormWindowState::Normal:
        m_controller.onRestore(&m_controller);
        break;
    }
}

// The frame stays whole on the screen: the form takes its monitor's work area, or the whole
// monitor.
void FramePlacement::applyMaximized(HWND window)
{
    MONITORINFO monitor {};
    // GetMonitorInfoW fails unless the structure's size is filled in first.
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    setBounds(window, m_controller.maximizeOnFullScreen() ? monitor.rcMonitor : monitor.rcWork);
}

void FramePlacement::applyStoredState()
{
    if (m_storedWindowState != m_windowState)
        setWindowState(m_storedWindowState);
}

void FramePlacement::setRolledUp(bool rolledUp)
{
    tk::Form* form = m_controller.form();
    if (!form || rolledUp == m_rolledUp)
        return;
    HWND window = form->handle();
    RECT bounds {};
    GetWindowRect(window, &bounds);
    // The height is remembered only on the way up: top 100 and bottom 500 keep 400, which rolling
    // down gives back.
    if (rolledUp)
        m_unrolledHeight = bounds.bottom - bounds.top;
    // This must precede the height below, since minimumSize reads the rolled-up flag through
    // frameState.
    m_rolledUp = rolledUp;
    // Rolled up, the frame keeps its caption and border; rolled down, its height again.
    const int height = rolledUp ? minimumSize().height : m_unrolledHeight;
    // SWP_NOMOVE makes the system ignore the two zeros, and the current width is passed on
    // unchanged.
    SetWindowPos(window, nullptr, 0, 0, bounds.right - bounds.left, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_controller.painter().update();
    m_controller.onChangeRollUpState(&m_controller);
}

bool FramePlacement::sizable() const
{
    return canSizeFrame(m_controller.frameStyle(), m_controller.alwaysResize())
        && m_windowState == FormWindowState::Normal && !m_rolledUp;
}

FrameState FramePlacement::frameState() const
{
    return { m_controller.frameStyle(), m_windowState == FormWindowState::Minimized,
        m_windowState == FormWindowState::Maximized, m_rolledUp };
}

namespace {

SkinSizeInput skinSizeInput(const SkinData& skin)
{
    return { { skin.picture().width(), skin.picture().height() }, skin.frame.clientRect, skin.frame.formMinWidth,
        skin.frame.formMinHeight, skin.skinnableForm() };
}

} // namespace

tk::Size FramePlacement::minimumSize() const
{
    // The skin data is read without a test, so skinSupport may be true only while there is some.
    if (m_controller.skinSupport())
        return skinMinimumSize(m_controller.sizeLimits(), frameState(), skinSizeInput(*m_controller.skinData()));
    return defaultMinimumSize(m_controller.sizeLimits(), frameState());
}

tk::Size FramePlacement::maximumSize() const
{
    // The same setting chooses the area in applyMaximized, so the limit is measured on the area a
    // maximized form takes.
    const tk::Rect area = monitorArea(m_controller.maximizeOnFullScreen());
    if (m_controller.skinSupport())
        return skinMaximumSize(m_controller.sizeLimits(), frameState(), skinSizeInput(*m_controller.skinData()),
            { area.width(), area.height() });
    return defaultMaximumSize(m_controller.sizeLimits(), frameState(), { area.width(), area.height() });
}

tk::Rect FramePlacement::monitorArea(bool whole) const
{
    // The desktop's area stands in until the form has a window; after that the form's own monitor
    // replaces it. Both helpers take the opposite flag, true for the work area alone.
    tk::Rect area = desktopArea(!whole);
    tk::Form* form = m_controller.form();
    if (form && form->handleAllocated())
        monitorRectFromWindow(form->handle(), !whole, area);
    return area;
}

void FramePlacement::applyPositionInMonitor()
{
    tk::Form* form = m_controller.form();
    const PositionInMonitor position = m_controller.positionInMonitor();
    if (!form || position == PositionInMonitor::Default)
        return;
    // ScreenCenter centres the form on the whole monitor; other positions that get this far use
    // the work area.
    const tk::Point topLeft = centredIn(monitorArea(position == PositionInMonitor::ScreenCenter), windowSize(form));
    SetWindowPos(form->handle(), nullptr, topLeft.x, topLeft.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A maximized or minimized form keeps the place it is restored to.
void FramePlacement::showing()
{
    if (!m_startShow)
        return;
    // The flag goes even when the form is not placed, so a form first shown maximized is not
    // centred at a later showing.
    m_startShow = false;
    if (m_controller.positionInMonitor() != PositionInMonitor::Default && m_windowState == FormWindowState::Normal)
        applyPositionInMonitor();
}

// The first matching case wins, and false means that none applied. A sizable normal form with the
// Maximize icon is maximized; without that icon it rolls up if it has the RollUp icon. A rolled-up
// normal form fails the size cases and reaches the last one, which unrolls it.
bool FramePlacement::doubleClickCaption()
{
    const bool sizable = canSizeFrame(m_controller.frameStyle(), m_controller.alwaysResize());
    const bool canMaximize = m_controller.borderIcons().contains(BorderIcon::Maximize);
    if (sizable && m_windowState == FormWindowState::Minimized) {
        setWindowState(FormWindowState::Normal);
    } else if (sizable && m_windowState == FormWindowState::Normal && !m_rolledUp && canMaximize) {
        setWindowState(FormWindowState::Maximized);
    } else if (sizable && m_windowState == FormWindowState::Maximized && !m_rolledUp) {
        setWindowState(FormWindowState::Normal);
    } else if (m_controller.borderIcons().contains(BorderIcon::RollUp)) {
        setRolledUp(!m_rolledUp);
    } else {
        return false;
    }
    return true;
}

// Changes the rectangle the system proposes during a drag, in place. An MDI child's rectangle is
// left alone, as its coordinates and limits are not the monitor's.
void FramePlacement::moving(RECT& rect)
{
    tk::Form* form = m_controller.form();
    if (form->formStyle() == tk::FormStyle::MdiChild)
        return;
    const tk::Rect work = monitorArea(false);
    const tk::Size size { rect.right - rect.left, rect.bottom - rect.top };
    tk::Point position { rect.left, rect.top };
    // This looks at the proposed top before the magnet can change it. With work.top at 0, a top of
    // -4 sets the flag and a later one of 3 clears it, so the last position of the drag decides.
    if (m_windowState == FormWindowState::Normal && m_controller.borderIcons().contains(BorderIcon::Maximize)
        && !m_rolledUp)
        m_canMaximize = position.y < work.top;
    if (m_windowState != FormWindowState::Maximized) {
        if (m_controller.magnetic()) {
            POINT cursor {};
            GetCursorPos(&cursor);
            position = magneticPosition(position, size, work, { cursor.x, cursor.y }, m_controller.magneticSize(),
                m_magnetism);
        }
    } else {
        // A maximized form does not move.
        RECT bounds {};
        GetWindowRect(form->handle(), &bounds);
        position = { bounds.left, bounds.top };
    }
    // The size is the proposed one, so the magnet can shift the form but not stretch it.
    rect = { position.x, position.y, position.x + size.width, position.y + size.height };
}

void FramePlacement::dragMoveEnded()
{
    tk::Form* form = m_controller.form();
    if (!m_canMaximize || m_rolledUp || m_controller.maximizeOnFullScreen() || m_windowState != FormWindowState::Normal
        || !m_controller.borderIcons().contains(BorderIcon::Maximize) || form->formStyle() == tk::FormStyle::MdiChild)
        return;
    // Cleared at once, so the next drag has to earn it again.
    m_canMaximize = false;
    RECT bounds {};
    GetWindowRect(form->handle(), &bounds);
    // The drop is measured against the whole monitor, while moving used the work area. With a
    // 40-pixel bar at the top, a form dropped at 20 has set the flag but is not maximized; one
    // dropped at 0 is.
    if (bounds.top <= monitorArea(true).top)
        setWindowState(FormWindowState::Maximized);
}

void FramePlacement::cacheSize()
{
    if (tk::Form* form = m_controller.form(); form && form->handleAllocated())
        m_cachedSize = windowSize(form);
}

void FramePlacement::sized()
{
    cacheSize();
    m_magnetism.clear();
    FramePainter& painter = m_controller.painter();
    // The region has to match the new size before the frame is painted, or the old shape would
    // clip it.
    painter.setRegion();
    painter.update();
    // The logo is part of the client background, so the whole client area is erased and painted
    // again.
    if (!m_controller.logoBitmap().empty())
        InvalidateRect(m_controller.form()->handle(), nullptr, TRUE);
}

bool FramePlacement::handleCommandMessage(tk::Message& message)
{
    switch (message.msg) {
    case WM_SYSCOMMAND:
        // The system uses the low four bits of a command itself, so they are masked off here. The
        // drag test below compares the full value instead: 0xF012 is a drag from the caption,
        // while the menu's Move, 0xF010, must not match.
        if ((message.wParam & 0xFFF0) == SC_RESTORE) {
            m_controller.onRestore(&m_controller);
            m_controller.callOldWindowProc(message);
            return true;
        }
        if (message.wParam != dragMoveCommand)
            return false;
        // The old procedure runs the whole move loop and returns after the drop, so the final
        // bounds can be judged below. The form may be gone by then.
        m_controller.callOldWindowProc(message);
        if (m_controller.form() && m_controller.skinnableForm())
            dragMoveEnded();
        return true;
    case WM_DISPLAYCHANGE:
        m_controller.callOldWindowProc(message);
        if (m_controller.form() && m_controller.frameStyle() != FrameStyle::None) {
            const tk::Size size = windowSize(m_controller.form());
            const tk::Size maximum = maximumSize();
            // Only a form that no longer fits is touched: one 1920 wide against a maximum of 1280
            // qualifies, a smaller one stays.
            if (maximum.width < size.width || maximum.height < size.height)
                frameChanged(m_controller.form());
        }
        return true;
    case msg::RestoreFromTray:
        m_controller.callOldWindowProc(message);
        // The form is back from the tray: the mark that sent it there goes.
        if (tk::Form* form = m_controller.form(); form && form->tag() == msg::RestoreFromTrayTag)
            form->setTag(0);
        bringForwardFromTray(m_controller);
        return true;
    default:
        return false;
    }
}

bool FramePlacement::handleFrameMessage(tk::Message& message)
{
    switch (message.msg) {
    case WM_NCLBUTTONDBLCLK:
        if (message.wParam != HTCAPTION)
            return false;
        // The result is ignored on purpose of the return below: the message counts as handled
        // either way, so the system does not maximize the window itself.
        doubleClickCaption();
        message.result = 0;
        return true;
    case WM_SIZE:
        m_controller.callOldWindowProc(message);
        if (m_controller.form())
            sized();
        return true;
    case WM_GETMINMAXINFO: {
        // The old procedure fills the structure first, so that the limits written below are the
        // ones that remain.
        m_controller.callOldWindowProc(message);
        auto* info = reinterpret_cast<MINMAXINFO*>(message.lParam);
        const tk::Size minimum = minimumSize();
        const tk::Size maximum = maximumSize();
        info->ptMinTrackSize = { minimum.width, minimum.height };
        info->ptMaxTrackSize = { maximum.width, maximum.height };
        message.result = 0;
        return true;
    }
    case WM_MOVING:
        // The rectangle is adjusted before the old procedure runs, so that it sees the corrected
        // position.
        moving(*reinterpret_cast<RECT*>(message.lParam));
        m_controller.callOldWindowProc(message);
        return true;
    case WM_ENTERSIZEMOVE:
    case WM_EXITSIZEMOVE: {
        const bool entering = message.msg == WM_ENTERSIZEMOVE;
        FrameObjectHost& objects = m_controller.objects();
        // The buttons are reset while they may still look hot or pressed; forgetPointer below only
        // drops the indices.
        if (entering)
            objects.reset();
        objects.setMouseTracking(false);
        objects.forgetPointer();
        // Set before the old procedure, so that track finds no button during the loop and works
        // again as soon as it ends.
        m_inSizeMove = entering;
        m_controller.callOldWindowProc(message);
        if (!entering) {
            m_controller.painter().update();
            // The border settles around the form as the loop left it.
            if (m_controller.layering().canUseLayeredBorder())
                m_controller.layeredBorder().setBoundsWithForm();
        }
        return true;
    }
    default:
        return false;
    }
}

} // namespace skin
