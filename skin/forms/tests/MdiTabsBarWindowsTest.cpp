// The MDI tabs bar on the screen of an MDI main form with real children: the tab layouts,
// activation by a click, the close buttons, reordering by a drag, the drop-down list, the
// child's system menu and the skinned background, all through real input and screen pixels.
// The MDI form must be the application's main form, so these run in a program of their own.

#include "skin/controls/SkinMenuSpeedButton.h"
#include "skin/controls/tests/ControlScreenTest.h"
#include "skin/controls/SkinPopupMenu.h"
#include "skin/data/ControlData.h"
#include "skin/data/SkinData.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/controller/FrameMenus.h"
#include "skin/forms/mdi/MdiTabsBar.h"
#include "skin/forms/menus/SkinMenu.h"
#include "skin/forms/menus/SkinMenuItem.h"
#include "skin/forms/menus/SkinPopupWindow.h"
#include "toolkit/gui/Application.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/MenuItem.h"
#include "toolkit/gui/Panel.h"

#include "FormScreen.h"
#include "GuiTestSupport.h"
#include "MdiForms.h"
#include "RussianAlphabet.h"
#include "TabSkin.h"
#include "ScreenInput.h"
#include "ScreenPixels.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace skin {
namespace {

using testsupport::russianAlphabet;

constexpr COLORREF activeTabColor = 0xE4BCA2;

COLORREF btnFace() { return GetSysColor(COLOR_BTNFACE); }

class MdiTabs : public test::MdiMainFormSuite {
protected:
    void SetUp() override
    {
        ASSERT_EQ(tk::application().mainForm(), mainForm);
        // The bar lies on a strip above the MDI area, at the width each test gives it.
        strip = new tk::Panel(mainForm);
        strip->setAlign(tk::Align::Top);
        strip->setHeight(30);
        strip->setParent(mainForm);
        bar = new MdiTabsBar(mainForm);
        bar->setBounds(0, 0, 150, 21);
        bar->setParent(strip);
        bar->setSkinForm(mainController);
        // Controls placed on a shown form get their windows when asked; the MDI client window
        // then leaves the strip's room.
        bar->handleNeeded();
        mainForm->realign();
        for (int i = 0; i < 3; ++i)
            addChild();
        testsupport::bringToFront(mainForm->handle());
        settle();
    }
    void TearDown() override
    {
        EXPECT_EQ(exceptions.messages, std::vector<std::string> {});
        testsupport::parkMouse();
        if (mainController->menus().skinMenu().visible())
            mainController->menus().closeSkinMenu();
        children.clear();
        delete strip;
        tk::test::pumpFor(50);
    }

    // A child whose caption is the whole alphabet after its number, announced to the bar.
    tk::Form& addChild()
    {
        const int number = static_cast<int>(children.size());
        auto child = std::make_unique<tk::Form>();
        child->setName("Child" + std::to_string(number));
        child->setFormStyle(tk::FormStyle::MdiChild);
        child->setText(std::to_wstring(number) + L" " + russianAlphabet);
        child->setBounds(30 * number, 20 * number, 300, 200);
        new FormController(child.get());
        child->show();
        bar->addTab(child.get());
        children.push_back(std::move(child));
        return *children.back();
    }
    // The bar painted on the screen with the main form's active child marked. A window made
    // a moment ago may not be on the screen yet, and paints nothing until it is.
    void settle()
    {
        bar->updateTabs();
        int captions = 0;
        bar->onTabGetDrawParams = [&](MdiTab&, tk::Canvas&) { ++captions; };
        const bool painted = tk::test::pumpUntil([&] {
            bar->repaint();
            return captions > 0;
        }, 5000);
        bar->onTabGetDrawParams = MdiTabDrawEvent();
        ASSERT_TRUE(painted);
        tk::test::pumpFor(50);
    }
    std::vector<tk::Form*> tabChildren() const
    {
        std::vector<tk::Form*> result;
        for (const auto& tab : bar->tabs())
            result.push_back(tab->child);
        return result;
    }
    POINT tabPoint(int index, int dx = 0) const
    {
        const tk::Rect& r = bar->tabs()[static_cast<size_t>(index)]->objectRect;
        return { r.left + r.width() / 2 + dx, r.top + r.height() / 2 };
    }
    // The tab's close button's centre in the bar.
    POINT closePoint(int index) const
    {
        const MdiTab& tab = *bar->tabs()[static_cast<size_t>(index)];
        const tk::Rect r = tab.buttonRect.translated(tab.objectRect.left, tab.objectRect.top);
        return { r.left + r.width() / 2, r.top + r.height() / 2 };
    }
    POINT toScreen(POINT point) const
    {
        ClientToScreen(bar->handle(), &point);
        return point;
    }
    COLORREF pixel(int x, int y) const { return testsupport::clientPixel(bar->handle(), x, y); }
    void releaseAt(POINT barPoint)
    {
        testsupport::moveMouseTo(bar->handle(), barPoint);
        testsupport::mouseButton(testsupport::MouseButton::Left, false);
    }

    tk::test::ExceptionRecorder exceptions;
    tk::Panel* strip { nullptr };
    MdiTabsBar* bar { nullptr };
    std::vector<std::unique_ptr<tk::Form>> children;
};

TEST_F(MdiTabs, LaysOutTabsAfterTheListButtonAndMarksTheActiveChild)
{
    struct Case {
        const char* name;
        bool addButton;
        std::vector<tk::Rect> tabs;
        tk::Rect add;
    };
    const Case cases[] = {
        { "three 45-pixel tabs", false, { { 15, 0, 60, 21 }, { 60, 0, 105, 21 }, { 105, 0, 150, 21 } }, { 152, 2, 166, 16 } },
        { "the add button's room", true, { { 15, 0, 53, 21 }, { 53, 0, 91, 21 }, { 91, 0, 131, 21 } }, { 133, 2, 147, 16 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bar->setShowAddButton(c.addButton);
        settle();
        std::vector<tk::Rect> rects;
        for (const auto& tab : bar->tabs())
            rects.push_back(tab->objectRect);
        EXPECT_EQ(rects, c.tabs);
        EXPECT_EQ(bar->addButtonRect(), c.add);
        ASSERT_NE(bar->listButton(), nullptr);
        EXPECT_EQ(bar->listButton()->left(), 0);
        EXPECT_EQ(bar->listButton()->width(), 15);
        // The last child shown is the active one.
        EXPECT_EQ(pixel(c.tabs[2].left + 1, 1), activeTabColor);
        EXPECT_EQ(pixel(c.tabs[0].left + 1, 1), btnFace());
    }
    // The add button's plus sign in the button text colour.
    const tk::Rect add = bar->addButtonRect();
    EXPECT_EQ(pixel(add.left + add.width() / 2, add.top + add.height() / 2), GetSysColor(COLOR_BTNTEXT));
}

TEST_F(MdiTabs, TabsBelowTheMinimumWidthHideBehindTheRightListButton)
{
    addChild();
    addChild();
    bar->setWidth(300);
    bar->setMinTabWidth(60);
    settle();
    std::vector<int> lefts;
    for (const auto& tab : bar->tabs()) {
        if (tab->visible)
            lefts.push_back(tab->objectRect.left);
    }
    EXPECT_EQ(lefts, (std::vector<int> { 15, 75, 135, 195 }));
    EXPECT_EQ(bar->hiddenCount(), 1);
    ASSERT_NE(bar->hideListButton(), nullptr);
    EXPECT_EQ(bar->hideListButton()->left(), 285);

    // Its list holds the hidden tab only.
    testsupport::clickAt(bar->handle(), { 292, 10 });
    ASSERT_TRUE(tk::test::pumpUntil([&] { return mainController->menus().skinMenu().visible(); }, 3000));
    ASSERT_EQ(bar->hideListMenu().items().count(), 1);
    EXPECT_EQ(bar->hideListMenu().items().item(0)->caption(), children[4]->text());
    EXPECT_EQ(bar->hideListMenu().items().item(0)->name(), "Child4_BSFCHILDITEMBARHIDE");
    mainController->menus().closeSkinMenu();

    // Room for all of them takes the button away at the next paint.
    bar->setWidth(500);
    settle();
    EXPECT_EQ(bar->hiddenCount(), 0);
    EXPECT_EQ(bar->hideListButton(), nullptr);
}

TEST_F(MdiTabs, ClickOnATabActivatesItsChild)
{
    ASSERT_EQ(mainForm->activeMdiChild(), children[2].get());
    std::vector<std::string> downs;
    bar->onTabMouseDown = [&](tk::MouseButton, tk::ShiftState, MdiTab& tab) { downs.push_back(tab.child->name()); };
    testsupport::clickAt(bar->handle(), tabPoint(0));
    ASSERT_TRUE(tk::test::pumpUntil([&] { return mainForm->activeMdiChild() == children[0].get(); }, 3000));
    settle();
    EXPECT_TRUE(bar->tabs()[0]->active);
    EXPECT_FALSE(bar->tabs()[2]->active);
    EXPECT_EQ(pixel(16, 1), activeTabColor);
    EXPECT_EQ(downs, (std::vector<std::string> { "Child0" }));
}

TEST_F(MdiTabs, CloseButtonClosesItsChildWhereverThePressBegan)
{
    bar->setShowCloseButtons(true);
    settle();
    // Pressed and released on the close button.
    testsupport::clickAt(bar->handle(), closePoint(1));
    ASSERT_TRUE(tk::test::pumpUntil([&] { return !children[1]->visible(); }, 3000));
    EXPECT_TRUE(children[0]->visible());
    EXPECT_TRUE(children[2]->visible());

    // Pressed on the first tab's caption, released over the last tab's close button: the
    // last child closes (with tabs that do not move, so that the press starts no drag).
    bar->setMoveTabs(false);
    const std::vector<tk::Form*> order = tabChildren();
    testsupport::moveMouseTo(bar->handle(), { bar->tabs()[0]->objectRect.left + 3, 10 });
    testsupport::mouseButton(testsupport::MouseButton::Left, true);
    tk::test::pumpFor(150);
    releaseAt(closePoint(2));
    ASSERT_TRUE(tk::test::pumpUntil([&] { return !children[2]->visible(); }, 3000));
    EXPECT_TRUE(children[0]->visible());
    EXPECT_EQ(tabChildren(), order);
}

TEST_F(MdiTabs, DraggingTheFirstTabPastTheThirdsMiddleMovesItThere)
{
    std::vector<tk::Form*> expected { children[1].get(), children[2].get(), children[0].get() };
    std::thread drag = testsupport::dragLater(toScreen(tabPoint(0)), toScreen(tabPoint(0, 80)));
    const bool moved = tk::test::pumpUntil([&] { return tabChildren() == expected; }, 4000);
    drag.join();
    tk::test::pumpFor(100);
    EXPECT_TRUE(moved);
    EXPECT_EQ(tabChildren(), expected);
    // The tabs keep their places; only their children changed.
    EXPECT_EQ(bar->tabs()[2]->objectRect, (tk::Rect { 105, 0, 150, 21 }));
}

TEST_F(MdiTabs, ListButtonDropsDownEveryTabAndAnItemShowsItsChild)
{
    testsupport::clickAt(bar->handle(), { 7, 10 });
    SkinMenu& engine = mainController->menus().skinMenu();
    ASSERT_TRUE(tk::test::pumpUntil([&] { return engine.visible() && engine.levelCount() == 1; }, 3000));
    const tk::MenuItem& items = bar->listMenu().items();
    ASSERT_EQ(items.count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(items.item(i)->caption(), children[static_cast<size_t>(i)]->text());
        EXPECT_EQ(items.item(i)->name(), "Child" + std::to_string(i) + "_BSFCHILDITEMBAR");
        EXPECT_EQ(items.item(i)->checked(), i == 2) << "the active child's item is checked";
    }
    SkinPopupWindow& level = engine.level(0);
    ASSERT_EQ(level.itemCount(), 3);
    const tk::Rect r = level.itemRect(level.item(1));
    testsupport::clickAt(level.handle(), { r.left + r.width() / 2, r.top + r.height() / 2 });
    EXPECT_TRUE(tk::test::pumpUntil([&] { return mainForm->activeMdiChild() == children[1].get(); }, 3000));
}

TEST_F(MdiTabs, RightButtonOpensTheChildsSystemMenu)
{
    std::vector<tk::MouseButton> downs;
    bar->onTabMouseDown = [&](tk::MouseButton button, tk::ShiftState, MdiTab&) { downs.push_back(button); };
    testsupport::moveMouseTo(bar->handle(), tabPoint(1));
    testsupport::mouseButton(testsupport::MouseButton::Right, true);
    testsupport::mouseButton(testsupport::MouseButton::Right, false);
    SkinMenu& engine = mainController->menus().skinMenu();
    ASSERT_TRUE(tk::test::pumpUntil([&] { return engine.visible() && engine.levelCount() == 1; }, 3000));
    FormController* childController = FormController::ofForm(children[1].get());
    EXPECT_EQ(engine.level(0).itemCount(), childController->menus().systemMenuItems().count());
    const RECT level = test::windowRect(engine.level(0).handle());
    const POINT at = toScreen(tabPoint(1));
    EXPECT_NEAR(level.left, at.x, 2);
    EXPECT_NEAR(level.top, at.y, 2);
    EXPECT_EQ(downs, (std::vector<tk::MouseButton> { tk::MouseButton::Right }));
}

TEST_F(MdiTabs, ChildDestroyedUnannouncedLosesItsTab)
{
    tk::Form* going = children[1].get();
    children.erase(children.begin() + 1);
    EXPECT_EQ(tabChildren(), (std::vector<tk::Form*> { children[0].get(), children[1].get() }));
    EXPECT_NE(tabChildren()[0], going);
    settle();
    EXPECT_EQ(bar->tabs()[1]->objectRect, (tk::Rect { 82, 0, 150, 21 }));
    // The last tab gone takes the list button with it.
    children.clear();
    EXPECT_TRUE(bar->tabs().empty());
    EXPECT_EQ(bar->listButton(), nullptr);
}

// The pointer rests on a child's tab as the child is destroyed unannounced: the child has lost
// its parts (its caption) by then, and its tab goes without the leave handler reading it.
TEST_F(MdiTabs, HoveredChildDestroyedUnannouncedTakesItsTabWithoutTheLeaveHandler)
{
    std::vector<std::wstring> entered;
    bar->onTabMouseEnter = [&](MdiTab& tab) { entered.push_back(tab.child->text()); };
    testsupport::moveMouseTo(bar->handle(), tabPoint(1));
    ASSERT_TRUE(tk::test::pumpUntil([&] { return !entered.empty(); }, 3000));
    std::vector<std::wstring> left;
    bar->onTabMouseLeave = [&](MdiTab& tab) { left.push_back(tab.child->text()); };
    children.erase(children.begin() + 1);
    EXPECT_EQ(tabChildren(), (std::vector<tk::Form*> { children[0].get(), children[1].get() }));
    EXPECT_EQ(entered, (std::vector<std::wstring> { L"1 " + russianAlphabet }));
    EXPECT_EQ(left, std::vector<std::wstring> {});
    // A child closed whole still lets its hovered tab hear that the mouse left it.
    testsupport::moveMouseTo(bar->handle(), tabPoint(0));
    ASSERT_TRUE(tk::test::pumpUntil([&] { return entered.size() == 2; }, 3000));
    bar->deleteTab(children[0].get());
    EXPECT_EQ(left, (std::vector<std::wstring> { L"0 " + russianAlphabet }));
}

// The system moves and sizes the bar's window at once: the move's message already finds the new
// size, whose resize handler deletes the bar, and the move's own work stops there.
TEST_F(MdiTabs, TheBarMovedAndSizedByTheSystemStopsWhenItsResizeHandlerDeletesIt)
{
    int resizes = 0;
    bar->onResize = [&](tk::Persistent*) {
        ++resizes;
        delete std::exchange(bar, nullptr);
    };
    SetWindowPos(bar->handle(), nullptr, 5, 2, 200, 24, SWP_NOZORDER | SWP_NOACTIVATE);
    tk::test::pumpFor(50);
    EXPECT_EQ(resizes, 1);
    EXPECT_EQ(bar, nullptr);
}

TEST_F(MdiTabs, SkinnedBarTilesItsBackgroundOnlyWithATileOfSomeWidth)
{
    SkinData store;
    TabControlData& tab = test::loadTabSkin(store);
    tab.activeTabRect = {};
    tab.mouseInTabRect = {};
    tab.clientRect = {};
    tab.skinRect = {};
    tab.tabLeftOffset = 3;
    tab.tabRightOffset = 3;
    tab.tabStretchEffect = true;
    tab.closeButtonRect = {};
    tab.tabsBgRect = { 0, 0, 0, 16 };
    bar->setDefaultTabWidth(30);
    bar->setSkinData(&store);
    EXPECT_EQ(bar->height(), 16) << "the bar takes the height of the skin's tab";
    const Bitmap& picture = *store.pictures()[0];
    const auto shows = [&](int x, int y, COLORREF color) {
        return tk::test::pumpUntil([&] {
            bar->repaint();
            return pixel(x, y) == color;
        }, 3000);
    };
    // Tabs at 15, 45 and 75 in the three-part look: the left part copied as it is.
    EXPECT_TRUE(shows(15 + 1, 2, test::picturePixel(picture, 1, 2)));
    // No tile: the bar's own face behind the tabs.
    EXPECT_TRUE(shows(120, 5, btnFace()));

    tab.tabsBgRect = { 0, 0, 4, 16 };
    EXPECT_TRUE(shows(121, 5, test::picturePixel(picture, 1, 5)));
    EXPECT_TRUE(shows(130, 7, test::picturePixel(picture, 2, 7)));
    bar->setSkinData(nullptr);
}

// A skin whose frame strip under the tabs is far taller than any bitmap: the bar is cut (to the
// largest bitmap, or by the system), and every paint draws the strip's bottom rows without
// raising.
TEST_F(MdiTabs, AFrameStripTallerThanAnyBitmapPaints)
{
    SkinData store;
    TabControlData& tab = test::loadTabSkin(store);
    tab.skinRect = { 0, 0, 16, 16 };
    tab.leftTopPoint = { 2, 0 };
    tab.rightTopPoint = { 14, 0 };
    tab.clientRect = { 2, 100000, 14, 100002 };
    bar->setSkinData(&store);
    EXPECT_LE(bar->height(), Bitmap::MaxSide);
    bar->repaint();
    tk::test::pumpFor(100);
    EXPECT_EQ(exceptions.messages, std::vector<std::string> {});
    exceptions.messages.clear();
    bar->setSkinData(nullptr);
}

// The caption of a child changes, its tab is drawn again, and the bar's draw-parameters handler
// deletes another child or the bar itself: nothing freed is touched afterwards.
TEST_F(MdiTabs, DrawParamsHandlerThatDeletesAChildOrTheBarEndsTheCaptionsRedraw)
{
    mainController->setMdiTabsBar(bar);
    tk::Form* renamed = children[0].get();
    bar->onTabGetDrawParams = [this, renamed](MdiTab& tab, tk::Canvas&) {
        if (tab.child == renamed && children.size() == 3)
            children.pop_back();
    };
    renamed->setText(L"Щ");
    tk::test::pumpFor(50);
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(tabChildren(), (std::vector<tk::Form*> { renamed, children[1].get() }));

    bar->onTabGetDrawParams = [this, renamed](MdiTab& tab, tk::Canvas&) {
        if (tab.child == renamed)
            delete std::exchange(bar, nullptr);
    };
    renamed->setText(L"Ж");
    tk::test::pumpFor(50);
    EXPECT_EQ(bar, nullptr);
}

// A new skin reaches the bar's two list buttons in turn; the first one's repaint paints the bar,
// whose draw-parameters handler deletes the other button, which the bar's paint makes anew for
// the tabs still hidden: the new skin goes on to the button there now.
TEST_F(MdiTabs, ANewSkinGoesOnToTheListButtonsThereAfterTheFirstOnesRepaintDeletedTheOther)
{
    addChild();
    addChild();
    bar->setWidth(300);
    bar->setMinTabWidth(60);
    settle();
    ASSERT_NE(bar->hideListButton(), nullptr);
    // Tabs of the skin's look at the bar's sizes: their captions ask for draw parameters.
    bar->setUseSkinSize(false);
    SkinData store;
    test::loadTabSkin(store);
    SkinMenuSpeedButton* deleted = nullptr;
    bar->onTabGetDrawParams = [&](MdiTab&, tk::Canvas&) {
        if (!deleted && bar->listButton() && bar->listButton()->skinData() == &store)
            delete (deleted = bar->hideListButton());
    };
    bar->setSkinData(&store);
    bar->onTabGetDrawParams = MdiTabDrawEvent();
    EXPECT_NE(deleted, nullptr) << "the first button's repaint painted the bar";
    ASSERT_NE(bar->hideListButton(), nullptr);
    EXPECT_EQ(bar->hideListButton()->skinData(), &store);
    bar->setSkinData(nullptr);
}

} // namespace
} // namespace skin
