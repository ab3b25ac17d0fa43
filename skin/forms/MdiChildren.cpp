/*
 * Keeps an MDI child's window menu item and tab in step with the child, and lets the main form
 * arrange, minimize, maximize, restore and close its children. The same class serves both roles,
 * so its methods depend on the style of the controller's form. For a child, messageHandled reacts
 * to showing, hiding, new text and activation, and reaches the main form's menu and tabs bar
 * through mainController. For the main form, handleMessage acts on requests to maximize or restore
 * the children, and two flags keep such a request from starting the same loop again while it runs.
 */
#include "skin/forms/MdiChildren.h"

#include "skin/data/SkinData.h"
#include "skin/forms/DefaultFrame.h"
#include "skin/forms/FormController.h"
#include "skin/forms/FormsNames.h"
#include "skin/forms/FramePlacement.h"
#include "skin/forms/MdiArrange.h"
#include "skin/forms/MdiTabsBar.h"
#include "skin/graphics/SkinMessages.h"
#include "toolkit/gui/Application.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/MenuItem.h"

#include <string>
#include <vector>

namespace skin {

namespace {

bool isWindowMenuItem(const tk::MenuItem& item)
{
    // The suffix is what addChildToMenu appends to the child's name. It marks an item as one of
    // ours among whatever else the window menu holds.
    return item.name().find(windowMenuItemSuffix) != std::string::npos;
}

tk::Size sizeOf(const tk::Rect& rect) { return { rect.width(), rect.height() }; }

// Sets a flag for as long as it lives.
class Running {
public:
    explicit Running(bool& flag) : m_flag(flag) { m_flag = true; }
    // Writes false, not the earlier value: a second Running on the same flag would clear it while
    // the outer loop is still going.
    ~Running() { m_flag = false; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

private:
    bool& m_flag;
};

} // namespace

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

FormController* MdiChildren::mainController() const
{
    tk::Form* main = tk::application().mainForm();
    // Null for anything but an MDI child with a different main form. The menu and bar lookups
    // build on this, so their callers simply do nothing in the other cases.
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
    // A window menu was found, so mainController has already established that this controller has
    // a form.
    tk::Form& child = *m_controller.form();
    // The controller becomes the item's owner, and checkActiveItem reads it back to find the child
    // an item stands for.
    auto* item = new tk::MenuItem(&m_controller);
    item->setName(child.name() + std::string(windowMenuItemSuffix));
    item->setCaption(child.text());
    // The handler captures this object, so the item must not be clicked once the object is gone.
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
    // A window menu implies an application main form, which is why mainForm() is used without a
    // check of its own.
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
            // With no active child the window items all lose their check mark, as does an item
            // whose owner is not a controller.
            item->setChecked(owner && active && owner->form() == active);
        }
}

void MdiChildren::deleteChildFromMenu()
{
    tk::MenuItem* windowMenu = mainWindowMenu();
    if (!windowMenu)
        return;
    // A child without an item gives null here, and deleting null does nothing.
    delete m_item.get();
    // With the last child gone no item may be left behind.
    if (tk::application().mainForm()->mdiChildCount() == 0)
        for (tk::MenuItem* item : windowMenu->items())
            if (isWindowMenuItem(*item)) {
                delete item;
                // Stops after one deletion, so the loop takes no further step over the list the
                // item was deleted from.
                break;
            }
}

void MdiChildren::menuItemClick()
{
    if (!mainController())
        return;
    // A minimized child is brought back to normal first, as showing it alone need not restore it.
    if (m_controller.windowState() == FormWindowState::Minimized)
        m_controller.setWindowState(FormWindowState::Normal);
    m_controller.form()->show();
}

void MdiChildren::addChildToBar()
{
    bool accept = true;
    // A handler can refuse the tab by clearing the flag; left alone, the child is accepted. The
    // bar is looked up after the handler has run, so a change it made there is seen.
    m_controller.onAcceptToMdiTabsBar(accept);
    MdiTabsBar* bar = mainTabsBar();
    tk::Form* child = m_controller.form();
    if (!accept || !bar)
        return;
    // childShown comes here at each showing, so a child that already has a tab must not get a
    // second one.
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
    for (const auto& tab : bar->tabs())
        if (tab->child == m_controller.form())
            bar->drawTab(*tab);
}

void MdiChildren::tile()
{
    tk::Form* form = m_controller.form();
    if (!isMdiForm() || form->mdiChildCount() == 0)
        return;
    // Children go back to their normal state before they get new bounds, and are listed only after
    // that.
    restoreAll();
    const std::vector<tk::Form*> children = form->mdiChildren();
    // Only the size of the area is passed on, so the rectangles are counted from the area's own
    // corner, not the form's.
    const tk::Size area = sizeOf(m_controller.mdiAreaRect());
    const std::vector<tk::Rect> bounds = m_tileMode == TileMode::Horizontal
        ? tileHorizontally(static_cast<int>(children.size()), area)
        : tileVertically(static_cast<int>(children.size()), area);
    for (size_t i = 0; i < bounds.size(); ++i)
        children[i]->setBounds(bounds[i].left, bounds[i].top, bounds[i].width(), bounds[i].height());
}

void MdiChildren::cascade()
{
    tk::Form* form = m_controller.form();
    if (!isMdiForm() || form->mdiChildCount() == 0)
        return;
    restoreAll();
    const std::vector<tk::Form*> children = form->mdiChildren();
    std::vector<CascadedChild> cascaded;
    // Read after restoreAll, so these are the children's normal sizes and not their minimized or
    // maximized ones.
    for (const tk::Form* child : children)
        cascaded.push_back({ { child->width(), child->height() }, child->borderStyle() == tk::BorderStyle::Single });
    // The skin's data is read only with skin support on; otherwise 0 is passed for the client top.
    // The default caption height is passed either way.
    const int step = cascadeStep(m_controller.skinSupport(),
        m_controller.skinSupport() ? m_controller.skinData()->frame.clientRect.top : 0,
        defaultCaptionHeight(m_controller.frameStyle()));
    // The qualified name is needed: inside this method a plain cascade would find the member and
    // hide the free function.
    const std::vector<tk::Rect> bounds
        = skin::cascade(cascaded, sizeOf(m_controller.mdiAreaRect()), step, m_controller.placement().minimumSize());
    for (size_t i = 0; i < bounds.size(); ++i)
        children[i]->setBounds(bounds[i].left, bounds[i].top, bounds[i].width(), bounds[i].height());
}

bool MdiChildren::anyChildMaximized() const
{
    // Children without a controller are passed over and count as not maximized.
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
    for (tk::Form* child : m_controller.form()->mdiChildren())
        if (FormController* controller = FormController::ofForm(child))
            controller->setWindowState(FormWindowState::Minimized);
}

void MdiChildren::maximizeAll()
{
    if (!isMdiForm())
        return;
    // A child that becomes maximized may report it to the main form, and handleMessage would then
    // call this method again from inside the loop. The flag stops that.
    Running running(m_maximizingAll);
    // Children whose border icons lack Maximize keep their state.
    for (tk::Form* child : m_controller.form()->mdiChildren())
        if (FormController* controller = FormController::ofForm(child);
            controller && controller->borderIcons().contains(BorderIcon::Maximize))
            controller->setWindowState(FormWindowState::Maximized);
}

void MdiChildren::closeAll()
{
    if (!isMdiForm())
        return;
    // A copy of the list, walked from last to first, so a child that leaves the form's own list on
    // closing does not disturb the loop.
    const std::vector<tk::Form*> children = m_controller.form()->mdiChildren();
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        (*child)->close();
}

void MdiChildren::restoreAll() { restoreChildren(nullptr); }

void MdiChildren::restoreAllExcept(HWND except) { restoreChildren(except); }

void MdiChildren::restoreChildren(HWND except)
{
    if (!isMdiForm())
        return;
    // Keeps a restore message that arrives during the loop from starting a second one.
    Running running(m_restoringAll);
    for (tk::Form* child : m_controller.form()->mdiChildren()) {
        FormController* controller = FormController::ofForm(child);
        // A null handle excludes nobody, which is how restoreAll uses this method.
        if (!controller || (except && child->handle() == except))
            continue;
        if (controller->windowState() != FormWindowState::Normal)
            controller->setWindowState(FormWindowState::Normal);
        // The state is read again, so a child is unrolled only if it really is back to normal.
        if (controller->rolledUp() && controller->windowState() == FormWindowState::Normal)
            controller->setRolledUp(false);
    }
}

// Returns true for the two restore messages alone. The other two are acted on but still return
// false, so their result has to be set elsewhere.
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
        // The message counts as handled even when nothing is maximized and nothing is restored.
        // For the second message wParam holds the window to leave alone.
        if (m_controller.mdiChildMaximized() && !m_restoringAll)
            restoreChildren(message.msg == msg::MdiRestoreAll ? nullptr : reinterpret_cast<HWND>(message.wParam));
        return true;
    default:
        return false;
    }
}

// Must run after the form has processed the message, because the text branch reads the new caption
// back from the form.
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
        updateChildCaptionInMenu();
        refreshMdiBarTab();
        return;
    case WM_MDIACTIVATE:
        // The child becoming active hears it with its own window.
        if (reinterpret_cast<HWND>(message.lParam) != m_controller.form()->handle())
            return;
        // Passes this form directly, where updateChildActiveInMenu asks the main form which child
        // is active.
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
    addChildToMenu();
    addChildToBar();
    // A child shown while another is maximized joins it in that state. The main form answers 1 if
    // so, and a child without the Maximize icon does not ask.
    const FormController* main = mainController();
    if (main && main->form()->handleAllocated() && m_controller.borderIcons().contains(BorderIcon::Maximize)
        && SendMessageW(main->form()->handle(), msg::MdiIsChildMaximized, 0, 0) == 1)
        m_controller.setWindowState(FormWindowState::Maximized);
}

void MdiChildren::childHidden()
{
    deleteChildFromMenu();
    deleteChildFromBar();
}

} // namespace skin
