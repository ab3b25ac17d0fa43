// The form controller's window procedure: the messages it answers for its form, the frame's
// non-client messages, the skin store's change messages, showing and fading in, the menu key
// and dragging the form.

#include "skin/forms/FormController.h"

#include "skin/data/SkinData.h"
#include "skin/forms/WindowMoves.h"
#include "skin/graphics/DrawTargets.h"
#include "skin/graphics/SkinMessages.h"
#include "toolkit/gui/Timer.h"

#include <algorithm>

#include <windowsx.h>

namespace skin {

namespace {

// A drag from the caption, as the system command the press starts.
constexpr WPARAM dragMoveCommand = SC_MOVE | HTCAPTION;

} // namespace

// Routes each window message of the form through up to three stages: the messages answered
// whatever the frame, then, for a skinnable form, the frame's own, and last the window procedure
// the form had before. A handler that returns true is finished with the message and has itself
// called callOld if the form should see it too; false lets the message travel on. Button indexes,
// timers and window state are shared, so a press, a drag or a size move is carried from one
// message to the next in those fields.
void FormController::callOld(tk::Message& message)
{
    if (m_oldWindowProc)
        m_oldWindowProc(message);
}

// The old procedure runs here only for a message that neither handler took. A handler that has
// already called callOld must therefore return true, or the form would get the message twice.
void FormController::windowProc(tk::Message& message)
{
    if (!m_form) {
        callOld(message);
        return;
    }
    if (commonMessage(message))
        return;
    if (m_skinnableForm && frameMessage(message))
        return;
    callOld(message);
}

// The first switch takes the system's messages and its default case falls through to the second,
// which takes the skin's own. Returning false still gives frameMessage a chance when the form is
// skinnable.
bool FormController::commonMessage(tk::Message& message)
{
    switch (message.msg) {
    // The timers are stopped before the form handles its destruction, while the window handle that
    // KillTimer needs is still valid.
    case WM_DESTROY:
        m_mouseTimer->setEnabled(false);
        KillTimer(m_form->handle(), fadeInTimer);
        // The region goes with the window.
        m_region = nullptr;
        callOld(message);
        return true;
    case WM_ERASEBKGND:
        // Whatever the frame, the controller paints the client background; an MDI form's
        // client window covers it and paints its own.
        if (m_form->formStyle() != tk::FormStyle::MdiForm)
            paintBackground(reinterpret_cast<HDC>(message.wParam));
        // A result of 1 tells Windows the background is done. It is also given for an MDI form,
        // where nothing was painted, and the old procedure is left out so that it can't erase a
        // second time.
        message.result = 1;
        return true;
    case WM_SHOWWINDOW:
        showWindow(message);
        return true;
    case WM_SYSCOMMAND:
        // Windows keeps the low four bits of the command for its own use, so they are masked off
        // before comparing. The drag command below is compared unmasked because it needs those
        // bits.
        switch (message.wParam & 0xFFF0) {
        case SC_KEYMENU:
            // Alt and F10 go to the main menu bar or the ribbon, never to the system menu.
            keyMenu();
            message.result = 0;
            return true;
        case SC_RESTORE:
            onRestore(this);
            callOld(message);
            return true;
        default:
            break;
        }
        // SC_MOVE is 0xF010 and HTCAPTION is 2, so only 0xF012, a drag by the mouse, matches; Move
        // chosen from a menu does not. The system runs the whole move loop inside callOld, so the
        // next line is reached once the button is up, and by then the form may have gone.
        if (message.wParam == dragMoveCommand) {
            callOld(message);
            if (m_form && m_skinnableForm)
                dragMoveEnded();
            return true;
        }
        return false;
    case WM_TIMER:
        if (message.wParam != fadeInTimer)
            return false;
        fadeIn();
        callOld(message);
        return true;
    case WM_DISPLAYCHANGE: {
        callOld(message);
        // Only a frame that has become too big for the new display needs work: a window 1920 wide
        // whose maximum is now 1280 goes through frameChanged(), one 1000 wide is left as it is.
        if (m_form && frameStyle() != FrameStyle::None) {
            const tk::Size size = windowSize();
            const tk::Size maximum = maximumSize();
            if (maximum.width < size.width || maximum.height < size.height)
                frameChanged();
        }
        return true;
    }
    default:
        break;
    }
    switch (message.msg) {
    case msg::BeforeChangeSkinData:
    case msg::ChangeSkinData:
    case msg::AfterChangeSkinData:
    case msg::SkinnableFormChanged:
    case msg::ResourceStringsChanged:
    case msg::LayeredBordersChanged:
    case msg::AeroBlurChanged:
        // The frame follows the change before the form hears of it. The event handlers called on
        // the way may let the form go, hence the test before callOld.
        skinChangeMessage(message);
        if (m_form)
            callOld(message);
        return true;
    case msg::RestoreFromTray:
        callOld(message);
        // The form is back from the tray: the mark that sent it there goes.
        if (m_form && m_form->tag() == msg::RestoreFromTrayTag)
            m_form->setTag(0);
        return true;
    case msg::CloseSkinMenu:
        m_menus->closeSkinMenu();
        callOld(message);
        return true;
    case msg::QuerySkinSupport:
        // Support is denied only when both conditions hold: the form is not skinnable and Windows
        // is Vista or later.
        message.result = !m_skinnableForm && isWindowsVistaOrLater(windowsVersion()) ? msg::SkinNotSupported
                                                                                              : msg::SkinSupported;
        return true;
    case msg::MdiIsChildMaximized:
        message.result = m_form->formStyle() == tk::FormStyle::MdiForm && m_mdiChildMaximized ? 1 : 0;
        return true;
    case msg::MdiChildMaximized:
        if (m_form->formStyle() != tk::FormStyle::MdiForm)
            return false;
        m_mdiChildMaximized = true;
        updateFrame();
        m_ribbon->mdiChildMaximized();
        return true;
    case msg::MdiChildRestored:
        if (m_form->formStyle() != tk::FormStyle::MdiForm)
            return false;
        // One restored child does not clear the mark while another is still maximized, so the
        // children are asked again. A child without a controller does not count.
        m_mdiChildMaximized = std::ranges::any_of(m_form->mdiChildren(), [](const tk::Form* child) {
            const FormController* controller = ofForm(child);
            return controller && controller->windowState() == FormWindowState::Maximized;
        });
        updateFrame();
        m_ribbon->mdiChildRestored();
        return true;
    default:
        return false;
    }
}

// The style is read afresh for each message, so a changed border style counts from the next one.
// With FrameStyle::None the size and paint messages are still taken, with nothing done, so that
// the system adds no frame of its own.
bool FormController::frameMessage(tk::Message& message)
{
    const FrameStyle style = frameStyle();
    const bool framed = style != FrameStyle::None;
    switch (message.msg) {
    case WM_NCCALCSIZE: {
        // Leaving the rectangle untouched makes the whole window client area.
        if (!framed)
            return true;
        // Reading lParam as a RECT works for both forms of the message: when wParam is true it
        // points to an NCCALCSIZE_PARAMS, which begins with this same rectangle.
        auto* rect = reinterpret_cast<RECT*>(message.lParam);
        rect->left += defaultBorderWidth;
        rect->right -= defaultBorderWidth;
        rect->top += defaultCaptionHeight(style) + defaultBorderWidth;
        rect->bottom -= defaultBorderWidth;
        // A window smaller than its frame would get an inside-out client area. With a 3-pixel
        // border and a width of 4, left becomes 3 and right 1; right is then raised to 3, which
        // leaves an empty area.
        rect->right = std::max(rect->right, rect->left);
        rect->bottom = std::max(rect->bottom, rect->top);
        message.result = 0;
        return true;
    }
    case WM_NCHITTEST: {
        RECT bounds {};
        GetWindowRect(m_form->handle(), &bounds);
        // The macros keep the sign, which matters on a monitor left of or above the primary one: a
        // screen x of -100 in a window starting at -120 gives 20. LOWORD would turn it into a
        // large positive number.
        const tk::Point point { GET_X_LPARAM(message.lParam) - bounds.left, GET_Y_LPARAM(message.lParam) - bounds.top };
        const tk::Size size = windowSize();
        const CaptionButton* active = activeButton();
        // Sizing edges are offered only in the normal state and not while rolled up, even when
        // m_alwaysResize is set.
        HitTestInput input { size.width, size.height, style,
            canSizeFrame(style, m_alwaysResize) && m_windowState == FormWindowState::Normal && !m_rolledUp,
            active ? &active->rect() : nullptr, captionRect() };
        message.result = defaultHitTest(point, input);
        // The first hit on a button makes it hot and starts the mouse timer. While that timer
        // runs, further hit tests leave the hot button alone.
        if (message.result == hit::Object && !m_mouseTimer->enabled()) {
            trackActiveButton(&point);
            m_mouseTimer->setEnabled(true);
        }
        return true;
    }
    case WM_NCPAINT:
        if (framed) {
            // The frame lies outside the client area, so it takes a DC of the whole window. The
            // update region in wParam is not used; the frame is painted whole.
            HDC dc = GetWindowDC(m_form->handle());
            paintFrame(dc);
            ReleaseDC(m_form->handle(), dc);
        }
        message.result = 0;
        return true;
    case WM_SYNCPAINT:
        if (!m_rolledUp)
            return false;
        updateFrame();
        message.result = 0;
        return true;
    case WM_NCACTIVATE:
        // The system never paints its own caption over this one.
        m_menus->closeSkinMenu();
        setFrameActive(message.wParam != 0);
        // Zero would refuse the change when the frame is being deactivated. The old procedure is
        // not called, since the system's default handling paints a caption.
        message.result = 1;
        return true;
    case WM_ACTIVATE:
        callOld(message);
        for (const auto& button : m_buttons)
            button->reset();
        m_activeButton = -1;
        updateFrame();
        return true;
    case WM_SETTEXT:
        // The form takes the new text first, so that the repaint can show it.
        callOld(message);
        updateFrame();
        return true;
    case WM_SIZE:
        callOld(message);
        if (!m_form)
            return true;
        // The magnetism state belongs to a drag at the former size, and the region and frame
        // depend on the new one, so all three are renewed after the form has handled the change.
        m_magnetism.clear();
        setFormRegion();
        updateFrame();
        if (!m_logoBitmap.empty())
            InvalidateRect(m_form->handle(), nullptr, TRUE);
        return true;
    case WM_SETCURSOR:
        // Over the caption and the buttons the form's own cursor, where the system would
        // show the arrow; the sizing edges keep theirs.
        if (m_useFormCursorInNcArea) {
            // The low word is the hit-test code and the high word the mouse message, which is
            // kept. HTLEFT to HTBOTTOMRIGHT are the consecutive codes 10 to 17 of the sizing
            // edges; a caption's 2, for example, becomes HTCLIENT.
            const WORD code = LOWORD(message.lParam);
            if (code != HTCLIENT && !(code >= HTLEFT && code <= HTBOTTOMRIGHT))
                message.lParam = MAKELPARAM(HTCLIENT, HIWORD(message.lParam));
        }
        callOld(message);
        return true;
    case WM_GETMINMAXINFO: {
        // The form fills in the structure first, then the controller's limits replace its tracking
        // sizes. The maximized size and position stay as the form left them.
        callOld(message);
        auto* info = reinterpret_cast<MINMAXINFO*>(message.lParam);
        const tk::Size minimum = minimumSize();
        const tk::Size maximum = maximumSize();
        info->ptMinTrackSize = { minimum.width, minimum.height };
        info->ptMaxTrackSize = { maximum.width, maximum.height };
        message.result = 0;
        return true;
    }
    case WM_MOVING:
        // The rectangle is adjusted in place before the form sees it, and Windows moves the window
        // to whatever it holds on return.
        moving(*reinterpret_cast<RECT*>(message.lParam));
        callOld(message);
        return true;
    case WM_ENTERSIZEMOVE:
        for (const auto& button : m_buttons)
            button->reset();
        m_mouseTimer->setEnabled(false);
        // Both are indexes into m_buttons, with -1 for none. The move loop takes over the mouse,
        // so no button may stay hot or pressed into it.
        m_activeButton = m_captureButton = -1;
        m_inSizeMove = true;
        callOld(message);
        return true;
    case WM_EXITSIZEMOVE:
        m_inSizeMove = false;
        m_mouseTimer->setEnabled(false);
        m_activeButton = m_captureButton = -1;
        callOld(message);
        updateFrame();
        return true;
    case WM_NCMOUSEMOVE: {
        callOld(message);
        const tk::Point point = cursorInFrame();
        trackActiveButton(&point);
        if (CaptionButton* button = activeButton())
            button->mouseMove(point.x, point.y);
        return true;
    }
    case WM_MOUSEMOVE:
        // While a caption button is held, moves can arrive as client messages, so the hot button
        // is tracked here as well as in WM_NCMOUSEMOVE.
        if (m_captureButton >= 0) {
            const tk::Point point = cursorInFrame();
            trackActiveButton(&point);
        }
        callOld(message);
        return true;
    case WM_NCLBUTTONDOWN:
        // Each new press on the frame clears the mark that dragMoveEnded() leaves after a caption
        // drag.
        m_captionMove = false;
        if (message.wParam == static_cast<WPARAM>(hit::Object)) {
            const tk::Point point = cursorInFrame();
            // Tracking again from the cursor makes the press go to the button under it now, not to
            // the one that was hot last. A press elsewhere returns false, and from the caption the
            // system then starts its move.
            trackActiveButton(&point);
            buttonMouseDown();
            message.result = 0;
            return true;
        }
        return false;
    case WM_NCLBUTTONDBLCLK:
        if (message.wParam == HTCAPTION && doubleClickCaption()) {
            message.result = 0;
            return true;
        }
        if (message.wParam == static_cast<WPARAM>(hit::Object)) {
            // A double click on the system-menu button closes the form.
            if (CaptionButton* button = activeButton(); button && button->command() == StdCommand::SysMenu) {
                button->doubleClick();
                return true;
            }
            // Any other button takes the second press of a quick pair as an ordinary one, so rapid
            // clicks are not lost.
            const tk::Point point = cursorInFrame();
            trackActiveButton(&point);
            buttonMouseDown();
            message.result = 0;
            return true;
        }
        // A caption double click that doubleClickCaption() turned down ends here; passed on, it
        // would let the system maximize or restore the form.
        if (message.wParam == HTCAPTION) {
            message.result = 0;
            return true;
        }
        return false;
    case WM_NCRBUTTONDOWN:
        if (message.wParam != HTCAPTION)
            return false;
        // The form handles the click first and may go while doing so, so m_form is tested before
        // the menu opens.
        callOld(message);
        m_captureButton = -1;
        if (m_form && !m_disableSystemMenu) {
            POINT cursor {};
            GetCursorPos(&cursor);
            m_menus->popupSystemMenu({ cursor.x, cursor.y });
        }
        return true;
    case WM_NCRBUTTONUP:
        if (message.wParam != HTCAPTION)
            return false;
        // The system would open its own menu here.
        m_captureButton = -1;
        message.result = 0;
        return true;
    // The click's point goes back through this window's own hit test, whose lParam has the same
    // layout of screen coordinates.
    case WM_CONTEXTMENU:
        // A right click on the caption opened the skinned system menu already.
        if (SendMessageW(m_form->handle(), WM_NCHITTEST, 0, message.lParam) == HTCAPTION)
            return true;
        return false;
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP:
        // The release of a press on a caption button ends here, and the old procedure does not see
        // it, just as it did not see the press.
        if (m_captureButton >= 0) {
            const tk::Point point = cursorInFrame();
            trackActiveButton(&point);
            buttonMouseUp();
            return true;
        }
        return false;
    // lParam names the window that gains the capture; if that is the form itself, the press lives
    // on. The message goes on to the old procedure either way.
    case WM_CAPTURECHANGED:
        // The capture went elsewhere: the pressed button comes up without running.
        if (m_captureButton >= 0 && reinterpret_cast<HWND>(message.lParam) != m_form->handle()) {
            CaptionButton& button = *m_buttons[static_cast<size_t>(m_captureButton)];
            m_captureButton = -1;
            button.reset();
            redrawButton(button);
        }
        return false;
    // With a null DC the message is taken without a result. With a real DC that could not be
    // painted, it goes on to the old procedure.
    case msg::PaintIntoDc:
        if (!paintFrameInto(reinterpret_cast<HDC>(message.wParam)))
            return !message.wParam;
        message.result = msg::PaintedIntoDc;
        return true;
    case msg::PaintIntoDc2:
        // The key is compared first, so nothing is painted without it. Sending it back as the
        // result tells the caller that the frame was painted.
        if (message.lParam != msg::PaintIntoDc2Key || !paintFrameInto(reinterpret_cast<HDC>(message.wParam)))
            return false;
        message.result = msg::PaintIntoDc2Key;
        return true;
    default:
        return false;
    }
}

void FormController::skinChangeMessage(tk::Message& message)
{
    auto* store = reinterpret_cast<SkinData*>(message.wParam);
    // A null store never counts as the frame's own, even when the frame has no store either.
    const bool ours = store && store == m_skinData;
    switch (message.msg) {
    case msg::BeforeChangeSkinData:
        // The form's controls that use the store prepare for its change, whichever store
        // the frame uses: until the change, their sections may no longer exist.
        if (store)
            beforeChangeSkinControls(store);
        if (!ours)
            break;
        // Painting is marked as stopped before the frame's objects are cleared, and the event
        // comes last, when they are gone. ChangeSkinData lifts the mark before it applies the new
        // data.
        m_stopPainting = true;
        m_skinSupport = false;
        m_mouseTimer->setEnabled(false);
        clearObjects();
        onBeforeChangeSkinData(this);
        break;
    case msg::ChangeSkinData:
        m_stopPainting = false;
        if (ours)
            applySkinData();
        // The form's controls that use the store follow it, whichever store the frame uses.
        if (store)
            changeSkinControls(store);
        break;
    case msg::AfterChangeSkinData:
        onAfterChangeSkinData(this);
        break;
    case msg::SkinnableFormChanged:
        // A form with a ribbon and an MDI child don't take this setting from the store.
        if (ours && !m_useRibbon && m_form->formStyle() != tk::FormStyle::MdiChild)
            setSkinnableForm(m_skinData->skinnableForm());
        break;
    case msg::ResourceStringsChanged:
        updateObjectHints();
        break;
    case msg::LayeredBordersChanged:
    case msg::AeroBlurChanged:
        // Only a skin's frame has a layered border.
        break;
    default:
        break;
    }
}

// All the preparation comes before callOld, so the form already has its place, opacity and frame
// when it handles the message. Hiding goes straight to the old procedure.
void FormController::showWindow(tk::Message& message)
{
    const bool showing = message.wParam != 0;
    if (showing) {
        // The first show places the form where positionInMonitor() says; a maximized or
        // minimized form keeps the place it is restored to.
        if (m_startShow) {
            m_startShow = false;
            if (m_positionInMonitor != PositionInMonitor::Default && m_windowState == FormWindowState::Normal)
                applyPositionInMonitor();
        }
        if (m_alphaBlend || m_alphaBlendAnimation) {
            HWND window = m_form->handle();
            // The layered style must be set before an opacity can be. The form starts at opacity
            // 0, and the timer calls fadeIn() once messages are handled again.
            SetWindowLongPtrW(window, GWL_EXSTYLE, GetWindowLongPtrW(window, GWL_EXSTYLE) | WS_EX_LAYERED);
            SetLayeredWindowAttributes(window, 0, 0, LWA_ALPHA);
            SetTimer(window, fadeInTimer, 1, nullptr);
        }
        if (m_skinnableForm) {
            frameChanged();
            // Menus show in the main menu bar, not in the system's.
            if (m_form->menu())
                m_form->setMenu(nullptr);
        }
    }
    callOld(message);
}

// Runs once for each show, since it stops its own timer first. The animation loops on the form's
// thread, which handles no posted messages or input until the target is reached.
void FormController::fadeIn()
{
    HWND window = m_form->handle();
    KillTimer(window, fadeInTimer);
    if (!m_alphaBlend && !m_alphaBlendAnimation)
        return;
    // Animation without blending ends fully opaque at 255; otherwise the blend value is the goal.
    const int target = m_alphaBlendAnimation && !m_alphaBlend ? 255 : m_alphaBlendValue;
    if (m_alphaBlendAnimation) {
        // The form is painted first, then its opacity rises in about fifteen steps.
        UpdateWindow(window);
        // A target of 255 gives steps of 17, fifteen in all. A target of 100 gives steps of 6, and
        // the seventeenth is cut from 102 to 100. Below 15 the division gives 0, and the minimum
        // of 1 keeps the loop from running forever.
        const int step = std::max(1, target / 15);
        int opacity = 0;
        // Starting 6 ms in the past lets the first step run at once. The unsigned subtraction
        // stays right when the tick count wraps round.
        DWORD last = GetTickCount() - 6;
        while (opacity < target) {
            if (GetTickCount() - last > 5) {
                opacity = std::min(opacity + step, target);
                SetLayeredWindowAttributes(window, 0, static_cast<BYTE>(opacity), LWA_ALPHA);
                last = GetTickCount();
            } else {
                Sleep(1);
            }
        }
    } else {
        SetLayeredWindowAttributes(window, 0, static_cast<BYTE>(target), LWA_ALPHA);
    }
    // A fully opaque form no longer needs the layered style. Below 255 it has to stay, because the
    // opacity goes with it.
    if (target == 255)
        SetWindowLongPtrW(window, GWL_EXSTYLE, GetWindowLongPtrW(window, GWL_EXSTYLE) & ~LONG_PTR(WS_EX_LAYERED));
}

// Works as a switch: the key leaves the main menu if it is already active. Otherwise an open skin
// menu is closed before the main menu is entered, and a ribbon takes the focus.
void FormController::keyMenu()
{
    if (m_menus->inMainMenu()) {
        m_menus->exitMainMenu();
        return;
    }
    m_menus->closeSkinMenu();
    m_menus->enterMainMenu();
    if (m_ribbon->present()) {
        m_ribbon->hideApplicationMenu();
        m_ribbon->focus();
    }
}

void FormController::moving(RECT& rect)
{
    if (m_form->formStyle() == tk::FormStyle::MdiChild)
        return;
    const tk::Rect work = monitorArea(false);
    const tk::Size size { rect.right - rect.left, rect.bottom - rect.top };
    tk::Point position { rect.left, rect.top };
    // Judged on each move from the position before magnetism changes it, so dragging back down
    // clears it again. With the work area's top at 0, a top of -1 sets it and 0 does not.
    // dragMoveEnded() reads the last value.
    if (m_windowState == FormWindowState::Normal && m_borderIcons.contains(BorderIcon::Maximize) && !m_rolledUp)
        m_canMaximize = position.y < work.top;
    if (m_windowState != FormWindowState::Maximized) {
        if (m_magnetic) {
            POINT cursor {};
            GetCursorPos(&cursor);
            position = magneticPosition(position, size, work, { cursor.x, cursor.y }, m_magneticSize, m_magnetism);
        }
    } else {
        // A maximized form does not move.
        RECT bounds {};
        GetWindowRect(m_form->handle(), &bounds);
        position = { bounds.left, bounds.top };
    }
    // Only the position may change, so right and bottom are rebuilt from the size. A rectangle 400
    // wide drawn from left 5 to left 0 ends at 400.
    rect = { position.x, position.y, position.x + size.width, position.y + size.height };
}

// Maximizes a form dropped at the top of the screen. m_canMaximize must still be set from the last
// move, and the state and options must allow it; MDI children are left out.
void FormController::dragMoveEnded()
{
    m_captionMove = true;
    if (!m_canMaximize || m_rolledUp || m_maximizeOnFullScreen || m_windowState != FormWindowState::Normal
        || !m_borderIcons.contains(BorderIcon::Maximize) || m_form->formStyle() == tk::FormStyle::MdiChild)
        return;
    m_canMaximize = false;
    RECT bounds {};
    GetWindowRect(m_form->handle(), &bounds);
    // The final place is read from the window, since the drag may have ended elsewhere than the
    // last move suggested. Equality counts: with the area's top at 0, a frame at 0 is maximized
    // and one at 10 is not.
    if (bounds.top <= monitorArea(true).top)
        setWindowState(FormWindowState::Maximized);
}

} // namespace skin
