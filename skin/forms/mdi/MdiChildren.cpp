/*
 * Connects MDI children with their main form, working from either side. On the MDI form's
 * controller it arranges, minimizes, maximizes, restores and closes the children, and
 * handleMessage answers their messages. On a child's controller, messageHandled keeps the child's
 * window menu item and its tab in step with showing, hiding, renaming and activation. Handlers run
 * on the way may delete children or controllers, so the walks that act on children go through
 * forEachLiveChild, and a method that needs its controller afterwards watches it.
 */
#include "skin/forms/mdi/MdiChildren.h"

#include "skin/data/SkinData.h"
#include "skin/forms/controller/DefaultFrame.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/FormsNames.h"
#include "skin/forms/controller/FramePlacement.h"
#include "skin/forms/mdi/MdiArrange.h"
#include "skin/forms/mdi/MdiTabsBar.h"
#include "skin/graphics/SkinMessages.h"
#include "toolkit/base/FlagScope.h"
#include "toolkit/gui/Application.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/MenuItem.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace skin {

namespace {

// The suffix that addChildToMenu puts into the name marks the items made here, so the menu's other
// items are left alone.
bool isWindowMenuItem(const tk::MenuItem& item)
{
    return item.name().find(windowMenuItemSuffix) != std::string::npos;
}

tk::Size sizeOf(const tk::Rect& rect) { return { rect.width(), rect.height() }; }

// The form's MDI children as the client window stacks them, the front one (the active one)
// first.
std::vector<tk::Form*> frontToBack(const tk::Form& form)
{
    // GW_CHILD gives the top window of the z-order and GW_HWNDNEXT the one below it. The windows
    // are matched to forms by handle, and those that belong to no MDI child are passed over.
    const std::vector<tk::Form*> children = form.mdiChildren();
    std::vector<tk::Form*> stacked;
    for (HWND window = GetWindow(form.clientHandle(), GW_CHILD); window; window = GetWindow(window, GW_HWNDNEXT))
        for (tk::Form* child : children)
            if (child->handle() == window)
                stacked.push_back(child);
    return stacked;
}

} // namespace

// Gives the first maximized child in the main form's order. Children without a controller are
// passed over.
FormController* maximizedMdiChildController()
{
    const tk::Form* main = tk::application().mainForm();
    if (!main || main->formStyle() != tk::FormStyle::MdiForm)
        return nullptr;
    for (const tk::Form* child : main->mdiChildren()) {
        FormController* controller = FormController::ofForm(child);
        if (controller && controller->windowState() == FormWindowState::Maximized)
            return controller;
    }
    return nullptr;
}

// A child deleted by an earlier call reads as null and is skipped, and the walk ends when the
// controller goes. The index is the child's place in the list given, also when walking backwards
// or after deletions, so setChildBounds can find the matching rectangle by it.
void forEachLiveChild(FormController& controller, const std::vector<tk::Form*>& children,
    const std::function<void(tk::Form& child, size_t index)>& act, bool backwards)
{
    const tk::ComponentWatch<FormController> alive(&controller);
    const tk::ComponentWatchList<tk::Form> watched(children);
    for (size_t step = 0; step < watched.size() && alive; ++step) {
        const size_t index = backwards ? watched.size() - 1 - step : step;
        if (tk::Form* child = watched[index])
            act(*child, index);
    }
}

MdiChildren::MdiChildren(FormController& controller)
    : m_controller(controller)
{
}

MdiChildren::~MdiChildren() = default;

void MdiChildren::setTabsBar(MdiTabsBar* bar) { m_tabsBar.reset(bar); }

bool MdiChildren::isMdiForm() const
{
    const tk::Form* form = m_controller.form();
    return form && form->formStyle() == tk::FormStyle::MdiForm;
}

bool MdiChildren::isMdiChild() const
{
    const tk::Form* form = m_controller.form();
    return form && form->formStyle() == tk::FormStyle::MdiChild;
}

// Null unless this form is an MDI child, the main form is another form and that form has a
// controller. The menu and tab methods rely on this as their test for having anything to do.
FormController* MdiChildren::mainController() const
{
    tk::Form* main = tk::application().mainForm();
    return isMdiChild() && main && main != m_controller.form() ? FormController::ofForm(main) : nullptr;
}

tk::MenuItem* MdiChildren::mainWindowMenu() const
{
    const FormController* main = mainController();
    return main && main->form() ? main->form()->windowMenu() : nullptr;
}

MdiTabsBar* MdiChildren::mainTabsBar() const
{
    const FormController* main = mainController();
    return main ? main->mdiTabsBar() : nullptr;
}

void MdiChildren::addChildToMenu()
{
    tk::MenuItem* windowMenu = mainWindowMenu();
    // A child shown again while it is listed keeps its item.
    if (!windowMenu || m_item)
        return;
    tk::Form& child = *m_controller.form();
    // checkActiveItem finds the item's child through this owner, so it must be the child's
    // controller.
    auto* item = new tk::MenuItem(&m_controller);
    item->setName(child.name() + std::string(windowMenuItemSuffix));
    item->setCaption(child.text());
    item->onClick = [this](tk::Persistent*) { menuItemClick(); };
    m_item.reset(item);
    windowMenu->add(item);
}

void MdiChildren::updateChildCaptionInMenu()
{
    if (m_item && mainWindowMenu())
        m_item->setCaption(m_controller.form()->text());
}

void MdiChildren::updateChildActiveInMenu()
{
    // Finding a window menu proves that there is a main form, so its active child can be asked for
    // without another test.
    if (mainWindowMenu())
        checkActiveItem(tk::application().mainForm()->activeMdiChild());
}

void MdiChildren::checkActiveItem(const tk::Form* active)
{
    tk::MenuItem* windowMenu = mainWindowMenu();
    if (!windowMenu)
        return;
    // Each item belongs to its child's controller, which tells the items of children of the
    // same name apart.
    for (tk::MenuItem* item : windowMenu->items())
        if (isWindowMenuItem(*item)) {
            const auto* owner = dynamic_cast<const FormController*>(item->owner());
            // A null active form unchecks all of these items, and an item owned by something other
            // than a controller is never checked.
            item->setChecked(owner && active && owner->form() == active);
        }
}

void MdiChildren::deleteChildFromMenu()
{
    tk::MenuItem* windowMenu = mainWindowMenu();
    if (!windowMenu)
        return;
    // A child that got no item has null here, and deleting null does nothing.
    delete m_item.get();
    // With the last child gone no item may be left behind. The child that hides still counts
    // among the main form's children.
    const std::vector<tk::Form*> children = tk::application().mainForm()->mdiChildren();
    if (std::ranges::all_of(children, [this](const tk::Form* child) { return child == m_controller.form(); }))
        for (tk::MenuItem* item : windowMenu->items())
            if (isWindowMenuItem(*item)) {
                delete item;
                // The loop ends with the deletion, because the list it walks may have changed.
                break;
            }
}

void MdiChildren::menuItemClick()
{
    if (!mainController())
        return;
    // The restore handler may delete the child, and this part with its controller.
    const tk::ComponentWatch<FormController> alive(&m_controller);
    // Only a minimized child is restored first; a maximized one is shown as it is.
    if (m_controller.windowState() == FormWindowState::Minimized)
        m_controller.setWindowState(FormWindowState::Normal);
    if (alive)
        m_controller.form()->show();
}

void MdiChildren::addChildToBar()
{
    bool accept = true;
    const tk::ComponentWatch<FormController> alive(&m_controller);
    // The handler can refuse the tab by clearing accept. It is asked before the bar is looked up,
    // so it also runs when there is no bar or the child already has a tab.
    m_controller.onAcceptToMdiTabsBar(accept);
    if (!alive)
        return;
    MdiTabsBar* bar = mainTabsBar();
    tk::Form* child = m_controller.form();
    if (!accept || !bar)
        return;
    // A child shown again while it has a tab keeps that one.
    for (const auto& tab : bar->tabs())
        if (tab->child == child)
            return;
    bar->addTab(child);
}

void MdiChildren::deleteChildFromBar()
{
    if (MdiTabsBar* bar = mainTabsBar())
        bar->deleteTab(m_controller.form());
}

void MdiChildren::refreshMdiBarTab()
{
    MdiTabsBar* bar = mainTabsBar();
    if (!bar)
        return;
    // The bar's draw-parameters handler may delete a child, this one, or the bar: the walk
    // reads the tabs anew after each drawing and ends with the bar. It reads nothing of this
    // controller, and a child that goes takes its tabs with it, so a controller deleted by the
    // handler only leaves its form's pointer compared.
    const tk::ComponentWatch<MdiTabsBar> barAlive(bar);
    tk::Form* child = m_controller.form();
    for (size_t i = 0; barAlive && i < bar->tabs().size(); ++i)
        if (MdiTab& tab = *bar->tabs()[i]; tab.child == child)
            bar->drawTab(tab);
}

// False tells tile and cascade to stop: this is no MDI form, it has no children, or a handler
// deleted the controller during the restore. After true the controller can be used again.
bool MdiChildren::restoreAllToArrange()
{
    if (!isMdiForm() || m_controller.form()->mdiChildCount() == 0)
        return false;
    const tk::ComponentWatch<FormController> alive(&m_controller);
    restoreAll();
    return bool(alive);
}

void MdiChildren::tile()
{
    if (!restoreAllToArrange())
        return;
    tk::Form* form = m_controller.form();
    // The list is read after the restore, whose handlers may have removed children, so count and
    // rectangles match those left.
    const std::vector<tk::Form*> children = form->mdiChildren();
    // Only the size is passed on, since the rectangles count from the client window's corner: an
    // area from 40 to 600 down counts as 560 high.
    const tk::Size area = sizeOf(m_controller.mdiAreaRect());
    const std::vector<tk::Rect> bounds = m_tileMode == TileMode::Horizontal
        ? tileHorizontally(static_cast<int>(children.size()), area)
        : tileVertically(static_cast<int>(children.size()), area);
    setChildBounds(children, bounds);
}

void MdiChildren::cascade()
{
    if (!restoreAllToArrange())
        return;
    tk::Form* form = m_controller.form();
    // The front child ends furthest right and down, so that every caption behind it shows.
    const std::vector<tk::Form*> children = frontToBack(*form);
    std::vector<CascadedChild> cascaded;
    for (const tk::Form* child : children)
        cascaded.push_back({ { child->width(), child->height() }, child->borderStyle() == tk::BorderStyle::Single });
    // The store is read only with skin support on. Without it the 0 goes unused, as cascadeStep
    // then goes by the caption height.
    const int step = cascadeStep(m_controller.skinSupport(),
        m_controller.skinSupport() ? m_controller.skinData()->frame.clientRect.top : 0,
        defaultCaptionHeight(m_controller.frameStyle()));
    // Inside this class the bare name means the method, so the free function needs its namespace.
    const std::vector<tk::Rect> bounds
        = skin::cascade(cascaded, sizeOf(m_controller.mdiAreaRect()), step, m_controller.placement().minimumSize());
    setChildBounds(children, bounds);
}

// Both lists must have the same order and length, since each child takes the rectangle at its own
// index.
void MdiChildren::setChildBounds(const std::vector<tk::Form*>& children, const std::vector<tk::Rect>& bounds)
{
    forEachLiveChild(m_controller, children, [&bounds](tk::Form& child, size_t i) {
        child.setBounds(bounds[i].left, bounds[i].top, bounds[i].width(), bounds[i].height());
    });
}

// The form is used untested, so callers must have checked isMdiForm first.
bool MdiChildren::anyChildMaximized() const
{
    for (tk::Form* child : m_controller.form()->mdiChildren())
        if (const FormController* controller = FormController::ofForm(child);
            controller && controller->windowState() == FormWindowState::Maximized)
            return true;
    return false;
}

void MdiChildren::minimizeAll()
{
    if (!isMdiForm())
        return;
    forEachLiveChild(m_controller, m_controller.form()->mdiChildren(), [](tk::Form& child, size_t) {
        if (FormController* controller = FormController::ofForm(&child))
            controller->setWindowState(FormWindowState::Minimized);
    });
}

void MdiChildren::maximizeAll()
{
    if (!isMdiForm())
        return;
    // While the flag is set, handleMessage does not answer a child's MdiChildMaximized by starting
    // maximizeAll again.
    const tk::FlagScope running(m_controller, m_maximizingAll);
    forEachLiveChild(m_controller, m_controller.form()->mdiChildren(), [](tk::Form& child, size_t) {
        // A child without a maximize button keeps its state.
        if (FormController* controller = FormController::ofForm(&child);
            controller && controller->borderIcons().contains(BorderIcon::Maximize))
            controller->setWindowState(FormWindowState::Maximized);
    });
}

void MdiChildren::closeAll()
{
    if (!isMdiForm())
        return;
    // The last child is closed first. One that stays open does not stop the walk.
    forEachLiveChild(
        m_controller, m_controller.form()->mdiChildren(), [](tk::Form& child, size_t) { child.close(); }, true);
}

void MdiChildren::restoreAll() { restoreChildren(nullptr); }

void MdiChildren::restoreAllExcept(HWND except) { restoreChildren(except); }

void MdiChildren::restoreChildren(HWND except)
{
    if (!isMdiForm())
        return;
    const tk::FlagScope running(m_controller, m_restoringAll);
    forEachLiveChild(m_controller, m_controller.form()->mdiChildren(), [except](tk::Form& child, size_t) {
        FormController* controller = FormController::ofForm(&child);
        // A null window spares no child, which is how restoreAll uses this method.
        if (!controller || (except && child.handle() == except))
            return;
        // This watches the child's own controller, which the restore may delete; the walk itself
        // watches only the main form's controller and the children.
        const tk::ComponentWatch<FormController> alive(controller);
        if (controller->windowState() != FormWindowState::Normal)
            controller->setWindowState(FormWindowState::Normal);
        // The state is read again because a handler may have changed it, and only a child now in
        // its normal state is unrolled.
        if (alive && controller->rolledUp() && controller->windowState() == FormWindowState::Normal)
            controller->setRolledUp(false);
    });
}

// Only the two restore requests return true, and they do so even when there was nothing to
// restore. The other messages return false after their work.
bool MdiChildren::handleMessage(tk::Message& message)
{
    if (!isMdiForm())
        return false;
    switch (message.msg) {
    case msg::MdiChildMaximized:
        if (!m_maximizingAll)
            maximizeAll();
        return false;
    case msg::MdiIsChildMaximized:
        // Maximized children that went without being restored leave no maximized state
        // behind: the main form hears of a restore before it answers.
        if (m_controller.mdiChildMaximized() && !anyChildMaximized())
            SendMessageW(m_controller.form()->handle(), msg::MdiChildRestored, 0, 0);
        return false;
    case msg::MdiRestoreAll:
    case msg::MdiRestoreAllExcept:
        // A request that arrives during a running restore does not start a second one. For
        // MdiRestoreAllExcept, wParam carries the window to spare.
        if (m_controller.mdiChildMaximized() && !m_restoringAll)
            restoreChildren(message.msg == msg::MdiRestoreAll ? nullptr : reinterpret_cast<HWND>(message.wParam));
        return true;
    default:
        return false;
    }
}

void MdiChildren::messageHandled(const tk::Message& message)
{
    if (!isMdiChild())
        return;
    switch (message.msg) {
    case WM_SHOWWINDOW:
        // Only the child's own showing and hiding, not its parent's.
        if (message.lParam != 0)
            return;
        if (message.wParam != 0)
            childShown();
        else
            childHidden();
        return;
    case WM_SETTEXT:
        // The item copies the form's text, so this has to run once the new text is set. It also
        // comes before the tab is drawn, whose handler may delete this controller.
        updateChildCaptionInMenu();
        refreshMdiBarTab();
        return;
    case WM_MDIACTIVATE:
        // The child becoming active hears it with its own window.
        if (reinterpret_cast<HWND>(message.lParam) != m_controller.form()->handle())
            return;
        // Checking this child also unchecks the one active before, so a child losing activation
        // needs no work of its own.
        checkActiveItem(m_controller.form());
        if (MdiTabsBar* bar = mainTabsBar())
            bar->updateTabs();
        return;
    default:
        return;
    }
}

void MdiChildren::childShown()
{
    const tk::ComponentWatch<FormController> alive(&m_controller);
    addChildToMenu();
    addChildToBar();
    // The accept handler in addChildToBar may have deleted the controller, and the rest reads its
    // members.
    if (!alive)
        return;
    // A child joining maximized children is maximized too, if it has the button for it. The main
    // form is asked by message, so that handleMessage can first clear a maximized state that no
    // child holds any more.
    const FormController* main = mainController();
    if (main && main->form()->handleAllocated() && m_controller.borderIcons().contains(BorderIcon::Maximize)
        && SendMessageW(main->form()->handle(), msg::MdiIsChildMaximized, 0, 0) == 1)
        m_controller.setWindowState(FormWindowState::Maximized);
}

void MdiChildren::childHidden()
{
    // The child still counts among the main form's children here, which deleteChildFromMenu allows
    // for when it looks for the last one.
    deleteChildFromMenu();
    deleteChildFromBar();
}

} // namespace skin
