// The main menu bar's properties, its objects built from the menus and the skin, merging by
// group index, the MDI buttons and the skin change.

#include "skin/forms/menubar/SkinMainMenuBar.h"

#include "skin/controls/SkinControlNames.h"
#include "skin/controls/SkinSection.h"
#include "skin/data/ControlData.h"
#include "skin/data/ObjectData.h"
#include "skin/data/SkinData.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/mdi/MdiChildren.h"
#include "skin/forms/menubar/MenuBarObjects.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/DestroyingDelete.h"
#include "toolkit/base/Properties.h"
#include "toolkit/gui/Application.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/MainMenu.h"
#include "toolkit/gui/MenuItem.h"

#include <algorithm>
#include <set>

namespace skin {

namespace {

// Keeps one list of objects in step with the menus, the skin store and the maximized MDI child.
// The buttons fill the first m_buttonsCount places and the menu items the rest; the static casts
// to MenuBarButton and MenuBarItem rest on that split. A new main menu, a merge or a changed store
// leads to createMenu, which drops the list and builds it again from what the bar then holds. The
// objects keep plain pointers and references to the store's pictures and to the menu items, so
// they have to go when those go. The active, old active and capture indexes are positions in the
// list and are reset when it changes.
constexpr std::string_view sectionName = "mainmenubar";

// The default look's MDI buttons, in the order they are made.
struct DefaultButton {
    const char* name;
    StdCommand command;
};
constexpr DefaultButton defaultButtons[] = { { "MinButton", StdCommand::Minimize },
    { "MaxButton", StdCommand::Maximize }, { "CloseButton", StdCommand::Close },
    { "SysMenuButton", StdCommand::SysMenu } };

} // namespace

const tk::ClassInfo& SkinMainMenuBar::staticClassInfo()
{
    using C = SkinMainMenuBar;
    // The defaults given here equal the member initialisers in the header (UseSkinSize true,
    // DefaultHeight 22 and so on), so a change to one needs the same change to the other.
    static const tk::ClassInfo info("TbsSkinMainMenuBar", &SkinControl::staticClassInfo(),
        {
            tk::componentProperty<C>("MainMenu", &C::mainMenu, &C::setMainMenu),
            tk::componentProperty<C>("SkinForm", &C::skinForm, &C::setSkinForm),
            tk::property<C>("ToolBarMode", &C::toolBarMode, &C::setToolBarMode).defaultValue(false),
            tk::property<C>("ToolBarModeItemTransparent", &C::toolBarModeItemTransparent,
                &C::setToolBarModeItemTransparent)
                .defaultValue(false),
            tk::property<C>("UseSkinSize", &C::useSkinSize, &C::setUseSkinSize).defaultValue(true),
            tk::property<C>("UseSkinFont", &C::useSkinFont, &C::setUseSkinFont).defaultValue(true),
            tk::property<C>("ScrollMenu", &C::scrollMenu, &C::setScrollMenu).defaultValue(true),
            tk::property<C>("PopupToUp", &C::popupToUp, &C::setPopupToUp).defaultValue(false),
            tk::objectProperty<C>("DefItemFont", [](const C& c) { return &c.defItemFont(); }),
            tk::property<C>("DefaultWidth", &C::defaultWidth, &C::setDefaultWidth).defaultValue(0),
            tk::property<C>("DefaultHeight", &C::defaultHeight, &C::setDefaultHeight).defaultValue(22),
        },
        [](tk::Component* owner) { return new SkinMainMenuBar(owner); });
    return info;
}

SkinMainMenuBar::SkinMainMenuBar(tk::Component* owner)
    : SkinControl(owner)
{
    setSkinDataName(std::string(sectionName));
    m_defItemFont.setName(L"Tahoma");
    m_defItemFont.setHeight(13);
    m_defItemFont.setColor(tk::colors::BtnText);
    // Attached after the name, height and colour are set, so those calls do not run it. The font
    // is a member of the bar, which makes capturing this sound for as long as the handler exists.
    m_defItemFont.onChange = [this](tk::GdiObject&) {
        if (!m_skinSupport)
            invalidate();
    };
    setAlign(tk::Align::Top);
    setHeight(m_defaultHeight);
}

// A destroying delete is called before the destructor, so the bar is still a complete object here
// and may run handlers. The language then leaves both the destructor and the freeing to this
// function, which is what destroyAndFree is for. The flag is set before the mode is left, because
// a nested delete can only come from there.
void SkinMainMenuBar::operator delete(SkinMainMenuBar* bar, std::destroying_delete_t)
{
    if (bar->m_deleting) {
        // Deleted again by a handler that leaving the mode ran, as its form deletes what it
        // holds: the bar leaves the form's lists, so that it is destroyed once, by the
        // deletion under way.
        bar->setParent(nullptr);
        if (tk::Component* owner = bar->owner())
            owner->removeComponent(bar);
        return;
    }
    bar->m_deleting = true;
    bar->leaveMenuModeAsDeleted();
    tk::destroyAndFree(bar);
}

void SkinMainMenuBar::leaveMenuModeAsDeleted()
{
    // The controller's key hook would otherwise go on taking every key of the application for
    // a bar that is gone.
    FormController* controller = m_skinForm.get();
    // Goes on only for a living controller that is in the menu mode and does not name another bar
    // as its main menu bar; one that names no bar at all still passes.
    if (!controller || controller->hasState(tk::ComponentState::Destroying) || !controller->menus().inMainMenu()
        || (controller->mainMenuBar() && controller->mainMenuBar() != this))
        return;
    // A bar that goes with its form tells no handler: the form is half destroyed, and a handler
    // that deleted it, seeing it still there, would destroy it a second time. The controller the
    // form owns goes next, and takes its key hook with it.
    const tk::Form* form = controller->form();
    if (!form || form->hasState(tk::ComponentState::Destroying))
        return;
    controller->menus().mainMenuExit();
}

// A null menu leaves the bar without objects, MDI buttons included, since createMenu returns right
// after clearing.
void SkinMainMenuBar::setMainMenu(tk::MainMenu* menu)
{
    m_mainMenu.reset(menu);
    createMenu();
    invalidate();
}

void SkinMainMenuBar::setSkinForm(FormController* controller) { m_skinForm.reset(controller); }

void SkinMainMenuBar::setDefaultWidth(int width)
{
    m_defaultWidth = width;
    if (!m_skinSupport && width > 0)
        setWidth(width);
}

void SkinMainMenuBar::setDefaultHeight(int height)
{
    // Remembered under a skin too, though the height does not change at once then: changeSkinData
    // applies it when no skin section is found or UseSkinSize is off.
    m_defaultHeight = height;
    if (!m_skinSupport && height > 0)
        setHeight(height);
}

void SkinMainMenuBar::notification(tk::Component* component, tk::Operation operation)
{
    // Worked out before the base class handles the removal, as that may already forget the store,
    // and the comparison with skinData() would then fail.
    const bool storeGoes = operation == tk::Operation::Remove && component == skinData();
    SkinControl::notification(component, operation);
    if (operation != tk::Operation::Remove)
        return;
    // The objects hold the store's pictures: they are built again in the default look.
    if (storeGoes) {
        rebuildForStore();
        return;
    }
    // A menu item that goes (with a child's menu, say) takes its object off the bar at once.
    const auto gone = std::find_if(m_objects.begin() + m_buttonsCount, m_objects.end(), [&](const auto& object) {
        return &static_cast<const MenuBarItem&>(*object).menuItem() == component;
    });
    if (gone == m_objects.end())
        return;
    // Erasing moves the later items one place down, so stored indexes would point at the wrong
    // object or past the end. The button count stays right, as the erased object lies behind the
    // buttons.
    m_objects.erase(gone);
    resetIndexes();
    invalidate();
}

const MainMenuBarControlData* SkinMainMenuBar::barSection() const { return sectionAs<MainMenuBarControlData>(); }

bool SkinMainMenuBar::skinEffects() const { return m_skinSupport && skinEffectsOn(skinData()); }

// Either the skin's section asks for transparent items, or the tool-bar mode and its transparency
// option are both on. In the default look the answer is false whatever the options say.
bool SkinMainMenuBar::itemTransparent() const
{
    const MainMenuBarControlData* section = barSection();
    return m_skinSupport && section && (section->itemTransparent || (m_toolBarMode && m_toolBarModeItemTransparent));
}

const ButtonControlData* SkinMainMenuBar::toolButtonSection() const
{
    if (!holdsSkin(skinData()))
        return nullptr;
    return namedSectionAs<ButtonControlData>(*skinData(), controlNames::sections::resizeToolButton);
}

const Bitmap* SkinMainMenuBar::sectionPicture(const ControlData& section) const
{
    return skinData() ? pictureAt(*skinData(), section.pictureIndex) : nullptr;
}

// Sets m_skinSupport exactly when a section is found. changeSkinData and setBounds use
// barSection() without a null check on the strength of that flag, so it must be refreshed or
// cleared whenever the store changes. The picture is a borrowed pointer into the store and becomes
// null along with the section.
void SkinMainMenuBar::getSkinData()
{
    SkinControl::getSkinData();
    const MainMenuBarControlData* section = barSection();
    m_skinSupport = section != nullptr;
    m_picture = section ? pictureAt(*skinData(), section->pictureIndex) : nullptr;
}

void SkinMainMenuBar::setSkinData(SkinData* store)
{
    // Read before the base class replaces the store. Only the step from a store to none rebuilds
    // here; for a new store, changeSkinData does the building.
    const bool detaching = !store && skinData();
    SkinControl::setSkinData(store);
    if (detaching)
        rebuildForStore();
}

void SkinMainMenuBar::rebuildForStore()
{
    getSkinData();
    createMenu();
    invalidate();
}

void SkinMainMenuBar::beforeChangeSkinData()
{
    // Cleared first, so that a resize during the change does not ask for the size of a section
    // that may be on its way out. The objects go too, as they point at the old pictures;
    // changeSkinData builds new ones.
    m_skinSupport = false;
    SkinControl::beforeChangeSkinData();
    clearObjects();
}

void SkinMainMenuBar::changeSkinData()
{
    SkinControl::changeSkinData();
    // Must come before createMenu and the height below, which need the section and flag of the new
    // skin.
    getSkinData();
    createMenu();
    // A new height runs OnResize, which may delete the bar.
    const tk::ComponentWatch<SkinMainMenuBar> alive(this);
    // With a skin rectangle 30 high and UseSkinSize on, the bar becomes 30 high; with it off, or
    // without a section, it takes the default height, 22 at first. A default of 0 or less leaves
    // the height as it is.
    if (m_skinSupport && m_useSkinSize)
        setHeight(barSection()->skinRect.height());
    else if (m_defaultHeight > 0)
        setHeight(m_defaultHeight);
    if (alive)
        invalidate();
}

void SkinMainMenuBar::setBounds(int left, int top, int width, int height)
{
    // The skin's height overrides the caller's: asked for 50 with a skin rectangle 30 high, the
    // bar stays at 30. Left, top and width pass through unchanged.
    if (m_skinSupport && m_useSkinSize)
        height = barSection()->skinRect.height();
    // A new size runs OnResize, which may delete the bar.
    const tk::ComponentWatch<SkinMainMenuBar> alive(this);
    SkinControl::setBounds(left, top, width, height);
    if (alive)
        invalidate();
}

tk::MainMenu* SkinMainMenuBar::childMainMenu() const
{
    if (m_mergeMenu)
        return m_mergeMenu.get();
    const tk::Form* main = tk::application().mainForm();
    const tk::Form* child = main ? main->activeMdiChild() : nullptr;
    if (!child)
        return nullptr;
    // The first main menu among the child's components wins; any further ones are ignored.
    for (tk::Component* component : child->components())
        if (auto* menu = dynamic_cast<tk::MainMenu*>(component))
            return menu;
    return nullptr;
}

// Needs a main menu, which createMenu checks before it calls this.
std::vector<tk::MenuItem*> SkinMainMenuBar::shownMenuItems(tk::MainMenu* child) const
{
    std::vector<tk::MenuItem*> items;
    if (!child) {
        items = m_mainMenu->items().items();
    } else {
        // A group that the child uses replaces the main menu's whole group of that number. With
        // main groups 0, 1, 9 and child groups 1, 5, the main item of group 1 is dropped and the
        // bar shows 0, 1 (child), 5 (child), 9.
        std::set<int> childGroups;
        for (tk::MenuItem* item : child->items().items())
            childGroups.insert(item->groupIndex());
        for (tk::MenuItem* item : m_mainMenu->items().items())
            if (!childGroups.contains(item->groupIndex()))
                items.push_back(item);
        items.insert(items.end(), child->items().items().begin(), child->items().items().end());
        // Stable, so that items of one group keep the order of their menus.
        std::stable_sort(items.begin(), items.end(),
            [](const tk::MenuItem* a, const tk::MenuItem* b) { return a->groupIndex() < b->groupIndex(); });
    }
    // Hidden items are taken out last, so a child's hidden item still displaces the main menu's
    // group of the same number.
    std::erase_if(items, [](const tk::MenuItem* item) { return !item->visible(); });
    return items;
}

void SkinMainMenuBar::clearObjects()
{
    m_objects.clear();
    m_buttonsCount = 0;
    resetIndexes();
}

void SkinMainMenuBar::resetIndexes()
{
    m_activeObject = -1;
    m_oldActiveObject = -1;
    m_mouseCaptureObject = -1;
}

tk::MainMenu* SkinMainMenuBar::mergedMenu() const
{
    const tk::Form* form = m_skinForm ? m_skinForm->form() : nullptr;
    // An MDI form merges its active child's menu by itself; a form of another style, or a bar
    // without a controller, merges only a menu given to merge().
    return (form && form->formStyle() == tk::FormStyle::MdiForm) || m_mergeMenu ? childMainMenu() : nullptr;
}

void SkinMainMenuBar::createMenu()
{
    clearObjects();
    if (!m_mainMenu)
        return;
    tk::MainMenu* child = mergedMenu();
    const MainMenuBarControlData* section = barSection();
    // Null when the skin has no such object or it is of another kind; the items are then built in
    // the default look.
    const auto* description = section && holdsSkin(skinData())
        ? dynamic_cast<const MainMenuBarItemObjectData*>(skinData()->object(section->menuBarItem))
        : nullptr;
    for (tk::MenuItem* menuItem : shownMenuItems(child)) {
        auto item = std::make_unique<MenuBarItem>(*this, description, *menuItem);
        item->setIdName(menuItem->name());
        item->setEnabled(menuItem->enabled());
        m_objects.push_back(std::move(item));
        // Asks the menu item to report its destruction, so that notification() can remove the
        // object before its reference to the menu item dangles.
        menuItem->freeNotification(this);
    }
    // The buttons come after the items because createMdiButtons inserts at the front and moves the
    // items up.
    if (m_mdiChildMax) {
        createMdiButtons();
        enableMdiButtons();
    }
}

void SkinMainMenuBar::updateItems()
{
    createMenu();
    invalidate();
    m_activeObject = -1;
    m_oldActiveObject = -1;
    m_mouseTimer.start(50);
}

void SkinMainMenuBar::updateEnabledItems()
{
    // Starts behind the buttons, for which item() would return null; their state comes from
    // enableMdiButtons instead.
    for (int i = m_buttonsCount; i < objectCount(); ++i)
        item(i)->setEnabled(item(i)->menuItem().enabled());
    invalidate();
}

void SkinMainMenuBar::merge(tk::MainMenu* menu)
{
    m_mergeMenu.reset(menu);
    updateItems();
}

void SkinMainMenuBar::unMerge()
{
    // On an MDI form the active child's menu may still be merged after this, since childMainMenu
    // falls back to it.
    m_mergeMenu.reset(nullptr);
    updateItems();
}

MenuBarItem* SkinMainMenuBar::item(int index) const
{
    // Null for a button's index as well as for one outside the list, so -1 for "no object" can be
    // passed in.
    if (index < m_buttonsCount || index >= objectCount())
        return nullptr;
    return static_cast<MenuBarItem*>(m_objects[static_cast<size_t>(index)].get());
}

MenuBarItem* SkinMainMenuBar::itemOf(const tk::MenuItem* menuItem) const
{
    for (int i = m_buttonsCount; i < objectCount(); ++i)
        if (&item(i)->menuItem() == menuItem)
            return item(i);
    return nullptr;
}

void SkinMainMenuBar::createMdiButtons()
{
    const MainMenuBarControlData* section = barSection();
    const SkinData* store = section && holdsSkin(skinData()) ? skinData() : nullptr;
    for (const DefaultButton& button : defaultButtons) {
        std::string name = button.name;
        // With a section, the names come from the skin, and the default names in the table are not
        // used.
        if (section) {
            if (button.command == StdCommand::Minimize)
                name = section->minButton;
            else if (button.command == StdCommand::Maximize)
                name = section->maxButton;
            else if (button.command == StdCommand::Close)
                name = section->closeButton;
            else
                name = section->sysMenuButton;
        }
        const auto* description = store ? dynamic_cast<const StdButtonObjectData*>(store->object(name)) : nullptr;
        // A skin that names a button it has no description for keeps the button's own command.
        const StdCommand command = description ? description->command : button.command;
        auto object = std::make_unique<MenuBarButton>(*this, description, command);
        object->setIdName(name);
        // Inserting at the front reverses the table: made as minimize, maximize, close, system
        // menu, the buttons end up as system menu, close, maximize, minimize. The items move up by
        // four places, so indexes taken earlier no longer hold. Callers make sure that no buttons
        // exist yet, or there would be a second set.
        m_objects.insert(m_objects.begin(), std::move(object));
        ++m_buttonsCount;
    }
}

void SkinMainMenuBar::deleteMdiButtons()
{
    m_objects.erase(m_objects.begin(), m_objects.begin() + m_buttonsCount);
    m_buttonsCount = 0;
    resetIndexes();
}

void SkinMainMenuBar::enableMdiButtons()
{
    const FormController* child = maximizedMdiChildController();
    if (!child)
        return;
    // Only the minimize and system-menu buttons follow the child's border icons; buttons with
    // other commands are enabled regardless.
    const BorderIcons icons = child->borderIcons();
    for (int i = 0; i < m_buttonsCount; ++i) {
        auto& button = static_cast<MenuBarButton&>(object(i));
        bool enabled = true;
        if (button.command() == StdCommand::Minimize)
            enabled = icons.contains(BorderIcon::Minimize);
        else if (button.command() == StdCommand::SysMenu)
            enabled = icons.contains(BorderIcon::SystemMenu);
        button.setEnabled(enabled);
    }
}

void SkinMainMenuBar::mdiChildMaximize()
{
    // A repeated call must stop here, or another four buttons would be put in front of the
    // existing ones.
    if (m_mdiChildMax)
        return;
    m_mdiChildMax = true;
    resetIndexes();
    createMdiButtons();
    enableMdiButtons();
    invalidate();
}

void SkinMainMenuBar::mdiChildRestore()
{
    // Another child may still be maximized after one was restored. The buttons then stay, and only
    // their enabled states are matched to that child's border icons.
    if (maximizedMdiChildController()) {
        enableMdiButtons();
        return;
    }
    if (!m_mdiChildMax)
        return;
    m_mdiChildMax = false;
    deleteMdiButtons();
    invalidate();
}

void SkinMainMenuBar::releaseSysMenuButton()
{
    for (int i = 0; i < m_buttonsCount; ++i) {
        auto& button = static_cast<MenuBarButton&>(object(i));
        if (button.command() == StdCommand::SysMenu && button.down()) {
            button.release();
            // A button that is no longer the active object also loses its hover and highlight,
            // which would otherwise stay on after its menu closed. The redraw comes last so that
            // it shows all of these changes.
            if (i != m_activeObject) {
                button.setHot(false);
                button.setActive(false);
            }
            button.redraw();
        }
    }
}

} // namespace skin
