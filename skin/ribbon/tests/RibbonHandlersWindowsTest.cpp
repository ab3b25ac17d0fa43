// The ribbon under Wine when the application's handlers pull things away from under it: a
// page-change handler that deletes the tab being selected or the ribbon itself, a quick
// button's menu whose popup handler deletes the ribbon (with and without a form controller),
// and Alt with a letter while no tab is visible. The ribbon stops where what it worked on went:
// nothing it deleted is used again (a use faults on the deleted block's pages and fails the
// test) and no event follows from it.

#include "skin/controls/SkinPaintPanel.h"
#include "skin/controls/SkinPopupMenu.h"
#include "skin/controls/tests/ControlScreenTest.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/controller/FrameMenus.h"
#include "skin/forms/menus/SkinMenu.h"
#include "skin/ribbon/Ribbon.h"
#include "skin/ribbon/RibbonClasses.h"
#include "skin/ribbon/RibbonPage.h"
#include "toolkit/gui/ImageListComponent.h"
#include "toolkit/gui/MenuItem.h"

#include "RibbonTestSkin.h"

#include <gtest/gtest.h>

#include <memory>

namespace skin {
namespace {

class RibbonHandlers : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerRibbonClasses();
        form = std::make_unique<test::ControlForm>(L"Ribbon", 420, 220);
        ribbon = new Ribbon(form.get());
        ribbon->setParent(form.get());
        form->showInFront();
        for (const wchar_t* caption : { L"&Один", L"&Два", L"&Три" })
            ribbon->addTab().page->setCaption(caption);
        ribbon->setTabIndex(0);
        tk::test::pumpFor(50);
    }
    void TearDown() override
    {
        testsupport::parkMouse();
        if (ribbon) {
            ribbon->clearTabs();
            delete ribbon;
        }
        form.reset();
        tk::test::pumpFor(30);
    }
    void clickAButtonWhoseMenuDeletesTheRibbon();
    void deleteRibbon()
    {
        ribbon->clearTabs();
        delete std::exchange(ribbon, nullptr);
    }

    std::unique_ptr<test::ControlForm> form;
    Ribbon* ribbon = nullptr;
};

TEST_F(RibbonHandlers, APageChangeWhoseTabGoesMeanwhileChangesNothingMore)
{
    int changed = 0;
    ribbon->onChangingPage = [&](tk::Persistent*) { ribbon->deleteTab(2); };
    ribbon->onChangePage = [&](tk::Persistent*) { ++changed; };
    RibbonPage* first = ribbon->tab(0).page.get();
    ribbon->setTabIndex(2);
    EXPECT_EQ(ribbon->tabCount(), 2);
    EXPECT_EQ(ribbon->tabIndex(), 0);
    EXPECT_EQ(ribbon->activePage(), first);
    EXPECT_TRUE(first->visible());
    EXPECT_EQ(changed, 0);

    // A tab before the one selected goes: the selection still reaches its tab.
    ribbon->onChangingPage = [&](tk::Persistent*) { ribbon->deleteTab(0); };
    RibbonPage* last = ribbon->tab(1).page.get();
    ribbon->setTabIndex(1);
    EXPECT_EQ(ribbon->tabCount(), 1);
    EXPECT_EQ(ribbon->tabIndex(), 0);
    EXPECT_EQ(ribbon->activePage(), last);
    EXPECT_TRUE(last->visible());
    EXPECT_EQ(changed, 1);
}

TEST_F(RibbonHandlers, APageChangeWhoseRibbonGoesMeanwhileEndsThere)
{
    int changed = 0;
    ribbon->onChangingPage = [&](tk::Persistent*) { deleteRibbon(); };
    ribbon->onChangePage = [&](tk::Persistent*) { ++changed; };
    ribbon->setTabIndex(1);
    EXPECT_EQ(ribbon, nullptr);
    EXPECT_EQ(changed, 0);
    tk::test::pumpFor(50);
}

TEST_F(RibbonHandlers, AClickOnATabWhoseChangeDeletesTheRibbonEndsThere)
{
    int entered = 0;
    ribbon->onEnter = [&](tk::Persistent*) { ++entered; };
    ribbon->onChangePage = [&](tk::Persistent*) { deleteRibbon(); };
    ribbon->repaint();
    const tk::Rect tab = ribbon->tab(2).itemRect;
    testsupport::clickAt(ribbon->handle(), { tab.left + tab.width() / 2, tab.top + tab.height() / 2 });
    EXPECT_TRUE(tk::test::pumpUntil([&] { return ribbon == nullptr; }, 2000));
    tk::test::pumpFor(50);
    EXPECT_EQ(entered, 0) << "the deleted ribbon took no focus";
}

// Clicks a quick button whose menu's popup handler deletes the ribbon.
void RibbonHandlers::clickAButtonWhoseMenuDeletesTheRibbon()
{
    auto* images = new tk::ImageListComponent(form.get());
    tk::Bitmap strip;
    strip.setSize(16, 16);
    images->list().add(strip);
    ribbon->setButtonsImageList(images);
    auto* menu = new SkinPopupMenu(form.get());
    auto* item = new tk::MenuItem(menu);
    item->setCaption(L"Пункт");
    menu->items().add(item);
    int popups = 0;
    menu->onPopup = [&](tk::Persistent*) {
        ++popups;
        deleteRibbon();
    };
    RibbonButton& button = ribbon->addButton();
    button.setImageIndex(0);
    button.setPopupMenu(menu);
    ribbon->repaint();
    const tk::Rect r = button.itemRect;
    testsupport::clickAt(ribbon->handle(), { r.left + r.width() / 2, r.top + r.height() / 2 });
    EXPECT_TRUE(tk::test::pumpUntil([&] { return ribbon == nullptr; }, 2000));
    EXPECT_EQ(popups, 1);
    tk::test::pumpFor(50);
}

TEST_F(RibbonHandlers, AQuickButtonsMenuWhosePopupDeletesTheRibbonEndsThere)
{
    clickAButtonWhoseMenuDeletesTheRibbon();
}

// With a form controller the menu engine would show the menu for the deleted ribbon.
TEST_F(RibbonHandlers, AMenuWhosePopupDeletesItsRibbonDoesNotShowUnderAFormController)
{
    auto* controller = new FormController(form.get());
    clickAButtonWhoseMenuDeletesTheRibbon();
    EXPECT_FALSE(controller->menus().skinMenu().visible());
    controller->menus().closeSkinMenu();
    tk::test::pumpFor(50);
}

// A skin given to the ribbon repaints it with its children, and a child that waited to repaint
// runs its paint handler there, which deletes the ribbon.
TEST_F(RibbonHandlers, ASkinWhoseRepaintDeletesTheRibbonEndsThere)
{
    SkinData store;
    test::ribbonskin::makeRibbonTestSkin(store);
    auto* panel = new SkinPaintPanel(form.get());
    panel->setBounds(4, 4, 40, 20);
    panel->setParent(ribbon->activePage());
    panel->handle();
    tk::test::pumpFor(50);
    int painted = 0;
    panel->onPanelPaint = [&](auto&&...) {
        ++painted;
        deleteRibbon();
    };
    panel->invalidate();
    ribbon->setSkinData(&store);
    EXPECT_EQ(ribbon, nullptr);
    EXPECT_EQ(painted, 1);
    tk::test::pumpFor(50);
}

// The new skin's page area places the pages anew, and the active page's resize handler deletes
// the ribbon.
TEST_F(RibbonHandlers, ASkinWhosePagePlacingDeletesTheRibbonEndsThere)
{
    SkinData store;
    test::ribbonskin::makeRibbonTestSkin(store);
    int resized = 0;
    ribbon->activePage()->onResize = [&](auto&&...) {
        ++resized;
        deleteRibbon();
    };
    ribbon->setSkinData(&store);
    EXPECT_EQ(ribbon, nullptr);
    EXPECT_EQ(resized, 1);
    tk::test::pumpFor(50);
}

TEST_F(RibbonHandlers, AltWithALetterIsNotTakenWhileNoTabIsVisible)
{
    EXPECT_TRUE(ribbon->selectTabByAccelerator(L'Т'));
    EXPECT_EQ(ribbon->tabIndex(), 2);
    for (int i = 0; i < ribbon->tabCount(); ++i)
        ribbon->setTabVisible(i, false);
    EXPECT_FALSE(ribbon->selectTabByAccelerator(L'Д'));
    EXPECT_EQ(ribbon->tabIndex(), 2);
    EXPECT_FALSE(ribbon->tab(1).visible);
    EXPECT_FALSE(ribbon->selectTabByAccelerator(L'Я')) << "no caption has the letter";
}

} // namespace
} // namespace skin
