// The ribbon's own events and those it inherits: tabs selected by the mouse, keys, the wheel, Alt
// with a letter and a program; the application menu or the button's popup menu closing; the focus
// coming and going; the mouse and keys on the tab row; a new size.

#include "RibbonWays.h"

#include "WaySteps.h"

#include "skin/controls/SkinPopupMenu.h"
#include "skin/ribbon/AppMenu.h"
#include "skin/ribbon/Ribbon.h"
#include "skin/ribbon/RibbonButton.h"
#include "skin/ribbon/RibbonNames.h"
#include "skin/ribbon/RibbonPage.h"

#include "Input.h"
#include "WayHelpers.h"

#include <string>

namespace skin::sweep {

using tk::sweep::Way;

namespace {

// The mouse on the ribbon's tabs with the ribbon focused: the wheel moves along the tabs.
Step wheelOnTabs() { return steps({ focusRibbon, moving(tabSpot(firstTab)) }); }

Spot activePageSpot()
{
    return [](Scene& scene) {
        const Ribbon* ribbon = ribbonOf(scene);
        return ribbon && ribbon->activePage() ? tk::sweep::screenCentre(*ribbon->activePage()) : POINT {};
    };
}

// The sibling made before the ribbon takes the focus, so that making it takes nothing away.
void focusRibbonBesideSibling(Scene& scene)
{
    scene.sibling();
    focusRibbon(scene);
}

std::vector<Way> tabChangeWays()
{
    return {
        { "ClickTab", clicking(tabSpot(lastTab)) },
        { "RightKey", pressing(VK_RIGHT), focusRibbon },
        { "Wheel", wheeling(), wheelOnTabs() },
        { "AltLetter", pressing('V', VK_MENU), tk::sweep::focusSibling },
        { "SetActivePage", onRibbon([](Ribbon& ribbon) { ribbon.setActivePage(ribbon.tab(lastTab).page.get()); }) },
        { "AddTab", onRibbon([](Ribbon& ribbon) { ribbon.addTab(); }) },
        { "HideSelectedTab", onRibbon([](Ribbon& ribbon) { ribbon.setTabVisible(firstTab, false); }) },
        { "ClickTabOverShownMenu", clicking(tabSpot(lastTab)), showMenu },
    };
}

// A second application menu on the form, not yet the ribbon's: the target NewMenu.
void addNewMenu(Scene& scene)
{
    auto* menu = new AppMenu(scene.form());
    menu->setName("NewAppMenu");
    scene.addTarget("NewMenu", menu);
}

// The ribbon takes the second menu while its own shows.
void setNewMenu(Scene& scene)
{
    Ribbon* ribbon = ribbonOf(scene);
    const tk::sweep::Target* menu = scene.target("NewMenu");
    if (ribbon && menu && menu->alive())
        ribbon->setAppMenu(dynamic_cast<AppMenu*>(menu->watch.get()));
}

} // namespace

std::vector<Way> menuHidingWays()
{
    return {
        { "Escape", pressing(VK_ESCAPE), showMenu },
        { "ClickAppButton", clicking(appButtonSpot()), showMenu },
        { "ClickTab", clicking(tabSpot(lastTab)), showMenu },
        { "ClickCommand", clicking(menuItemSpot(commandItem)), showMenu },
        { "ReturnOnCommand", pressing(VK_RETURN), showMenuAndSelectCommand },
        { "BackButton", clicking(backButtonSpot()), steps({ giveMenuABackButton, showMenu }) },
        { "MenuKey", pressing(VK_MENU), showMenu },
        { "HideAppMenu", onRibbon([](Ribbon& ribbon) { ribbon.hideAppMenu(); }), showMenu },
        { "SetAppMenu", onRibbon([](Ribbon& ribbon) { ribbon.setAppMenu(nullptr); }), showMenu },
    };
}

void addRibbonWays(Sweep& sweep)
{
    const std::string ribbon(ribbonNames::ribbonClass);
    // A quick button's menu is the ribbon's to show: its popup handler may take the ribbon away
    // while the ribbon is still handling the press that drops the menu.
    sweep.addCodeEvent(Ribbon::staticClassInfo(), "ButtonMenuOnPopup", [](tk::Component& raiser, std::function<void()> call) {
        const Ribbon& withMenus = dynamic_cast<Ribbon&>(raiser);
        for (int i = 0; i < withMenus.buttonCount(); ++i)
            if (SkinPopupMenu* menu = withMenus.button(i).popupMenu())
                menu->onPopup = [call](tk::Persistent*) { call(); };
    });
    sweep.addWays(ribbon, "ButtonMenuOnPopup", { { "ClickMenuButton", clicking(quickButtonSpot(menuButton)), {}, closeSkinMenus } });
    sweep.addWays(ribbon, "OnChangingPage", tabChangeWays());
    sweep.addWays(ribbon, "OnChangePage", tabChangeWays());
    // A program that sets another menu while one shows hides it first, and goes on only while
    // the ribbon and the new menu are there.
    std::vector<Way> hiding = menuHidingWays();
    hiding.push_back(tk::sweep::inSuite(tk::sweep::withTargets({ "SetNewAppMenu", setNewMenu, showMenu }, addNewMenu)));
    sweep.addWays(ribbon, "OnMenuClose", hiding);
    // A program shows and hides the application menu of a ribbon that has none: the showing
    // leaves the missing menu alone, and the hiding still closes.
    sweep.addWays(ribbon, "OnMenuClose", {
        { "ShowAndHideWithoutAppMenu", onRibbon([](Ribbon& r) {
            r.showAppMenu();
            r.hideAppMenu();
        }), onRibbon([](Ribbon& r) { r.setAppMenu(nullptr); }) },
    });
    // The application button's popup menu closing: the ribbon hears it from the button.
    sweep.addWays(ribbon, "OnMenuClose", {
        { "PopupMenuEscape", pressing(VK_ESCAPE), dropDownPopupMenu, closeSkinMenus },
        { "PopupMenuClickAnotherWindow", clicking(hostSpot()), dropDownPopupMenu, closeSkinMenus },
        { "PopupMenuItem", clickAppButtonMenuItem, dropDownPopupMenu, closeSkinMenus },
    });
    sweep.addWays(ribbon, "OnEnter", {
        { "ClickTab", clicking(tabSpot(lastTab)), tk::sweep::focusSibling },
        { "ClickSelectedTab", clicking(tabSpot(firstTab)), tk::sweep::focusSibling },
        { "SetFocus", onRibbon([](Ribbon& r) { r.setFocus(); }), tk::sweep::focusSibling },
        { "RightKeyOnAppButton", pressing(VK_RIGHT), focusAppButton },
        { "MenuKeyOverShownMenu", pressing(VK_MENU), showMenu },
    });
    sweep.addWays(ribbon, "OnExit", {
        { "ClickAnother", clicking(siblingSpot()), focusRibbonBesideSibling },
        { "LeftKeyToAppButton", pressing(VK_LEFT), focusRibbon },
        { "ShowAppMenu", onRibbon([](Ribbon& r) { r.showAppMenu(); }), focusRibbon },
        { "ClickAppButton", clicking(appButtonSpot()), focusRibbon },
        { "Tab", pressing(VK_TAB), steps({ onRibbon([](Ribbon& r) { r.setTabStop(true); }), focusRibbonBesideSibling }) },
        { "Hide", onRibbon([](Ribbon& r) { r.setVisible(false); }), focusRibbon },
        { "Removal", onRibbon([](Ribbon& r) { r.setParent(nullptr); }), focusRibbon },
    });
    sweep.addWays(ribbon, "OnClick", {
        { "ClickBand", clicking(bandSpot()) },
        { "ClickTab", clicking(tabSpot(lastTab)) },
    });
    sweep.addWays(ribbon, "OnDblClick", {
        { "DoubleClickBand", clicking(bandSpot(), 2) },
        { "DoubleClickTab", clicking(tabSpot(lastTab), 2) },
    });
    sweep.addWays(ribbon, "OnResize", {
        { "FormResize", onForm([](tk::Form& form) { form.setWidth(form.width() - 60); }) },
        { "SetHeight", onRibbon([](Ribbon& r) { r.setHeight(r.height() - 20); }) },
    });
    sweep.addWays(ribbon, "OnMouseEnter", {
        { "MoveIn", moving(bandSpot()), moving(hostSpot()) },
        { "MoveOffPage", moving(bandSpot()), moving(activePageSpot()) },
    });
    sweep.addWays(ribbon, "OnMouseLeave", {
        { "MoveOut", moving(hostSpot()), moving(bandSpot()) },
        { "MoveOntoPage", moving(activePageSpot()), moving(bandSpot()) },
    });
    sweep.addWays(ribbon, "OnMouseDown", {
        { "ClickBand", clicking(bandSpot()) },
        { "ClickTab", clicking(tabSpot(lastTab)) },
        { "ClickQuickButton", clicking(quickButtonSpot(plainButton)) },
        { "ClickMenuButton", clicking(quickButtonSpot(menuButton)), {}, closeSkinMenus },
        { "RightClickBand", rightClicking(bandSpot()) },
    });
    sweep.addWays(ribbon, "OnMouseUp", {
        { "ClickBand", clicking(bandSpot()) },
        { "ClickQuickButton", clicking(quickButtonSpot(plainButton)) },
    });
    sweep.addWays(ribbon, "OnMouseMove", {
        { "MoveOverTab", moving(tabSpot(lastTab)), moving(bandSpot()) },
        { "MoveOverQuickButton", moving(quickButtonSpot(plainButton)), moving(bandSpot()) },
    });
    sweep.addWays(ribbon, "OnMouseWheel", { { "WheelOverTabs", wheeling(), wheelOnTabs() } });
    sweep.addWays(ribbon, "OnKeyDown", {
        { "RightKey", pressing(VK_RIGHT), focusRibbon },
        { "LeftKeyToAppButton", pressing(VK_LEFT), focusRibbon },
    });
    sweep.addWays(ribbon, "OnKeyUp", { { "RightKey", pressing(VK_RIGHT), focusRibbon } });
    sweep.addWays(ribbon, "OnKeyPress", { { "Letter", pressing('A'), focusRibbon } });
}

} // namespace skin::sweep
