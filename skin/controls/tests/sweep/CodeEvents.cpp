// The events the skinned controls' code assigns without publishing them, one line each, and
// their ways: the buttons' paint of their face (also as another button of the group goes
// down), the edit's cancel mode, an images menu entry's click.

#include "SkinSweep.h"
#include "SweepMenus.h"

#include "skin/controls/ButtonPress.h"
#include "skin/controls/CustomEdit.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinImagesMenu.h"
#include "skin/controls/SkinSpeedButton.h"
#include "toolkit/gui/Messages.h"
#include "toolkit/gui/Timer.h"

#include "ScreenInput.h"

namespace skin::sweep {

namespace {

template <typename B>
void bindPaint(tk::Component& raiser, std::function<void()> call)
{
    dynamic_cast<B&>(raiser).onPaint = [call = std::move(call)](auto&&...) { call(); };
}

void repaint(Scene& scene) { scene.raiserAs<tk::Control>().invalidate(); }

// The button, put down by the program in checked mode or in a group whose buttons may all be up,
// then pressed: the press leaves it down, and the release is what lets it up.
void pressFoundDown(Scene& scene, bool checkedMode, const std::function<void(Scene&)>& press)
{
    auto& button = dynamic_cast<ButtonPress&>(*scene.raiser());
    if (checkedMode) {
        button.setCheckedMode(true);
    } else {
        button.setGroupIndex(1);
        button.setAllowAllUp(true);
    }
    button.setDown(true);
    press(scene);
}

// The mouse over the button starts its morph to the active look; the morph is held a step in,
// so that the next paint blends the two looks, each painted with the handler.
template <typename B>
void holdMorph(Scene& scene)
{
    moveAndSettle(raiserPoint(scene));
    if (tk::Timer* morph = scene.raiserAs<B>().morphTimer()) {
        morph->setEnabled(false);
        morph->onTimer(morph);
    }
}

} // namespace

void addSkinCodeEvents(Sweep& sweep)
{
    sweep.addCodeEvent(SkinButton::staticClassInfo(), "OnPaint", bindPaint<SkinButton>);
    sweep.addCodeEvent(SkinSpeedButton::staticClassInfo(), "OnPaint", bindPaint<SkinSpeedButton>);
    sweep.addCodeEvent(CustomEdit::staticClassInfo(), "OnEditCancelMode", [](tk::Component& raiser, std::function<void()> call) {
        dynamic_cast<CustomEdit&>(raiser).onEditCancelMode = [call = std::move(call)](tk::Control*) { call(); };
    });
    sweep.addCodeEvent(SkinImagesMenu::staticClassInfo(), "OnEntryClick", [](tk::Component& raiser, std::function<void()> call) {
        ImagesMenuItems& entries = dynamic_cast<SkinImagesMenu&>(raiser).items();
        for (int i = 0; i < entries.count(); ++i)
            entries.at(i).onClick = [call](tk::Persistent*) { call(); };
    });

    // A button paints when the system asks, in its skin's look or its own, and at once as a
    // press takes it down, as the release lets it up and as a skin is given to it.
    const auto release = [](Scene&) { testsupport::leftButton(false); };
    const auto pressHere = [](Scene& scene) {
        pressAt(raiserPoint(scene));
        settleInput();
    };
    const Way skinGiven { "SetSkinData", [](Scene& scene) { linkStore(*scene.raiser(), storeOf(scene)); },
        [](Scene& scene) { linkStore(*scene.raiser(), nullptr); } };
    const std::vector<Way> paints {
        { "Repaint", repaint },
        { "Press", [](Scene& scene) { pressAt(raiserPoint(scene)); }, {}, release },
        { "Release", release, pressHere, release },
        { "DefaultLook", repaint, [](Scene& scene) { linkStore(*scene.raiser(), nullptr); } },
        skinGiven,
        // A checked-mode button found down by the press comes up at the release, then clicks.
        { "CheckedRelease", release, [pressHere](Scene& scene) { pressFoundDown(scene, true, pressHere); }, release },
        // A grouped button that may leave its group all up, found down by the press, comes up at
        // the release, then clicks.
        { "GroupAllUpRelease", release, [pressHere](Scene& scene) { pressFoundDown(scene, false, pressHere); }, release },
    };
    sweep.addWays("TbsSkinButton", "OnPaint", paints);
    sweep.addWays("TbsSkinButton", "OnPaint", {
        { "Morphing", repaint, holdMorph<SkinButton> },
        // The space key, held on the focused button, lets it up as it is released, then clicks.
        { "SpaceRelease", [](Scene& scene) { SendMessageW(raiserWindow(scene).handle(), WM_KEYUP, VK_SPACE, 0); },
            [](Scene& scene) {
                focusRaiser(scene);
                SendMessageW(raiserWindow(scene).handle(), WM_KEYDOWN, VK_SPACE, 0);
                settleInput();
            } },
        // In repeat mode the space key's press takes the button down and clicks at once.
        { "SpaceKeyRepeating", [](Scene& scene) { SendMessageW(raiserWindow(scene).handle(), WM_KEYDOWN, VK_SPACE, 0); },
            [](Scene& scene) {
                scene.raiserAs<SkinButton>().setRepeatMode(true);
                focusRaiser(scene);
            },
            [](Scene& scene) {
                if (scene.raiser())
                    SendMessageW(raiserWindow(scene).handle(), WM_KEYUP, VK_SPACE, 0);
            } },
        // The pointer leaves the button, which goes dark at once in its own look.
        { "PointerLeaves", [](Scene& scene) { moveAndSettle(panelSpot(scene)); },
            [](Scene& scene) {
                linkStore(*scene.raiser(), nullptr);
                moveAndSettle(raiserPoint(scene));
            } },
        // The default button in its own look (which repaints at once, where a skin's would
        // morph), left dark by another button's focus, lights up as the focus comes to a
        // control that is no button.
        { "DefaultButtonFocusElsewhere", [](Scene& scene) { scene.sibling().setFocus(); },
            [](Scene& scene) {
                // The edit made before the handler is armed: making its window repaints the
                // default button, which would run the handler before the focus moves.
                scene.sibling();
                linkStore(*scene.raiser(), nullptr);
                auto* other = new SkinButton(scene.form());
                other->setParent(&scene.panel());
                other->setBounds(240, 120, 90, 30);
                scene.raiserAs<SkinButton>().setDefault(true);
                other->setFocus();
            } },
        // The raiser, down, comes up as the program puts another button of its group down.
        inSuite({ "GroupSiblingDown", [](Scene& scene) { partOf<SkinButton>(scene, groupSibling).setDown(true); },
            [](Scene& scene) {
                addGroupSibling<SkinButton>(scene);
                scene.raiserAs<SkinButton>().setDown(true);
            } }),
    });
    sweep.addWays("TbsSkinSpeedButton", "OnPaint", paints);
    sweep.addWays("TbsSkinSpeedButton", "OnPaint", {
        { "Morphing", repaint, holdMorph<SkinSpeedButton> },
        { "Transparent", repaint, [](Scene& scene) { scene.raiserAs<SkinSpeedButton>().setTransparent(true); } },
        // Transparent, with the pointer elsewhere: the idle button paints only its content.
        { "TransparentIdle", repaint,
            [](Scene& scene) {
                scene.raiserAs<SkinSpeedButton>().setTransparent(true);
                moveAndSettle(panelSpot(scene));
            } },
    });
    sweep.addWays("TbsCustomEdit", "OnEditCancelMode", {
        { "CancelModeMessage", [](Scene& scene) {
            scene.raiserAs<tk::Control>().perform(tk::cm::CancelMode, 0, reinterpret_cast<LPARAM>(&scene.sibling()));
        } },
    });
    sweep.addWays("TbsSkinImagesMenu", "OnEntryClick", {
        { "Choice", [](Scene&) { sweepMenus().closeImagesMenu(1); },
            [](Scene& scene) { scene.raiserAs<SkinImagesMenu>().popup({ 100, 100 }); } },
    });
}

} // namespace skin::sweep
