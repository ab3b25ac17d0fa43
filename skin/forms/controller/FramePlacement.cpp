/*
 * Decides where the form's window stands and how large it may be, and answers the size, move and
 * command messages from those decisions. In a drag, WM_ENTERSIZEMOVE clears the held magnetic
 * edges and reads the full-drag setting, then moving or sizing works on the rectangle the window
 * is about to take. moving notes in m_canMaximize whether the drag could end maximized, and
 * dragMoveEnded acts on it once the move loop has returned. The window procedure called through
 * callOldWindowProc runs handlers that may delete the form, so most steps after such a call depend
 * on its result.
 */
#include "skin/forms/controller/FramePlacement.h"

#include "skin/data/SkinData.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/controller/FrameLayering.h"
#include "skin/forms/controller/FrameObjectHost.h"
#include "skin/forms/controller/FramePainter.h"
#include "skin/forms/controller/FrameTray.h"
#include "skin/forms/controller/FrameStateMachine.h"
#include "skin/forms/controller/FrameWindow.h"
#include "skin/forms/border/LayeredBorder.h"
#include "skin/forms/controller/SkinFrame.h"
#include "skin/graphics/WindowServices.h"
#include "skin/graphics/SkinMessages.h"
#include "toolkit/base/ComponentWatch.h"

#include <algorithm>

namespace skin {

namespace {

// A drag from the caption, as the system command the press starts.
constexpr WPARAM dragMoveCommand = SC_MOVE | HTCAPTION;

} // namespace

FramePlacement::FramePlacement(FormController& controller)
    : m_controller(controller)
{
}

bool FramePlacement::sizable() const
{
    // The frame style alone is not enough: a maximized, minimized or rolled-up form has its size
    // set by that state, so it is not sizable even with a sizing frame.
    return canSizeFrame(m_controller.frameStyle(), m_controller.alwaysResize())
        && m_controller.windowState() == FormWindowState::Normal && !m_controller.rolledUp();
}

FrameState FramePlacement::frameState() const
{
    // The state is read anew at each call, so limits computed after a state change use the new
    // one.
    const FormWindowState state = m_controller.windowState();
    return { m_controller.frameStyle(), state == FormWindowState::Minimized, state == FormWindowState::Maximized,
        m_controller.rolledUp() };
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
    // The skin data is dereferenced behind skinSupport(); without it the default frame's limits
    // apply.
    if (m_controller.skinSupport())
        return skinMinimumSize(m_controller.sizeLimits(), frameState(), skinSizeInput(*m_controller.skinData()));
    return defaultMinimumSize(m_controller.sizeLimits(), frameState());
}

tk::Size FramePlacement::maximumSize() const
{
    // A form that maximizes on the full screen is limited by the whole monitor, others by the work
    // area without the taskbar.
    const tk::Rect area = monitorArea(m_controller.maximizeOnFullScreen());
    if (m_controller.skinSupport())
        return skinMaximumSize(m_controller.sizeLimits(), frameState(), skinSizeInput(*m_controller.skinData()),
            { area.width(), area.height() });
    return defaultMaximumSize(m_controller.sizeLimits(), frameState(), { area.width(), area.height() });
}

tk::Rect FramePlacement::monitorArea(bool whole) const
{
    // The desktop's area stands in while the form has no window handle to find its monitor by. The
    // helpers take the opposite flag, true for the work area, hence the negation.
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
    const tk::Point topLeft = positionInMonitor(windowBounds(form));
    // SWP_NOSIZE makes the two zeros ignored: the form is moved and keeps its size, its z-order
    // and its activation.
    SetWindowPos(form->handle(), nullptr, topLeft.x, topLeft.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

tk::Point FramePlacement::positionInMonitor(const tk::Rect& bounds) const
{
    const PositionInMonitor position = m_controller.positionInMonitor();
    // With the default position the bounds' own corner comes back, so a caller can use the result
    // without checking the setting.
    if (position == PositionInMonitor::Default)
        return { bounds.left, bounds.top };
    // ScreenCenter centres in the whole monitor, the other settings in its work area.
    return centredIn(monitorArea(position == PositionInMonitor::ScreenCenter), { bounds.width(), bounds.height() });
}

// A maximized or minimized form is centred when it is first restored.
void FramePlacement::showing()
{
    if (!m_startShow)
        return;
    // The mark is cleared before the position is looked at: a form first shown with the default
    // position is not placed at a later show either, even if the setting has changed by then.
    m_startShow = false;
    if (m_controller.positionInMonitor() == PositionInMonitor::Default)
        return;
    if (m_controller.windowState() == FormWindowState::Normal)
        applyPositionInMonitor();
    else
        m_controller.states().centreOnFirstRestore();
}

bool FramePlacement::doubleClickCaption()
{
    // The style is tested without the window state, unlike in sizable(), because the branches
    // below tell the states apart themselves.
    const bool sizable = canSizeFrame(m_controller.frameStyle(), m_controller.alwaysResize());
    const bool canMaximize = m_controller.borderIcons().contains(BorderIcon::Maximize);
    const FormWindowState state = m_controller.windowState();
    const bool rolledUp = m_controller.rolledUp();
    // The order of the branches decides. Restoring needs no Maximize icon, maximizing does. What
    // the first three leave goes to roll-up: a sizable normal form with RollUp but no Maximize
    // icon is rolled up, and at the next double click, being rolled up, it reaches the same branch
    // and is unrolled.
    if (sizable && state == FormWindowState::Minimized) {
        m_controller.setWindowState(FormWindowState::Normal);
    } else if (sizable && state == FormWindowState::Normal && !rolledUp && canMaximize) {
        m_controller.setWindowState(FormWindowState::Maximized);
    } else if (sizable && state == FormWindowState::Maximized && !rolledUp) {
        m_controller.setWindowState(FormWindowState::Normal);
    } else if (m_controller.borderIcons().contains(BorderIcon::RollUp)) {
        m_controller.applyRollUp(!rolledUp);
    } else {
        return false;
    }
    return true;
}

bool FramePlacement::fullBorderShows() const
{
    // While this holds, dragging neither maximizes the form nor restores a maximized one: moving
    // and dragMoveEnded both ask it.
    const LayeredBorder& border = m_controller.layeredBorder();
    return border.visible() && border.fullBorder();
}

tk::Rect FramePlacement::magnetArea() const
{
    tk::Form* form = m_controller.form();
    if (form->formStyle() != tk::FormStyle::MdiChild)
        return monitorArea(false);
    // An MDI child sticks to the edges of the MDI client window it lives in, on the screen as
    // the drag's rectangle is.
    const HWND client = GetParent(form->handle());
    RECT area {};
    GetClientRect(client, &area);
    // The RECT is passed as two points, its top left and bottom right corners; the null target
    // stands for the screen.
    MapWindowPoints(client, nullptr, reinterpret_cast<POINT*>(&area), 2);
    return { area.left, area.top, area.right, area.bottom };
}

tk::Point FramePlacement::magneticPosition(tk::Point position, tk::Size size)
{
    const LayeredBorder& border = m_controller.layeredBorder();
    const LayeredBorderMetrics& metrics = border.metrics();
    // Without a visible border that has a frame, the insets are all zero and the form's own edges
    // count.
    const FrameInsets around = border.visible() && border.hasFrame()
        ? FrameInsets { metrics.leftSize, metrics.topSize, metrics.rightSize, metrics.bottomSize }
        : FrameInsets {};
    POINT cursor {};
    GetCursorPos(&cursor);
    // The qualifier is needed: inside this method the plain name finds the member, which hides the
    // namespace's function. m_magnetism carries the held edges from one step of the drag to the
    // next.
    return skin::magneticPosition(position, size, around, magnetArea(), { cursor.x, cursor.y },
        m_controller.magneticSize(), m_magnetism);
}

bool FramePlacement::moving(RECT& rect)
{
    // The rectangle is changed in place, which is how WM_MOVING takes a corrected position. On
    // false it is left as it came, and the caller does not pass the message on.
    tk::Form* form = m_controller.form();
    const bool mdiChild = form->formStyle() == tk::FormStyle::MdiChild;
    tk::Size size { rect.right - rect.left, rect.bottom - rect.top };
    tk::Point position { rect.left, rect.top };
    const FormWindowState state = m_controller.windowState();
    const bool rolledUp = m_controller.rolledUp();
    if (!mdiChild && state == FormWindowState::Normal && m_controller.borderIcons().contains(BorderIcon::Maximize)
        && !rolledUp && !fullBorderShows())
        m_canMaximize = draggedAboveWorkArea(position.y, monitorArea(false));
    // An MDI child takes this path even when maximized, so the restore by dragging below is for
    // other forms.
    if (state != FormWindowState::Maximized || mdiChild) {
        if (m_controller.magnetic())
            position = magneticPosition(position, size);
    } else {
        const tk::Rect bounds = windowBounds(form);
        if (!dragRestoresMaximized(position.y, bounds.top) || rolledUp || m_controller.maximizeOnFullScreen()
            || fullBorderShows()) {
            // A maximized form does not move.
            position = { bounds.left, bounds.top };
        } else {
            // The restoring drag must not maximize the form again by an old mark; a later step,
            // with the form normal, may set it anew.
            m_canMaximize = false;
            POINT cursor {};
            GetCursorPos(&cursor);
            const std::optional<tk::Rect> restored = m_controller.states().restoreByDrag(position.y, cursor.x);
            if (!restored)
                return false;
            position = { restored->left, restored->top };
            size = { restored->width(), restored->height() };
        }
    }
    // Position and size become edges again: 100, 50 with 800 by 600 gives 100, 50, 900, 650.
    rect = { position.x, position.y, position.x + size.width, position.y + size.height };
    return true;
}

void FramePlacement::dragMoveEnded()
{
    // The conditions of the drag are tested again, since m_canMaximize keeps its last value when
    // moving skips it and the state may have changed during the loop.
    tk::Form* form = m_controller.form();
    if (!m_canMaximize || m_controller.rolledUp() || m_controller.maximizeOnFullScreen()
        || m_controller.windowState() != FormWindowState::Normal
        || !m_controller.borderIcons().contains(BorderIcon::Maximize) || form->formStyle() == tk::FormStyle::MdiChild
        || fullBorderShows())
        return;
    // Cleared before the state changes, so one drag maximizes at most once.
    m_canMaximize = false;
    if (dragEndMaximizes(windowBounds(form).top, monitorArea(true)))
        m_controller.setWindowState(FormWindowState::Maximized);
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
    // The region comes first, so that the frame is painted into the window's new shape. update()
    // returns false when a paint handler deleted the controller, and the logo is then not asked
    // for.
    painter.setRegion();
    if (painter.update() && !m_controller.logoBitmap().empty())
        InvalidateRect(m_controller.form()->handle(), nullptr, TRUE);
}

void FramePlacement::sizing(tk::Message& message)
{
    LayeredBorder& border = m_controller.layeredBorder();
    border.setDrivesSize(false);
    m_magnetism.clear();
    // The old procedure goes first, so the rectangle read below includes what its handlers
    // changed.
    m_controller.callOldWindowProc(message);
    tk::Form* form = m_controller.form();
    if (!form)
        return;
    // The window shows at each step of the drag: its shape and border are made for the size
    // it is about to take, before it takes it.
    const RECT& rect = *reinterpret_cast<const RECT*>(message.lParam);
    // With a minimum of 200 by 100, a drag to 150 by 300 is prepared as 200 by 300.
    const tk::Size minimum = minimumSize();
    const tk::Size size { std::max<int>(rect.right - rect.left, minimum.width),
        std::max<int>(rect.bottom - rect.top, minimum.height) };
    const tk::Rect bounds = windowBounds(form);
    m_cachedSize = size;
    if (!m_controller.skinSupport()) {
        m_controller.painter().setRegion(size);
        return;
    }
    // Nothing more is prepared when the window is still below the minimum or already has this
    // size; m_cachedSize is set by then.
    if (bounds.width() < minimum.width || bounds.height() < minimum.height
        || (bounds.width() == size.width && bounds.height() == size.height))
        return;
    // Sized from the right or the bottom, the border takes the new size at once; a drag that
    // moves the form's corner takes the border along with the move.
    if (m_controller.layering().canUseLayeredBorder() && rect.left == bounds.left && rect.top == bounds.top)
        border.setBoundsWithForm(tk::Rect::sized(bounds.left, bounds.top, size.width, size.height));
    m_controller.painter().setRegion(size);
}

bool FramePlacement::handleCommandMessage(tk::Message& message)
{
    switch (message.msg) {
    case WM_SYSCOMMAND:
        // The system uses the low four bits of the command itself, so they are masked off before
        // comparing.
        if ((message.wParam & 0xFFF0) == SC_RESTORE) {
            // A form the controller maximized or minimized is restored by the controller; a
            // window the system minimized, by the system. The handler may delete the form.
            if (m_controller.states().restoreCommand())
                return true;
            const tk::ComponentWatch<FormController> alive(&m_controller);
            m_controller.onRestore(&m_controller);
            if (alive)
                m_controller.callOldWindowProc(message);
            return true;
        }
        // Compared unmasked on purpose: a caption drag is 0xF012, SC_MOVE with HTCAPTION in the
        // low bits, and a bare SC_MOVE is left unhandled. The call below returns when the move
        // loop has ended, so the drag's end is handled right after it.
        if (message.wParam != dragMoveCommand)
            return false;
        // The move loop's handlers may delete the form.
        if (m_controller.callOldWindowProc(message) && m_controller.form() && m_controller.skinnableForm())
            dragMoveEnded();
        return true;
    case WM_DISPLAYCHANGE:
        if (m_controller.callOldWindowProc(message) && m_controller.form()
            && m_controller.frameStyle() != FrameStyle::None) {
            const tk::Size size = windowSize(m_controller.form());
            const tk::Size maximum = maximumSize();
            // Exceeding the maximum in one direction is enough: at 1280 by 984, a form of 1600 by
            // 900 gets its frame recalculated.
            if (maximum.width < size.width || maximum.height < size.height)
                frameChanged(m_controller.form());
        }
        return true;
    // The tag is cleared if it holds the tray's mark; another value in it stays.
    case msg::RestoreFromTray:
        if (!m_controller.callOldWindowProc(message))
            return true;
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
        // The result is ignored: even when nothing was done the message counts as handled, which
        // keeps the system's own caption double click from running.
        doubleClickCaption();
        message.result = 0;
        return true;
    case WM_SIZE:
        if (m_controller.callOldWindowProc(message) && m_controller.form())
            sized();
        return true;
    case WM_GETMINMAXINFO: {
        if (!m_controller.callOldWindowProc(message))
            return true;
        // The limits are written after the old procedure, so they replace the track sizes it left
        // there.
        auto* info = reinterpret_cast<MINMAXINFO*>(message.lParam);
        const tk::Size minimum = minimumSize();
        const tk::Size maximum = maximumSize();
        info->ptMinTrackSize = { minimum.width, minimum.height };
        info->ptMaxTrackSize = { maximum.width, maximum.height };
        message.result = 0;
        return true;
    }
    case WM_MOVING:
        if (moving(*reinterpret_cast<RECT*>(message.lParam)))
            m_controller.callOldWindowProc(message);
        return true;
    case WM_SIZING:
        // Without full-window dragging the system moves an outline and the window keeps its size
        // until the end, so there is no step to prepare for.
        if (!m_inSizeMove || !m_fullDrag)
            return false;
        sizing(message);
        return true;
    case WM_ENTERSIZEMOVE:
    case WM_EXITSIZEMOVE: {
        const bool entering = message.msg == WM_ENTERSIZEMOVE;
        FrameObjectHost& objects = m_controller.objects();
        if (entering) {
            objects.reset();
            // Edges held by an earlier drag do not hold this one: its cursor starts elsewhere.
            m_magnetism.clear();
            // Read at the start of each loop, so a changed system setting counts from the next
            // drag; a failed query leaves FALSE.
            BOOL fullDrag = FALSE;
            SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &fullDrag, 0);
            m_fullDrag = fullDrag != FALSE;
        }
        // Done on entering and on leaving alike: the loop takes the mouse, so the hover state from
        // before it no longer holds.
        objects.setMouseTracking(false);
        objects.forgetPointer();
        // Set before the old procedure is called, whose handlers may delete the form and end this
        // method early.
        m_inSizeMove = entering;
        if (!m_controller.callOldWindowProc(message))
            return true;
        if (!entering) {
            // The border settles around the form as the loop left it.
            if (m_controller.painter().update() && m_controller.layering().canUseLayeredBorder())
                m_controller.layeredBorder().setBoundsWithForm();
        }
        return true;
    }
    default:
        return false;
    }
}

} // namespace skin
