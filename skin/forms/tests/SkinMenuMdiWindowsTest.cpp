// The skinned menus of an MDI main form and its children on the screen: the child's system
// menu by Alt+Space, a click on the main form closing a child's own menu, and the main form's
// skinned controls leaving their mouse mode when popups are dismissed. The MDI main form must
// be the application's main form, so these run in a program of their own.

#include "skin/controls/SkinControl.h"
#include "skin/controls/SkinPopupMenu.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/controller/FrameMenus.h"
#include "skin/forms/menus/SkinMenu.h"
#include "skin/forms/menus/SkinPopupWindow.h"
#include "toolkit/gui/Application.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/MenuItem.h"
#include "toolkit/gui/Messages.h"

#include "CancelModeCounter.h"
#include "FormScreen.h"
#include "GuiTestSupport.h"
#include "MdiForms.h"
#include "RussianAlphabet.h"
#include "ScreenInput.h"

#include <gtest/gtest.h>

#include <memory>

namespace skin {
namespace {

using testsupport::russianAlphabet;
using test::CancelModeCounter;

// A popup menu of one item, owned by owner.
SkinPopupMenu* oneItemMenu(tk::Component* owner)
{
    auto* menu = new SkinPopupMenu(owner);
    auto* item = new tk::MenuItem(menu);
    item->setCaption(russianAlphabet);
    menu->items().add(item);
    return menu;
}

class MdiMenus : public test::MdiMainFormSuite {
protected:
    void SetUp() override
    {
        ASSERT_EQ(tk::application().mainForm(), mainForm);
        child = test::showMdiChild(*mainForm, childController);
    }
    void TearDown() override
    {
        testsupport::parkMouse();
        child.reset();
        tk::test::pumpFor(50);
    }

    static SkinMenu& mainEngine() { return mainController->menus().skinMenu(); }

    std::unique_ptr<tk::Form> child;
    FormController* childController { nullptr };
};

TEST_F(MdiMenus, AltSpaceShowsTheChildsSystemMenuUnderItsButton)
{
    childController->setShowIcon(true);
    tk::test::pumpFor(100);
    ASSERT_EQ(mainForm->activeMdiChild(), child.get());
    SetFocus(child->handle());
    tk::test::pumpFor(50);
    testsupport::pressKey(VK_SPACE, { VK_MENU });
    ASSERT_TRUE(tk::test::pumpUntil([&] { return mainEngine().levelCount() == 1; }, 3000))
        << "an MDI child's system menu shows through the main form's controller";
    const RECT level = test::windowRect(mainEngine().level(0).handle());
    const RECT frame = test::windowRect(child->handle());
    // Under the button at the child's caption, wherever the child lies in the main form.
    EXPECT_GE(level.left, frame.left);
    EXPECT_LE(level.left - frame.left, 30);
    EXPECT_GE(level.top, frame.top);
    EXPECT_LE(level.top - frame.top, 30);
    mainController->menus().closeSkinMenu();
    EXPECT_FALSE(mainEngine().visible());
}

// A popup menu that an MDI child owns, or that a control of the child owns, shows through the
// main form's controller.
TEST_F(MdiMenus, ChildsPopupMenusShowThroughTheMainForm)
{
    auto* childControl = new SkinControl(child.get());
    for (tk::Component* owner : { static_cast<tk::Component*>(child.get()), static_cast<tk::Component*>(childControl) }) {
        SkinPopupMenu* menu = oneItemMenu(owner);
        menu->popup(200, 200);
        EXPECT_TRUE(mainEngine().visible());
        EXPECT_FALSE(childController->menus().skinMenu().visible());
        EXPECT_EQ(menu->popupPoint(), (tk::Point { 200, 200 }));
        mainController->menus().closeSkinMenu();
        tk::test::pumpFor(50);
        EXPECT_FALSE(mainController->menus().inMenu());
    }
}

TEST_F(MdiMenus, DismissingMessageOfTheMainFormClosesTheActiveChildsMenu)
{
    SkinPopupMenu* menu = oneItemMenu(child.get());
    menu->setComponentForm(child.get());
    menu->popup(200, 200);
    SkinMenu& childEngine = childController->menus().skinMenu();
    ASSERT_TRUE(childEngine.visible());
    EXPECT_FALSE(mainEngine().visible());

    SendMessageW(mainForm->handle(), WM_CANCELMODE, 0, 0);
    EXPECT_FALSE(childEngine.visible());
    tk::test::pumpFor(50);
    EXPECT_FALSE(childController->menus().inMenu());
}

TEST_F(MdiMenus, DismissingMessagesEndTheMouseModeOfTheMainFormsSkinnedControls)
{
    const auto place = [](bool visible, bool enabled) {
        auto* control = new CancelModeCounter(mainForm);
        control->setParent(mainForm);
        control->setAlign(tk::Align::Top);
        control->setHeight(10);
        control->setVisible(visible);
        control->setEnabled(enabled);
        control->handle();
        return control;
    };
    CancelModeCounter* shown = place(true, true);
    CancelModeCounter* hidden = place(false, true);
    CancelModeCounter* disabled = place(true, false);
    tk::test::pumpFor(50);
    const int before = shown->cancels;
    SendMessageW(mainForm->handle(), WM_CANCELMODE, 0, 0);
    EXPECT_EQ(shown->cancels, before + 1);
    EXPECT_EQ(hidden->cancels, 0);
    EXPECT_EQ(disabled->cancels, 0);
    // Other messages leave them alone.
    SendMessageW(mainForm->handle(), WM_NULL, 0, 0);
    EXPECT_EQ(shown->cancels, before + 1);

    // A child form is no MDI form: its controls keep their mode.
    auto* inChild = new CancelModeCounter(child.get());
    inChild->setParent(child.get());
    inChild->setBounds(0, 0, 20, 20);
    inChild->handle();
    tk::test::pumpFor(50);
    SendMessageW(child->handle(), WM_CANCELMODE, 0, 0);
    EXPECT_EQ(inChild->cancels, 0);
    delete shown;
    delete hidden;
    delete disabled;
}

TEST_F(MdiMenus, PressOutsideTheFormHidesItsMenuAndEndsBothActiveControlsMouseModes)
{
    auto* mainActive = new CancelModeCounter(mainForm);
    mainActive->setParent(mainForm);
    mainActive->setAlign(tk::Align::Top);
    mainActive->setHeight(10);
    auto* childActive = new CancelModeCounter(child.get());
    childActive->setParent(child.get());
    childActive->setBounds(0, 0, 20, 20);
    mainForm->setActiveControl(mainActive);
    child->setActiveControl(childActive);
    tk::test::pumpFor(50);
    ASSERT_EQ(mainForm->activeMdiChild(), child.get());
    SkinPopupMenu* menu = oneItemMenu(mainForm);
    menu->popup(200, 200);
    ASSERT_TRUE(mainEngine().visible());
    const int mainBefore = mainActive->cancels;
    const int childBefore = childActive->cancels;

    mainController->menus().pressOutsideForm();
    EXPECT_FALSE(mainEngine().visible());
    EXPECT_EQ(mainActive->cancels, mainBefore + 1);
    EXPECT_EQ(childActive->cancels, childBefore + 1);
    // A child's own press tells only its own active control.
    childController->menus().pressOutsideForm();
    EXPECT_EQ(mainActive->cancels, mainBefore + 1);
    EXPECT_EQ(childActive->cancels, childBefore + 2);
    tk::test::pumpFor(50);
    delete mainActive;
    delete menu;
}

} // namespace
} // namespace skin
