#pragma once
// The form controller's part that shows every menu of its form through the form's one skin
// menu: the system menu (built from the window state and the border icons, or the user's
// system menu brought up to date), the tray icon's menu, the frame objects' menus and any
// menu handed to it. While a skin menu is open it hooks the application's messages, so that
// the keys drive the menu and the mouse wheel does nothing, and it closes the menu on the
// messages that dismiss popups. It also answers the system menu's short cuts (Alt+Space).
//
// The standard items have fixed names ("BSF_CLOSE", ...). Those of the controller's own system
// menu belong to that menu; those put into a menu of the user's belong to the controller, so
// that they go with it (their clicks call into it), and the same names never clash.

#include "toolkit/base/Event.h"
#include "toolkit/base/Rect.h"
#include "toolkit/gui/Control.h"
#include "toolkit/gui/ShortCut.h"
#include "toolkit/gui/Types.h"

#include <memory>
#include <vector>

namespace tk {
class Component;
class Menu;
class MenuItem;
class PopupMenu;
} // namespace tk

namespace skin {

class FormController;
class SkinMainMenuBar;
class SkinData;
class SkinMenu;
class SkinPopupMenu;
struct StandardMenuItemName;

class FrameMenus {
public:
    explicit FrameMenus(FormController& controller);
    ~FrameMenus();

    SkinMenu& skinMenu() { return *m_skinMenu; }
    // A skin menu of this form is open.
    bool inMenu() const { return m_inMenu; }
    void setInMenu(bool inMenu) { m_inMenu = inMenu; }
    // The form's main menu bar is in its keyboard menu mode: the keys go to the bar.
    bool inMainMenu() const { return m_inMainMenu; }
    // The bar entered the mode: the keys come here, and onMainMenuEnter tells so.
    void mainMenuEntered(SkinMainMenuBar& bar);
    // Leaves the mode: an open menu hides and the bar's highlight goes.
    void mainMenuExit();
    // A submenu of the bar closed (Escape) while the mode goes on.
    void mainMenuSkinMenuClose();
    // Opens a bar item's submenu below (or above) the item's screen rectangle; the mode
    // begins with it.
    void popupMainMenuItem(SkinMainMenuBar& bar, tk::MenuItem& item, const tk::Rect& r);
    // Menu items of any menus (the bar's hidden ones) as one level beside the screen
    // rectangle; answers whether it showed.
    bool popupItemList(tk::Control* popupControl, SkinData* skin, const std::vector<tk::MenuItem*>& items,
        const tk::Rect& r, bool up, bool merged);
    // The skin of the menus: the controller's menus skin, else its skin.
    SkinData* menusSkin() const;

    // Shows the children of item at the screen rectangle (a point when empty) through the
    // skin menu; popupControl hears when it closes, and onMenuClose is called once then
    // (only when a level showed). Answers whether a level showed.
    bool popupItems(tk::Control* popupControl, SkinData* skin, const tk::MenuItem& item, const tk::Rect& r, bool up,
        const tk::NotifyEvent& onMenuClose = {});
    // A popup menu at a screen point in the controller's skin, after its onPopup (the
    // controller the sender).
    void doPopupMenu(tk::PopupMenu& menu, tk::Point screen);
    // Any menu's items in the menus skin: at a screen point, or beside a screen rectangle.
    bool popupSkinMenu(tk::Menu& menu, tk::Point screen);
    bool popupSkinMenu(tk::Menu& menu, const tk::Rect& screen, bool popupUp);

    // The items the system menu shows now: the user's menu brought up to date, else the
    // controller's own built afresh.
    tk::MenuItem& systemMenuItems();
    void popupSystemMenuAt(tk::Point screen);
    bool popupSystemMenuUnder(const tk::Rect& screen);
    // Alt+Space: under the enabled system-menu button of the frame, when there is one.
    void showSystemMenuByKey();
    // The tray icon's menu: Restore and Close.
    SkinPopupMenu& trayMenu() { return *m_trayMenu; }

    // Brackets every skin menu of the form.
    void skinMenuOpen();
    void skinMenuClose();
    // Closes the form's skin menu: hides it when it shows, else finishes the menu state.
    void closeSkinMenu();

    // The messages that dismiss popups close an open menu first (an MDI form's, else its
    // active child's), and end the mouse modes of an MDI form's skinned controls; answers them
    // only where the handlers this runs deleted the controller.
    bool checkMenuClose(tk::Message& message);
    // Every visible, enabled skinned control and edit an MDI form owns leaves its mouse mode
    // (cm::CancelMode).
    void cancelModeInSkinControls();
    // A press outside the form's own window (on its layered border): the open skin menu
    // hides, and the form's active control (and an MDI form's active child's) leaves its
    // mouse mode (cm::CancelMode).
    void pressOutsideForm();
    // The system menu's short cuts offered to the form; handled stops the key.
    void formShortCut(WORD key, tk::ShiftState shift, bool& handled);

private:
    void hookApp();
    void unhookApp();
    bool appMessageHook(MSG& msg);
    void appMessageKeyDown(int key);
    // The keys of the main menu bar's keyboard mode; whether the bar took the key.
    bool mainMenuKeyDown(int key);
    bool canMoveLeftInMainMenu() const;
    bool canMoveRightInMainMenu() const;
    // The bar's menu (and the merged child menu) offered a short cut: Alt with an accelerator
    // opens the item, any other short cut runs its command.
    bool mainMenuShortCut(WORD key, tk::ShiftState shift);
    // Finishes opening a menu: a menu that showed nothing closes the menu state again.
    bool menuShown(bool alive);
    // Which standard items the window state and the border icons call for.
    struct StandardItems;
    StandardItems standardItems() const;
    tk::MenuItem* standardItem(tk::Component& owner, const StandardMenuItemName& name);
    tk::ShortCut closeShortCut() const;
    void createDefaultSystemMenu();
    void updateUserSystemMenu();
    void createTrayMenu();
    // The controller whose skin menu shows this form's menus: an MDI child's main form's.
    FormController* showingController();
    // The controller of a shown MDI form's active child, or null.
    FormController* activeMdiChildController() const;

    FormController& m_controller;
    std::unique_ptr<SkinMenu> m_skinMenu;
    std::unique_ptr<tk::PopupMenu> m_systemMenu;
    std::unique_ptr<SkinPopupMenu> m_trayMenu;
    bool m_inMenu { false };
    bool m_inMainMenu { false };
    int m_hookId { 0 };
};

} // namespace skin
