// Window states of MDI children the controller carries out itself: minimized into slots at
// the bottom-left of the MDI area, maximized over it, restored, and the minimized ones
// arranged back into their slots; a child dragged to the MDI area's edge sticks to it, a
// maximized child takes a new skin or its activity without animating, and a click gives the
// active child the activity it missed. The MDI main form must be the application's main form.

#include "skin/data/ObjectData.h"
#include "skin/data/SkinData.h"
#include "skin/forms/objects/CaptionObject.h"
#include "skin/forms/controller/DefaultFrame.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/controller/FrameObjectHost.h"
#include "skin/forms/FormsClasses.h"
#include "skin/graphics/Bitmap.h"
#include "toolkit/gui/Application.h"
#include "toolkit/gui/Form.h"

#include "FrameTestSkin.h"
#include "FormScreen.h"
#include "GuiTestSupport.h"
#include "MdiForms.h"
#include "RussianAlphabet.h"
#include "ScreenInput.h"
#include "ScreenPixels.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace skin {
namespace {

using testsupport::russianAlphabet;

RECT sized(int left, int top, int width, int height) { return { left, top, left + width, top + height }; }

class MdiWindowStates : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerSkinFormsClasses();
        mainForm = std::make_unique<tk::Form>();
        ASSERT_EQ(tk::application().mainForm(), mainForm.get()) << "no form may outlive its test";
        mainForm->setFormStyle(tk::FormStyle::MdiForm);
        mainForm->setBounds(20, 20, 700, 500);
        mainForm->setText(russianAlphabet);
        mainController = new FormController(mainForm.get());
        mainForm->show();
        first = test::makeMdiChild(sized(60, 50, 320, 220), russianAlphabet);
        second = test::makeMdiChild(sized(100, 80, 300, 200), russianAlphabet);
        tk::test::pumpFor(100);
        GetClientRect(mainForm->clientHandle(), &area);
    }
    void TearDown() override
    {
        second.reset();
        first.reset();
        mainForm.reset();
        tk::test::pumpFor(50);
    }

    static FormController& controllerOf(const std::unique_ptr<tk::Form>& form) { return *FormController::ofForm(form.get()); }

    std::unique_ptr<tk::Form> mainForm;
    FormController* mainController = nullptr;
    std::unique_ptr<tk::Form> first;
    std::unique_ptr<tk::Form> second;
    RECT area {};
};

TEST_F(MdiWindowStates, ChildrenMinimizeIntoTheMdiAreasSlots)
{
    const RECT firstBounds = test::boundsInMdiClient(*first);
    controllerOf(first).setWindowState(FormWindowState::Minimized);
    controllerOf(second).setWindowState(FormWindowState::Minimized);
    EXPECT_EQ(test::boundsInMdiClient(*first), sized(0, area.bottom - 25, 120, 25));
    EXPECT_EQ(test::boundsInMdiClient(*second), sized(120, area.bottom - 25, 120, 25));

    // Moved away, a minimized child goes back to the first free slot when arranged.
    SetWindowPos(first->handle(), nullptr, 200, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    mainController->arrangeMinimizedMdiChildren();
    EXPECT_EQ(test::boundsInMdiClient(*first), sized(0, area.bottom - 25, 120, 25));

    controllerOf(first).setWindowState(FormWindowState::Normal);
    EXPECT_EQ(test::boundsInMdiClient(*first), firstBounds);
}

TEST_F(MdiWindowStates, AMaximizedChildCoversTheMdiAreaAndTellsTheMainForm)
{
    const RECT bounds = test::boundsInMdiClient(*second);
    controllerOf(second).setWindowState(FormWindowState::Maximized);
    EXPECT_EQ(test::boundsInMdiClient(*second), sized(0, 0, area.right, area.bottom));
    EXPECT_TRUE(mainController->mdiChildMaximized());
    controllerOf(second).setWindowState(FormWindowState::Normal);
    EXPECT_EQ(test::boundsInMdiClient(*second), bounds);
    EXPECT_FALSE(mainController->mdiChildMaximized());
}

// Minimizing or restoring one of the maximized children restores the others, once the main form
// has heard of it. Where the main form's caption paint for that news deletes the child, or only
// its controller, the change ends there: the others stay maximized.
TEST_F(MdiWindowStates, AChildThatGoesAsTheMainFormHearsOfItsChangeLeavesTheOthersMaximized)
{
    enum class Deleted { Form, Controller };
    for (const FormWindowState state : { FormWindowState::Minimized, FormWindowState::Normal }) {
        for (const Deleted deleted : { Deleted::Form, Deleted::Controller }) {
            SCOPED_TRACE(testing::Message() << "state " << static_cast<int>(state) << ", deleted "
                                            << static_cast<int>(deleted));
            first = test::makeMdiChild(sized(60, 50, 320, 220), russianAlphabet);
            controllerOf(first).setWindowState(FormWindowState::Maximized);
            tk::test::pumpFor(50);
            ASSERT_EQ(controllerOf(second).windowState(), FormWindowState::Maximized);
            int paints = 0;
            mainController->onCaptionPaint = [&](tk::Canvas&, const tk::Rect&, bool) {
                if (paints++ > 0)
                    return;
                if (deleted == Deleted::Form)
                    first.reset();
                else
                    delete &controllerOf(first);
            };
            controllerOf(first).setWindowState(state);
            mainController->onCaptionPaint = nullptr;
            EXPECT_GE(paints, 1);
            EXPECT_TRUE(!first || !FormController::ofForm(first.get()));
            EXPECT_EQ(controllerOf(second).windowState(), FormWindowState::Maximized);
            controllerOf(second).setWindowState(FormWindowState::Normal);
            tk::test::pumpFor(50);
        }
    }
}

// With the magnet on, a child dragged by its caption so that its left edge would end 3 pixels
// from the MDI area's left edge goes onto it.
TEST_F(MdiWindowStates, ADraggedChildSticksToTheMdiAreasEdges)
{
    controllerOf(first).setMagnetic(true);
    testsupport::bringToFront(mainForm->handle());
    first->show();
    tk::test::pumpFor(100);
    const RECT inClient = test::boundsInMdiClient(*first);
    RECT onScreen {};
    GetWindowRect(first->handle(), &onScreen);
    const POINT grip { onScreen.left + 100, onScreen.top + 10 };
    test::dragFromTo(grip, { grip.x - (inClient.left - 3), grip.y + 20 });
    const RECT dropped = test::boundsInMdiClient(*first);
    EXPECT_EQ(dropped.left, 0);
    EXPECT_EQ(dropped.top, inClient.top + 20);
}

// The frame test skin with a caption that morphs into the look of its activity.
void loadMorphingCaptionSkin(SkinData& store)
{
    test::frameskin::loadFrameTestSkin(store);
    auto* caption = dynamic_cast<CaptionObjectData*>(store.object("caption"));
    ASSERT_NE(caption, nullptr);
    caption->morphing = true;
}

// A maximized child shows no frame of its own: a new skin gives its caption the look of its
// activity at once, without the cross-fade into it.
TEST_F(MdiWindowStates, ASkinChangeOnAMaximizedChildDoesNotAnimateItsCaption)
{
    SkinData store;
    ASSERT_NO_FATAL_FAILURE(loadMorphingCaptionSkin(store));
    FormController& controller = controllerOf(second);
    controller.setWindowState(FormWindowState::Maximized);
    tk::test::pumpFor(50);
    ASSERT_TRUE(controller.isFormActive());
    controller.setSkinData(&store);
    const CaptionObject* object = controller.objects().findCaption();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->morphFactor(), 1.0);
    controller.setSkinData(nullptr);
}

// The pixels of the main form's caption band as the screen shows them.
std::vector<Color> mainCaptionBand(tk::Form& mainForm)
{
    RECT bounds {};
    GetWindowRect(mainForm.handle(), &bounds);
    Bitmap band;
    band.setSize(bounds.right - bounds.left, defaultCaptionHeight(FrameStyle::Sizeable) + defaultBorderWidth);
    testsupport::copyScreen(bounds.left, bounds.top, band.width(), band.height(), band.dc());
    return { band.bits(), band.bits() + std::ptrdiff_t(band.width()) * band.height() };
}

// Ctrl+F6 makes the next child active. Maximized children show no frame: each caption has the
// look of its child's new activity when the child hears of it, and the main form's caption
// names the new child. Normal children's captions cross-fade into it from their former look.
TEST_F(MdiWindowStates, SwitchingMaximizedChildrenChangesTheirCaptionsAtOnce)
{
    SkinData store;
    ASSERT_NO_FATAL_FAILURE(loadMorphingCaptionSkin(store));
    // Whether each child turned active, and its caption's morph then.
    auto looks = std::make_shared<std::vector<std::pair<bool, double>>>();
    for (const auto* child : { &first, &second }) {
        FormController& controller = controllerOf(*child);
        controller.setSkinData(&store);
        const auto look = [looks, &controller](bool active) {
            return [looks, &controller, active](tk::Persistent*) {
                looks->emplace_back(active, controller.objects().findCaption()->morphFactor());
            };
        };
        controller.onActivate = look(true);
        controller.onDeactivate = look(false);
    }
    first->setText(L"Один");
    second->setText(L"Два");
    testsupport::bringToFront(mainForm->handle());
    for (const FormWindowState state : { FormWindowState::Maximized, FormWindowState::Normal }) {
        controllerOf(second).setWindowState(state);
        tk::test::pumpFor(200);
        ASSERT_EQ(controllerOf(first).windowState(), state);
        const tk::Form* before = mainForm->activeMdiChild();
        looks->clear();
        testsupport::pressKey(VK_F6, { VK_CONTROL });
        tk::test::pumpFor(200);
        EXPECT_NE(mainForm->activeMdiChild(), before);
        ASSERT_EQ(looks->size(), 2u);
        const bool atOnce = state == FormWindowState::Maximized;
        for (const auto& [active, morph] : *looks)
            EXPECT_EQ(morph, active == atOnce ? 1.0 : 0.0) << active << atOnce;
        // The main form's caption names the active child: it is as a fresh paint draws it.
        const std::vector<Color> shown = mainCaptionBand(*mainForm);
        RedrawWindow(mainForm->handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        tk::test::pumpFor(50);
        EXPECT_TRUE(shown == mainCaptionBand(*mainForm)) << atOnce;
    }
    // The children outlive this skin: later activity must not reach its caption.
    for (const auto* child : { &first, &second }) {
        FormController& controller = controllerOf(*child);
        controller.onActivate = nullptr;
        controller.onDeactivate = nullptr;
        controller.setSkinData(nullptr);
    }
}

// A child shown while the main form is inactive becomes the active child without its frame
// hearing of it; a click into it brings the main form to the front and gives that frame its
// active look.
TEST_F(MdiWindowStates, AClickGivesTheActiveChildItsActiveLook)
{
    SkinData store;
    test::frameskin::loadFrameTestSkin(store);
    auto other = std::make_unique<tk::Form>();
    other->setBounds(800, 600, 200, 100);
    other->show();
    testsupport::bringToFront(other->handle());
    tk::test::pumpFor(200);
    const std::unique_ptr<tk::Form> third = test::makeMdiChild(sized(30, 30, 250, 150), L"Третье окно");
    FormController& controller = controllerOf(third);
    controller.setSkinData(&store);
    tk::test::pumpFor(200);
    ASSERT_EQ(mainForm->activeMdiChild(), third.get());
    // A point of the frame's band under the caption, grey while the frame is inactive.
    const auto grey = [&third] {
        const COLORREF c = testsupport::framePixel(third->handle(), 150, 22);
        return GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c);
    };
    EXPECT_FALSE(controller.isFormActive());
    EXPECT_TRUE(grey());
    testsupport::clickAt(third->handle(), testsupport::clientCentre(third->handle()));
    tk::test::pumpFor(200);
    EXPECT_EQ(GetForegroundWindow(), mainForm->handle());
    EXPECT_TRUE(controller.isFormActive());
    EXPECT_FALSE(grey());
}

} // namespace
} // namespace skin
