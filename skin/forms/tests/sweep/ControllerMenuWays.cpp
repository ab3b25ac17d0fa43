// The form controller's events of its menus: a skin menu opens (a popup menu shown, also from a
// control, the system menu by a right click on the caption, a main menu bar's item clicked or
// opened by the down key in the bar's keyboard mode, the bar's hidden items, the tray icon's menu by a right press on it) and closes (Escape, a
// click on another window, the system activating one, the menu key, a command chosen, another
// popup shown, by itself or through the controller, a press on the form's layered border, the bar
// deleted under its submenu, the MDI child moved by the main form's scroll bar); the main menu bar's keyboard mode begins (a click on an item, the menu key, Alt)
// and ends (Escape, a click on another window, the menu key again, a command item's access key);
// a short cut is offered; the form's active edit hears its modes cancelled as a press on the
// layered border dismisses the form's popups.

#include "FormsWays.h"

#include "SkinnedScene.h"
#include "SweepMenus.h"
#include "SweepSteps.h"
#include "SweepTray.h"

#include "skin/controls/SkinCustomEdit.h"
#include "skin/controls/SkinScrollBar.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/controller/FrameMenus.h"
#include "skin/forms/mdi/MdiClient.h"
#include "skin/graphics/SkinMessages.h"

#include "GuiTestSupport.h"

namespace skin::sweep {

namespace {

void popupOpen(Scene& scene)
{
    addPopupMenu(scene);
    openPopupMenu(scene);
}

void barAdded(Scene& scene)
{
    addMainMenuBar(scene);
}

// The bar added, and it and its first item's menu item as targets of their own.
void barAndItemTargets(Scene& scene)
{
    scene.addTarget("MainMenuBar", &addMainMenuBar(scene));
    barMenuItemTarget(scene);
}

void overfilledBar(Scene& scene)
{
    addMainMenuBar(scene);
    overfillMainMenuBar(scene);
}

// The horizontal scroll bar of the program's main form, which its controller shows over the MDI
// client window.
SkinScrollBar& mainScrollBarOf(const Scene& scene)
{
    auto& main = dynamic_cast<FormController&>(*scene.target("MainController")->watch.get());
    return *main.mdiClient().scrollBars().horizontal();
}

// The case's form, an MDI child, partly left of the main form's client window, so that the main
// form's controller shows its scroll bar; then the child's skin menu shown.
void childMenuOverMainScrollBar(Scene& scene)
{
    SetWindowPos(scene.form()->handle(), nullptr, -60, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    tk::test::pumpUntil([&scene] { return mainScrollBarOf(scene).visible(); }, 2000);
    addPopupMenu(scene);
    showPopupMenuByController(scene);
    tk::test::pumpUntil([&scene] { return skinMenuLevels(scene) > 0; }, 1000);
}

// The bar's keyboard mode, entered by the menu key.
void inMainMenu(Scene& scene)
{
    addMainMenuBar(scene);
    enterMainMenuByKey(scene);
}

// A close of the skin menu posted to the form, then `open`.
std::function<void(Scene&)> closeWaitingThen(std::function<void(Scene&)> open)
{
    return [open](Scene& scene) {
        PostMessageW(scene.form()->handle(), msg::CloseSkinMenu, 0, 0);
        open(scene);
    };
}

} // namespace

std::vector<Way> menuCloseWays(MenuOpens opens)
{
    std::vector<Way> ways {
        { "Escape", [](Scene&) { pressKey(VK_ESCAPE); } },
        { "ClickAnotherWindow", clickHost },
        { "SystemActivation", bringHostForward },
        { "MenuKey", [](Scene&) { pressKey(VK_F10); }, barAdded, closeMenus },
        { "Command", [](Scene& s) { hoverAndClick(levelItemCentre(s, 0)); } },
        { "NextPopup", showPopupMenu, {}, closeMenus },
    };
    for (Way& way : ways) {
        const auto then = [](std::function<void(Scene&)> first, std::function<void(Scene&)> second) {
            return [first, second](Scene& s) {
                if (first)
                    first(s);
                second(s);
            };
        };
        if (opens == MenuOpens::InPreparation) {
            way.prepare = then(way.prepare, popupOpen);
        } else {
            way.prepare = then(way.prepare, [](Scene& s) {
                if (!popupMenuOf(s))
                    addPopupMenu(s);
            });
            way.raise = then(openPopupMenu, way.raise);
        }
    }
    return ways;
}

void addControllerMenuWays(Sweep& sweep)
{
    const std::string& controller = FormController::staticClassInfo().name();
    sweep.addWays(controller, "OnSkinMenuOpen", {
        // The handler may delete the menu to be shown, or the control it pops up from.
        withTargets({ "PopupShown", showPopupMenu, {}, closeMenus }, addPopupMenuTarget),
        withTargets({ "PopupOnControl",
                        [](Scene& s) {
                            const POINT at = screenCentre(s.sibling());
                            popupMenuOf(s)->popup(s.sibling(), { at.x, at.y });
                        },
                        [](Scene& s) { addPopupMenu(s); }, closeMenus },
            tk::sweep::siblingTarget("Sibling")),
        { "CaptionRightClick", [](Scene& s) { rightClickAt(objectCentre(s, "caption")); }, {}, closeMenus },
        // The handler may delete the bar or the item it opens.
        withTargets({ "BarItemClick", [](Scene& s) { hoverAndClick(barItemCentre(s, 0)); }, {}, closeMenus },
            barAndItemTargets),
        { "MainMenuDownKey", [](Scene&) { pressKey(VK_DOWN); }, inMainMenu, closeMenus },
        // The bar offers the items it has no room for in a popup of their own.
        { "BarHiddenItems", [](Scene& s) { mainMenuBarOf(s)->popupHiddenItems(); }, overfilledBar, closeMenus },
        trayMenuWay({}),
        // The maximized MDI child's system menu, from its button on the main form's bar: the
        // handler may delete the bar.
        withTargets({ "MdiSysMenuButton", [](Scene& s) { hoverAndClick(mdiButtonCentre(s, StdCommand::SysMenu)); },
                        maximized, closeMainFormMenus, placeMainControllerOverMdiChild },
            addMainFormMenuBarTargets),
    });
    std::vector<Way> closing = menuCloseWays(MenuOpens::InPreparation);
    // The program shows a popup menu through the controller over the open one, which closes
    // first: its handler may delete the menu to be shown.
    closing.push_back(withTargets({ "ControllerShowsPopup", showPopupMenuByController, openPopupMenu, closeMenus },
        addPopupMenuTarget));
    // A close waiting in the form's queue as a fading menu opens, a popup menu's or the bar's
    // hidden items: the fade handles it before the menu's items load, and the handler may delete
    // the controller with its menu engine.
    closing.push_back({ "CloseWaitingAsMenuFades", closeWaitingThen(showPopupMenu),
        [](Scene& s) {
            addPopupMenu(s);
            fadingMenus(s);
        },
        closeMenus });
    closing.push_back({ "CloseWaitingAsHiddenItemsFade", closeWaitingThen([](Scene& s) { mainMenuBarOf(s)->popupHiddenItems(); }),
        [](Scene& s) {
            overfilledBar(s);
            fadingMenus(s);
        },
        closeMenus });
    // A press on the form's layered border, outside the form's window.
    closing.push_back({ "LayeredBorderPress", clickBorderCaption,
        [](Scene& s) {
            fullLayeredBorder(s);
            popupOpen(s);
        },
        closeMenus });
    // The bar deleted while its item's submenu shows takes the controller out of the bar's mode,
    // which closes the submenu.
    closing.push_back({ "BarDeletedUnderSubmenu", [](Scene& s) { delete mainMenuBarOf(s); },
        [](Scene& s) {
            addMainMenuBar(s);
            hoverAndClick(barItemCentre(s, 0));
            tk::test::pumpUntil([&s] { return skinMenuLevels(s) > 0; }, 1000);
        },
        closeMenus });
    // The main form's scroll bar steps, as its left arrow does, and moves the MDI children, whose
    // move closes the child's skin menu (a press on the arrow would close it first): the handler
    // may delete the main form's controller.
    closing.push_back({ "MainScrollBarMovesChild",
        [](Scene& s) {
            SkinScrollBar& bar = mainScrollBarOf(s);
            bar.onDownButtonClick(&bar);
        },
        childMenuOverMainScrollBar, closeMenus, placeMdiChildUnderMainController });
    // The same menu shown again by itself over its open level.
    closing.push_back(withTargets({ "PopupShowsAgain", showPopupMenu, openPopupMenu, closeMenus }, addPopupMenuTarget));
    sweep.addWays(controller, "OnSkinMenuClose", closing);
    sweep.addWays(controller, "OnMainMenuEnter", {
        { "BarItemClick", [](Scene& s) { hoverAndClick(barItemCentre(s, 0)); }, barAdded, closeMenus },
        { "MenuKey", [](Scene&) { pressKey(VK_F10); }, barAdded, closeMenus },
        { "AltKey", [](Scene&) { pressKey(VK_MENU); }, barAdded, closeMenus },
    });
    sweep.addWays(controller, "OnMainMenuExit", {
        { "Escape", [](Scene&) { pressKey(VK_ESCAPE); }, inMainMenu },
        { "ClickAnotherWindow", clickHost, inMainMenu },
        { "MenuKey", [](Scene&) { pressKey(VK_F10); }, inMainMenu },
        // The bar deleted in the mode takes the controller out of it as it goes.
        inSuite({ "BarDeleted", [](Scene& s) { delete mainMenuBarOf(s); }, inMainMenu }),
        // A command item chosen by its access key in the mode ends it before the command runs.
        { "CommandAccessKey", [](Scene&) { pressKey(barCommandKey); }, inMainMenu },
    });
    // A press on the form's layered border dismisses the form's popups and cancels the modes of
    // its active control, an edit, whose handler may delete the form.
    sweep.addCodeEventAlone(SkinCustomEdit::staticClassInfo(), "OnEditCancelMode", [](tk::Component& raiser, std::function<void()> call) {
        dynamic_cast<CustomEdit&>(raiser).onEditCancelMode = [call = std::move(call)](tk::Control*) { call(); };
    });
    sweep.addWays(SkinCustomEdit::staticClassInfo().name(), "OnEditCancelMode", {
        // First, for the suite, the message alone, which costs least.
        { "CancelModeMessage", [](Scene& s) { s.raiserAs<tk::Control>().perform(tk::cm::CancelMode, 0, 0); } },
        { "LayeredBorderPress", clickBorderCaption,
            [](Scene& s) {
                fullLayeredBorder(s);
                tk::sweep::focusRaiser(s);
            } },
    });
    sweep.addWays(controller, "OnShortCut", {
        { "KeyPress", [](Scene&) { pressKey('K', { VK_CONTROL }); }, [](Scene& s) { s.sibling().setFocus(); } },
        { "BarShortCut", [](Scene&) { pressKey(barCommandKey, { VK_CONTROL }); },
            [](Scene& s) {
                barAdded(s);
                s.sibling().setFocus();
            } },
    });
}

} // namespace skin::sweep
