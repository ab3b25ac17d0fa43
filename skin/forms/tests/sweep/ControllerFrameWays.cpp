// The form controller's events of its frame: the caption's (also in a new window for another
// border style or for an MDI child made a plain form, and on a full layered border as the form
// grows, as the skin brings the border, as the store switches layered borders on, as the
// maximized form restores, as the form fades in and as the program's effects end, with the
// frame's paint waiting or not; as the form restores to the size it had maximized; on the
// default frame without a skin; as an MDI child is clicked while the main form is inactive; the
// main form's as its MDI child restores or minimizes, also under the main form's full layered
// border) and a user object's paint (also as a pressed button paints the frame), the pointer on
// a frame object (also on the caption of a full layered border) and its buttons (a release on
// the caption's quick button too), the question which button of no command shows (also of a
// second one), and a click on a quick button of the caption (the item's event: a collection's
// item, which the walk over the class registry does not reach, listed with the events code
// assigns).

#include "FormsWays.h"

#include "Input.h"
#include "SkinnedScene.h"
#include "SweepMenus.h"
#include "SweepSteps.h"

#include "skin/data/SkinData.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/controller/FrameObjectHost.h"
#include "skin/forms/objects/QuickButtons.h"
#include "skin/graphics/SkinMessages.h"

#include "ScreenInput.h"

namespace skin::sweep {

namespace {

void repaintFrame(Scene& scene)
{
    RedrawWindow(scene.form()->handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
}

void restoreForm(Scene& scene)
{
    controllerOf(scene)->setWindowState(FormWindowState::Normal);
}

// The form maximized from bounds that are the maximized ones already.
void maximizedAtMaximizedBounds(Scene& scene)
{
    maximized(scene);
    RECT bounds {};
    GetWindowRect(scene.form()->handle(), &bounds);
    restoreForm(scene);
    SetWindowPos(scene.form()->handle(), nullptr, bounds.left, bounds.top, bounds.right - bounds.left,
        bounds.bottom - bounds.top, SWP_NOZORDER | SWP_NOACTIVATE);
    maximized(scene);
}

// A form of its own takes the activation from the program's main form, whose active MDI child
// the case's form stays.
void otherFormActive(Scene& scene)
{
    auto* other = new tk::Form(scene.form());
    other->setBounds(700, 500, 160, 100);
    other->show();
    tk::test::pumpUntil([other] { return GetForegroundWindow() == other->handle(); }, 1000);
    settleInput();
}

// The form hidden under a full layered border, to fade in as it shows.
void hiddenToFadeIn(Scene& scene)
{
    fullLayeredBorder(scene);
    FormController& controller = *controllerOf(scene);
    controller.setAlphaBlend(true);
    controller.setAlphaBlendAnimation(true);
    scene.form()->hide();
    settleInput();
}

// A second button of no command in the store's skin, beside the first.
void addSecondCustomButton(Scene& scene)
{
    SkinData& store = *storeOf(scene);
    const auto& first = dynamic_cast<const StdButtonObjectData&>(*store.object("custom"));
    auto second = std::make_unique<StdButtonObjectData>("custom2");
    second->command = first.command;
    second->activePictureIndex = first.activePictureIndex;
    second->skinRectInAPicture = first.skinRectInAPicture;
    second->skinRect = first.skinRect;
    store.addObject(std::move(second));
}

// The program's effects under way: the full border's skin loads meanwhile, and the form draws
// the skin's frame itself until the effects end.
void fullBorderSkinInSmartEffects(Scene& scene)
{
    SendMessageW(scene.form()->handle(), msg::BeginSmartEffects, 0, 0);
    loadFullBorderSkin(scene);
    settleInput();
}

// The effects end: the form handles what waits, then the full border fades in and paints its
// objects.
void endSmartEffects(Scene& scene)
{
    SendMessageW(scene.form()->handle(), msg::EndSmartEffects, 0, 0);
}

void pointerOnPad(Scene& scene)
{
    moveAndSettle(objectCentre(scene, "pad"));
}

} // namespace

void addControllerFrameWays(Sweep& sweep)
{
    const std::string& controller = FormController::staticClassInfo().name();
    // The controller the furnishing gave the form is the raiser.
    sweep.addPlacement(controller, [](Scene& s, const tk::ClassInfo&) {
        s.makeForm();
        s.setRaiser(controllerOf(s), nullptr);
    });
    sweep.addWays(controller, "OnCaptionPaint", {
        { "FrameRepaint", repaintFrame },
        // The frame's paint waits in the queue as a fading popup menu opens: the fade handles it
        // before the menu's items load, and the handler may delete the menu with its items.
        withTargets({ "FrameRepaintAsMenuFades",
                        [](Scene& s) {
                            RedrawWindow(s.form()->handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
                            showPopupMenu(s);
                        },
                        fadingMenus, closeMenus },
            addPopupMenuTarget),
        { "NewCaption", [](Scene& s) { s.form()->setText(L"Другое окно"); } },
        { "Deactivation", bringHostForward },
        // The form's new window paints its caption.
        { "BorderStyle", [](Scene& s) { controllerOf(s)->setFormBorderStyle(tk::BorderStyle::Single); } },
        { "MdiChildMadePlain", [](Scene& s) { controllerOf(s)->setFormStyle(tk::FormStyle::Normal); }, {}, {},
            placeMdiChildController },
        inSuite({ "FullLayeredBorderGrows", tk::sweep::growForm, fullLayeredBorder }),
        inSuite({ "FullLayeredBorderLoaded", loadFullBorderSkin }),
        // The border shows, painting its caption, the form comes to the front, and the border
        // takes the form's bounds, painting it again: its handler deletes on that paint.
        deletingOnCall({ "FullLayeredBorderLoaded", loadFullBorderSkin }, 3),
        // The maximized form restores: the border takes the form's old bounds before the form,
        // or, allowed only since the form was maximized, shows first.
        { "FullLayeredBorderRestores", restoreForm,
            [](Scene& s) {
                fullLayeredBorder(s);
                maximized(s);
            } },
        { "FullLayeredBorderAllowedRestores", restoreForm,
            [](Scene& s) {
                controllerOf(s)->setAlwaysDisableLayeredFrames(true);
                loadFullBorderSkin(s);
                maximized(s);
                controllerOf(s)->setAlwaysDisableLayeredFrames(false);
            } },
        // The form restores to the size it had maximized: nothing moves, and the controller
        // lays out and repaints the frame in place.
        { "RestoresToSameSize", restoreForm, maximizedAtMaximizedBounds },
        // The main form's controller hears of its MDI child restored or minimized and repaints
        // its frame while the child's state changes.
        { "MdiChildRestores", restoreForm, maximized, {}, placeMainControllerOverMdiChild },
        { "MdiChildMinimizes", [](Scene& s) { controllerOf(s)->setWindowState(FormWindowState::Minimized); }, {},
            {}, placeMainControllerOverMdiChild },
        // The same under a full layered border of the main form, which paints its objects anew:
        // the main form's controller goes on to the scroll bars after that paint.
        { "MdiChildRestoresUnderFullBorder", restoreForm,
            [](Scene& s) {
                loadFullBorderSkin(s);
                maximized(s);
            },
            {}, placeMainControllerOverMdiChild },
        // The form without a skin draws the default frame, whose caption text the handler draws.
        { "DefaultFrameRepaint", repaintFrame, [](Scene& s) { controllerOf(s)->setSkinData(nullptr); } },
        // A click into the MDI child activates its frame first.
        { "MdiChildClickedInactive", [](Scene& s) { clickAt(clientCentre(s)); }, otherFormActive, {},
            placeMdiChildController },
        // The border shows, and its caption paints, as the form starts to fade in.
        { "FullLayeredBorderFadesIn", [](Scene& s) { s.form()->show(); }, hiddenToFadeIn,
            [](Scene&) { tk::test::pumpFor(300); } },
        inSuite({ "LayeredBordersOn", [](Scene& s) { storeOf(s)->setShowLayeredBorders(true); }, layeredBordersOff }),
        { "SmartEffectsEnd", endSmartEffects, fullBorderSkinInSmartEffects },
        // The frame's paint waits as the effects end, and the form handles it first.
        { "SmartEffectsEndFramePaintWaiting",
            [](Scene& s) {
                RedrawWindow(s.form()->handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
                endSmartEffects(s);
            },
            fullBorderSkinInSmartEffects },
    });
    sweep.addWays(controller, "OnPaintEvent", {
        { "FrameRepaint", repaintFrame },
        { "Deactivation", bringHostForward },
        // The deactivation lets a held quick button up, which paints the frame (the pointer off
        // every object, so that none paints first as it turns cold).
        { "DeactivationQuickButtonDown", bringHostForward,
            [](Scene& s) {
                pointerOffObjects(s);
                addQuickButton(s);
                controllerOf(s)->quickButtons().at(0)->setDown(true);
            } },
        // A plain button drawn down as it is pressed paints the frame around it, the user
        // object's too; the press goes on to the button's own handling after that paint.
        inSuite({ "ButtonPress", [](Scene& s) { pressAt(objectCentre(s, "knob")); },
            [](Scene& s) { moveAndSettle(objectCentre(s, "knob")); }, releaseButton }),
    });
    sweep.addWays(controller, "OnMouseEnterEvent", {
        { "PointerOnto", pointerOnPad, pointerOffObjects },
        // The full border's top window finds the caption under the pointer and tells it; the
        // border goes on to the caption's hint after the handler.
        { "PointerOntoLayeredBorder", [](Scene& s) { moveAndSettle(borderObjectCentre(s, "caption")); },
            [](Scene& s) {
                fullLayeredBorder(s);
                activateForm(s);
                pointerOffObjects(s);
            } },
    });
    sweep.addWays(controller, "OnMouseLeaveEvent", {
        { "PointerAway", [](Scene& s) { moveAndSettle(clientCentre(s)); }, pointerOnPad },
        { "PointerOut", [](Scene& s) { moveAndSettle(screenCentre(s.host())); }, pointerOnPad },
        { "Deactivation", bringHostForward, pointerOnPad },
    });
    sweep.addWays(controller, "OnMouseMoveEvent", {
        { "PointerMoves",
            [](Scene& s) {
                const POINT pad = objectCentre(s, "pad");
                moveAndSettle({ pad.x + 1, pad.y });
            },
            pointerOnPad },
    });
    sweep.addWays(controller, "OnMouseDownEvent", {
        { "Press", [](Scene&) { testsupport::leftButton(true); }, pointerOnPad, releaseButton },
    });
    sweep.addWays(controller, "OnMouseUpEvent", {
        { "Release", [](Scene&) { testsupport::leftButton(false); }, [](Scene& s) {
                pressAt(objectCentre(s, "pad"));
                settleInput();
            } },
        // The caption hears the release on its quick button and goes on to the button.
        inSuite({ "QuickButtonRelease", [](Scene&) { testsupport::leftButton(false); }, [](Scene& s) {
                addQuickButton(s);
                moveAndSettle(quickButtonCentre(s));
                pressAt(quickButtonCentre(s));
                settleInput();
            } }),
    });
    sweep.addWays(controller, "OnActivateCustomObject", {
        { "BorderIcons",
            [](Scene& s) { controllerOf(s)->setBorderIcons({ BorderIcon::SystemMenu, BorderIcon::Maximize }); } },
        { "SetSkinData", [](Scene& s) { controllerOf(s)->setSkinData(storeOf(s)); } },
        // Each button of no command asks in turn, the second after the handler of the first.
        { "SecondCustomButton", [](Scene& s) { controllerOf(s)->setSkinData(storeOf(s)); }, addSecondCustomButton },
        { "StoreReload", reloadStore },
        { "SkinnableOn", [](Scene& s) { setSkinnable(s, true); }, systemFrameActive },
    });
    sweep.addCodeEvent(FormController::staticClassInfo(), "QuickButtonOnClick",
        [](tk::Component& raiser, std::function<void()> call) {
            dynamic_cast<FormController&>(raiser).quickButtons().at(0)->onClick = [call](tk::Persistent*) { call(); };
        });
    sweep.addWays(controller, "QuickButtonOnClick", {
        { "Click", [](Scene& s) { hoverAndClick(quickButtonCentre(s)); }, addQuickButton },
    });
}

} // namespace skin::sweep
