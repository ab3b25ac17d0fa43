// The events the hint and the message dialog raise towards the program, which they do not
// publish: the hint's question before it shows for a control under the pointer, and the
// dialog's question where to show before a positioned dialog shows (closed again once it does).

#include "FormsWays.h"

#include "SkinnedScene.h"
#include "SweepSteps.h"

#include "skin/forms/dialog/MessageDialog.h"
#include "skin/forms/dialog/MessageForm.h"
#include "skin/forms/hints/SkinHint.h"
#include "toolkit/gui/Application.h"

#include "GuiTestSupport.h"
#include "Input.h"
#include "ScreenInput.h"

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

void hintedSibling(Scene& scene)
{
    tk::WinControl& sibling = scene.sibling();
    sibling.setHint(L"Подсказка");
    sibling.setShowHint(true);
    ordinaryHintPause = tk::application().hintPause();
    tk::application().setHintPause(quickHintPause);
    moveAndSettle(clientCentre(scene));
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
    });
}

} // namespace skin::sweep
