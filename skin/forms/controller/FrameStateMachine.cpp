#include "skin/forms/controller/FrameStateMachine.h"

#include "skin/controls/SkinStatusBar.h"
#include "skin/data/SkinData.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/controller/FrameLayering.h"
#include "skin/forms/controller/FrameObjectHost.h"
#include "skin/forms/controller/FramePainter.h"
#include "skin/forms/controller/FramePlacement.h"
#include "skin/forms/controller/FrameWindow.h"
#include "skin/forms/border/LayeredBorder.h"
#include "skin/forms/controller/WindowMoves.h"
#include "skin/graphics/SkinMessages.h"
#include "toolkit/gui/Application.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/Form.h"

#include <vector>

namespace skin {

namespace {

bool isMdiChildForm(const tk::Form& form) { return form.formStyle() == tk::FormStyle::MdiChild; }

bool isMainForm(const tk::Form& form) { return tk::application().mainForm() == &form; }

// The form's bounds as SetWindowPos takes them: on the screen, or for an MDI child in its MDI
// client window. Before its window exists, the bounds it will be created with.
tk::Rect placedBounds(tk::Form* form)
{
    if (form && !form->handleAllocated())
        return tk::Rect::sized(form->left(), form->top(), form->width(), form->height());
    tk::Rect bounds = windowBounds(form);
    if (form && form->handleAllocated() && isMdiChildForm(*form)) {
        POINT origin {};
        MapWindowPoints(GetParent(form->handle()), nullptr, &origin, 1);
        bounds = bounds.translated(-origin.x, -origin.y);
    }
    return bounds;
}

// The MDI main form's client area, in its MDI client window's coordinates.
tk::Rect mdiArea(const tk::Form& child)
{
    RECT area {};
    GetClientRect(GetParent(const_cast<tk::Form&>(child).handle()), &area);
    return { area.left, area.top, area.right, area.bottom };
}

// The slot corners other minimized forms hold: the MDI children beside an MDI child, else
// the visible top-level forms other than the main form.
std::vector<tk::Point> takenSlots(const tk::Form& self)
{
    std::vector<tk::Point> taken;
    const bool mdiChild = isMdiChildForm(self);
    tk::Form* main = tk::application().mainForm();
    for (tk::Form* form : tk::application().forms()) {
        if (form == &self || form == main || isMdiChildForm(*form) != mdiChild || !form->handleAllocated()
            || !IsWindowVisible(form->handle()))
            continue;
        if (mdiChild && GetParent(form->handle()) != GetParent(const_cast<tk::Form&>(self).handle()))
            continue;
        const FormController* controller = FormController::ofForm(form);
        if (controller && controller->windowState() == FormWindowState::Minimized)
            taken.push_back(controller->states().minimizedSlotCorner());
    }
    return taken;
}

// Every monitor together.
tk::Rect virtualDesktop()
{
    return tk::Rect::sized(GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
        GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN));
}

} // namespace

FrameStateMachine::FrameStateMachine(FormController& controller)
    : m_controller(controller)
{
}

FrameStateMachine::~FrameStateMachine()
{
    if (m_restoreListener)
        tk::application().removeRestoreListener(m_restoreListener);
}

void FrameStateMachine::setWindowState(FormWindowState state)
{
    m_storedWindowState = state;
    if (m_controller.hasState(tk::ComponentState::Reading) || m_controller.hasState(tk::ComponentState::Loading))
        return;
    // The state's handlers may delete the form, and the controller with it.
    const tk::ComponentWatch<FormController> alive(&m_controller);
    changeWindowState(state);
    if (alive)
        m_storedWindowState = m_windowState;
}

void FrameStateMachine::applyStoredState()
{
    if (m_storedWindowState != m_windowState)
        setWindowState(m_storedWindowState);
}

bool FrameStateMachine::minimizesElsewhere() const
{
    const tk::Form& form = *m_controller.form();
    return isMainForm(form) || m_controller.minimizeApplication() || m_controller.minimizeDefault();
}

void FrameStateMachine::changeWindowState(FormWindowState state)
{
    tk::Form* form = m_controller.form();
    if (!form)
        return;
    if (!m_controller.skinnableForm()) {
        form->setWindowState(static_cast<tk::WindowState>(state));
        return;
    }
    // Every step may run handlers that delete the form, and the controller with it.
    const tk::ComponentWatch<FormController> alive(&m_controller);
    // A form the application or the system minimized keeps its state in force. Asking for
    // that state brings its window back, and so does any state the controller carries out
    // itself, since bounds given to a minimized window are not where it shows.
    if (state != FormWindowState::Minimized || !minimizesElsewhere())
        restoreMinimizedWindow();
    if (!alive || state == m_windowState)
        return;
    const FormWindowState old = m_windowState;
    if (state != FormWindowState::Minimized || !minimizesElsewhere())
        m_windowState = state;
    switch (state) {
    case FormWindowState::Normal:
        // A roll-up made while maximized ends with that state, also when the form was
        // minimized since: the height it rolls down to is the maximized one.
        if (m_rolledUp && !m_rollUpBeforeMaximize && (old == FormWindowState::Maximized || m_maxRollUp)) {
            applyRollUp(false);
            if (!alive)
                return;
        }
        m_rollUpBeforeMaximize = false;
        doRestore();
        break;
    case FormWindowState::Minimized:
        doMinimize();
        break;
    case FormWindowState::Maximized:
        m_rollUpBeforeMaximize = m_rolledUp && !m_maxRollUp;
        doMaximize();
        break;
    }
}

void FrameStateMachine::restoreMinimizedWindow()
{
    tk::Form& form = *m_controller.form();
    if (!form.handleAllocated() || !IsIconic(form.handle()))
        return;
    if (isMainForm(form) || m_controller.minimizeApplication())
        tk::application().restore();
    else
        ShowWindow(form.handle(), SW_RESTORE);
}

void FrameStateMachine::doMinimize()
{
    tk::Form& form = *m_controller.form();
    // The handler may delete the form, and the controller with it.
    const tk::ComponentWatch<FormController> alive(&m_controller);
    m_controller.onMinimize(&m_controller);
    if (!alive)
        return;
    if (isMainForm(form) || m_controller.minimizeApplication()) {
        LayeredBorder& border = m_controller.layeredBorder();
        if (tk::application().mainFormOnTaskBar() && border.visible())
            border.hide();
        tk::application().minimize();
        return;
    }
    if (m_controller.minimizeDefault()) {
        form.setWindowState(tk::WindowState::Minimized);
        return;
    }
    if (m_oldBounds.isEmpty())
        m_oldBounds = placedBounds(&form);
    const tk::Point slot = minimizedPosition();
    m_slotOffset = {};
    if (fullBorderShows())
        m_slotOffset = minimizedSlotOffset(borderInsets(), m_controller.layeredBorder().frame()->rollUpFormHeight);
    const tk::Size size = m_controller.placement().minimumSize();
    placeForm(tk::Rect::sized(std::int64_t(slot.x) + m_slotOffset.x, std::int64_t(slot.y) + m_slotOffset.y, size.width,
        size.height));
    if (!alive || !m_controller.painter().update())
        return;
    followLayeredBorder();
    if (isMdiChildForm(form)) {
        HWND window = form.handle();
        tellMdiMainForm(msg::MdiChildRestored);
        if (alive)
            tellMdiMainForm(msg::MdiRestoreAllExcept, reinterpret_cast<WPARAM>(window));
    }
}

void FrameStateMachine::doMaximize()
{
    tk::Form& form = *m_controller.form();
    // The form's, the main form's and the state's handlers may delete the form, and the
    // controller with it.
    const tk::ComponentWatch<FormController> alive(&m_controller);
    if (m_oldBounds.isEmpty())
        m_oldBounds = placedBounds(&form);
    const tk::Size before = windowSize(&form);
    if (isMdiChildForm(form)) {
        FrameObjectHost& objects = m_controller.objects();
        objects.setMouseTracking(false);
        objects.reset();
        const tk::Rect area = mdiArea(form);
        SetWindowPos(form.handle(), nullptr, 0, 0, area.width(), area.height(), SWP_NOZORDER | SWP_NOACTIVATE);
        if (!alive)
            return;
        reLayout(before);
        tellMdiMainForm(msg::MdiChildMaximized);
    } else {
        const FramePlacement& placement = m_controller.placement();
        const MonitorAreas areas { placement.monitorArea(true), placement.monitorArea(false), virtualDesktop() };
        placeForm(maximizedBounds(areas, m_controller.maximizeOnFullScreen(),
            fullBorderShows() ? borderInsets() : FrameInsets {}));
    }
    if (!alive)
        return;
    showStatusGrip(false);
    if (!m_controller.painter().update())
        return;
    m_controller.onMaximize(&m_controller);
    if (!alive)
        return;
    LayeredBorder& border = m_controller.layeredBorder();
    if (border.visible() && !border.fullBorder())
        border.hide();
    followLayeredBorder();
}

void FrameStateMachine::doRestore()
{
    tk::Form& form = *m_controller.form();
    // The form's, the main form's and the state's handlers may delete the form, and the
    // controller with it.
    const tk::ComponentWatch<FormController> alive(&m_controller);
    m_maxRollUp = false;
    const tk::Size before = windowSize(&form);
    LayeredBorder& border = m_controller.layeredBorder();
    const bool layered = m_controller.layering().canUseLayeredBorder();
    // A full border's objects paint as it shows and as it takes the old bounds: their handlers
    // may delete the form with the controller.
    if (layered && !border.visible() && IsWindowVisible(form.handle())) {
        border.showWithForm();
        if (!alive)
            return;
    }
    if (!m_oldBounds.isEmpty()) {
        tk::Rect bounds = m_oldBounds;
        if (m_centreOnRestore) {
            m_centreOnRestore = false;
            const tk::Point corner = m_controller.placement().positionInMonitor(bounds);
            bounds = tk::Rect::sized(corner.x, corner.y, bounds.width(), bounds.height());
        } else if (layered && border.visible()) {
            border.setBoundsWithForm(bounds);
            if (!alive)
                return;
        }
        placeForm(bounds);
        if (!alive)
            return;
    }
    m_controller.objects().setMouseTracking(true);
    reLayout(before);
    if (!alive || !m_controller.painter().update())
        return;
    if (isMdiChildForm(form)) {
        tellMdiMainForm(msg::MdiChildRestored);
        if (!alive)
            return;
        tellMdiMainForm(msg::MdiRestoreAll);
        if (!alive)
            return;
    }
    m_oldBounds = {};
    showStatusGrip(true);
    followLayeredBorder();
    m_controller.onRestore(&m_controller);
}

void FrameStateMachine::applyRollUp(bool rollUp)
{
    tk::Form* form = m_controller.form();
    if (!form || rollUp == m_rolledUp || !m_controller.borderIcons().contains(BorderIcon::RollUp)
        || m_windowState == FormWindowState::Minimized)
        return;
    if (m_rolledUp && m_windowState == FormWindowState::Maximized && !m_maxRollUp)
        return;
    if (m_windowState == FormWindowState::Maximized)
        m_maxRollUp = rollUp;
    m_rolledUp = rollUp;
    const tk::Rect bounds = placedBounds(form);
    const int minimumHeight = m_controller.placement().minimumSize().height;
    // The form's and the repaint's handlers may delete the form, and the controller with it.
    const tk::ComponentWatch<FormController> alive(&m_controller);
    int height = 0;
    if (rollUp) {
        m_oldHeight = bounds.height();
        // A full border collapses only when the form's height changes.
        if (fullBorderShows() && m_oldHeight == minimumHeight) {
            m_oldHeight = minimumHeight + 1;
            placeForm(tk::Rect::sized(bounds.left, bounds.top, bounds.width(), m_oldHeight));
            if (!alive)
                return;
        }
        height = minimumHeight;
    } else {
        const int frameHeight = bounds.height() - form->clientHeight();
        height = rolledDownHeight(m_oldHeight, m_controller.clientHeight(), frameHeight);
    }
    placeForm(tk::Rect::sized(bounds.left, bounds.top, bounds.width(), height));
    if (!alive || !m_controller.painter().update())
        return;
    followLayeredBorder();
    m_controller.onChangeRollUpState(&m_controller);
}

int FrameStateMachine::rollUpRealHeight() const
{
    return m_rolledUp ? m_oldHeight : m_controller.placement().cachedSize().height;
}

tk::Point FrameStateMachine::minimizedPosition() const
{
    tk::Form& form = *m_controller.form();
    const tk::Size slot = m_controller.placement().minimumSize();
    const tk::Rect area = isMdiChildForm(form) ? mdiArea(form) : m_controller.placement().monitorArea(false);
    return minimizedSlot(area, slot, takenSlots(form));
}

tk::Point FrameStateMachine::minimizedSlotCorner() const
{
    const tk::Rect bounds = placedBounds(m_controller.form());
    return slotCornerOf({ bounds.left, bounds.top }, m_slotOffset);
}

void FrameStateMachine::arrangeMinimizedMdiChildren()
{
    tk::Form* form = m_controller.form();
    if (!form || form->formStyle() != tk::FormStyle::MdiForm)
        return;
    for (tk::Form* child : form->mdiChildren()) {
        FormController* controller = FormController::ofForm(child);
        if (!controller || controller->windowState() != FormWindowState::Minimized)
            continue;
        const tk::Point slot = controller->minimizedPosition();
        SetWindowPos(child->handle(), nullptr, slot.x, slot.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

tk::Rect FrameStateMachine::normalBounds() const
{
    return m_oldBounds.isEmpty() ? placedBounds(m_controller.form()) : m_oldBounds;
}

void FrameStateMachine::moveForm(int left, int top)
{
    tk::Form* form = m_controller.form();
    if (!form)
        return;
    const tk::Rect bounds = placedBounds(form);
    placeForm(boundsWithOuterCorner({ left, top }, { bounds.width(), bounds.height() }, borderInsets()));
}

void FrameStateMachine::setFormBounds(const tk::Rect& bounds)
{
    if (m_controller.form())
        placeForm(insetBy(bounds, borderInsets()));
}

void FrameStateMachine::checkAppLayeredBorders()
{
    tk::Form* main = m_controller.form();
    const SkinData* skin = m_controller.skinData();
    if (!main || !isMainForm(*main) || !skin || !skin->showLayeredBorders()
        || !m_controller.layering().canUseLayeredBorder())
        return;
    std::vector<tk::Form*> others;
    for (tk::Form* form : tk::application().forms()) {
        if (form != main && form->handleAllocated() && IsWindowVisible(form->handle())
            && form->formStyle() != tk::FormStyle::StayOnTop && !isMdiChildForm(*form))
            others.push_back(form);
    }
    if (others.empty())
        return;
    // Each show activates its form, and the activation's handlers may delete forms: this main
    // form and its controller too. The other forms show all the same, as each is watched.
    const tk::ComponentWatch<FormController> alive(&m_controller);
    const tk::ComponentWatchList<tk::Form> watched(others);
    for (size_t i = 0; i < watched.size(); ++i)
        if (tk::Form* form = watched[i])
            form->show();
    if (alive && IsWindowVisible(main->handle()))
        main->show();
}

void FrameStateMachine::formShowing()
{
    if (!m_restoreListener && isMainForm(*m_controller.form()))
        m_restoreListener = tk::application().addRestoreListener([this] { checkAppLayeredBorders(); });
}

bool FrameStateMachine::restoreCommand()
{
    tk::Form* form = m_controller.form();
    if (!form || !m_controller.skinnableForm() || IsIconic(form->handle()) || m_windowState == FormWindowState::Normal)
        return false;
    // The restore's handlers may delete the form, and the controller with it.
    const tk::ComponentWatch<FormController> alive(&m_controller);
    changeWindowState(FormWindowState::Normal);
    if (alive)
        m_storedWindowState = m_windowState;
    return true;
}

std::optional<tk::Rect> FrameStateMachine::restoreByDrag(int top, int cursorX)
{
    tk::Form& form = *m_controller.form();
    const tk::Rect bounds = placedBounds(&form);
    if (!m_oldBounds.isEmpty())
        m_oldBounds = tk::Rect::sized(m_oldBounds.left, bounds.top, m_oldBounds.width(), m_oldBounds.height());
    // The restore's handlers may delete the form, and the controller with it.
    const tk::ComponentWatch<FormController> alive(&m_controller);
    setWindowState(FormWindowState::Normal);
    if (!alive)
        return std::nullopt;
    m_controller.placement().cacheSize();
    const tk::Rect restored = placedBounds(&form);
    return dragDownBounds(restored, top, cursorX, m_controller.placement().monitorArea(false));
}

void FrameStateMachine::placeForm(const tk::Rect& bounds)
{
    SetWindowPos(m_controller.form()->handle(), nullptr, bounds.left, bounds.top, bounds.width(), bounds.height(),
        SWP_NOZORDER | SWP_NOACTIVATE);
}

void FrameStateMachine::reLayout(tk::Size before)
{
    tk::Form* form = m_controller.form();
    if (windowSize(form) != before)
        return;
    // The frame repaints as it changes: the caption's handlers may delete the form.
    const tk::ComponentWatch<tk::Form> alive(form);
    frameChanged(form);
    if (alive)
        form->realign();
}

FrameInsets FrameStateMachine::borderInsets() const
{
    const LayeredBorder& border = m_controller.layeredBorder();
    if (!border.visible() || !border.hasFrame())
        return {};
    const LayeredBorderMetrics& metrics = border.metrics();
    return { metrics.leftSize, metrics.topSize, metrics.rightSize, metrics.bottomSize };
}

bool FrameStateMachine::fullBorderShows() const
{
    const LayeredBorder& border = m_controller.layeredBorder();
    return border.visible() && border.fullBorder();
}

void FrameStateMachine::followLayeredBorder()
{
    LayeredBorder& border = m_controller.layeredBorder();
    if (border.visible() && m_controller.layering().canUseLayeredBorder())
        border.setBoundsWithForm();
}

void FrameStateMachine::tellMdiMainForm(unsigned message, WPARAM wParam)
{
    tk::Form* main = tk::application().mainForm();
    if (main && main->handleAllocated())
        SendMessageW(main->handle(), message, wParam, 0);
}

void FrameStateMachine::showStatusGrip(bool show)
{
    // The status bar's size grip has nothing to size while the form is maximized.
    if (SkinStatusBar* statusBar = m_controller.statusBar(); statusBar && statusBar->sizeGrip())
        statusBar->setShowGrip(show);
}

} // namespace skin
