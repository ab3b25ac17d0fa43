// The skinned hints' event, raised for the application's hint of a control under the pointer,
// with a handler that deletes the hint component, its form, the form's controller or the
// hint's skin data store: each ends cleanly, the one deleted is gone, another form repaints
// right and the forms left close. Each row makes its own form, the program's main form once
// the one before it has gone.

#include "skin/data/SkinData.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/hints/SkinHint.h"
#include "toolkit/gui/Application.h"
#include "toolkit/gui/CustomControl.h"
#include "toolkit/gui/Form.h"

#include "FrameTestSkin.h"
#include "GuiTestSupport.h"
#include "HandlerDeletions.h"
#include "ScreenInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace skin {
namespace {

using test::Deleted;
using tk::test::pumpFor;

class HintedPanel : public tk::CustomControl {
public:
    using tk::CustomControl::CustomControl;
};

// A form with its controller, a hint component drawn from a store and a control with a hint.
struct HintScene {
    HintScene()
    {
        test::frameskin::loadFrameTestSkin(*store);
        form->setBounds(40, 40, 500, 300);
        hint->setSkinData(store);
        control = tk::test::place<HintedPanel>(*form, 20, 20, 80, 40);
        control->setHint(L"Подсказка");
        control->setShowHint(true);
        form->show();
        testsupport::bringToFront(form->handle());
        pumpFor(50);
    }

    SkinData* store { new SkinData() };
    tk::Form* form { new tk::Form() };
    FormController* controller { new FormController(form) };
    SkinHint* hint { new SkinHint(form) };
    HintedPanel* control { nullptr };
};

class HintDeletions : public test::DeletionTable {
protected:
    void SetUp() override
    {
        DeletionTable::SetUp();
        pause = tk::application().hintPause();
        tk::application().setHintPause(20);
    }
    void TearDown() override
    {
        tk::application().setHintPause(pause);
        DeletionTable::TearDown();
    }

    int pause { 0 };
};

TEST_F(HintDeletions, TheHintsEventEndsCleanlyWhateverItsHandlerDeletes)
{
    for (const Deleted deleted : test::everyDeletion) {
        SCOPED_TRACE(std::string("the hint shows, the handler deletes ") + test::deletedName(deleted));
        const test::RowChecks checks;
        HintScene scene;
        ASSERT_EQ(tk::application().mainForm(), scene.form);
        test::DeletionTargets targets { { scene.hint }, scene.form, scene.controller, scene.store };
        const std::function<void()> remove = targets.remover(deleted);
        scene.hint->onShowHint = [remove](std::wstring&, bool&, tk::Control&) { remove(); };
        testsupport::moveMouseTo(scene.control->handle(), { 30, 20 });
        test::expectLeftWorking(targets, deleted, witness(), [&] {
            if (targets.alive(Deleted::Raiser) && !targets.alive(Deleted::Store)) {
                EXPECT_EQ(scene.hint->skinData(), nullptr) << "the hint kept the deleted store";
            }
        });
        testsupport::parkMouse();
    }
}

} // namespace
} // namespace skin
