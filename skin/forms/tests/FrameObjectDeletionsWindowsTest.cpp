// The events of a skinned frame's objects, its caption and quick buttons and the system menu's
// standard items, each with a handler that deletes the object that raised it, the form, the
// controller or the skin data store: every one ends cleanly, the one deleted is gone, another
// form repaints right and the forms left close. The standard items the controller puts into a
// menu of the user's go with the controller.

#include "skin/data/SkinData.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/FormsNames.h"
#include "skin/forms/controller/FrameMenus.h"
#include "skin/forms/controller/FrameObjectHost.h"
#include "skin/forms/objects/QuickButtons.h"
#include "toolkit/gui/Application.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/MenuItem.h"
#include "toolkit/gui/PopupMenu.h"

#include "FormScreen.h"
#include "GuiTestSupport.h"
#include "HandlerDeletions.h"
#include "ImageStrips.h"
#include "ObjectsFrameSkin.h"
#include "ScreenInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace skin {
namespace {

using test::Deleted;
using tk::test::pumpFor;
using tk::test::pumpUntil;

// A skinned form that is not the main form, with a quick button on its caption, shown in
// front and active.
struct ObjectScene {
    // The form, its skin and the quick button are all set up before the form is shown. The events
    // need an active form in front, so the constructor then pumps messages until the controller
    // reports it active, for at most 2 seconds, and a little longer for the first painting to
    // settle.
    ObjectScene()
    {
        test::loadObjectsFrameSkin(*store);
        form->setBounds(100, 100, 400, 260);
        form->setText(L"Окно");
        controller->setSkinData(store);
        controller->setQuickImageList(tk::test::blueImageList(form));
        quick = controller->quickButtons().addItem();
        quick->setImageIndex(0);
        form->show();
        testsupport::bringToFront(form->handle());
        pumpUntil([this] { return controller->isFormActive(); }, 2000);
        pumpFor(50);
    }
    // Looks the object up by name at each call instead of keeping a pointer, because applySkinData
    // makes the frame's objects anew. Gives null for an unknown name; padCentre doesn't check for
    // that, so the skin must have a "pad".
    SkinObject* object(const std::string& idName) const
    {
        const int index = controller->objects().objectIndex(idName);
        return index < 0 ? nullptr : controller->objects().list()[static_cast<size_t>(index)].get();
    }
    // A frame point on the screen.
    POINT onScreen(tk::Point point) const
    {
        // Frame points count from the window's outer corner, not from its client area: with the
        // form at 100, 100 the point 10, 5 is 110, 105 on the screen.
        const RECT bounds = test::windowRect(form->handle());
        return { bounds.left + point.x, bounds.top + point.y };
    }
    POINT padCentre() const
    {
        const tk::Rect rect = object("pad")->rect();
        return onScreen({ (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2 });
    }
    // The user object, made anew with all of the frame's objects.
    test::Raiser pad() const
    {
        return { object("pad"), [c = controller] { c->applySkinData(); } };
    }
    // The button is a collection item and no component, so no watch can follow it. The scene adds
    // just one, so an empty collection means that it has gone. Both lambdas reach into the
    // controller's collection and may run only while the controller lives.
    test::Raiser quickButton() const
    {
        QuickButtonItems& items = controller->quickButtons();
        return { nullptr, [&items] { delete items.at(0); }, [&items] { return items.count() > 0; } };
    }
    // The system menu's maximize item, as the menu shows it now.
    test::Raiser maximizeItem()
    {
        // Keeps the item found in menuItem as well, for the row's raise step to click; the raiser
        // must therefore be asked for before the event is raised.
        for (tk::MenuItem* item : controller->menus().systemMenuItems().items())
            if (item->name() == systemMenuItems::maximize.name)
                menuItem = item;
        return { menuItem };
    }
    // RDW_FRAME takes in the non-client area, where the frame's objects are drawn, and
    // RDW_UPDATENOW has it painted before the call returns, so a paint handler deletes its target
    // in the middle of this call.
    void repaintFrame() const { RedrawWindow(form->handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW); }

    // Plain pointers with no destructor, since a handler may delete any of these first. What is
    // left is deleted by DeletionTargets::closeWhatIsLeft, the controller going with its form.
    SkinData* store { new SkinData() };
    tk::Form* form { new tk::Form() };
    FormController* controller { new FormController(form) };
    QuickButtonItem* quick { nullptr };
    tk::MenuItem* menuItem { nullptr };
};

// One event of the table. The test calls raiser, then handle, then raise, on a scene made for that
// one deletion.
struct ObjectRow {
    const char* event;
    // The object that raised it.
    std::function<test::Raiser(ObjectScene&)> raiser;
    // Sets the handler that runs remove, once the form is where the event comes from.
    std::function<void(ObjectScene&, std::function<void()> remove)> handle;
    std::function<void(ObjectScene&)> raise;
    // An event raised by the controller itself is tried with three deletions instead of four, as
    // raiser and controller are then the same object.
    test::RaisedBy raisedBy { test::RaisedBy::Object };
};

// Screen input comes back through the message queue, so messages are pumped for the move to be
// handled before the next step.
void moveMouse(POINT screen)
{
    test::mouseAt(screen);
    pumpFor(100);
}

class FrameObjectDeletions : public test::DeletionTable {
protected:
    // The base comes first, as it expects that no main form exists yet. The main form made here
    // keeps the scene's form from becoming the main one, whose closing would end the program.
    void SetUp() override
    {
        DeletionTable::SetUp();
        makeMainForm({ 600, 40, 800, 160 });
    }
};

// Nine events raised by objects with four deletions each and one raised by the controller with
// three make 39 scenes.
TEST_F(FrameObjectDeletions, EveryObjectEventEndsCleanlyWhateverItsHandlerDeletes)
{
    const auto pad = [](ObjectScene& s) { return s.pad(); };
    const auto controller = [](ObjectScene& s) { return test::Raiser { s.controller }; };
    const auto onPad = [](ObjectScene& s) { moveMouse(s.padCentre()); };
    const ObjectRow rows[] = {
        { "the mouse enters an object", pad,
            [](ObjectScene& s, auto remove) { s.controller->onMouseEnterEvent = [remove](const std::string&) { remove(); }; },
            onPad },
        { "the mouse leaves an object", pad,
            [onPad](ObjectScene& s, auto remove) {
                // The pointer must already be on the object, or there would be nothing to leave.
                onPad(s);
                s.controller->onMouseLeaveEvent = [remove](const std::string&) { remove(); };
            },
            [](ObjectScene& s) {
                POINT centre = testsupport::clientCentre(s.form->handle());
                ClientToScreen(s.form->handle(), &centre);
                moveMouse(centre);
            } },
        { "the mouse moves over an object", pad,
            [onPad](ObjectScene& s, auto remove) {
                // The pointer arrives before the handler is set, so that the event comes from the
                // later step within the object and not from the arrival.
                onPad(s);
                s.controller->onMouseMoveEvent = [remove](const std::string&, int, int, tk::Rect) { remove(); };
            },
            [](ObjectScene& s) {
                const POINT centre = s.padCentre();
                moveMouse({ centre.x + 1, centre.y });
            } },
        { "a press on an object", pad,
            [onPad](ObjectScene& s, auto remove) {
                onPad(s);
                s.controller->onMouseDownEvent = [remove](const std::string&, int, int, tk::Rect, tk::MouseButton) {
                    remove();
                };
            },
            [](ObjectScene&) {
                testsupport::leftButton(true);
                pumpFor(100);
                testsupport::leftButton(false);
            } },
        { "a release on an object", pad,
            [onPad](ObjectScene& s, auto remove) {
                // The press is made and handled before the handler is set; the button stays down
                // until the raise step lets it go.
                onPad(s);
                testsupport::leftButton(true);
                pumpFor(100);
                s.controller->onMouseUpEvent = [remove](const std::string&, int, int, tk::Rect, tk::MouseButton) {
                    remove();
                };
            },
            [](ObjectScene&) { testsupport::leftButton(false); } },
        { "a user object paints", pad,
            [](ObjectScene& s, auto remove) {
                s.controller->onPaintEvent = [remove](const std::string&, tk::Canvas&, tk::Rect) { remove(); };
            },
            [](ObjectScene& s) { s.repaintFrame(); } },
        { "the caption paints", [](ObjectScene& s) { return test::Raiser { s.object("caption"), s.pad().remove }; },
            [](ObjectScene& s, auto remove) {
                s.controller->onCaptionPaint = [remove](tk::Canvas&, tk::Rect, bool) { remove(); };
            },
            [](ObjectScene& s) { s.repaintFrame(); } },
        { "which button of no command shows", controller,
            [](ObjectScene& s, auto remove) {
                s.controller->onActivateCustomObject = [remove](const std::string&, bool& visible) {
                    // The answer is written before remove runs, as the reference may lead nowhere
                    // after the deletion.
                    visible = true;
                    remove();
                };
            },
            [](ObjectScene& s) { s.controller->setBorderIcons({ BorderIcon::SystemMenu, BorderIcon::Maximize }); },
            test::RaisedBy::Controller },
        { "a quick button's click", [](ObjectScene& s) { return s.quickButton(); },
            [](ObjectScene& s, auto remove) { s.quick->onClick = [remove](tk::Persistent*) { remove(); }; },
            [](ObjectScene& s) {
                // The click is aimed by itemRect, so the frame is arranged first and the rectangle
                // read afterwards.
                s.controller->objects().arrangeSkin();
                const tk::Rect rect = s.quick->itemRect;
                const POINT centre = s.onScreen({ (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2 });
                moveMouse(centre);
                testsupport::leftButton(true);
                pumpFor(100);
                testsupport::leftButton(false);
            } },
        { "the system menu's maximize item", [](ObjectScene& s) { return s.maximizeItem(); },
            [](ObjectScene& s, auto remove) { s.controller->onMaximize = [remove](tk::Persistent*) { remove(); }; },
            [](ObjectScene& s) { s.menuItem->click(); } },
    };
    for (const ObjectRow& row : rows) {
        for (const Deleted deleted : test::deletionsOf(row.raisedBy)) {
            SCOPED_TRACE(std::string(row.event) + ", the handler deletes " + test::deletedName(deleted));
            // Declared before the scene and the targets and so destroyed after them: its last
            // pumping and its check for exceptions cover their end too.
            const test::RowChecks checks;
            ObjectScene scene;
            test::DeletionTargets targets { row.raiser(scene), scene.form, scene.controller, scene.store };
            // The remover works through targets, which must therefore outlive the event; it
            // deletes once, however often the event comes again.
            row.handle(scene, targets.remover(deleted));
            row.raise(scene);
            test::expectLeftWorking(targets, deleted, witness());
            // The next scene's form opens at the same place, so a button still held or a pointer
            // left there would raise events of its own.
            testsupport::leftButton(false);
            testsupport::parkMouse();
        }
    }
}

// A menu of the user's shown as the system menu gets the standard items; they belong to the
// controller and go with it, and the user's own items stay.
TEST_F(FrameObjectDeletions, TheStandardItemsOfAUsersSystemMenuGoWithTheController)
{
    auto form = std::make_unique<tk::Form>();
    form->setBounds(100, 100, 400, 260);
    auto* menu = new tk::PopupMenu(form.get());
    auto* own = new tk::MenuItem(menu);
    own->setCaption(L"Своё");
    menu->items().add(own);
    auto* controller = new FormController(form.get());
    controller->setSystemMenu(menu);
    form->show();
    // The user's own item counts as one, so at least one standard item must have come in;
    // otherwise the count of 1 expected below would prove nothing.
    ASSERT_GT(controller->menus().systemMenuItems().count(), 1);
    const tk::ShortCut close = tk::makeShortCut(VK_F4, { tk::Shift::Alt });
    const test::RowChecks checks;
    delete controller;
    EXPECT_EQ(menu->items().count(), 1);
    EXPECT_EQ(menu->items().item(0), own);
    // No item left answers Alt+F4, so the close item's shortcut went with it.
    EXPECT_FALSE(menu->items().clickShortCut(close));
    // Deleted here by hand, while checks still lives: left to the end of the scope, the form would
    // go after checks, and an exception from its deletion would be missed.
    form.reset();
}

} // namespace
} // namespace skin
