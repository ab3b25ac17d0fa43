// The application button's events: its menu (the application menu, or the popup menu it drops
// down without one) opened and closed by the mouse and keys, the focus passed between it and the
// ribbon, the mouse and keys on it, a new width, and the paint of its face that a program may
// assign.

#include "RibbonWays.h"

#include "WaySteps.h"

#include "skin/controls/SkinControlNames.h"
#include "skin/ribbon/AppButton.h"
#include "skin/ribbon/Ribbon.h"
#include "skin/ribbon/RibbonNames.h"

#include "WayHelpers.h"

#include <functional>
#include <string>

namespace skin::sweep {

using tk::sweep::Way;

namespace {

void withoutMenu(Scene& scene)
{
    if (Ribbon* ribbon = ribbonOf(scene))
        ribbon->setAppMenu(nullptr);
}

} // namespace

void addAppButtonWays(Sweep& sweep)
{
    const std::string button(ribbonNames::appButtonClass);
    sweep.addCodeEvent(AppButton::staticClassInfo(), "OnPaint", [](tk::Component& raiser, std::function<void()> call) {
        dynamic_cast<AppButton&>(raiser).onPaint = [call = std::move(call)](auto&&...) { call(); };
    });
    // The face paints through the handler in a push button's look from the store (the test
    // skin has no application button of its own), when the system asks, as a click takes the
    // button down to open the application menu, and as the button comes up when a program hides
    // the menu (the ribbon then lets the form repaint and tells of the hiding).
    const Step pushButtonLook = onRibbon([](Ribbon& r) { r.appButton()->setSkinDataName(std::string(controlNames::sections::button)); });
    sweep.addWays(button, "OnPaint", {
        { "Repaint", onRibbon([](Ribbon& r) { r.appButton()->invalidate(); }), pushButtonLook },
        { "ClickAppButton", clicking(appButtonSpot()), pushButtonLook },
        tk::sweep::inSuite({ "HideAppMenu", onRibbon([](Ribbon& r) { r.hideAppMenu(); }), steps({ pushButtonLook, showMenu }) }),
    });
    const Step popupReady = steps({ useAppButtonPopupMenu, focusAppButton });
    sweep.addWays(button, "OnShowTrackMenu", {
        { "Click", clicking(appButtonSpot()), useAppButtonPopupMenu, closeSkinMenus },
        { "DownKey", pressing(VK_DOWN), popupReady, closeSkinMenus },
        { "SpaceKey", pressing(VK_SPACE), popupReady, closeSkinMenus },
        { "ReturnKey", pressing(VK_RETURN), popupReady, closeSkinMenus },
    });
    sweep.addWays(button, "OnHideTrackMenu", {
        { "Escape", pressing(VK_ESCAPE), dropDownPopupMenu, closeSkinMenus },
        { "ClickAnotherWindow", clicking(hostSpot()), dropDownPopupMenu, closeSkinMenus },
        { "ChooseItem", clickAppButtonMenuItem, dropDownPopupMenu, closeSkinMenus },
    });
    // A press that opens a menu makes no click.
    sweep.addWays(button, "OnClick", {
        { "ClickWithoutMenu", clicking(appButtonSpot()), withoutMenu },
        { "ReturnWithPopupMenu", pressing(VK_RETURN), popupReady, closeSkinMenus },
    });
    sweep.addWays(button, "OnDblClick", { { "DoubleClickWithoutMenu", clicking(appButtonSpot(), 2), withoutMenu } });
    sweep.addWays(button, "OnResize", {
        { "AppButtonWidth", onRibbon([](Ribbon& r) { r.setAppButtonWidth(r.appButtonWidth() + 20); }) },
    });
    sweep.addWays(button, "OnMouseEnter", { { "MoveIn", moving(appButtonSpot()), moving(hostSpot()) } });
    sweep.addWays(button, "OnMouseLeave", { { "MoveOut", moving(hostSpot()), moving(appButtonSpot()) } });
    sweep.addWays(button, "OnMouseMove", { { "Move", moving(appButtonSpot()), moving(hostSpot()) } });
    sweep.addWays(button, "OnMouseDown", {
        { "RightClick", rightClicking(appButtonSpot()) },
        { "ClickWithoutMenu", clicking(appButtonSpot()), withoutMenu },
    });
    sweep.addWays(button, "OnMouseUp", {
        { "RightClick", rightClicking(appButtonSpot()) },
        { "ClickWithoutMenu", clicking(appButtonSpot()), withoutMenu },
    });
    sweep.addWays(button, "OnMouseWheel", { { "Wheel", wheeling(), steps({ focusAppButton, moving(appButtonSpot()) }) } });
    sweep.addWays(button, "OnKeyDown", {
        { "DownKey", pressing(VK_DOWN), focusAppButton },
        { "RightKey", pressing(VK_RIGHT), focusAppButton },
        { "DownKeyWithPopupMenu", pressing(VK_DOWN), popupReady, closeSkinMenus },
    });
    sweep.addWays(button, "OnKeyUp", { { "ReturnKey", pressing(VK_RETURN), focusAppButton } });
    sweep.addWays(button, "OnKeyPress", { { "Letter", pressing('A'), focusAppButton } });
    sweep.addWays(button, "OnEnter", {
        { "SetFocus", onRibbon([](Ribbon& r) { r.appButton()->setFocus(); }), tk::sweep::focusSibling },
        // The ribbon's first tab is selected: Left hands the focus on to the button.
        { "LeftKeyOnRibbon", pressing(VK_LEFT), focusRibbon },
    });
    sweep.addWays(button, "OnExit", {
        { "RightKey", pressing(VK_RIGHT), focusAppButton },
        { "DownKey", pressing(VK_DOWN), focusAppButton },
        { "ClickAnother", clicking(siblingSpot()), steps({ [](Scene& scene) { scene.sibling(); }, focusAppButton }) },
    });
}

} // namespace skin::sweep
