// The main menu bar of an MDI main form on the screen: a maximized child's four buttons at the
// bar's ends, drawn and pressed with real input, and the active child's main menu merged by
// group index. The MDI main form must be the application's main form, so these run in a
// program of their own.

#include "skin/data/ControlData.h"
#include "skin/data/SkinData.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/controller/FrameMenus.h"
#include "skin/forms/mdi/MdiChildren.h"
#include "skin/forms/menubar/MenuBarObjects.h"
#include "skin/forms/menubar/SkinMainMenuBar.h"
#include "skin/forms/menus/SkinMenu.h"
#include "skin/forms/menus/SkinMenuItem.h"
#include "skin/forms/menus/SkinPopupWindow.h"
#include "toolkit/gui/Application.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/MainMenu.h"
#include "toolkit/gui/MenuItem.h"

#include "GuiTestSupport.h"
#include "MdiForms.h"
#include "ObjectTestSkin.h"
#include "RussianAlphabet.h"
#include "ScreenInput.h"
#include "ScreenPixels.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace skin {
namespace {

using testsupport::russianAlphabet;
using testsupport::screenPixel;

// The frame colour of a hovered button in the default look; the tests read it in the button's left
// column.
constexpr COLORREF hotFrame = RGB(0x3B, 0x6B, 0xB7);

// The new item belongs to owner and only hangs in parent, so it goes when owner goes. The merge
// test relies on this: items owned by the child form vanish with it. The name is what a bar object
// later answers as idName().
tk::MenuItem* addItem(tk::Component* owner, tk::MenuItem& parent, const std::wstring& caption, const std::string& name,
    int group)
{
    auto* item = new tk::MenuItem(owner);
    item->setCaption(caption);
    item->setName(name);
    item->setGroupIndex(group);
    parent.add(item);
    return item;
}

// The main form, its controller and the bar serve the whole suite, while each test gets a fresh
// child. A test must therefore leave the bar as it found it, without buttons or a skin.
class MdiMenuBar : public test::MdiMainFormSuite {
protected:
    // Groups 0, 1 and 9 leave room for merging: a child's group 1 meets "edit", and its group 5
    // falls between "edit" and "help".
    static void SetUpTestSuite()
    {
        makeMainForm();
        auto* menu = new tk::MainMenu(mainForm);
        addItem(mainForm, menu->items(), russianAlphabet.substr(0, 33), "file", 0);
        addItem(mainForm, menu->items(), russianAlphabet.substr(33), "edit", 1);
        addItem(mainForm, menu->items(), L"Справка", "help", 9);
        bar = new SkinMainMenuBar(mainForm);
        bar->setParent(mainForm);
        // The link is made in both directions: the bar learns its controller here, and the
        // controller learns its bar below.
        bar->setSkinForm(mainController);
        bar->setMainMenu(menu);
        mainController->setMainMenuBar(bar);
        mainForm->show();
    }
    void SetUp() override
    {
        ASSERT_EQ(tk::application().mainForm(), mainForm);
        child = test::showMdiChild(*mainForm, childController);
    }
    // The pointer is parked so that no hover reaches the next test. The menu closes before the
    // child is destroyed, since it may be showing that child's system menu. The shared bar is told
    // last, when no child is left.
    void TearDown() override
    {
        testsupport::parkMouse();
        mainController->menus().closeSkinMenu();
        child.reset();
        bar->mdiChildRestore();
        tk::test::pumpFor(50);
    }

    // Changes the child's state, then tells the bar itself through mdiChildMaximize(). The
    // controller is checked in between, so a child that failed to maximize is told apart from a
    // bar that added no buttons.
    void maximizeChild()
    {
        childController->setWindowState(FormWindowState::Maximized);
        tk::test::pumpFor(100);
        ASSERT_EQ(maximizedMdiChildController(), childController);
        bar->mdiChildMaximize();
        tk::test::pumpFor(100);
        ASSERT_EQ(bar->buttonsCount(), 4);
    }
    // Takes bar client coordinates and reads the screen itself, so a window covering the bar would
    // be read instead.
    COLORREF barPixel(int x, int y) const
    {
        POINT p { x, y };
        ClientToScreen(bar->handle(), &p);
        return screenPixel(p.x, p.y);
    }
    // Right and bottom are exclusive: an 18 by 18 button gives 324 reads, an empty rectangle gives
    // 0.
    int pixelsOf(const tk::Rect& r, COLORREF color) const
    {
        int count = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                count += barPixel(x, y) == color;
        return count;
    }
    // The cast is unchecked and holds only for indexes 0 to 3 while the four buttons exist; from
    // index 4, or from 0 without them, the objects are menu items.
    MenuBarButton& button(int index) { return static_cast<MenuBarButton&>(bar->object(index)); }
    // The rectangle is read afresh and its centre clicked: { 2, 2, 20, 20 } gives (11, 11).
    // Callers pump messages afterwards to see the effect.
    void clickButton(int index)
    {
        const tk::Rect r = button(index).rect();
        testsupport::clickAt(bar->handle(), { (r.left + r.right) / 2, (r.top + r.bottom) / 2 });
    }

    static inline SkinMainMenuBar* bar = nullptr;
    std::unique_ptr<tk::Form> child;
    FormController* childController = nullptr;
};

TEST_F(MdiMenuBar, AMaximizedChildsButtonsTakeTheEndsOfTheBar)
{
    maximizeChild();
    // The indexes do not run from left to right: after the system menu they go inward from the
    // right end. With w = 700, Close spans 680 to 698, Maximize 660 to 678 and Minimize 640 to
    // 658, each 18 wide with gaps of 2.
    const int w = bar->width();
    EXPECT_EQ(button(0).command(), StdCommand::SysMenu);
    EXPECT_EQ(button(0).rect(), (tk::Rect { 2, 2, 20, 20 }));
    EXPECT_EQ(button(1).command(), StdCommand::Close);
    EXPECT_EQ(button(1).rect(), (tk::Rect { w - 20, 2, w - 2, 20 }));
    EXPECT_EQ(button(2).command(), StdCommand::Maximize);
    EXPECT_EQ(button(2).rect(), (tk::Rect { w - 40, 2, w - 22, 20 }));
    EXPECT_EQ(button(3).command(), StdCommand::Minimize);
    EXPECT_EQ(button(3).rect(), (tk::Rect { w - 60, 2, w - 42, 20 }));
    EXPECT_EQ(bar->object(4).rect().left, 22) << "the items begin 2 pixels right of the system-menu button";
    for (int i = 0; i < 4; ++i)
        EXPECT_GT(pixelsOf(button(i).rect(), GetSysColor(COLOR_BTNTEXT)), 3) << "glyph of button " << i;

    // The buttons go when no child is maximized any more.
    childController->setWindowState(FormWindowState::Normal);
    tk::test::pumpFor(100);
    bar->mdiChildRestore();
    tk::test::pumpFor(100);
    EXPECT_EQ(bar->buttonsCount(), 0);
    EXPECT_EQ(bar->object(0).rect().left, 2);
}

TEST_F(MdiMenuBar, AChildWithoutMinimizeHasADisabledMinimizeButton)
{
    // Set before maximizing, so that the buttons are made from a child that already lacks
    // Minimize.
    childController->setBorderIcons({ BorderIcon::SystemMenu, BorderIcon::Maximize });
    maximizeChild();
    EXPECT_FALSE(button(3).enabled());
    EXPECT_TRUE(button(2).enabled());
    const tk::Rect minimize = button(3).rect();
    EXPECT_GT(pixelsOf(minimize, GetSysColor(COLOR_BTNSHADOW)), 3);
    EXPECT_EQ(pixelsOf(minimize, GetSysColor(COLOR_BTNTEXT)), 0);
    clickButton(3);
    // Nothing is expected to happen, so there is no condition to wait for, only a fixed time in
    // which a wrong minimize would show. The pointer still rests on the button for the hover check
    // below.
    tk::test::pumpFor(200);
    EXPECT_EQ(childController->windowState(), FormWindowState::Maximized) << "a disabled button takes no press";
    EXPECT_EQ(barPixel(minimize.left, minimize.top + 5), GetSysColor(COLOR_BTNFACE)) << "nor hover";
}

TEST_F(MdiMenuBar, TheButtonsActOnTheMaximizedChild)
{
    maximizeChild();
    // Index 2 carries the Maximize command, which restores a child that is already maximized.
    // Adding 9 reaches the middle of the 18 pixel button.
    const tk::Rect restore = button(2).rect();
    testsupport::moveMouseTo(bar->handle(), { restore.left + 9, restore.top + 9 });
    EXPECT_TRUE(tk::test::pumpUntil([&] { return barPixel(restore.left, restore.top + 5) == hotFrame; }, 3000));
    clickButton(2);
    ASSERT_TRUE(tk::test::pumpUntil([&] { return childController->windowState() == FormWindowState::Normal; }, 3000));

    // The click before restored the child, so it is maximized again before Minimize is tried.
    childController->setWindowState(FormWindowState::Maximized);
    tk::test::pumpFor(100);
    clickButton(3);
    ASSERT_TRUE(tk::test::pumpUntil([&] { return childController->windowState() == FormWindowState::Minimized; }, 3000));

    childController->setWindowState(FormWindowState::Maximized);
    tk::test::pumpFor(100);
    // The system-menu button opens the child's system menu through the main form's skin menu.
    clickButton(0);
    SkinMenu& engine = mainController->menus().skinMenu();
    ASSERT_TRUE(tk::test::pumpUntil([&] { return engine.visible(); }, 3000));
    std::vector<std::string> names;
    // The level is dereferenced only after the engine has become visible.
    const SkinPopupWindow& level = *engine.deepestLevel();
    for (int i = 0; i < level.itemCount(); ++i)
        names.push_back(level.item(i).menuItem()->name());
    EXPECT_EQ(names.back(), "BSF_CLOSE");
    EXPECT_TRUE(button(0).down());
    mainController->menus().closeSkinMenu();
    ASSERT_TRUE(tk::test::pumpUntil([&] { return !button(0).down(); }, 3000));

    // Closing may destroy the form or just hide it. The watch is tested first, so visible() is not
    // called on a destroyed form.
    tk::ComponentWatch<tk::Form> alive(child.get());
    clickButton(1);
    ASSERT_TRUE(tk::test::pumpUntil([&] { return !alive || !child->visible(); }, 3000));
}

TEST_F(MdiMenuBar, ButtonsWithoutDescriptionsKeepTheirCommands)
{
    SkinData store;
    test::loadObjectTestSkin(store);
    auto* section = dynamic_cast<MainMenuBarControlData*>(store.control("mainmenubar"));
    ASSERT_NE(section, nullptr);
    // The names change before the bar takes the store. The commands must then come from each
    // button's place, while idName() still answers the name given here.
    section->minButton = "noMinimize";
    section->maxButton = "noRestore";
    section->closeButton = "noClose";
    section->sysMenuButton = "noSystemMenu";
    bar->setSkinData(&store);
    maximizeChild();
    EXPECT_EQ(button(0).command(), StdCommand::SysMenu);
    EXPECT_EQ(button(1).command(), StdCommand::Close);
    EXPECT_EQ(button(2).command(), StdCommand::Maximize);
    EXPECT_EQ(button(3).command(), StdCommand::Minimize);
    EXPECT_EQ(button(1).idName(), "noClose");
    // The store is local and the bar outlives it, so the bar lets go of it here and rebuilds its
    // items without the skin.
    bar->setSkinData(nullptr);
    bar->updateItems();
}

TEST_F(MdiMenuBar, TheActiveChildsMenuMergesByGroupIndex)
{
    auto* childMenu = new tk::MainMenu(child.get());
    addItem(child.get(), childMenu->items(), L"Правка документа", "childEdit", 1);
    addItem(child.get(), childMenu->items(), L"Окна", "childWindows", 5);
    ASSERT_EQ(mainForm->activeMdiChild(), child.get());
    bar->updateItems();
    tk::test::pumpFor(100);
    std::vector<std::string> names;
    // The child is not maximized, so no buttons precede the items and index 0 is already the first
    // item.
    for (int i = 0; i < bar->objectCount(); ++i)
        names.push_back(bar->object(i).idName());
    // The child's group 1 replaces "edit", and group 5 goes in before "help" with its 9.
    EXPECT_EQ(names, (std::vector<std::string> { "file", "childEdit", "childWindows", "help" }));
    // The child's items leave the bar with the child, before the bar is told to rebuild.
    child.reset();
    tk::test::pumpFor(100);
    // Four items less the child's two leave "file" and "help"; the replaced "edit" returns only
    // with the rebuild below, which makes three.
    EXPECT_EQ(bar->objectCount(), 2);
    bar->updateItems();
    EXPECT_EQ(bar->objectCount(), 3);
}

} // namespace
} // namespace skin
