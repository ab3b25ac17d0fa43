/*
 * Builds the menus that the cases open and supplies the steps and screen points that drive them.
 * The adding functions put components on a form, and later steps find them again by component name
 * or as a target of the scene, so the adding has to come first. The opening steps pump messages
 * until the controller reports the menu or the keyboard mode, and only then do the point functions
 * have a level or a bar layout to read. The closing functions go through the controller as well,
 * and do nothing where it is gone.
 */
#include "SweepMenus.h"

#include "SweepSteps.h"

#include "skin/controls/SkinPopupMenu.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/controller/FrameMenus.h"
#include "skin/forms/menubar/MenuBarObjects.h"
#include "skin/forms/menubar/SkinMainMenuBar.h"
#include "skin/forms/menus/SkinMenu.h"
#include "skin/forms/menus/SkinPopupWindow.h"
#include "toolkit/gui/MainMenu.h"
#include "toolkit/gui/MenuItem.h"

#include "GuiTestSupport.h"
#include "Input.h"
#include "WayHelpers.h"

#include <string>

namespace skin::sweep {

namespace {

// The names are looked up among the components of one form, so a bar on the main form and one on
// the case's form can share a name.
constexpr const char* popupName = "SweepPopup";
constexpr const char* barName = "SweepBar";

// The owner and the parent differ: the owner is the component the item is created under, the
// parent is the item whose submenu shows it. A popup's items are owned by the popup itself, a main
// menu's by the form.
tk::MenuItem* addItem(tk::Component& owner, tk::MenuItem& parent, const std::wstring& caption)
{
    auto* item = new tk::MenuItem(&owner);
    item->setCaption(caption);
    parent.add(item);
    return item;
}

// Where the popup menu shows, on the screen: a point of the form's client area.
POINT popupPoint(const Scene& scene)
{
    POINT at { 120, 80 };
    ClientToScreen(scene.form()->handle(), &at);
    return at;
}

} // namespace

SkinPopupMenu& addPopupMenu(Scene& scene)
{
    auto* popup = new SkinPopupMenu(scene.form());
    popup->setName(popupName);
    addItem(*popup, popup->items(), L"Команда");
    tk::MenuItem* submenu = addItem(*popup, popup->items(), L"Подменю");
    addItem(*popup, *submenu, L"Пункт");
    return *popup;
}

SkinPopupMenu* popupMenuOf(const Scene& scene)
{
    // Gives null for a form that went, for a menu not yet added or deleted, and for a component of
    // that name but another class.
    return scene.form() ? dynamic_cast<SkinPopupMenu*>(scene.form()->findComponent(popupName)) : nullptr;
}

void fadingMenus(Scene& scene)
{
    // The blend has to be on as well as its animation, so both are set. It must run before the
    // menu opens.
    MenuSettings& settings = controllerOf(scene)->menuSettings();
    settings.alphaBlend = true;
    settings.alphaBlendAnimation = true;
}

void showPopupMenu(Scene& scene)
{
    const POINT at = popupPoint(scene);
    // The rectangle is empty, with both corners on the same point, so the menu is placed by a
    // point and not beside a control.
    popupMenuOf(scene)->popupFromRect({ at.x, at.y, at.x, at.y }, false);
}

void showPopupMenuByController(Scene& scene)
{
    const POINT at = popupPoint(scene);
    controllerOf(scene)->menus().doPopupMenu(*popupMenuOf(scene), { at.x, at.y });
}

void addPopupMenuTarget(Scene& scene)
{
    scene.addTarget("PopupMenu", &addPopupMenu(scene));
}

void openPopupMenu(Scene& scene)
{
    showPopupMenu(scene);
    tk::test::pumpUntil([&] { return skinMenuLevels(scene) > 0; }, 1000);
    tk::test::pumpFor(30);
}

int skinMenuLevels(const Scene& scene)
{
    FormController* controller = controllerOf(scene);
    return controller ? controller->menus().skinMenu().levelCount() : 0;
}

POINT levelItemCentre(const Scene& scene, int index)
{
    const SkinPopupWindow& level = controllerOf(scene)->menus().skinMenu().level(0);
    // A negative index takes the last item: with 4 items, -1 reads item 3. The first level must be
    // showing, as the item's rectangle comes from its layout and is moved by the level's origin on
    // the screen.
    const tk::Rect& r = level.layout().itemRect(index < 0 ? level.layout().count() - 1 : index);
    return { level.screenOrigin().x + (r.left + r.right) / 2, level.screenOrigin().y + (r.top + r.bottom) / 2 };
}

void closeMenus(Scene& scene)
{
    FormController* controller = controllerOf(scene);
    if (!controller)
        return;
    controller->menus().closeSkinMenu();
    // The controller is looked up again because closing the menu may run a handler that deletes
    // it. The pointer from above is used further only if the form still has a controller.
    if (controllerOf(scene) && controller->menus().inMainMenu())
        controller->menus().mainMenuExit();
}

void closeMainFormMenus(Scene& scene)
{
    if (FormController* main = FormController::ofForm(&scene.host()))
        main->menus().closeSkinMenu();
}

void openSystemMenu(Scene& scene)
{
    // The caption's centre is measured on the form's own window, so this suits a frame drawn there
    // and not a full layered border, whose top window carries the objects.
    tk::sweep::rightClickAt(objectCentre(scene, "caption"));
    tk::test::pumpUntil([&] { return skinMenuLevels(scene) > 0; }, 1000);
    tk::sweep::settleInput();
}

namespace {

// The bar on the form, showing a main menu the form owns, for the form's controller.
SkinMainMenuBar& buildMainMenuBar(tk::Form& form, FormController& controller, SkinData* store)
{
    // The form owns both the menu and the bar, so neither needs deleting here. The submenu becomes
    // item 0 and the command item 1, the order barItemCentre counts in.
    auto* menu = new tk::MainMenu(&form);
    tk::MenuItem* file = addItem(form, menu->items(), L"&Файл");
    addItem(form, *file, L"Открыть");
    tk::MenuItem* quit = addItem(form, menu->items(), L"&Q Выход");
    quit->setShortCut(tk::makeShortCut(barCommandKey, { tk::Shift::Ctrl }));
    auto* bar = new SkinMainMenuBar(&form);
    bar->setName(barName);
    bar->setParent(&form);
    bar->setAlign(tk::Align::Top);
    bar->bringToFront();
    bar->setSkinForm(&controller);
    bar->setSkinData(store);
    bar->setMainMenu(menu);
    controller.setMainMenuBar(bar);
    // Added to a form that shows, it needs its window now.
    if (form.handleAllocated())
        bar->handleNeeded();
    tk::sweep::settleInput();
    return *bar;
}

} // namespace

SkinMainMenuBar& addMainMenuBar(Scene& scene)
{
    return buildMainMenuBar(*scene.form(), *controllerOf(scene), storeOf(scene));
}

void addMainFormMenuBarTargets(Scene& scene)
{
    tk::Form& host = scene.host();
    // A case may already have placed a controller on the main form, as with
    // addSkinnedMainControllerTarget; that one is kept. The bar takes the store of the case's form
    // in either case.
    if (!FormController::ofForm(&host))
        addSkinnedMainControllerTarget(scene);
    SkinMainMenuBar& bar = buildMainMenuBar(host, *FormController::ofForm(&host), storeOf(scene));
    scene.addTarget("MainMenuBar", &bar);
    // The main form stays for every case: its menu goes with the scene.
    scene.addTarget("MainMenu", bar.mainMenu());
}

SkinMainMenuBar* mainFormMenuBarOf(const Scene& scene)
{
    const tk::sweep::Target* bar = scene.target("MainMenuBar");
    // The cast is unchecked and relies on the target's name being given to a bar only. The target
    // is asked whether it lives before its pointer is read.
    return bar && bar->alive() ? static_cast<SkinMainMenuBar*>(bar->watch.get()) : nullptr;
}

POINT mdiButtonCentre(const Scene& scene, StdCommand command)
{
    SkinMainMenuBar& bar = *mainFormMenuBarOf(scene);
    // The layout is brought up to date first, since the buttons and their rectangles are read from
    // it.
    bar.layOut();
    for (int i = 0; i < bar.buttonsCount(); ++i) {
        // The bar lists its buttons before its menu items, so the cast holds only for indexes
        // below buttonsCount().
        const auto& button = static_cast<const MenuBarButton&>(bar.object(i));
        if (button.command() != command)
            continue;
        const tk::Rect r = bar.screenRect(button.rect());
        return { (r.left + r.right) / 2, (r.top + r.bottom) / 2 };
    }
    // The failure is recorded without ending the case, and the caller goes on with the point 0, 0.
    ADD_FAILURE() << "the main form's bar shows no such button of the maximized MDI child";
    return {};
}

SkinMainMenuBar* mainMenuBarOf(const Scene& scene)
{
    return scene.form() ? dynamic_cast<SkinMainMenuBar*>(scene.form()->findComponent(barName)) : nullptr;
}

POINT barItemCentre(const Scene& scene, int index)
{
    SkinMainMenuBar& bar = *mainMenuBarOf(scene);
    bar.layOut();
    // The items follow the buttons in the bar's list: with 3 buttons showing, item 1 is object 4.
    const tk::Rect r = bar.screenRect(bar.object(bar.buttonsCount() + index).rect());
    return { (r.left + r.right) / 2, (r.top + r.bottom) / 2 };
}

void overfillMainMenuBar(Scene& scene)
{
    SkinMainMenuBar& bar = *mainMenuBarOf(scene);
    tk::Form& form = *scene.form();
    // Adds items one at a time until the bar reports that it scrolls, so the number adapts to the
    // bar's width. The limit of 30 ends the loop on a bar that never does.
    for (int i = 0; i < 30 && !bar.scroll(); ++i) {
        addItem(form, bar.mainMenu()->items(), L"Пункт " + std::to_wstring(i));
        // The bar takes the new item in and is laid out before the loop's condition asks it again;
        // otherwise the answer would be for the menu without that item.
        bar.updateItems();
        bar.layOut();
    }
    tk::sweep::settleInput();
}

void enterMainMenuByKey(Scene& scene)
{
    pressKey(VK_F10);
    // The key only starts the mode, so the step waits until the controller reports it before a
    // case sends more keys.
    tk::test::pumpUntil([&] { return controllerOf(scene)->menus().inMainMenu(); }, 1000);
}

void barMenuItemTarget(Scene& scene)
{
    scene.addTarget("MenuItem", mainMenuBarOf(scene)->mainMenu()->items().item(0));
}

} // namespace skin::sweep
