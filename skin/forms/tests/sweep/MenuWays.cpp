// The menus a skinned form's controller shows: a skinned popup menu (shown by the program, itself
// or through the controller, or by a right click on a control it belongs to; closed in every way the controller's skin menu
// closes, as the controller goes and as the bar's hidden items show in its place), and the main
// menu bar, whose item hover it raises towards the program without publishing it, and whose
// items' clicks it raises through the items.

#include "FormsWays.h"

#include "SkinnedScene.h"
#include "SweepSteps.h"
#include "SweepMenus.h"

#include "skin/controls/SkinPopupMenu.h"
#include "skin/forms/menubar/SkinMainMenuBar.h"
#include "skin/forms/menus/SkinMenu.h"
#include "toolkit/gui/MainMenu.h"
#include "toolkit/gui/MenuItem.h"

#include "GuiTestSupport.h"
#include "Input.h"

namespace skin::sweep {

namespace {

void barItemEvent(Sweep& sweep, const char* name, MenuItemEvent SkinMainMenuBar::*event)
{
    sweep.addCodeEvent(SkinMainMenuBar::staticClassInfo(), name, [event](tk::Component& raiser, std::function<void()> call) {
        dynamic_cast<SkinMainMenuBar&>(raiser).*event = [call](tk::MenuItem*) { call(); };
    });
}

// The pointer comes onto the bar's first item from the client area; the bar's timer follows it.
void pointerOnFirstItem(Scene& scene)
{
    moveAndSettle(clientCentre(scene));
    tk::sweep::moveTo(barItemCentre(scene, 0));
    tk::test::pumpFor(150);
}

// A press on the bar's item, sent to the bar's window while the pointer is elsewhere, and its
// release: `press` is the button's plain press or the second press of a double click.
void pressBarItemUnhovered(Scene& scene, int index, UINT press)
{
    SkinMainMenuBar& bar = *mainMenuBarOf(scene);
    const HWND window = bar.handle();
    POINT at = barItemCentre(scene, index);
    ScreenToClient(window, &at);
    SendMessageW(window, press, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    if (IsWindow(window))
        SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
}

} // namespace

void addSkinMenuWays(Sweep& sweep)
{
    const std::string& popup = SkinPopupMenu::staticClassInfo().name();
    sweep.addPlacement(popup, [](Scene& s, const tk::ClassInfo&) {
        s.makeForm();
        s.setRaiser(&addPopupMenu(s), nullptr);
    });
    sweep.addWays(popup, "OnPopup", {
        { "Shown", showPopupMenu, {}, closeMenus },
        { "ShownByController", showPopupMenuByController, {}, closeMenus },
        { "RightClickOnControl", [](Scene& s) { rightClickAt(screenCentre(s.sibling())); },
            [](Scene& s) { s.sibling().setPopupMenu(popupMenuOf(s)); }, closeMenus },
    });
    std::vector<Way> closing = menuCloseWays(MenuOpens::InRaising);
    // A command closes the menu before it runs: the handler that deletes the menu deletes the
    // command's item with it.
    for (Way& way : closing)
        if (way.name == "Command")
            way.inSuite = true;
    // The controller goes while the menu shows: the menu closes as it goes.
    closing.push_back(inSuite({ "ControllerDeleted", [](Scene& s) {
        openPopupMenu(s);
        delete controllerOf(s);
    } }));
    // The bar's hidden items shown in the menu's place: the open menu closes as the new one
    // opens.
    closing.push_back(inSuite({ "BarHiddenItems",
        [](Scene& s) {
            openPopupMenu(s);
            mainMenuBarOf(s)->popupHiddenItems();
        },
        [](Scene& s) {
            addMainMenuBar(s);
            overfillMainMenuBar(s);
        },
        closeMenus }));
    sweep.addWays(popup, "OnMenuClose", closing);
    // The items' own OnClick, which the skin menu raises as an item is clicked: the submenu's,
    // which may fill the submenu, or delete the item, the menu or the controller with its skin
    // menu.
    sweep.addCodeEvent(SkinPopupMenu::staticClassInfo(), "OnItemClick", [](tk::Component& raiser, std::function<void()> call) {
        for (tk::MenuItem* item : dynamic_cast<SkinPopupMenu&>(raiser).items().items())
            item->onClick = [call](tk::Persistent*) { call(); };
    });
    sweep.addWays(popup, "OnItemClick", {
        { "SubmenuItemClick", [](Scene& s) { hoverAndClick(levelItemCentre(s, 1)); }, openPopupMenu, closeMenus },
        // The handler deletes the command above the submenu's item, whose entry still shows:
        // the keys then walk back onto it.
        withTargets({ "SubmenuItemClickThenWalkToDeletedCommand",
                        [](Scene& s) {
                            hoverAndClick(levelItemCentre(s, 1));
                            pressKey(VK_LEFT);
                            pressKey(VK_UP);
                        },
                        openPopupMenu, closeMenus },
            [](Scene& s) { s.addTarget("Command", popupMenuOf(s)->items().items().front()); }),
        // The pointer rests on the submenu's item until the engine's wait opens it.
        { "SubmenuItemRests",
            [](Scene& s) {
                moveAndSettle(levelItemCentre(s, 1));
                tk::test::pumpFor(static_cast<int>(SkinMenu::submenuDelay) + 200);
            },
            openPopupMenu, closeMenus },
    });

    const std::string& bar = SkinMainMenuBar::staticClassInfo().name();
    sweep.addPlacement(bar, [](Scene& s, const tk::ClassInfo&) {
        s.makeForm();
        s.setRaiser(&addMainMenuBar(s), nullptr);
    });
    std::vector<Way> resizing = alignedControlResizeWays();
    // As its store changes its skin, a bar that keeps to its own height takes it.
    resizing.push_back(inSuite({ "StoreReload", reloadStore, [](Scene& s) {
        auto& shown = s.raiserAs<SkinMainMenuBar>();
        shown.setUseSkinSize(false);
        shown.setDefaultHeight(shown.height() + 8);
    } }));
    sweep.addWays(bar, "OnResize", resizing);
    barItemEvent(sweep, "onItemMouseEnter", &SkinMainMenuBar::onItemMouseEnter);
    barItemEvent(sweep, "onItemMouseLeave", &SkinMainMenuBar::onItemMouseLeave);
    sweep.addWays(bar, "onItemMouseEnter", {
        // The handler may delete the item the pointer came onto.
        withTargets({ "PointerOnto", pointerOnFirstItem, [](Scene& s) { moveAndSettle(clientCentre(s)); } },
            barMenuItemTarget),
        { "MenuKey", [](Scene&) { pressKey(VK_F10); }, {}, closeMenus },
        // In the keyboard mode the command's access key highlights its item, then runs it.
        { "MenuAccessKey", [](Scene&) { pressKey(barCommandKey); }, enterMainMenuByKey, closeMenus },
        // A press that comes without a move first: the bar finds the item under it as it is
        // pressed.
        { "PressUnhovered", [](Scene& s) { pressBarItemUnhovered(s, 1, WM_LBUTTONDOWN); },
            [](Scene& s) { moveAndSettle(clientCentre(s)); }, closeMenus },
    });
    // The items' own OnClick, which the bar raises as an item is clicked: a submenu's, which
    // may fill the submenu or delete the item, the bar or its form, and a command's.
    sweep.addCodeEvent(SkinMainMenuBar::staticClassInfo(), "OnItemClick", [](tk::Component& raiser, std::function<void()> call) {
        for (tk::MenuItem* item : dynamic_cast<SkinMainMenuBar&>(raiser).mainMenu()->items().items())
            item->onClick = [call](tk::Persistent*) { call(); };
    });
    sweep.addWays(bar, "OnItemClick", {
        withTargets({ "SubmenuItemClick", [](Scene& s) { hoverAndClick(barItemCentre(s, 0)); }, {}, closeMenus },
            barMenuItemTarget),
        { "CommandItemClick", [](Scene& s) { hoverAndClick(barItemCentre(s, 1)); }, {}, closeMenus },
        // The second press of a double click opens the submenu again: the bar then looks
        // whether the press was a double one on the same item.
        { "SubmenuItemDoubleClick", [](Scene& s) { pressBarItemUnhovered(s, 0, WM_LBUTTONDBLCLK); },
            [](Scene& s) { moveAndSettle(clientCentre(s)); }, closeMenus },
    });
    sweep.addWays(bar, "onItemMouseLeave", {
        { "PointerToNextItem", [](Scene& s) { moveAndSettle(barItemCentre(s, 1)); }, pointerOnFirstItem },
        { "PointerAway", [](Scene& s) { moveAndSettle(clientCentre(s)); }, pointerOnFirstItem },
        // In the keyboard mode the right key leaves the highlighted item for the next; the
        // handler may delete the item left.
        withTargets({ "MenuRightKey", [](Scene&) { pressKey(VK_RIGHT); }, enterMainMenuByKey, closeMenus },
            barMenuItemTarget),
    });
}

} // namespace skin::sweep
