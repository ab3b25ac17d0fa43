// The tray icon's events (clicks, double clicks, the mouse, the balloon, the picture cycle) and
// the controller's round trip through the tray, each with a handler that deletes the icon, its
// form, the form's controller or the controller's skin data store: every one ends cleanly, the
// one deleted is gone, another form repaints right and the forms left close. Each row makes its
// own form, the program's main form once the one before it has gone.

#include "skin/data/SkinData.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/controller/FrameMenus.h"
#include "skin/forms/tray/TrayIcon.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/Application.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/ImageListComponent.h"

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

namespace fs = test::frameskin;
using test::Deleted;
using tk::test::pumpFor;

// A skinned form, the program's main form, with its controller and its tray icon, shown.
struct TrayScene {
    TrayScene()
    {
        fs::loadFrameTestSkin(*store);
        form->setBounds(300, 200, 400, 300);
        form->setText(L"Окно");
        form->show();
        pumpFor(50);
        tray->loaded();
        controller->setSkinData(store);
        controller->setTrayIcon(tray);
        pumpFor(50);
    }
    // The notification area's message for an input on the icon; nothing once the icon went.
    void input(UINT mouseMessage) const
    {
        SendMessageW(window, TrayIconRecord::callbackMessage, TrayIconRecord::iconId, mouseMessage);
    }

    SkinData* store { new SkinData() };
    tk::Form* form { new tk::Form() };
    TrayIcon* tray { new TrayIcon(form) };
    HWND window { tray->handle() };
    FormController* controller { new FormController(form) };
};

struct TrayRow {
    const char* event;
    // Sets the handler that runs remove, once the form is where the event comes from.
    std::function<void(TrayScene&, std::function<void()> remove)> handle;
    std::function<void(TrayScene&)> raise;
    // The icon, or the controller.
    test::RaisedBy raisedBy { test::RaisedBy::Object };
};

class TrayDeletions : public test::DeletionTable {};

TEST_F(TrayDeletions, EveryTrayEventEndsCleanlyWhateverItsHandlerDeletes)
{
    const auto notify = [](tk::NotifyEvent TrayIcon::*event) {
        return [event](TrayScene& s, auto remove) { s.tray->*event = [remove](tk::Persistent*) { remove(); }; };
    };
    const auto mouse = [](tk::MouseEvent TrayIcon::*event) {
        return [event](TrayScene& s, auto remove) {
            s.tray->*event = [remove](tk::Persistent*, tk::MouseButton, tk::ShiftState, int, int) { remove(); };
        };
    };
    const auto click = [](TrayScene& s) {
        s.input(WM_LBUTTONDOWN);
        s.input(WM_LBUTTONUP);
        pumpFor(static_cast<int>(GetDoubleClickTime()) + 100);
    };
    const TrayRow rows[] = {
        { "a click", notify(&TrayIcon::onClick), click },
        { "a double click", notify(&TrayIcon::onDblClick),
            [](TrayScene& s) {
                s.input(WM_LBUTTONDOWN);
                s.input(WM_LBUTTONUP);
                s.input(WM_LBUTTONDBLCLK);
                s.input(WM_LBUTTONUP);
            } },
        { "a press", mouse(&TrayIcon::onMouseDown), click },
        { "a release", mouse(&TrayIcon::onMouseUp), click },
        { "the mouse moves",
            [](TrayScene& s, auto remove) {
                s.tray->onMouseMove = [remove](tk::Persistent*, tk::ShiftState, int, int) { remove(); };
            },
            [](TrayScene& s) { s.input(WM_MOUSEMOVE); } },
        { "a click on the balloon", notify(&TrayIcon::onBalloonHintClick),
            [](TrayScene& s) { s.input(NIN_BALLOONUSERCLICK); } },
        { "the next picture of the cycle",
            [](TrayScene& s, auto remove) {
                auto* list = new tk::ImageListComponent(s.form);
                tk::Bitmap strip;
                strip.setSize(32, 16);
                strip.canvas().fillRect({ 0, 0, 32, 16 });
                list->list().add(strip);
                s.tray->setIconList(list);
                s.tray->setAnimateTimerInterval(30);
                s.tray->onCycle = [remove](tk::Persistent*, int) { remove(); };
            },
            [](TrayScene& s) {
                s.tray->setCycleIcons(true);
                pumpFor(200);
            } },
        // The icon activates its owner before its menu shows: the form's OnActivate runs within
        // (the form raises it; the controller's deletions are the form's).
        { "a right press opens the menu over the inactive form",
            [](TrayScene& s, auto remove) {
                auto* other = new tk::Form(s.form);
                other->setBounds(800, 200, 200, 120);
                other->show();
                testsupport::bringToFront(other->handle());
                EXPECT_TRUE(tk::test::pumpUntil([other] { return GetForegroundWindow() == other->handle(); }, 1000))
                    << "another form is active before the press";
                s.form->onActivate = [remove](tk::Persistent*) { remove(); };
            },
            [](TrayScene& s) {
                const tk::ComponentWatch<FormController> controller(s.controller);
                s.input(WM_RBUTTONDOWN);
                s.input(WM_RBUTTONUP);
                pumpFor(100);
                if (controller)
                    controller->menus().closeSkinMenu();
            },
            test::RaisedBy::Controller },
        { "the form goes to the tray",
            [](TrayScene& s, auto remove) { s.controller->onMinimizeToTray = [remove](tk::Persistent*) { remove(); }; },
            [](TrayScene& s) { s.controller->minimizeToTray(); }, test::RaisedBy::Controller },
        // The icon hides the main form itself as the program minimizes: the form's OnHide runs
        // within the icon's watch of the main form's window.
        { "the minimized main form hides for the tray",
            [](TrayScene& s, auto remove) {
                s.tray->setMinimizeToTray(true);
                s.form->onHide = [remove](tk::Persistent*) { remove(); };
            },
            [](TrayScene&) {
                tk::application().minimize();
                pumpFor(100);
            } },
        { "the form comes back from the tray",
            [](TrayScene& s, auto remove) {
                s.controller->minimizeToTray();
                pumpFor(100);
                s.controller->onRestoreFromTray = [remove](tk::Persistent*) { remove(); };
            },
            [](TrayScene& s) { s.controller->restoreFromTray(); }, test::RaisedBy::Controller },
    };
    for (const TrayRow& row : rows) {
        for (const Deleted deleted : test::deletionsOf(row.raisedBy)) {
            SCOPED_TRACE(std::string(row.event) + ", the handler deletes " + test::deletedName(deleted));
            const test::RowChecks checks;
            TrayScene scene;
            ASSERT_EQ(tk::application().mainForm(), scene.form);
            witness();
            tk::Component* raiser = row.raisedBy == test::RaisedBy::Controller ? static_cast<tk::Component*>(scene.controller)
                                                                                 : scene.tray;
            test::DeletionTargets targets { { raiser }, scene.form, scene.controller, scene.store };
            row.handle(scene, targets.remover(deleted));
            row.raise(scene);
            test::expectLeftWorking(targets, deleted, witness(), [] {
                if (tk::application().minimized())
                    tk::application().restore();
            });
        }
    }
}

// The icon takes the foreground for its menu, and the form's deactivation deletes the controller
// with the menu: the icon leaves the form inactive rather than bringing it back for a menu that
// will not show.
TEST_F(TrayDeletions, MenuGoneAsTheIconTakesTheForegroundLeavesTheFormInactive)
{
    TrayScene scene;
    testsupport::bringToFront(scene.form->handle());
    ASSERT_TRUE(tk::test::pumpUntil([&] { return GetForegroundWindow() == scene.form->handle(); }, 1000));
    const tk::ComponentWatch<FormController> controller(scene.controller);
    scene.controller->onDeactivate = [&scene](tk::Persistent*) { delete scene.controller; };
    int activations = 0;
    scene.form->onActivate = [&activations](tk::Persistent*) { ++activations; };
    scene.input(WM_RBUTTONDOWN);
    scene.input(WM_RBUTTONUP);
    pumpFor(100);
    EXPECT_FALSE(controller);
    EXPECT_EQ(activations, 0);
    EXPECT_NE(GetForegroundWindow(), scene.form->handle());
    delete scene.form;
    delete scene.store;
    pumpFor(50);
}

} // namespace
} // namespace skin
