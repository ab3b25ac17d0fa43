// The form controller's events as the frame's own objects lead to them: a caption button turning
// hot, pressed and released (its frame painted each time, and the released maximize button
// letting the pointer go before its command), a plain button held while the pointer leaves it,
// and the skin's animation pressed, released, playing and stopped by a program; in a skin whose
// objects repaint the frame of their own, the user object turning hot and cold, the animation as
// a button pressed, released, left and entered while held and playing back as the pointer goes,
// and the caption's animation playing; the pointer moving on the caption, and leaving it for a
// caption button.

#include "FormsWays.h"

#include "Input.h"
#include "SkinnedScene.h"
#include "SweepSteps.h"

#include "skin/forms/controller/FormController.h"
#include "skin/forms/controller/FrameObjectHost.h"
#include "skin/forms/objects/AnimateObject.h"
#include "skin/forms/objects/CaptionObject.h"

#include "GuiTestSupport.h"
#include "ScreenInput.h"

namespace skin::sweep {

namespace {

// The pointer on the frame object named idName, once the frame made it hot.
std::function<void(Scene&)> pointerOn(const char* idName)
{
    return [idName](Scene& s) {
        moveAndSettle(objectCentre(s, idName));
        const FrameObjectHost& objects = controllerOf(s)->objects();
        tk::test::pumpUntil([&] {
            const SkinObject* hot = objects.activeObject();
            return hot && hot->idName() == idName;
        }, 1000);
    };
}

// The pointer moves onto the frame object named idName, and rests there until the frame follows
// it (looking at nothing the handler may have deleted).
std::function<void(Scene&)> pointerOnto(const char* idName)
{
    return [idName](Scene& s) {
        moveAndSettle(objectCentre(s, idName));
        tk::test::pumpFor(100);
    };
}

// The left button held down on the frame object named idName.
std::function<void(Scene&)> pressedOn(const char* idName)
{
    return [idName](Scene& s) {
        pointerOn(idName)(s);
        testsupport::leftButton(true);
        settleInput();
    };
}

void pressButton(Scene&)
{
    testsupport::leftButton(true);
    settleInput();
}

template <class Object>
Object& frameObject(const Scene& scene, const char* idName)
{
    const FrameObjectHost& objects = controllerOf(scene)->objects();
    return dynamic_cast<Object&>(*objects.list()[static_cast<size_t>(objects.objectIndex(idName))]);
}

AnimateObject& lamp(const Scene& scene)
{
    return frameObject<AnimateObject>(scene, "lamp");
}

// The animation plays its frames, each a repaint of the frame, until its last.
void lampPlays(Scene& scene)
{
    lamp(scene).start();
    tk::test::pumpFor(200);
}

void lampPlayedToItsEnd(Scene& scene)
{
    AnimateObject& animation = lamp(scene);
    animation.start();
    tk::test::pumpUntil([&] { return !animation.isHot(); }, 1000);
}

// The caption's animation, played as the form turned active, has reached a still look: the
// frame paints again only for what the way does.
void captionAtRest(Scene& scene)
{
    const auto& caption = frameObject<CaptionObject>(scene, "caption");
    tk::test::pumpUntil([&] { return caption.currentFrame() == 0 || caption.currentFrame() > caption.frameCount(); },
        1000);
}

void pointerOffObjectsInLivelySkin(Scene& scene)
{
    loadLivelyObjectsSkin(scene);
    pointerOffObjects(scene);
    captionAtRest(scene);
}

void pointerOnPadInLivelySkin(Scene& scene)
{
    loadLivelyObjectsSkin(scene);
    pointerOn("pad")(scene);
    captionAtRest(scene);
}

void pressedOnButtonAnimation(Scene& scene)
{
    pointerOnPlayedButtonAnimation(scene);
    pressButton(scene);
}

void pointerOffHeldButtonAnimation(Scene& scene)
{
    pressedOnButtonAnimation(scene);
    moveAndSettle(clientCentre(scene));
}

void pointerOnCaption(Scene& scene)
{
    moveAndSettle(captionAwayFromQuickButtons(scene));
}

void captionAnimationPlays(Scene& scene)
{
    auto& caption = frameObject<CaptionObject>(scene, "caption");
    caption.startAnimation(caption.isHot());
    controllerOf(scene)->objects().startAnimateTimer();
    tk::test::pumpFor(200);
}

} // namespace

void addControllerObjectWays(Sweep& sweep)
{
    const std::string& controller = FormController::staticClassInfo().name();
    sweep.addWays(controller, "OnPaintEvent", {
        { "CaptionButtonHot", pointerOnto("maxbutton"), pointerOffObjects },
        { "CaptionButtonPressed", pressButton, pointerOn("closebutton"), releaseButton },
        { "CloseButtonReleased", releaseButton, pressedOn("closebutton") },
        { "MaximizeButtonReleased", releaseButton, pressedOn("maxbutton") },
        { "HeldButtonLeft", [](Scene& s) { moveAndSettle(clientCentre(s)); }, pressedOn("knob"), releaseButton },
        { "AnimationPlays", lampPlays },
        { "AnimationStopped", [](Scene& s) { lamp(s).stop(); }, lampPlayedToItsEnd },
        { "HotUserObjectEntered", pointerOnto("pad"), pointerOffObjectsInLivelySkin },
        { "HotUserObjectLeft", [](Scene& s) { moveAndSettle(clientCentre(s)); }, pointerOnPadInLivelySkin },
        // The plain button morphs into its hot look, a step of the morph timer at a time.
        { "ButtonMorphsHot", pointerOnto("knob"), pointerOffObjectsInLivelySkin },
        { "ButtonAnimationPressed", pressButton, pointerOnPlayedButtonAnimation, releaseButton },
        { "ButtonAnimationReleased", releaseButton, pressedOnButtonAnimation },
        { "HeldButtonAnimationLeft", [](Scene& s) { moveAndSettle(clientCentre(s)); }, pressedOnButtonAnimation,
            releaseButton },
        { "HeldButtonAnimationEntered", pointerOnto("lamp"), pointerOffHeldButtonAnimation, releaseButton },
        { "ButtonAnimationPlaysBack",
            [](Scene& s) {
                moveAndSettle(clientCentre(s));
                tk::test::pumpFor(200);
            },
            pointerOnPlayedButtonAnimation },
        { "CaptionAnimationPlays", captionAnimationPlays, loadLivelyObjectsSkin },
    });
    sweep.addWays(controller, "OnMouseLeaveEvent", {
        { "HeldButtonLeft", [](Scene& s) { moveAndSettle(clientCentre(s)); }, pressedOn("knob"), releaseButton },
        // From the caption onto a caption button: the caption is left as the button turns hot.
        { "CaptionLeftForButton", pointerOnto("maxbutton"), pointerOnCaption },
    });
    sweep.addWays(controller, "OnMouseMoveEvent", {
        { "PointerMovesOnCaption",
            [](Scene& s) {
                const POINT point = captionAwayFromQuickButtons(s);
                moveAndSettle({ point.x + 1, point.y });
            },
            pointerOnCaption },
    });
    sweep.addWays(controller, "OnMouseDownEvent", {
        { "AnimationPressed", pressButton, pointerOn("lamp"), releaseButton },
    });
    sweep.addWays(controller, "OnMouseUpEvent", {
        { "AnimationReleased", releaseButton, pressedOn("lamp") },
    });
}

} // namespace skin::sweep
