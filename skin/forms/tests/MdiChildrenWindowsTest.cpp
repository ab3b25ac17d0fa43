// An MDI main form with a window menu, a main menu bar and an MDI tabs bar, and its skinned
// children on the screen: the children tiled both ways and cascaded, listed in the window menu
// (the active one checked, renamed with their captions, restored from the menu), shown as
// tabs, maximized and restored together with the main menu bar's buttons and the ribbon told,
// and kept through a new window of the main form. The MDI form must be the application's main
// form, so these run in a program of their own.

#include "skin/forms/controller/FormController.h"
#include "skin/forms/controller/FormRibbon.h"
#include "skin/forms/mdi/MdiChildren.h"
#include "skin/forms/mdi/MdiTabsBar.h"
#include "skin/forms/menubar/SkinMainMenuBar.h"
#include "skin/graphics/SkinMessages.h"
#include "toolkit/gui/Application.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/MainMenu.h"
#include "toolkit/gui/MenuItem.h"
#include "toolkit/gui/Panel.h"

#include "GuiTestSupport.h"
#include "MdiForms.h"
#include "RussianAlphabet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace skin {
namespace {

using testsupport::russianAlphabet;

// Counts what the controller tells the ribbon.
class RecordingRibbon : public FormRibbon {
public:
    void mdiChildMaximized() override { ++maximized; }
    void mdiChildRestored() override { ++restored; }
    int maximized { 0 };
    int restored { 0 };
};

tk::Rect sized(int left, int top, int width, int height) { return tk::Rect::sized(left, top, width, height); }

tk::Rect boundsOf(const tk::Form& form) { return sized(form.left(), form.top(), form.width(), form.height()); }

class MdiChildManagement : public test::MdiMainFormSuite {
protected:
    static void SetUpTestSuite()
    {
        makeMainForm();
        auto* menu = new tk::MainMenu(mainForm);
        windowMenu = new tk::MenuItem(mainForm);
        windowMenu->setCaption(L"Окно");
        menu->items().add(windowMenu);
        auto* cascadeItem = new tk::MenuItem(mainForm);
        cascadeItem->setCaption(L"Каскадом");
        windowMenu->add(cascadeItem);
        mainForm->setMenu(menu);
        mainForm->setWindowMenu(windowMenu);
        menuBar = new SkinMainMenuBar(mainForm);
        menuBar->setParent(mainForm);
        menuBar->setSkinForm(mainController);
        menuBar->setMainMenu(menu);
        mainController->setMainMenuBar(menuBar);
        auto* strip = new tk::Panel(mainForm);
        strip->setAlign(tk::Align::Top);
        strip->setHeight(30);
        strip->setParent(mainForm);
        tabsBar = new MdiTabsBar(mainForm);
        tabsBar->setBounds(0, 0, 600, 21);
        tabsBar->setParent(strip);
        tabsBar->setSkinForm(mainController);
        mainController->setMdiTabsBar(tabsBar);
        auto recording = std::make_unique<RecordingRibbon>();
        ribbon = recording.get();
        mainController->setRibbon(std::move(recording));
        mainForm->show();
    }
    void SetUp() override
    {
        ASSERT_EQ(tk::application().mainForm(), mainForm);
        ribbon->maximized = ribbon->restored = 0;
    }
    void TearDown() override
    {
        children.clear();
        tk::test::pumpFor(50);
        EXPECT_EQ(mainForm->mdiChildCount(), 0);
        EXPECT_FALSE(mainController->mdiChildMaximized());
    }

    // A shown child named Child<n>, captioned with its number and the alphabet.
    tk::Form& addChild(tk::BorderStyle border = tk::BorderStyle::Sizeable)
    {
        const int number = static_cast<int>(children.size());
        auto child = std::make_unique<tk::Form>();
        child->setName("Child" + std::to_string(number));
        child->setFormStyle(tk::FormStyle::MdiChild);
        child->setBorderStyle(border);
        child->setText(std::to_wstring(number) + L" " + russianAlphabet);
        child->setBounds(20 * number, 20 * number, 300, 200);
        new FormController(child.get());
        child->show();
        children.push_back(std::move(child));
        tk::test::pumpFor(20);
        return *children.back();
    }
    static FormController& controllerOf(const tk::Form& form) { return *FormController::ofForm(&form); }
    // The window menu's child items: caption and check.
    static std::vector<std::pair<std::wstring, bool>> listed()
    {
        std::vector<std::pair<std::wstring, bool>> items;
        for (const tk::MenuItem* item : windowMenu->items())
            if (item->name().find("_BSFCHILDITEM") != std::string::npos)
                items.emplace_back(item->caption(), item->checked());
        return items;
    }
    // Gives the main form an MDI area of 800 x 600.
    static void sizeMdiArea()
    {
        const tk::Rect area = mainController->mdiAreaRect();
        mainForm->setClientWidth(800 + mainForm->clientWidth() - area.width());
        mainForm->setClientHeight(600 + mainForm->clientHeight() - area.height());
        tk::test::pumpFor(50);
    }

    static inline tk::MenuItem* windowMenu { nullptr };
    static inline SkinMainMenuBar* menuBar { nullptr };
    static inline MdiTabsBar* tabsBar { nullptr };
    static inline RecordingRibbon* ribbon { nullptr };
    std::vector<std::unique_ptr<tk::Form>> children;
};

TEST_F(MdiChildManagement, TilesFiveChildrenInColumnsBothWays)
{
    sizeMdiArea();
    const tk::Rect area = mainController->mdiAreaRect();
    ASSERT_EQ(area.width(), 800);
    ASSERT_EQ(area.height(), 600);
    for (int i = 0; i < 3; ++i)
        addChild();
    // Three children: one column of rows, or one row of columns.
    const auto tiled = [this](TileMode mode) {
        mainController->setTileMode(mode);
        mainController->tile();
        std::vector<tk::Rect> bounds;
        for (const auto& child : children)
            bounds.push_back(boundsOf(*child));
        return bounds;
    };
    EXPECT_EQ(tiled(TileMode::Horizontal),
        (std::vector<tk::Rect> { sized(0, 0, 800, 200), sized(0, 200, 800, 200), sized(0, 400, 800, 200) }));
    EXPECT_EQ(tiled(TileMode::Vertical),
        (std::vector<tk::Rect> { sized(0, 0, 266, 600), sized(266, 0, 266, 600), sized(532, 0, 266, 600) }));
    mainController->setTileMode(TileMode::Horizontal);

    addChild();
    addChild();
    // A maximized child is restored first.
    controllerOf(*children[1]).setWindowState(FormWindowState::Maximized);
    mainController->tile();
    EXPECT_EQ(mainController->tileMode(), TileMode::Horizontal);
    const std::vector<tk::Rect> horizontal { sized(0, 0, 400, 300), sized(0, 300, 400, 300), sized(400, 0, 400, 200),
        sized(400, 200, 400, 200), sized(400, 400, 400, 200) };
    for (size_t i = 0; i < children.size(); ++i) {
        EXPECT_EQ(controllerOf(*children[i]).windowState(), FormWindowState::Normal) << i;
        EXPECT_EQ(boundsOf(*children[i]), horizontal[i]) << i;
    }

    // Five children come out the same both ways; six tell the two ways apart.
    EXPECT_EQ(tiled(TileMode::Vertical), horizontal);
    addChild();
    EXPECT_EQ(tiled(TileMode::Horizontal),
        (std::vector<tk::Rect> { sized(0, 0, 400, 200), sized(0, 200, 400, 200), sized(0, 400, 400, 200),
            sized(400, 0, 400, 200), sized(400, 200, 400, 200), sized(400, 400, 400, 200) }));
    EXPECT_EQ(tiled(TileMode::Vertical),
        (std::vector<tk::Rect> { sized(0, 0, 266, 300), sized(0, 300, 266, 300), sized(266, 0, 266, 300),
            sized(266, 300, 266, 300), sized(532, 0, 266, 300), sized(532, 300, 266, 300) }));
    mainController->setTileMode(TileMode::Horizontal);
}

// The children are cascaded as they are stacked: the front (active) one furthest right and
// down, each one behind it a step further up and left, so that every caption shows.
TEST_F(MdiChildManagement, CascadesByTheDefaultCaptionFrontChildLastAndKeepsSingleBorders)
{
    sizeMdiArea();
    addChild();
    addChild(tk::BorderStyle::Single);
    addChild();
    children[1]->setBounds(0, 0, 250, 150);
    mainController->cascade();
    EXPECT_EQ(boundsOf(*children[0]), sized(0, 0, 756, 556));
    EXPECT_EQ(boundsOf(*children[1]), sized(22, 22, 250, 150));
    EXPECT_EQ(boundsOf(*children[2]), sized(44, 44, 756, 556));
    EXPECT_EQ(mainForm->activeMdiChild(), children[2].get());

    // The stacking counts, not the order the children were made in.
    children[0]->show();
    mainController->cascade();
    EXPECT_EQ(boundsOf(*children[0]), sized(44, 44, 756, 556));
    EXPECT_EQ(boundsOf(*children[1]), sized(0, 0, 250, 150));
    EXPECT_EQ(boundsOf(*children[2]), sized(22, 22, 756, 556));

    // Ten children: the cascade shrinks by seven steps, and the children that would leave the
    // area start again at the top-left; the small single-bordered child still fits.
    // They stack as 9, 8, ... 3, 0, 2, 1 from the front.
    for (int i = 3; i < 10; ++i)
        addChild();
    mainController->cascade();
    const int offsets[] = { 44, 0, 22, 66, 88, 110, 132, 154, 0, 22 };
    for (size_t i = 0; i < children.size(); ++i) {
        const tk::Size size = i == 1 ? tk::Size { 250, 150 } : tk::Size { 646, 446 };
        EXPECT_EQ(boundsOf(*children[i]), sized(offsets[i], offsets[i], size.width, size.height)) << i;
    }
}

TEST_F(MdiChildManagement, TheWindowMenuListsTheShownChildren)
{
    tk::Form& first = addChild();
    tk::Form& second = addChild();
    EXPECT_EQ(listed(), (std::vector<std::pair<std::wstring, bool>> {
                            { first.text(), false }, { second.text(), true } }));
    EXPECT_EQ(controllerOf(first).mdiChildren().windowMenuItem()->name(), "Child0_BSFCHILDITEM");

    first.show();
    EXPECT_EQ(listed(), (std::vector<std::pair<std::wstring, bool>> {
                            { first.text(), true }, { second.text(), false } }));

    // A caption change renames the item at once.
    second.setText(L"Переименовано");
    EXPECT_EQ(listed()[1].first, L"Переименовано");

    // A click on a minimized child's item brings it back.
    controllerOf(second).setWindowState(FormWindowState::Minimized);
    ASSERT_EQ(controllerOf(second).windowState(), FormWindowState::Minimized);
    controllerOf(second).mdiChildren().windowMenuItem()->click();
    EXPECT_EQ(controllerOf(second).windowState(), FormWindowState::Normal);
    EXPECT_EQ(mainForm->activeMdiChild(), &second);
    EXPECT_TRUE(listed()[1].second);

    // A hidden child leaves the menu; shown again it is listed at the end.
    first.hide();
    EXPECT_EQ(listed(), (std::vector<std::pair<std::wstring, bool>> { { L"Переименовано", true } }));
    first.show();
    EXPECT_EQ(listed().size(), 2u);
    EXPECT_EQ(listed()[1].first, first.text());

    // A child that goes takes its item along.
    children.erase(children.begin());
    EXPECT_EQ(listed().size(), 1u);
}

// An item of a child that is no longer there (here one the application left) goes when the
// last child hides; while other children are there it stays.
TEST_F(MdiChildManagement, TheLastChildHiddenTakesALeftoverItemAlong)
{
    tk::Form& first = addChild();
    tk::Form& second = addChild();
    auto* leftover = new tk::MenuItem(mainForm);
    leftover->setName("Gone_BSFCHILDITEM");
    windowMenu->add(leftover);
    const auto leftoverListed = [] {
        return std::ranges::any_of(windowMenu->items(), [](const tk::MenuItem* item) { return item->name() == "Gone_BSFCHILDITEM"; });
    };
    first.hide();
    EXPECT_TRUE(leftoverListed());
    children[0].reset();
    second.hide();
    EXPECT_FALSE(leftoverListed());
    EXPECT_TRUE(listed().empty());
}

TEST_F(MdiChildManagement, TabsComeAndGoWithTheChildren)
{
    tk::Form& first = addChild();
    tk::Form& second = addChild();
    const auto tabChildren = [] {
        std::vector<tk::Form*> result;
        for (const auto& tab : tabsBar->tabs())
            result.push_back(tab->child);
        return result;
    };
    EXPECT_EQ(tabChildren(), (std::vector<tk::Form*> { &first, &second }));
    EXPECT_TRUE(tabsBar->tabs()[1]->active);
    first.show();
    EXPECT_TRUE(tabsBar->tabs()[0]->active);
    EXPECT_FALSE(tabsBar->tabs()[1]->active);

    // A caption change redraws the tab at once.
    int drawn = 0;
    tabsBar->onTabGetDrawParams = [&](MdiTab& tab, tk::Canvas&) { drawn += tab.child == &second ? 1 : 0; };
    second.setText(L"Новое имя");
    tabsBar->onTabGetDrawParams = MdiTabDrawEvent();
    EXPECT_EQ(drawn, 1);

    second.hide();
    EXPECT_EQ(tabChildren(), (std::vector<tk::Form*> { &first }));
    second.show();
    EXPECT_EQ(tabChildren(), (std::vector<tk::Form*> { &first, &second }));

    // A child may refuse its tab.
    auto refusing = std::make_unique<tk::Form>();
    refusing->setFormStyle(tk::FormStyle::MdiChild);
    auto* controller = new FormController(refusing.get());
    controller->onAcceptToMdiTabsBar = [](bool& accept) { accept = false; };
    refusing->show();
    EXPECT_EQ(tabChildren().size(), 2u);
    EXPECT_EQ(listed().size(), 3u);
}

TEST_F(MdiChildManagement, OneMaximizedChildMaximizesAllAndOneRestoredRestoresAll)
{
    tk::Form& first = addChild();
    tk::Form& second = addChild();
    tk::Form& fixedSize = addChild();
    controllerOf(fixedSize).setBorderIcons({ BorderIcon::SystemMenu, BorderIcon::Minimize });

    controllerOf(first).setWindowState(FormWindowState::Maximized);
    EXPECT_EQ(controllerOf(second).windowState(), FormWindowState::Maximized);
    EXPECT_EQ(controllerOf(fixedSize).windowState(), FormWindowState::Normal);
    EXPECT_TRUE(mainController->mdiChildMaximized());
    EXPECT_EQ(SendMessageW(mainForm->handle(), msg::MdiIsChildMaximized, 0, 0), 1);
    EXPECT_EQ(menuBar->buttonsCount(), 4);
    EXPECT_GE(ribbon->maximized, 1);

    // A child shown meanwhile joins them.
    tk::Form& late = addChild();
    EXPECT_EQ(controllerOf(late).windowState(), FormWindowState::Maximized);

    controllerOf(second).setWindowState(FormWindowState::Normal);
    for (tk::Form* child : { &first, &second, &late })
        EXPECT_EQ(controllerOf(*child).windowState(), FormWindowState::Normal);
    EXPECT_FALSE(mainController->mdiChildMaximized());
    EXPECT_EQ(menuBar->buttonsCount(), 0);
    EXPECT_GE(ribbon->restored, 1);

    // Minimizing one maximized child restores the others.
    mainController->maximizeAll();
    controllerOf(first).setWindowState(FormWindowState::Minimized);
    EXPECT_EQ(controllerOf(first).windowState(), FormWindowState::Minimized);
    EXPECT_EQ(controllerOf(second).windowState(), FormWindowState::Normal);
    EXPECT_EQ(controllerOf(late).windowState(), FormWindowState::Normal);
    EXPECT_FALSE(mainController->mdiChildMaximized());

    mainController->minimizeAll();
    for (const auto& child : children)
        EXPECT_EQ(controllerOf(*child).windowState(), FormWindowState::Minimized);
    mainController->restoreAllExcept(late.handle());
    EXPECT_EQ(controllerOf(late).windowState(), FormWindowState::Minimized);
    EXPECT_EQ(controllerOf(first).windowState(), FormWindowState::Normal);
    mainController->restoreAll();
    EXPECT_EQ(controllerOf(late).windowState(), FormWindowState::Normal);

    // Once the maximized children are gone, a new child shows normal and the buttons go.
    mainController->maximizeAll();
    children.clear();
    tk::Form& fresh = addChild();
    EXPECT_EQ(controllerOf(fresh).windowState(), FormWindowState::Normal);
    EXPECT_FALSE(mainController->mdiChildMaximized());
    EXPECT_EQ(menuBar->buttonsCount(), 0);
}

TEST_F(MdiChildManagement, CloseAllClosesEveryChild)
{
    addChild();
    addChild();
    std::vector<std::string> closed;
    for (const auto& child : children)
        child->onClose = [&closed](tk::Persistent* sender, tk::CloseAction&) {
            closed.push_back(static_cast<tk::Form*>(sender)->name());
        };
    mainController->closeAll();
    EXPECT_EQ(closed, (std::vector<std::string> { "Child1", "Child0" }));
    EXPECT_TRUE(listed().empty());
    EXPECT_TRUE(tabsBar->tabs().empty());
}

// An operation over all children whose handlers delete a child it has not reached yet: the
// operation goes on with the children still there and touches none that went.
TEST_F(MdiChildManagement, OperationsGoOnPastChildrenTheirHandlersDelete)
{
    struct Case {
        const char* name;
        std::function<void()> operation;
        // Whether the child the operation reaches last (the first one for closing, which walks
        // the children backwards) shows the operation's effect.
        std::function<bool(tk::Form&)> done;
        bool byClose;
    };
    const auto inState = [](FormWindowState state) {
        return [state](tk::Form& child) { return controllerOf(child).windowState() == state; };
    };
    const auto moved = [](tk::Form& child) { return boundsOf(child) != sized(40, 40, 300, 200); };
    const Case cases[] = {
        { "close all", [] { mainController->closeAll(); }, [](tk::Form& child) { return !child.visible(); }, true },
        { "minimize all", [] { mainController->minimizeAll(); }, inState(FormWindowState::Minimized), false },
        { "maximize all", [] { mainController->maximizeAll(); }, inState(FormWindowState::Maximized), false },
        { "restore all", [] { mainController->restoreAll(); }, inState(FormWindowState::Normal), false },
        { "tile", [] { mainController->tile(); }, moved, false },
        { "cascade", [] { mainController->cascade(); }, moved, false },
    };
    sizeMdiArea();
    for (const Case& c : cases) {
        for (int i = 0; i < 3; ++i)
            addChild();
        if (std::string(c.name) == "restore all")
            mainController->minimizeAll();
        // Whichever outer child the operation reaches first deletes the middle one.
        const auto deleteMiddle = [this] { children[1].reset(); };
        for (tk::Form* outer : { children[0].get(), children[2].get() }) {
            if (c.byClose)
                outer->onClose = [deleteMiddle](tk::Persistent*, tk::CloseAction&) { deleteMiddle(); };
            else
                outer->onResize = [deleteMiddle](tk::Persistent*) { deleteMiddle(); };
        }
        c.operation();
        EXPECT_EQ(children[1], nullptr) << c.name;
        EXPECT_TRUE(c.done(*children[c.byClose ? 0 : 2])) << c.name;
        for (const auto& child : children)
            if (child)
                child->onResize = tk::NotifyEvent();
        mainController->restoreAll();
        children.clear();
        tk::test::pumpFor(50);
    }
}

// A child whose restore handler deletes it, restored from its window-menu item.
TEST_F(MdiChildManagement, AChildDeletedByItsRestoreHandlerIsNotShownAfterwards)
{
    addChild();
    tk::Form& doomed = addChild();
    controllerOf(doomed).setWindowState(FormWindowState::Minimized);
    controllerOf(doomed).onRestore = [this](tk::Persistent*) { children[1].reset(); };
    controllerOf(doomed).mdiChildren().windowMenuItem()->click();
    EXPECT_EQ(children[1], nullptr);
    EXPECT_EQ(listed().size(), 1u);
}

TEST_F(MdiChildManagement, ChildrenSurviveANewWindowOfTheMainForm)
{
    tk::Form& first = addChild();
    tk::Form& second = addChild();
    first.setBounds(40, 30, 260, 180);
    second.show();
    const HWND oldClient = mainForm->clientHandle();
    mainForm->recreateWnd();
    tk::test::pumpFor(100);
    ASSERT_NE(mainForm->clientHandle(), oldClient);
    EXPECT_EQ(mainForm->mdiChildren(), (std::vector<tk::Form*> { &first, &second }));
    for (tk::Form* child : { &first, &second }) {
        ASSERT_TRUE(child->handleAllocated());
        EXPECT_EQ(GetParent(child->handle()), mainForm->clientHandle());
        EXPECT_TRUE(IsWindowVisible(child->handle()));
    }
    EXPECT_EQ(boundsOf(first), sized(40, 30, 260, 180));
    EXPECT_EQ(mainForm->activeMdiChild(), &second);
    EXPECT_EQ(listed().size(), 2u);
    EXPECT_EQ(tabsBar->tabs().size(), 2u);
}

} // namespace
} // namespace skin
