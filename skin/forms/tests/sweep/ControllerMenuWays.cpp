// The form controller's events of its menus: a skin menu opens (a popup menu shown, the system
// menu by a right click on the caption, a main menu bar's item clicked) and closes (Escape, a
// click on another window, the system activating one, the menu key, a command chosen, another
// popup shown); the main menu bar's keyboard mode begins (a click on an item, the menu key, Alt)
// and ends (Escape, a click on another window, the menu key again); a short cut is offered.

#include "FormsWays.h"

#include "FrameInput.h"
#include "SkinnedScene.h"
#include "SweepMenus.h"
#include "SweepSteps.h"

#include "skin/forms/controller/FormController.h"
#include "skin/forms/controller/FrameMenus.h"

#include "GuiTestSupport.h"

namespace skin::sweep {

namespace {

void popupOpen(Scene& scene)
{
    if (!popupMenuOf(scene))
        addPopupMenu(scene);
    openPopupMenu(scene);
}

void barAdded(Scene& scene)
{
    addMainMenuBar(scene);
}

// The bar's keyboard mode, entered by the menu key.
void inMainMenu(Scene& scene)
{
    addMainMenuBar(scene);
    press(VK_F10);
    tk::test::pumpUntil([&] { return controllerOf(scene)->menus().inMainMenu(); }, 1000);
}

} // namespace

std::vector<Way> menuCloseWays()
{
    return {
        { "Escape", [](Scene&) { press(VK_ESCAPE); }, popupOpen },
        { "ClickAnotherWindow", clickHost, popupOpen },
        { "SystemActivation", activateHost, popupOpen },
        { "MenuKey", [](Scene&) { press(VK_F10); },
            [](Scene& s) {
                barAdded(s);
                popupOpen(s);
            },
            closeMenus },
        { "Command", [](Scene& s) { clickAt(levelItemCentre(s, 0)); }, popupOpen },
        { "NextPopup", [](Scene& s) { showPopupMenu(s); }, popupOpen, closeMenus },
    };
}

void addControllerMenuWays(Sweep& sweep)
{
    const std::string& controller = FormController::staticClassInfo().name();
    sweep.addWays(controller, "OnSkinMenuOpen", {
        { "PopupShown", showPopupMenu, [](Scene& s) { addPopupMenu(s); }, closeMenus },
        { "CaptionRightClick", [](Scene& s) { rightClickAt(objectCentre(s, "caption")); }, {}, closeMenus },
        { "BarItemClick", [](Scene& s) { clickAt(barItemCentre(s, 0)); }, barAdded, closeMenus },
    });
    sweep.addWays(controller, "OnSkinMenuClose", menuCloseWays());
    sweep.addWays(controller, "OnMainMenuEnter", {
        { "BarItemClick", [](Scene& s) { clickAt(barItemCentre(s, 0)); }, barAdded, closeMenus },
        { "MenuKey", [](Scene&) { press(VK_F10); }, barAdded, closeMenus },
        { "AltKey", [](Scene&) { press(VK_MENU); }, barAdded, closeMenus },
    });
    sweep.addWays(controller, "OnMainMenuExit", {
        { "Escape", [](Scene&) { press(VK_ESCAPE); }, inMainMenu },
        { "ClickAnotherWindow", clickHost, inMainMenu },
        { "MenuKey", [](Scene&) { press(VK_F10); }, inMainMenu },
    });
    sweep.addWays(controller, "OnShortCut", {
        { "KeyPress", [](Scene&) { press('K', { VK_CONTROL }); }, [](Scene& s) { s.sibling().setFocus(); } },
        { "BarShortCut", [](Scene&) { press(barCommandKey, { VK_CONTROL }); },
            [](Scene& s) {
                barAdded(s);
                s.sibling().setFocus();
            } },
    });
}

} // namespace skin::sweep
