/*
 * Builds a form's system and tray menus and shows them, like other menus, through one skin menu.
 * popupItems is the path they share: it opens the menu state, hands the items to the skin menu and
 * closes the state again when nothing shows. While the state is open, a message hook sends key
 * presses first to the main menu bar's mode and then to the skin menu. Handlers called on the way
 * may delete the controller and this object with it, so the watches are checked before members are
 * read again.
 */
#include "skin/forms/controller/FrameMenus.h"

#include "skin/controls/SkinPopupMenu.h"
#include "skin/data/ResourceStrings.h"
#include "skin/data/SkinData.h"
#include "skin/forms/objects/CaptionButton.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/FormsNames.h"
#include "skin/forms/controller/FrameObjectHost.h"
#include "skin/forms/menus/PopupWindows.h"
#include "skin/forms/hints/SkinHint.h"
#include "skin/forms/menubar/SkinMainMenuBar.h"
#include "skin/forms/menus/SkinMenu.h"
#include "skin/forms/menus/SkinPopupWindow.h"
#include "toolkit/base/Unicode.h"
#include "toolkit/gui/Application.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/Menu.h"
#include "toolkit/gui/MenuItem.h"
#include "toolkit/gui/PopupMenu.h"

#include <functional>
#include <string>

namespace skin {

namespace {

bool isMdiChild(const tk::Form& form)
{
    return form.formStyle() == tk::FormStyle::MdiChild;
}

// The caption from the skin's resource strings when they have it, else the English one.
std::wstring captionOf(const StandardMenuItemName& name, const SkinData* skin)
{
    if (const ResourceStrings* strings = skin ? skin->resourceStrData() : nullptr) {
        std::wstring text = tk::toWide(strings->resStr(name.resourceKey));
        if (!text.empty())
            return text;
    }
    return std::wstring(name.caption);
}

// Finds the items that an earlier updateUserSystemMenu put into the user's menu. The match is by
// name alone, so an item of the user's that bears one of these names is replaced too.
bool isSystemMenuName(const std::string& name)
{
    using namespace systemMenuItems;
    for (const StandardMenuItemName* item : { &minimize, &maximize, &restore, &rollUp, &minimizeToTray, &close })
        if (name == item->name)
            return true;
    return false;
}

} // namespace

struct FrameMenus::StandardItems {
    bool minimize = false;
    bool maximize = false;
    bool restore = false;
    bool rollUp = false;
    bool minimizeToTray = false;
};

// Ctrl+F4 for an MDI child, as is usual on Windows, and Alt+F4 otherwise, also when there is no
// form.
tk::ShortCut FrameMenus::closeShortCut() const
{
    const tk::Form* form = m_controller.form();
    return tk::makeShortCut(VK_F4, { form && isMdiChild(*form) ? tk::Shift::Ctrl : tk::Shift::Alt });
}

FrameMenus::StandardItems FrameMenus::standardItems() const
{
    const FormWindowState state = m_controller.windowState();
    const bool rolledUp = m_controller.rolledUp();
    const BorderIcons icons = m_controller.borderIcons();
    const tk::Form* form = m_controller.form();
    const bool maximizedChild = form && isMdiChild(*form) && state == FormWindowState::Maximized;
    StandardItems items;
    items.minimize = state != FormWindowState::Minimized && icons.contains(BorderIcon::Minimize);
    items.maximize = state != FormWindowState::Maximized && icons.contains(BorderIcon::Maximize);
    // Restore depends on the state, not on an icon. A maximized form with the Minimize and
    // Maximize icons gets Minimize and Restore; in the normal state but rolled up it gets
    // Minimize, Maximize and Restore.
    items.restore = state != FormWindowState::Normal || rolledUp;
    items.rollUp = !maximizedChild && !rolledUp && state != FormWindowState::Minimized
        && icons.contains(BorderIcon::RollUp);
    items.minimizeToTray = icons.contains(BorderIcon::MinimizeToTray);
    return items;
}

// The action is chosen by the address of name, so callers must pass the systemMenuItems objects
// themselves: a copy would match none of them and get Close. The click keeps a reference to the
// controller, so the owner must not let the item outlive it.
tk::MenuItem* FrameMenus::standardItem(tk::Component& owner, const StandardMenuItemName& name)
{
    using namespace systemMenuItems;
    auto* item = new tk::MenuItem(&owner);
    item->setName(std::string(name.name));
    item->setCaption(captionOf(name, m_controller.skinData()));
    FormController& c = m_controller;
    std::function<void()> action;
    if (&name == &minimize) {
        action = [&c] {
            if (c.alwaysMinimizeToTray())
                c.windowStates().minimizeToTray();
            else
                c.setWindowState(FormWindowState::Minimized);
        };
    } else if (&name == &maximize) {
        action = [&c] { c.setWindowState(FormWindowState::Maximized); };
    } else if (&name == &restore) {
        // A rolled-up form that isn't minimized only unrolls. A maximized, rolled-up form
        // therefore needs Restore twice: the first click unrolls it, the second makes it normal.
        action = [&c] {
            if (c.rolledUp() && c.windowState() != FormWindowState::Minimized)
                c.setRolledUp(false);
            else
                c.setWindowState(FormWindowState::Normal);
        };
    } else if (&name == &rollUp) {
        action = [&c] { c.setRolledUp(true); };
    } else if (&name == &minimizeToTray) {
        action = [&c] { c.windowStates().minimizeToTray(); };
    } else {
        item->setShortCut(closeShortCut());
        action = [&c] {
            if (c.form())
                c.form()->close();
        };
    }
    item->onClick = [action = std::move(action)](tk::Persistent*) { action(); };
    return item;
}

// Rebuilds the controller's own menu on each call, so item pointers from an earlier call are dead
// afterwards. The clearing loop relies on a deleted item leaving its parent.
void FrameMenus::createDefaultSystemMenu()
{
    using namespace systemMenuItems;
    tk::MenuItem& items = m_systemMenu->items();
    while (items.count() > 0)
        delete items.item(items.count() - 1);
    const StandardItems shown = standardItems();
    for (const auto& [show, name] : { std::pair { shown.minimize, &minimize }, std::pair { shown.maximize, &maximize },
             std::pair { shown.restore, &restore }, std::pair { shown.rollUp, &rollUp },
             std::pair { shown.minimizeToTray, &minimizeToTray } })
        if (show)
            items.add(standardItem(*m_systemMenu, *name));
    // A normal window without border icons gets Close alone; with just the Minimize icon it gets
    // Minimize, the divider and Close.
    if (items.count() > 0) {
        auto* divider = new tk::MenuItem(m_systemMenu.get());
        divider->setCaption(L"-");
        items.add(divider);
    }
    items.add(standardItem(*m_systemMenu, close));
}

void FrameMenus::updateUserSystemMenu()
{
    using namespace systemMenuItems;
    tk::PopupMenu& user = *m_controller.systemMenu();
    tk::MenuItem& items = user.items();
    for (int i = 0; i < items.count();) {
        if (isSystemMenuName(items.item(i)->name())) {
            delete items.item(i);
            // The deletion shifts the later items, so the scan starts over instead of trusting the
            // old index.
            i = 0;
        } else {
            ++i;
        }
    }
    const StandardItems shown = standardItems();
    // Each item goes in at the front, so this list runs backwards. A normal window with the
    // Minimize and Maximize icons inserts Maximize, then Minimize, and the menu reads Minimize,
    // Maximize, the user's items, Close.
    for (const auto& [show, name] : { std::pair { shown.minimizeToTray, &minimizeToTray },
             std::pair { shown.rollUp, &rollUp }, std::pair { shown.maximize, &maximize },
             std::pair { shown.restore, &restore }, std::pair { shown.minimize, &minimize } })
        if (show)
            items.insert(0, standardItem(m_controller, *name));
    items.add(standardItem(m_controller, close));
}

tk::MenuItem& FrameMenus::systemMenuItems()
{
    // A user's menu stays untouched unless useDefaultSysMenu is set. Both ways of refreshing
    // delete the earlier standard items, so fetch the items anew for each showing.
    if (tk::PopupMenu* user = m_controller.systemMenu()) {
        if (m_controller.useDefaultSysMenu())
            updateUserSystemMenu();
        return user->items();
    }
    createDefaultSystemMenu();
    return m_systemMenu->items();
}

FrameMenus::FrameMenus(FormController& controller)
    : m_controller(controller)
    , m_skinMenu(std::make_unique<SkinMenu>(nullptr, controller.form()))
    , m_systemMenu(std::make_unique<tk::PopupMenu>())
    , m_trayMenu(std::make_unique<SkinPopupMenu>())
{
    m_trayMenu->setComponentForm(controller.form());
    createTrayMenu();
}

FrameMenus::~FrameMenus()
{
    // An open menu closes with its notifications while this part still answers them.
    m_skinMenu.reset();
    unhookApp();
}

SkinData* FrameMenus::menusSkin() const
{
    return m_controller.menusSkinData() ? m_controller.menusSkinData() : m_controller.skinData();
}

// Null when the form is an MDI child and the main form has no controller, so callers must check
// the answer.
FormController* FrameMenus::showingController()
{
    tk::Form* form = m_controller.form();
    if (form && isMdiChild(*form))
        return FormController::ofForm(tk::application().mainForm());
    return &m_controller;
}

bool FrameMenus::popupItems(tk::Control* popupControl, SkinData* skin, const tk::MenuItem& item, const tk::Rect& r,
    bool up, const tk::NotifyEvent& onMenuClose)
{
    // OnSkinMenuOpen, and the messages handled while the first level fades in, may delete the
    // form (with the controller and this part), the items, the control or the skin.
    tk::ComponentWatch<FormController> alive(&m_controller);
    tk::ComponentWatch<tk::MenuItem> items(const_cast<tk::MenuItem*>(&item));
    tk::ComponentWatch<tk::Control> control(popupControl);
    tk::ComponentWatch<SkinData> skinAlive(skin);
    // Opening the state runs a handler before anything shows, so all that was passed in is read
    // through the watches from here on.
    skinMenuOpen();
    if (!alive)
        return false;
    if (!items || (popupControl && !control)) {
        // The state is already open; with no menu visible, menuShown closes it again and removes
        // the hook.
        menuShown(true);
        return false;
    }
    m_skinMenu->setSettings(m_controller.menuSettings());
    m_skinMenu->setDefaultItemFont(m_controller.menuItemFont());
    // The engine runs the chosen item's command, which the callers of the menus allow.
    m_skinMenu->popup(control.get(), skinAlive.get(), 0, r, *items, up);
    if (!menuShown(bool(alive)))
        return false;
    // Handed only to a menu that shows: one that showed nothing would call it when some
    // later menu closes.
    if (onMenuClose)
        m_skinMenu->onMenuClose = onMenuClose;
    return true;
}

void FrameMenus::doPopupMenu(tk::PopupMenu& menu, tk::Point screen)
{
    // The handler may delete the menu, or the form with this part.
    tk::ComponentWatch<tk::PopupMenu> menuAlive(&menu);
    tk::ComponentWatch<FormController> alive(&m_controller);
    menu.onPopup(&m_controller);
    if (!menuAlive || !alive)
        return;
    // A menu still showing normally has m_inMenu set, and skinMenuOpen would then not raise
    // onSkinMenuOpen for the new one. Ending the old state first gives the new menu its own event.
    if (m_skinMenu->visible())
        skinMenuClose();
    if (!menuAlive || !alive)
        return;
    popupItems(nullptr, m_controller.skinData(), menu.items(), { screen.x, screen.y, screen.x, screen.y }, false);
}

bool FrameMenus::popupSkinMenu(tk::Menu& menu, tk::Point screen)
{
    return popupSkinMenu(menu, { screen.x, screen.y, screen.x, screen.y }, false);
}

bool FrameMenus::popupSkinMenu(tk::Menu& menu, const tk::Rect& screen, bool popupUp)
{
    return popupItems(nullptr, menusSkin(), menu.items(), screen, popupUp);
}

// The constructor builds this menu once, with the built-in captions rather than the skin's
// strings. A null name makes a divider. The clicks capture this object, which owns the menu.
void FrameMenus::createTrayMenu()
{
    tk::MenuItem& items = m_trayMenu->items();
    const auto add = [&](const StandardMenuItemName* name, std::function<void()> action) {
        auto* item = new tk::MenuItem(m_trayMenu.get());
        if (name) {
            item->setName(std::string(name->name));
            item->setCaption(std::wstring(name->caption));
            if (name == &systemMenuItems::trayClose)
                item->setShortCut(closeShortCut());
            item->onClick = [action = std::move(action)](tk::Persistent*) { action(); };
        } else {
            item->setCaption(L"-");
        }
        items.add(item);
    };
    add(&systemMenuItems::trayRestore, [this] { m_controller.windowStates().restoreFromTray(); });
    add(nullptr, nullptr);
    add(&systemMenuItems::trayClose, [this] {
        if (m_controller.form())
            m_controller.form()->close();
    });
}

void FrameMenus::popupSystemMenuAt(tk::Point screen)
{
    popupSystemMenuUnder({ screen.x, screen.y, screen.x, screen.y });
}

// The items are this controller's, but the skin menu, its skin and its open state are the showing
// controller's. While an MDI child's system menu is open, it is the main form's inMenu that
// answers true.
bool FrameMenus::popupSystemMenuUnder(const tk::Rect& screen)
{
    tk::MenuItem& items = systemMenuItems();
    FormController* showing = showingController();
    if (!showing)
        return false;
    FrameMenus& menus = showing->menus();
    return menus.popupItems(nullptr, menus.menusSkin(), items, screen, false);
}

void FrameMenus::showSystemMenuByKey()
{
    tk::Form* form = m_controller.form();
    if (!form)
        return;
    for (const auto& button : m_controller.objects().list()) {
        if (button->frame().command != StdCommand::SysMenu || !button->isEnabled() || !button->isVisible())
            continue;
        RECT frame {};
        GetWindowRect(form->handle(), &frame);
        // Object rectangles count from the window's corner: a button at (4, 4)-(20, 20) in a
        // window at (100, 50) becomes (104, 54)-(120, 70) on the screen.
        popupSystemMenuUnder(button->rect().translated(frame.left, frame.top));
        // The walk must not go on, since showing the menu runs handlers that may delete the list.
        return;
    }
}

// May be called again while a menu is open: the hook is set once, and m_inMenu keeps
// onSkinMenuOpen to one call per opening.
void FrameMenus::skinMenuOpen()
{
    hookApp();
    if (!m_inMenu) {
        m_inMenu = true;
        m_controller.onSkinMenuOpen(&m_controller);
    }
}

void FrameMenus::skinMenuClose()
{
    m_inMenu = false;
    // The handlers, those of the button's repaint among them, may delete the form with this part.
    tk::ComponentWatch<FormController> alive(&m_controller);
    m_controller.objects().releaseMenuButton();
    if (!alive)
        return;
    // Unhooked before onSkinMenuClose, whose handler may delete this object or open another menu
    // that sets the hook again.
    unhookApp();
    m_controller.onSkinMenuClose(&m_controller);
    // The watch is tested first, because m_inMainMenu lies in the object that may be gone. This
    // path also ends the bar's keyboard mode, while mainMenuSkinMenuClose keeps it.
    if (alive && m_inMainMenu) {
        m_inMainMenu = false;
        if (SkinMainMenuBar* bar = m_controller.mainMenuBar())
            bar->exitMenuMode();
        m_controller.onMainMenuExit(&m_controller);
    }
}

void FrameMenus::closeSkinMenu()
{
    if (m_skinMenu->visible())
        m_skinMenu->hide();
    else if (m_inMenu)
        skinMenuClose();
}

// An id of 0 means no hook, so repeated openings add only one.
void FrameMenus::hookApp()
{
    if (m_hookId)
        return;
    m_hookId = tk::application().addMessageHook([this](MSG& msg) { return appMessageHook(msg); });
}

void FrameMenus::unhookApp()
{
    if (!m_hookId)
        return;
    tk::application().removeMessageHook(m_hookId);
    m_hookId = 0;
}

// True stops the message. A WM_KEYDOWN is stopped whether or not the menu has a use for it, so
// typing doesn't reach the form's controls meanwhile. Keys pressed with Alt come as WM_SYSKEYDOWN
// and pass.
bool FrameMenus::appMessageHook(MSG& msg)
{
    if (msg.message == WM_KEYDOWN) {
        appMessageKeyDown(static_cast<int>(LOWORD(msg.wParam)));
        return true;
    }
    // The wheel does nothing while a menu is open.
    return msg.message == WM_MOUSEWHEEL;
}

void FrameMenus::appMessageKeyDown(int key)
{
    tk::Form* form = m_controller.form();
    if (form && isMdiChild(*form)) {
        // The main form shows an MDI child's system menu, so the keys go there. The test against
        // this controller keeps the call from recursing into itself.
        FormController* main = showingController();
        if (main && main != &m_controller
            && (main->menus().inMenu() || main->menus().inMainMenu() || main->menus().skinMenu().visible())) {
            main->menus().appMessageKeyDown(key);
            return;
        }
    }
    if (m_inMainMenu && mainMenuKeyDown(key))
        return;
    if ((key == VK_RETURN || key == VK_DOWN) && !m_skinMenu->visible())
        return;
    if (m_skinMenu->visible()) {
        // The key may choose a command that deletes the form with this part.
        tk::ComponentWatch<FormController> alive(&m_controller);
        m_skinMenu->keyDown(key);
        if (!alive)
            return;
    }
    // Escape ends the menu state only when no level is left. In the bar's mode just the submenu's
    // state ends and the keys stay with the bar.
    if (key != VK_ESCAPE || m_skinMenu->levelCount() != 0)
        return;
    if (m_inMainMenu)
        mainMenuSkinMenuClose();
    else if (m_inMenu)
        skinMenuClose();
}

// Only the first fitting case runs: the bar's mode without a menu, a visible menu, a leftover menu
// state, and last the active child, asked when this form has nothing open.
bool FrameMenus::checkMenuClose(tk::Message& message)
{
    if (!isPopupCloseMessage(message.msg))
        return false;
    if (SkinHint* hint = m_controller.objectHint())
        hint->hideHint();
    // Closing runs handlers that may delete the form with this part.
    tk::ComponentWatch<FormController> alive(&m_controller);
    if (m_inMainMenu && !m_inMenu && !m_skinMenu->visible())
        mainMenuExit();
    else if (m_skinMenu->visible())
        m_skinMenu->hide();
    else if (m_inMenu)
        skinMenuClose();
    else if (FormController* child = activeMdiChildController())
        child->menus().checkMenuClose(message);
    if (alive)
        cancelModeInSkinControls();
    // Answered once the handlers deleted the controller, whose table of routes went with it.
    return !alive;
}

// Alt+Space is tested before handled, so it works even for a key already taken; the comparison is
// exact, so Ctrl+Alt+Space doesn't count. The others follow in order: main menu, application
// button menu, ribbon tabs with Alt, and the user's system menu.
void FrameMenus::formShortCut(WORD key, tk::ShiftState shift, bool& handled)
{
    if (key == VK_SPACE && shift == tk::ShiftState { tk::Shift::Alt }) {
        showSystemMenuByKey();
        handled = true;
        return;
    }
    // A short cut runs a command whose handler may delete the form with this part: the walk
    // ends with the first menu that takes the key.
    if (handled || mainMenuShortCut(key, shift)) {
        handled = true;
        return;
    }
    const tk::ShortCut shortCut = tk::makeShortCut(key, shift);
    FormRibbon& ribbon = m_controller.ribbon();
    tk::Menu* appButtonMenu = ribbon.appButtonPopupMenu();
    handled = (appButtonMenu && appButtonMenu->items().clickShortCut(shortCut))
        || (shift.contains(tk::Shift::Alt) && ribbon.selectTabByAccelerator(static_cast<wchar_t>(key)));
    if (handled)
        return;
    tk::PopupMenu* user = m_controller.systemMenu();
    handled = user && user->items().clickShortCut(shortCut);
}

} // namespace skin
