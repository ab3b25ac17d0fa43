// The form controller's events of window states, roll-up, skin change and activation, each
// with a handler that deletes the form, the controller or the skin data store: every one ends
// cleanly, the one deleted is gone, another form repaints right and the forms left close.

#include "skin/data/SkinData.h"
#include "skin/forms/border/LayeredBorder.h"
#include "skin/forms/border/LayeredBorderWindow.h"
#include "skin/forms/controller/FormController.h"
#include "toolkit/gui/Application.h"
#include "toolkit/gui/Form.h"

#include "FormScreen.h"
#include "FrameTestSkin.h"
#include "GuiTestSupport.h"
#include "HandlerDeletions.h"
#include "LayeredFrameTestSkin.h"
#include "ScreenInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace skin {
namespace {

namespace fs = test::frameskin;
using test::Deleted;
using tk::test::pumpFor;
using tk::test::pumpUntil;

// A skinned form that is not the main form, with its controller and its skin data store, shown
// in front; with a full layered border around it, whose top window carries the caption, when
// asked.
struct StateScene {
    explicit StateScene(bool fullBorder)
    {
        if (fullBorder) {
            test::layerskin::loadLayeredFrameTestSkin(*store, true);
            store->layerFrame.captionRect = { 10, 2, 90, 30 };
        } else {
            fs::loadFrameTestSkin(*store);
        }
        form->setBounds(100, 100, 400, 300);
        form->setText(L"Окно");
        controller->setSkinData(store);
        form->show();
        testsupport::bringToFront(form->handle());
        pumpUntil([this] { return controller->isFormActive(); }, 2000);
        if (fullBorder) {
            controller->layeredBorder().initFrame(store, form);
            controller->layeredBorder().showWithForm();
            pumpFor(100);
        }
    }
    void maximize() { controller->setWindowState(FormWindowState::Maximized); }

    SkinData* store { new SkinData() };
    tk::Form* form { new tk::Form() };
    FormController* controller { new FormController(form) };
    test::DeletionTargets targets { { controller }, form, controller, store };
};

struct StateRow {
    const char* event;
    tk::NotifyEvent FormController::*handler;
    // Brings the form to where the event comes from, before the handler is set.
    std::function<void(StateScene&)> prepare;
    std::function<void(StateScene&)> raise;
    bool fullBorder { false };
};

class WindowStateDeletions : public test::DeletionTable {
protected:
    void SetUp() override
    {
        DeletionTable::SetUp();
        // Under the end of the drag down: a form of this thread hears the release that ends the
        // move loop of a form the drag deleted.
        mainForm = &makeMainForm({ 200, 60, 450, 210 });
    }

    tk::Form* mainForm { nullptr };
};

TEST_F(WindowStateDeletions, EveryStateEventEndsCleanlyWhateverItsHandlerDeletes)
{
    const auto none = [](StateScene&) {};
    const auto restore = [](StateScene& s) { s.controller->setWindowState(FormWindowState::Normal); };
    // The frame test skin loaded again into the store, told to every form as a skin change.
    const auto reloadSkin = [](StateScene& s) { fs::loadFrameTestSkin(*s.store, test::Telling::Forms); };
    const auto restoreCommand = [](StateScene& s) { SendMessageW(s.form->handle(), WM_SYSCOMMAND, SC_RESTORE, 0); };
    const StateRow rows[] = {
        { "minimize", &FormController::onMinimize, none,
            [](StateScene& s) { s.controller->setWindowState(FormWindowState::Minimized); } },
        { "maximize", &FormController::onMaximize, none, [](StateScene& s) { s.maximize(); } },
        { "restore of the controller's maximize", &FormController::onRestore, [](StateScene& s) { s.maximize(); },
            restore },
        { "restore command of the controller's maximize", &FormController::onRestore,
            [](StateScene& s) { s.maximize(); }, restoreCommand },
        { "restore command of the system's minimize", &FormController::onRestore,
            [](StateScene& s) {
                s.controller->setMinimizeDefault(true);
                s.controller->setWindowState(FormWindowState::Minimized);
                ASSERT_TRUE(pumpUntil([&] { return IsIconic(s.form->handle()) != FALSE; }, 2000));
            },
            restoreCommand },
        { "restore by a drag down", &FormController::onRestore, [](StateScene& s) { s.maximize(); },
            [](StateScene& s) {
                const RECT maximized = test::windowRect(s.form->handle());
                const POINT grab { 300, maximized.top + 10 };
                test::dragThrough({ grab, { grab.x, grab.y + 40 }, { grab.x, grab.y + 80 }, { grab.x, grab.y + 120 } });
            } },
        { "restore by a drag down the full layered border's caption", &FormController::onRestore,
            [](StateScene& s) {
                s.maximize();
                pumpFor(100);
            },
            [](StateScene& s) {
                const RECT top = test::windowRect(s.controller->layeredBorder().window(LayeredBorderSide::Top)->handle());
                const POINT grab { top.left + 400, top.top + 27 };
                test::dragThrough({ grab, { grab.x, grab.y + 6 }, { grab.x, grab.y + 40 }, { grab.x, grab.y + 80 } });
            },
            true },
        { "roll-up", &FormController::onChangeRollUpState, none, [](StateScene& s) { s.controller->applyRollUp(true); } },
        { "roll-down of a roll-up made while maximized, by the restore", &FormController::onChangeRollUpState,
            [](StateScene& s) {
                s.maximize();
                s.controller->applyRollUp(true);
            },
            restore },
        { "skin change begins", &FormController::onBeforeChangeSkinData, none, reloadSkin },
        { "skin changed", &FormController::onChangeSkinData, none, reloadSkin },
        { "skin change ends", &FormController::onAfterChangeSkinData, none, reloadSkin },
        { "activation", &FormController::onActivate,
            [this](StateScene&) {
                testsupport::bringToFront(mainForm->handle());
                pumpFor(100);
            },
            [](StateScene& s) { testsupport::bringToFront(s.form->handle()); } },
        { "deactivation", &FormController::onDeactivate, none,
            [this](StateScene&) { testsupport::bringToFront(mainForm->handle()); } },
    };
    for (const StateRow& row : rows) {
        for (const Deleted deleted : test::deletionsOf(test::RaisedBy::Controller)) {
            SCOPED_TRACE(std::string(row.event) + ", the handler deletes " + test::deletedName(deleted));
            const test::RowChecks checks;
            StateScene scene(row.fullBorder);
            row.prepare(scene);
            const std::function<void()> remove = scene.targets.remover(deleted);
            scene.controller->*row.handler = [remove](tk::Persistent*) { remove(); };
            row.raise(scene);
            test::expectLeftWorking(scene.targets, deleted, witness());
        }
    }
}

} // namespace
} // namespace skin
