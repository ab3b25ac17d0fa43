// A press on the caption's quick buttons, and on a frame button with a menu, with a handler of the
// controller's that deletes it, its form or the store as the press goes on: the press heard as
// the caption's mouse-down; the frame painted as the pressed button goes down, as a plain button
// down beside it goes up, as a group's button goes down before its click, and as a button already
// down paints its menu's dropping; the caption painted as a quick button turns hot, as a held one
// is let go over it or away from it, as a grouped one down is let go and as a quick button's menu
// closes; the menu of a quick button, of a frame button, of the animation acting as a button and
// the system menu of its caption button opening; the frame button coming up, and the frame
// repainting, as its menu closes by Escape.

#include "FormsWays.h"

#include "SkinnedScene.h"
#include "SweepMenus.h"
#include "SweepSteps.h"

#include "skin/controls/SkinPopupMenu.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/controller/FrameObjectHost.h"
#include "skin/forms/objects/QuickButtons.h"

#include "GuiTestSupport.h"
#include "ScreenInput.h"

namespace skin::sweep {

namespace {

// The pointer rests on the first quick button, so that the press changes none of their hover.
void pointerOnQuickButton(Scene& scene)
{
    moveAndSettle(quickButtonCentre(scene));
}

void pressHere(Scene&)
{
    testsupport::leftButton(true);
}

void pressButton(Scene& scene)
{
    pressHere(scene);
    settleInput();
}

void releaseAndCloseMenus(Scene& scene)
{
    releaseButton(scene);
    closeMenus(scene);
}

// A way that presses the first quick button, readied by `ready` (which adds the buttons).
Way quickButtonPress(std::string name, std::function<void(Scene&)> ready)
{
    return { std::move(name), pressHere,
        [ready](Scene& s) {
            ready(s);
            pointerOnQuickButton(s);
        },
        releaseAndCloseMenus };
}

void plainButtonDownBeside(Scene& scene)
{
    addQuickButton(scene);
    addQuickButton(scene).setDown(true);
    tk::test::pumpFor(30);
}

void groupButton(Scene& scene)
{
    addQuickButton(scene).setGroupIndex(1);
}

void menuButton(Scene& scene)
{
    addQuickButton(scene).setPopupMenu(&addPopupMenu(scene));
}

void menuButtonDown(Scene& scene)
{
    QuickButtonItem& button = addQuickButton(scene);
    button.setPopupMenu(&addPopupMenu(scene));
    button.setDown(true);
    tk::test::pumpFor(30);
}

// The plain button of the frame ("knob") drops the popup menu's items down as it is pressed.
void knobWithMenu(Scene& scene)
{
    controllerOf(scene)->objects().linkMenu("knob", &addPopupMenu(scene).items(), false);
    moveAndSettle(objectCentre(scene, "knob"));
}

// The knob's menu open, dropped by a press and left open after the release.
void knobMenuOpen(Scene& scene)
{
    knobWithMenu(scene);
    pressHere(scene);
    tk::test::pumpUntil([&] { return skinMenuLevels(scene) > 0; }, 1000);
    releaseButton(scene);
}

// The left button held on the first quick button.
void quickButtonHeld(Scene& scene)
{
    addQuickButton(scene);
    pointerOnQuickButton(scene);
    pressButton(scene);
}

void quickButtonHeldOffIt(Scene& scene)
{
    quickButtonHeld(scene);
    moveAndSettle(captionAwayFromQuickButtons(scene));
}

// A grouped quick button that may come up, down, held again.
void downGroupQuickButtonHeld(Scene& scene)
{
    QuickButtonItem& button = addQuickButton(scene);
    button.setGroupIndex(1);
    button.setAllowAllUp(true);
    button.setDown(true);
    pointerOnQuickButton(scene);
    pressButton(scene);
}

// A quick button's menu open, the button let go.
void quickButtonMenuOpen(Scene& scene)
{
    menuButton(scene);
    pointerOnQuickButton(scene);
    pressButton(scene);
    releaseButton(scene);
}

// The animation acting as a button, with the popup menu's items, held down.
void menuButtonAnimationHeld(Scene& scene)
{
    pointerOnPlayedButtonAnimation(scene);
    controllerOf(scene)->objects().linkMenu("lamp", &addPopupMenu(scene).items(), false);
    pressButton(scene);
}

// In the lively skin, the pointer on the button that opens the system menu.
void pointerOnSystemMenuButton(Scene& scene)
{
    loadLivelyObjectsSkin(scene);
    moveAndSettle(objectCentre(scene, "minbutton"));
    const FrameObjectHost& objects = controllerOf(scene)->objects();
    tk::test::pumpUntil([&] {
        const SkinObject* hot = objects.activeObject();
        return hot && hot->idName() == "minbutton";
    }, 1000);
}

} // namespace

void addQuickButtonWays(Sweep& sweep)
{
    const std::string& controller = FormController::staticClassInfo().name();
    sweep.addWays(controller, "OnMouseDownEvent", { quickButtonPress("QuickButtonPress", addQuickButton) });
    sweep.addWays(controller, "OnCaptionPaint", {
        quickButtonPress("QuickButtonPress", addQuickButton),
        quickButtonPress("QuickButtonPressPutsPlainUp", plainButtonDownBeside),
        quickButtonPress("GroupQuickButtonPress", groupButton),
        quickButtonPress("DownMenuQuickButtonPress", menuButtonDown),
        // The pointer coming onto a quick button turns it hot.
        { "QuickButtonHot", pointerOnQuickButton,
            [](Scene& s) {
                addQuickButton(s);
                moveAndSettle(captionAwayFromQuickButtons(s));
            } },
        // The release lets the held button up, over it and away from it.
        { "QuickButtonRelease", releaseButton, quickButtonHeld },
        { "QuickButtonReleasedOffIt", releaseButton, quickButtonHeldOffIt },
        { "DownGroupQuickButtonRelease", releaseButton, downGroupQuickButtonHeld },
        { "QuickButtonMenuCloses", closeMenus, quickButtonMenuOpen },
        // The knob comes up, and the frame repaints, as its menu closes.
        { "ObjectMenuEscape", [](Scene&) { pressKey(VK_ESCAPE); }, knobMenuOpen, closeMenus },
    });
    sweep.addWays(controller, "OnPaintEvent", {
        { "ObjectMenuEscape", [](Scene&) { pressKey(VK_ESCAPE); }, knobMenuOpen, closeMenus },
    });
    sweep.addWays(controller, "OnSkinMenuOpen", {
        quickButtonPress("QuickButtonMenuPress", menuButton),
        { "ObjectMenuPress", pressHere, knobWithMenu, releaseAndCloseMenus },
        // The animation acting as a button opens its menu as it is let go.
        { "AnimationMenuRelease", releaseButton, menuButtonAnimationHeld, closeMenus },
        // The caption button of the system menu opens it as it is pressed.
        { "SystemMenuButtonPress", pressHere, pointerOnSystemMenuButton, releaseAndCloseMenus },
    });
}

} // namespace skin::sweep
