// Window states of MDI children the controller carries out itself: minimized into slots at
// the bottom-left of the MDI area, maximized over it, restored, and the minimized ones
// arranged back into their slots; a child dragged to the MDI area's edge sticks to it, and
// a maximized child takes a new skin without animating. The MDI main form must be the
// application's main form.

#include "skin/data/ObjectData.h"
#include "skin/data/SkinData.h"
#include "skin/forms/CaptionObject.h"
#include "skin/forms/FormController.h"
#include "skin/forms/FrameObjectHost.h"
#include "skin/forms/FormsClasses.h"
#include "toolkit/gui/Application.h"
#include "toolkit/gui/Form.h"

#include "FrameTestSkin.h"
#include "GuiTestSupport.h"
#include "MdiForms.h"
#include "RussianAlphabet.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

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
    std::thread dragger = testsupport::dragLater(grip, { grip.x - (inClient.left - 3), grip.y + 20 });
    tk::test::pumpFor(600);
    dragger.join();
    tk::test::pumpFor(100);
    const RECT dropped = test::boundsInMdiClient(*first);
    EXPECT_EQ(dropped.left, 0);
    EXPECT_EQ(dropped.top, inClient.top + 20);
}

// A maximized child shows no frame of its own: a new skin gives its caption the look of its
// activity at once, without the cross-fade into it.
TEST_F(MdiWindowStates, ASkinChangeOnAMaximizedChildDoesNotAnimateItsCaption)
{
    SkinData store;
    test::frameskin::loadFrameTestSkin(store);
    auto* caption = dynamic_cast<CaptionObjectData*>(store.object("caption"));
    ASSERT_NE(caption, nullptr);
    caption->morphing = true;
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

} // namespace
} // namespace skin
