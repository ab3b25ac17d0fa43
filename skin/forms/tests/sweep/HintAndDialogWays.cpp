// The events the hint and the message dialog raise towards the program, which they do not
// publish: the hint's question before it shows for a control under the pointer, its window's
// new size as a timed hint shows, and the dialog's question where to show before a positioned
// dialog shows (closed again once it does).

#include "FormsWays.h"

#include "SkinnedScene.h"
#include "SweepSteps.h"

#include "skin/forms/dialog/MessageDialog.h"
#include "skin/forms/dialog/MessageForm.h"
#include "skin/forms/hints/SkinHint.h"
#include "skin/forms/hints/SkinHintWindow.h"
#include "toolkit/gui/Application.h"

#include "GuiTestSupport.h"
#include "Input.h"
#include "ScreenInput.h"

#include <algorithm>

namespace skin::sweep {

namespace {

// The hint pause while a case waits for a hint, and the one it restores.
constexpr int quickHintPause = 20;
int ordinaryHintPause = 500;

void placeLinked(Scene& scene, const tk::ClassInfo& info)
{
    tk::Form& form = scene.makeForm();
    auto* made = dynamic_cast<tk::Component*>(info.create(&form));
    linkStore(scene, *made);
    scene.setRaiser(made, nullptr);
}

// The hint a timed hint shows through is the active one the program's main form owns: one of
// its own, linked to the case's store, with the case's form made beside it.
void placeOnMainForm(Scene& scene, const tk::ClassInfo& info)
{
    scene.makeForm();
    auto* made = dynamic_cast<tk::Component*>(info.create(&scene.host()));
    linkStore(scene, *made);
    scene.setRaiser(made, nullptr);
}

void quickHints(Scene&)
{
    ordinaryHintPause = tk::application().hintPause();
    tk::application().setHintPause(quickHintPause);
}

void hintedSibling(Scene& scene)
{
    tk::WinControl& sibling = scene.sibling();
    sibling.setHint(L"Подсказка");
    sibling.setShowHint(true);
    quickHints(scene);
    moveAndSettle(clientCentre(scene));
}

// A hint asked for at the pointer, which shows once the hint pause is over: the way waits until
// it shows or the handler deleted something.
void showTimedHint(Scene& scene)
{
    scene.raiserAs<SkinHint>().activateHint2(L"Подсказка");
    const auto& targets = scene.targets();
    const auto somethingWent = [&] {
        return std::any_of(targets.begin(), targets.end(), [](const auto& target) { return !target->alive(); });
    };
    tk::test::pumpUntil([&] { return somethingWent() || scene.raiserAs<SkinHint>().isVisible(); }, 2000);
}

void hintsAsBefore(Scene&)
{
    tk::application().cancelHint();
    tk::application().setHintPause(ordinaryHintPause);
    testsupport::parkMouse();
}

// Ends the message dialog once it shows, from its modal loop.
void endDialogWhenShown(int tries)
{
    Scene::later(50, [tries] {
        for (tk::Form* form : tk::application().forms())
            if (auto* dialog = dynamic_cast<MessageForm*>(form); dialog && dialog->modal()) {
                dialog->setModalResult(tk::modal::Cancel);
                return;
            }
        if (tries > 0)
            endDialogWhenShown(tries - 1);
    });
}

} // namespace

void addHintAndDialogWays(Sweep& sweep)
{
    sweep.addPlacement(SkinHint::staticClassInfo().name(), placeLinked);
    sweep.addCodeEvent(SkinHint::staticClassInfo(), "onShowHint", [](tk::Component& raiser, std::function<void()> call) {
        dynamic_cast<SkinHint&>(raiser).onShowHint = [call](std::wstring&, bool&, tk::Control&) { call(); };
    });
    sweep.addWays(SkinHint::staticClassInfo().name(), "onShowHint", {
        { "PointerRests", [](Scene& s) { moveAndSettle(screenCentre(s.sibling())); }, hintedSibling,
            hintsAsBefore },
    });

    // The hint's own window, sized as a timed hint shows (the program reaches it through the
    // hint): its OnResize comes before the window is shown and before the hint's timer turns to
    // hiding it.
    sweep.addCodeEvent(SkinHint::staticClassInfo(), "Window.OnResize", [](tk::Component& raiser, std::function<void()> call) {
        dynamic_cast<SkinHint&>(raiser).window().onResize = [call](tk::Persistent*) { call(); };
    });
    sweep.addWays(SkinHint::staticClassInfo().name(), "Window.OnResize", {
        { "TimedHintShows", showTimedHint, quickHints, hintsAsBefore, placeOnMainForm },
    });

    sweep.addPlacement(MessageDialog::staticClassInfo().name(), placeLinked);
    sweep.addCodeEvent(MessageDialog::staticClassInfo(), "onSetShowPos",
        [](tk::Component& raiser, std::function<void()> call) {
            dynamic_cast<MessageDialog&>(raiser).onSetShowPos = [call](int&, int&, int, int) { call(); };
        });
    sweep.addWays(MessageDialog::staticClassInfo().name(), "onSetShowPos", {
        { "PositionedDialog",
            [](Scene& s) {
                endDialogWhenShown(40);
                s.raiserAs<MessageDialog>().messageDlgPos(L"Сообщение", MessageType::Information,
                    { MessageButton::Ok, MessageButton::Cancel }, 0, 200, 200);
            } },
        // The dialog with its "do not show again" check box, whose answer it keeps once the
        // form closes.
        { "PositionedDialogAsksToShowAgain",
            [](Scene& s) {
                auto& dialog = s.raiserAs<MessageDialog>();
                dialog.setShowAgainFlag(true);
                endDialogWhenShown(40);
                dialog.messageDlgPos(L"Сообщение", MessageType::Information,
                    { MessageButton::Ok, MessageButton::Cancel }, 0, 200, 200);
            } },
    });
}

} // namespace skin::sweep
