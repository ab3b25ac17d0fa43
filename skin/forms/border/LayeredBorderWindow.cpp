/*
 * Runs one of the four popup windows that show a form's frame and turns mouse input on it into
 * sizing, moving, maximizing or clicks on the frame's objects. mouseDown() fixes what was hit and
 * whether a drag starts, mouseMove() applies the cursor's movement through sizeStep() or
 * moveStep(), and mouseUp() ends the drag. The active and the captured object are kept in the
 * shared LayeredBorder, so all four windows see the same ones. Handlers and processed messages may
 * delete the form and the border during a call; m_alive is then empty, and m_border and m_form
 * must not be used any more.
 */
#include "skin/forms/border/LayeredBorderWindow.h"

#include "skin/data/SkinData.h"
#include "skin/data/SkinNames.h"
#include "skin/forms/objects/CaptionButton.h"
#include "skin/forms/objects/CaptionObject.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/controller/FrameMenus.h"
#include "skin/forms/controller/FrameObjectHost.h"
#include "skin/forms/controller/FramePlacement.h"
#include "skin/forms/controller/FrameStateMachine.h"
#include "skin/forms/border/LayeredBorder.h"
#include "skin/forms/controller/RetiredWindows.h"
#include "skin/graphics/WindowServices.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/Application.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace skin {

namespace {

// The cursor in screen coordinates, or (0, 0) when the system gives none. Drags are measured with
// it because the border window moves along with the form, which would shift client coordinates
// under a resting cursor.
tk::Point cursorPosition()
{
    POINT p {};
    GetCursorPos(&p);
    return { p.x, p.y };
}

tk::Cursor cursorFor(LayeredBorderHit hit)
{
    switch (hit) {
    case LayeredBorderHit::Left:
    case LayeredBorderHit::Right: return tk::Cursor::SizeWE;
    case LayeredBorderHit::Top:
    case LayeredBorderHit::Bottom: return tk::Cursor::SizeNS;
    case LayeredBorderHit::TopLeft:
    case LayeredBorderHit::BottomRight: return tk::Cursor::SizeNWSE;
    case LayeredBorderHit::TopRight:
    case LayeredBorderHit::BottomLeft: return tk::Cursor::SizeNESW;
    default: return tk::Cursor::Default;
    }
}

// Sizing is whatever is not listed here, so a new LayeredBorderHit value counts as a sizing area
// until it is excluded.
bool isSizing(LayeredBorderHit hit)
{
    return hit != LayeredBorderHit::None && hit != LayeredBorderHit::Caption && hit != LayeredBorderHit::Object;
}

MouseButton objectButton(tk::MouseButton button)
{
    switch (button) {
    case tk::MouseButton::Right: return MouseButton::Right;
    case tk::MouseButton::Middle: return MouseButton::Middle;
    default: return MouseButton::Left;
    }
}

} // namespace

LayeredBorderWindow::LayeredBorderWindow(LayeredBorder& border, tk::Form* form, LayeredBorderSide side,
    std::shared_ptr<RetiredWindows> retired)
    : tk::Form(nullptr)
    , m_border(border)
    , m_form(form)
    , m_side(side)
    , m_retired(std::move(retired))
{
    setVisible(false);
    // A drag keeps the mouse when the cursor leaves the narrow window.
    setStyle(tk::ControlStyle::CaptureMouse, true);
    setBorderStyle(tk::BorderStyle::None);
    // A topmost form lies above ordinary windows. Its border needs the same style, or other
    // windows could come between the two.
    if (form && form->formStyle() == tk::FormStyle::StayOnTop)
        setFormStyle(tk::FormStyle::StayOnTop);
}

LayeredBorderWindow::~LayeredBorderWindow() = default;

void LayeredBorderWindow::createParams(tk::CreateParams& params)
{
    tk::Form::createParams(params);
    params.className = std::wstring(names::formLayerWindowClass);
    params.style = WS_POPUP;
    // A tool window: the border shows no task-bar button of its own. It turns layered once
    // it exists (createHandle): Wine does not create a window that is layered from the start.
    params.exStyle |= WS_EX_TOOLWINDOW;
    // A frame with neither rectangle has nothing to hit, so the mouse passes through the window to
    // what lies behind. This is settled when the window is created, from the frame the border has
    // at that moment.
    const LayerFrameData* frame = m_border.frame();
    if (frame && frame->borderRect.isEmpty() && frame->hitTestRect.isEmpty())
        params.exStyle |= WS_EX_TRANSPARENT;
}

void LayeredBorderWindow::createHandle()
{
    tk::Form::createHandle();
    SetWindowLongPtrW(handle(), GWL_EXSTYLE, GetWindowLongPtrW(handle(), GWL_EXSTYLE) | WS_EX_LAYERED);
}

bool LayeredBorderWindow::showPicture(const Bitmap& picture, int alpha)
{
    const int opacity = std::clamp(alpha, 0, 255);
    if (!updateLayeredBitmap(picture, static_cast<BYTE>(opacity), this))
        return false;
    // Recorded only after the update succeeded, so m_shownAlpha tells what is on the screen and
    // not what was asked for.
    m_shownAlpha = opacity;
    return true;
}

bool LayeredBorderWindow::canSizeFrame() const { return m_border.controller().placement().sizable(); }

bool LayeredBorderWindow::hitTestEnabled() const
{
    const LayerFrameData* frame = m_border.frame();
    return frame && frame->hitTestEnable;
}

// Tells what the mouse is over, objects first and sizing areas second. The objects are tested with
// the client point x, y, while the sizing areas use the cursor's current screen position. It may
// run object handlers, so callers have to check m_alive afterwards.
LayeredBorderHit LayeredBorderWindow::hitTest(int x, int y)
{
    const LayerFrameData* frame = m_border.frame();
    if (!frame || !m_form)
        return LayeredBorderHit::None;
    if (frame->fullBorder) {
        // The objects' handlers may take them away, or delete the form with the border: the
        // window then serves nothing, and its callers stop.
        if (m_side == LayeredBorderSide::Top && !m_border.testActiveObject(x, y))
            return LayeredBorderHit::None;
    } else {
        // Without a full border the frame carries no objects, so one left active must not hide the
        // sizing areas below.
        m_border.setActiveObject(-1);
    }
    // An active object wins over a sizing area at the same place. Only the top window looks for
    // objects: the other sides go by the one the border already holds.
    if (m_border.activeObject() != -1)
        return m_border.activeCaption() ? LayeredBorderHit::Caption : LayeredBorderHit::Object;
    LayeredHitInput input;
    input.side = m_side;
    input.form = tk::Rect::sized(m_form->left(), m_form->top(), m_form->width(), m_form->height());
    input.window = tk::Rect::sized(left(), top(), width(), height());
    input.cursor = cursorPosition();
    input.canSize = canSizeFrame();
    return layeredBorderHitTest(*frame, m_border.metrics(), input);
}

// The active object, or null when there is none. The index is checked against the present list,
// since the list may have become shorter after the index was stored.
SkinObject* LayeredBorderWindow::activeObject() const
{
    const auto& list = m_border.controller().objects().list();
    const int index = m_border.activeObject();
    if (index < 0 || index >= static_cast<int>(list.size()))
        return nullptr;
    return list[static_cast<std::size_t>(index)].get();
}

void LayeredBorderWindow::mouseDown(tk::MouseButton button, tk::ShiftState shift, int x, int y)
{
    tk::Form::mouseDown(button, shift, x, y);
    if (!m_alive)
        return;
    m_border.controller().menus().pressOutsideForm();
    if (!m_alive)
        return;
    const LayeredBorderHit hit = hitTest(x, y);
    // On a form that cannot be sized, only presses on the caption or on an object go further.
    if (!m_alive || !hitTestEnabled()
        || !(canSizeFrame() || hit == LayeredBorderHit::Caption || hit == LayeredBorderHit::Object))
        return;
    m_inProcessMessages = false;
    m_hitMode = hit;
    // Only the left button starts a drag, and only from the caption or a sizing area.
    m_down = button == tk::MouseButton::Left && hit != LayeredBorderHit::None && hit != LayeredBorderHit::Object;
    // Both points start at the press, so the first move is measured from there.
    m_mousePos1 = m_mousePos2 = cursorPosition();
    if (m_border.fullBorder()) {
        if (SkinObject* object = activeObject()) {
            // A right press is passed to the object but does not capture it, so the release goes
            // only to the object that is active by then.
            if (button != tk::MouseButton::Right)
                m_border.setMouseCaptureObject(m_border.activeObject());
            object->mouseDown(x, y, objectButton(button));
            if (!m_alive)
                return;
            // A press on a quick button inside the caption belongs to that button and must not
            // drag the form.
            if (auto* caption = dynamic_cast<CaptionObject*>(object); caption && caption->activeQuickButton() != -1)
                m_down = false;
        }
    }
    m_border.controller().objects().raiseObjectLayer();
}

void LayeredBorderWindow::mouseMove(tk::ShiftState shift, int x, int y)
{
    if (!m_alive) {
        tk::Form::mouseMove(shift, x, y);
        return;
    }
    // Set while afterStep() processes messages. A move arriving from there is dropped instead of
    // starting a step inside a step. The movement is not lost: the next move is measured from the
    // last step's point and includes it.
    if (m_inProcessMessages) {
        m_inProcessMessages = false;
        m_mousePos1 = m_mousePos2;
        return;
    }
    tk::Form::mouseMove(shift, x, y);
    if (!hitTestEnabled())
        return;
    m_mousePos2 = cursorPosition();
    const tk::Point delta { m_mousePos2.x - m_mousePos1.x, m_mousePos2.y - m_mousePos1.y };
    FormController& controller = m_border.controller();
    // A maximized form does not follow the drag: it is restored once the cursor is at least one
    // pixel below the starting point. Until then the starting point stays, so small movements add
    // up, and upward or sideways ones do nothing.
    if (m_down && m_hitMode == LayeredBorderHit::Caption && controller.windowState() == FormWindowState::Maximized
        && !controller.rolledUp() && !controller.maximizeOnFullScreen()) {
        if (delta.y >= 1)
            restoreFromMaximized(m_mousePos2);
        return;
    }
    // Without a drag the hit is found anew at every move and sets the cursor's shape. During a
    // drag it stays as pressed, so a fast cursor that leaves the strip keeps sizing the same edge.
    if (!m_down) {
        m_border.setDrivesSize(false);
        m_hitMode = hitTest(x, y);
        if (!m_alive)
            return;
        setCursor(cursorFor(m_hitMode));
        if (m_border.fullBorder()) {
            if (SkinObject* object = activeObject())
                object->mouseMove(x, y);
        }
    } else {
        m_border.setDrivesSize(true);
        if (isSizing(m_hitMode)) {
            // False means that the window was let go during the step, so nothing more may be done
            // with the form or the border.
            if (!sizeStep(delta))
                return;
        } else if (m_hitMode == LayeredBorderHit::Caption) {
            if (!moveStep(delta))
                return;
        }
    }
    m_mousePos1 = m_mousePos2;
}

// Applies one sizing step to the form and returns false when the window was let go meanwhile. The
// limits and the rule for the sizing strip are left to layeredSizingStep().
bool LayeredBorderWindow::sizeStep(tk::Point delta)
{
    FormController& controller = m_border.controller();
    const LayerFrameData* frame = m_border.frame();
    LayeredSizingInput input;
    input.hit = m_hitMode;
    input.form = tk::Rect::sized(m_form->left(), m_form->top(), m_form->width(), m_form->height());
    input.delta = delta;
    input.cursor = m_mousePos2;
    input.minimum = controller.placement().minimumSize();
    input.maximum = controller.placement().maximumSize();
    input.stripSize = frame ? frame->hitTestSize : 0;
    const LayeredSizingStep step = layeredSizingStep(m_border.metrics(), input);
    // A dropped step still counts as handled. mouseMove() then moves the starting point to the
    // cursor, so the dropped movement is not added to the next step.
    if (!step.taken)
        return true;
    // When the top edge goes down, the border is moved before the form. The other way round, the
    // form would leave the top band behind and open a gap below it.
    const bool topMovesDown = step.bounds.top > input.form.top;
    if (topMovesDown)
        m_border.moveWithForm(step.bounds.left, step.bounds.top);
    // Paints what is still pending in the form and its children before the bounds change.
    RedrawWindow(m_form->handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    m_form->setBounds(step.bounds.left, step.bounds.top, step.bounds.width(), step.bounds.height());
    // The top moved but the height did not, so the form was shifted and not resized. The border is
    // told to follow.
    if (step.bounds.top != input.form.top && m_form->height() == input.form.height())
        m_border.moveWithForm();
    return afterStep();
}

// Moves the form by the cursor's movement, adjusted by the magnet when the controller has it on.
// Returns false when the window was let go meanwhile.
bool LayeredBorderWindow::moveStep(tk::Point delta)
{
    FormController& controller = m_border.controller();
    const tk::Point wanted { m_form->left() + delta.x, m_form->top() + delta.y };
    tk::Point place = wanted;
    if (controller.magnetic() && (delta.x != 0 || delta.y != 0)) {
        const LayerFrameData* frame = m_border.frame();
        // A collapsed border goes with a rolled-up form, so the magnet has to work with the
        // roll-up height.
        const int height = m_border.collapsed() && frame ? frame->rollUpFormHeight : m_form->height();
        place = controller.placement().magneticPosition(wanted, { m_form->width(), height });
    }
    // The magnet's place holds even against the drag: a step past an edge lands on it.
    if (delta.x != 0 || delta.y != 0) {
        // As in sizeStep(), the border goes first on the way down, so that no gap opens under the
        // top band.
        if (delta.y > 0)
            m_border.moveWithForm(place.x, place.y);
        m_form->setBounds(place.x, place.y, m_form->width(), m_form->height());
    }
    m_border.moveWithForm();
    return afterStep();
}

// Ends a drag step by letting waiting messages run, so that the windows repaint while the mouse is
// still down. After false the caller must return without using the border or the form.
bool LayeredBorderWindow::afterStep()
{
    // Taken over before the messages run, so that a move handled among them does not apply this
    // step's movement a second time.
    m_mousePos1 = m_mousePos2;
    m_inProcessMessages = true;
    // The messages processed may let this window go (the border hides) or free the border
    // with the form: the window then lives on until its handler ends, serving nothing.
    const std::weak_ptr<bool> alive = m_alive;
    tk::application().processMessages();
    if (alive.expired())
        return false;
    m_inProcessMessages = false;
    return true;
}

void LayeredBorderWindow::restoreFromMaximized(tk::Point cursor)
{
    // Back to its restored size at its maximized top, centred under the cursor, unless the
    // restore's handlers deleted the form.
    const std::optional<tk::Rect> restored = m_border.controller().states().restoreByDrag(m_form->top(), cursor.x);
    if (restored)
        m_form->setBounds(restored->left, restored->top, restored->width(), restored->height());
}

void LayeredBorderWindow::mouseUp(tk::MouseButton button, tk::ShiftState shift, int x, int y)
{
    tk::Form::mouseUp(button, shift, x, y);
    if (!m_alive)
        return;
    m_border.setDrivesSize(false);
    // Kept for the maximize test at the end, because the drag state is cleared before any object's
    // handler runs.
    const bool wasDown = m_down;
    m_down = false;
    m_inProcessMessages = false;
    m_mousePos1 = m_mousePos2 = {};
    const auto& list = m_border.controller().objects().list();
    const int capture = m_border.mouseCaptureObject();
    // An object that was pressed and then left by the cursor still gets its release. The one under
    // the cursor is skipped here because it gets its own further down, and would otherwise be
    // released twice.
    if (m_border.fullBorder() && capture != -1 && capture != m_border.activeObject()
        && capture < static_cast<int>(list.size()))
        list[static_cast<std::size_t>(capture)]->mouseUp(x, y, objectButton(button));
    m_border.setMouseCaptureObject(-1);
    if (!hitTestEnabled()
        || !(canSizeFrame() || m_hitMode == LayeredBorderHit::Caption || m_hitMode == LayeredBorderHit::Object))
        return;
    if (m_border.fullBorder()) {
        if (SkinObject* object = activeObject())
            object->mouseUp(x, y, objectButton(button));
    }
    FormController& controller = m_border.controller();
    const LayerFrameData* frame = m_border.frame();
    // Ending a left drag with the frame above the monitor area's top maximizes the form. With the
    // area at 0 and borderRect.top 8, a window top of -10 gives -2 and maximizes, while -8 gives 0
    // and does not.
    if (wasDown && frame && frame->fullBorder && controller.windowState() == FormWindowState::Normal
        && !controller.rolledUp() && controller.borderIcons().contains(BorderIcon::Maximize)) {
        tk::Rect area;
        if (monitorRectFromWindow(m_form->handle(), true, area) && top() + frame->borderRect.top < area.top) {
            // The form is first put where its frame just fits below the area's top, so that it is
            // not maximized from a place beyond the edge. With the area at 0 and a topSize of 30,
            // its top becomes 30.
            m_form->setBounds(m_form->left(), area.top + m_border.metrics().topSize, m_form->width(), m_form->height());
            controller.setWindowState(FormWindowState::Maximized);
        }
    }
}

// Handles a double click on the full border: the system menu button gets its own, and the caption
// changes the window's state. The result is false on every path.
bool LayeredBorderWindow::doubleClick()
{
    if (!m_border.fullBorder())
        return false;
    POINT p {};
    GetCursorPos(&p);
    ScreenToClient(handle(), &p);
    LayeredBorderHit hit = hitTest(p.x, p.y);
    if (!m_alive)
        return false;
    CaptionObject* caption = m_border.activeCaption();
    // A quick button lies within the caption, but a double click on it must not maximize or roll
    // up the form.
    if (hit == LayeredBorderHit::Caption && caption && caption->activeQuickButton() != -1)
        hit = LayeredBorderHit::Object;
    m_mousePos1 = m_mousePos2;
    FormController& controller = m_border.controller();
    const FormWindowState state = controller.windowState();
    if (hit == LayeredBorderHit::Object) {
        if (auto* button = dynamic_cast<CaptionButton*>(activeObject()); button && button->command() == StdCommand::SysMenu)
            button->doubleClick();
    } else if (hit == LayeredBorderHit::Caption) {
        const bool canSize = controller.frameStyle() == FrameStyle::Sizeable || controller.frameStyle() == FrameStyle::SizeToolWin
            || controller.alwaysResize();
        // The first match wins: a minimized form returns to normal, a normal one is maximized if
        // it has that icon, and a maximized one is restored. Everything else toggles the roll-up,
        // such as a fixed-size form, a sizable one without the maximize icon, or one already
        // rolled up in the normal state.
        if (canSize && state == FormWindowState::Minimized) {
            controller.setWindowState(FormWindowState::Normal);
        } else if (canSize && state != FormWindowState::Maximized && !controller.rolledUp()
            && controller.borderIcons().contains(BorderIcon::Maximize)) {
            controller.setWindowState(FormWindowState::Maximized);
            // The button is still down at this point. Without this, the next move could go on
            // dragging a form that has just changed its state.
            m_down = false;
        } else if (canSize && state == FormWindowState::Maximized) {
            controller.setWindowState(FormWindowState::Normal);
            m_down = false;
        } else {
            controller.setRolledUp(!controller.rolledUp());
        }
    }
    m_border.setMouseCaptureObject(-1);
    return false;
}

// Brings the form to the foreground in place of the border window, which hands activation and
// focus on. Nothing happens when the form is there already.
void LayeredBorderWindow::activateForm()
{
    if (!m_form || GetForegroundWindow() == m_form->handle())
        return;
    // Showing the form may activate it, and the system runs its activation handlers at once:
    // they may delete it. Only the form is used after: one whose controller (and this border)
    // a handler deleted still comes to the foreground.
    const tk::ComponentWatch<tk::Form> form(m_form);
    form->show();
    if (form)
        SetForegroundWindow(form->handle());
}

void LayeredBorderWindow::wndProc(tk::Message& message)
{
    // Keeps a window that the border lets go during this message until the handler ends, so that
    // m_alive can still be read after a handler has run.
    const RetiredWindows::Scope scope(m_retired);
    switch (message.msg) {
    case WM_MOUSEACTIVATE:
        // The border window itself is not activated, but the click still arrives as a mouse
        // message. The result is set first because the early return below needs it too.
        message.result = MA_NOACTIVATE;
        if (m_alive && hitTestEnabled()) {
            // The system runs the form's activation handlers at once: they may delete the
            // form, and the border with it.
            activateForm();
            if (!m_alive)
                return;
            POINT p {};
            GetCursorPos(&p);
            ScreenToClient(handle(), &p);
            // The activation may have changed the form's state or place, so the hit is taken
            // afresh before the press arrives.
            m_hitMode = hitTest(p.x, p.y);
        }
        return;
    case WM_SETFOCUS:
        if (m_alive)
            activateForm();
        // The focus has gone to the form, so the base class does not see this message.
        message.result = 1;
        return;
    case WM_LBUTTONDBLCLK:
        if (m_alive)
            doubleClick();
        break;
    default:
        break;
    }
    tk::Form::wndProc(message);
}

void LayeredBorderWindow::cmMouseEnter(tk::Message& message)
{
    tk::Form::cmMouseEnter(message);
    if (m_alive && m_border.fullBorder())
        m_border.startMouseWatch();
}

void LayeredBorderWindow::cmMouseLeave(tk::Message& message)
{
    tk::Form::cmMouseLeave(message);
    if (m_alive && m_border.fullBorder()) {
        m_border.stopMouseWatch();
        // The point lies outside the window, so an object that was active under the cursor does
        // not stay so after the mouse has left.
        m_border.testActiveObject(-1, -1);
    }
}

} // namespace skin
