// The ribbon on the screen of an MDI main form with a form controller: its tabs and pages,
// quick buttons with a popup menu and a hint, the MDI buttons of a maximized child, the
// keys, the wheel and Alt with a letter, the application menu's key hook, the default look's
// pixels and a page that scrolls, all through real input and screen pixels. The MDI form
// must be the program's main form, so these run in a program of their own.

#include "skin/controls/SkinPopupMenu.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/controller/FrameMenus.h"
#include "skin/forms/hints/SkinHint.h"
#include "skin/forms/menus/SkinMenu.h"
#include "skin/ribbon/AppButton.h"
#include "skin/ribbon/Ribbon.h"
#include "skin/ribbon/RibbonClasses.h"
#include "skin/ribbon/RibbonPage.h"
#include "toolkit/gui/Application.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/ImageListComponent.h"
#include "toolkit/gui/MenuItem.h"
#include "toolkit/gui/Panel.h"

#include "GuiTestSupport.h"
#include "FormScreen.h"
#include "MdiForms.h"
#include "ScreenInput.h"
#include "ScreenPixels.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace skin {
namespace {

COLORREF sys(int index) { return GetSysColor(index); }

class RibbonScreen : public test::MdiMainFormSuite {
protected:
    void SetUp() override
    {
        registerRibbonClasses();
        ASSERT_EQ(tk::application().mainForm(), mainForm);
        ribbon = new Ribbon(mainForm);
        ribbon->setParent(mainForm);
        ribbon->setSkinForm(mainController);
        ribbon->handleNeeded();
        mainForm->realign();
        testsupport::bringToFront(mainForm->handle());
        tk::test::pumpFor(100);
    }
    void TearDown() override
    {
        testsupport::parkMouse();
        if (mainController->menus().skinMenu().visible())
            mainController->menus().closeSkinMenu();
        if (ribbon) {
            ribbon->clearTabs();
            delete ribbon;
        }
        tk::test::pumpFor(50);
    }

    void addTabs(std::initializer_list<const wchar_t*> captions)
    {
        for (const wchar_t* caption : captions) {
            RibbonTab& tab = ribbon->addTab();
            if (caption)
                tab.page->setCaption(caption);
        }
        settle();
    }
    // The ribbon painted as it stands now.
    void settle()
    {
        ribbon->repaint();
        tk::test::pumpFor(80);
    }
    std::vector<bool> pagesShown() const
    {
        std::vector<bool> shown;
        for (int i = 0; i < ribbon->tabCount(); ++i)
            shown.push_back(ribbon->tab(i).page && ribbon->tab(i).page->visible());
        return shown;
    }
    POINT centreOf(const tk::Rect& rect) const { return { rect.left + rect.width() / 2, rect.top + rect.height() / 2 }; }
    // A press at one point and a release at another, by real input.
    void pressAndRelease(POINT press, POINT release)
    {
        testsupport::moveMouseTo(ribbon->handle(), press);
        tk::test::pumpFor(40);
        testsupport::leftButton(true);
        tk::test::pumpFor(60);
        testsupport::moveMouseTo(ribbon->handle(), release);
        tk::test::pumpFor(40);
        testsupport::leftButton(false);
        tk::test::pumpFor(80);
    }
    // A strip of two 16 x 16 images for the quick buttons.
    tk::ImageListComponent& images()
    {
        auto* list = new tk::ImageListComponent(mainForm);
        tk::Bitmap strip;
        strip.setSize(32, 16);
        strip.canvas().brush().setColor(0x0000FF);
        strip.canvas().fillRect({ 0, 0, 16, 16 });
        strip.canvas().brush().setColor(0xFF0000);
        strip.canvas().fillRect({ 16, 0, 32, 16 });
        list->list().add(strip);
        owned.emplace_back(list);
        return *list;
    }

    Ribbon* ribbon { nullptr };
    std::vector<std::unique_ptr<tk::Component>> owned;
};

TEST_F(RibbonScreen, ThreeTabsNameTheirPagesInOrderAndTheLastIsSelected)
{
    EXPECT_EQ(ribbon->tabIndex(), -1);
    EXPECT_EQ(ribbon->activePage(), nullptr);
    addTabs({ nullptr, nullptr, nullptr });
    for (int i = 0; i < 3; ++i) {
        RibbonPage* page = ribbon->tab(i).page.get();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->name(), "bsRibbonPage" + std::to_string(i + 1));
        EXPECT_EQ(page->caption(), L"bsRibbonPage" + std::to_wstring(i + 1));
        EXPECT_EQ(page->owner(), mainForm);
        EXPECT_EQ(page->parent(), ribbon);
    }
    EXPECT_EQ(ribbon->tabIndex(), 2);
    EXPECT_EQ(ribbon->activePage(), ribbon->tab(2).page.get());
    EXPECT_EQ(pagesShown(), (std::vector<bool> { false, false, true }));
    // The page fills the page area.
    const tk::Rect area = ribbon->pageRect();
    RibbonPage& page = *ribbon->activePage();
    EXPECT_EQ((tk::Rect { page.left(), page.top(), page.left() + page.width(), page.top() + page.height() }), area);
    EXPECT_EQ(area, tk::Rect::sized(1, 26, ribbon->width() - 2, 86));

    // A click on the first tab selects it; its page shows and the other hides.
    testsupport::clickAt(ribbon->handle(), centreOf(ribbon->tab(0).itemRect));
    tk::test::pumpUntil([&] { return ribbon->tabIndex() == 0; }, 2000);
    EXPECT_EQ(ribbon->tabIndex(), 0);
    EXPECT_EQ(pagesShown(), (std::vector<bool> { true, false, false }));
}

TEST_F(RibbonScreen, HidingTheSelectedTabMovesTheSelectionRightThenLeft)
{
    addTabs({ L"Один", L"Два", L"Три" });
    ribbon->setTabIndex(1);
    ribbon->setTabVisible(1, false);
    EXPECT_EQ(ribbon->tabIndex(), 2);
    EXPECT_EQ(pagesShown(), (std::vector<bool> { false, false, true }));
    ribbon->setTabVisible(2, false);
    EXPECT_EQ(ribbon->tabIndex(), 0);
    // The last visible tab hides: the selection stays, and a later selection finds none.
    ribbon->setTabVisible(0, false);
    EXPECT_EQ(ribbon->tabIndex(), 0);
    ribbon->setTabIndex(1);
    EXPECT_EQ(ribbon->tabIndex(), -1);
    EXPECT_EQ(ribbon->activePage(), nullptr);

    // Selecting a hidden tab while another is visible shows it.
    ribbon->setTabVisible(0, true);
    ribbon->setTabIndex(2);
    EXPECT_EQ(ribbon->tabIndex(), 2);
    EXPECT_TRUE(ribbon->tab(2).visible);
}

TEST_F(RibbonScreen, SelectionChangesOnlyForTabsItCanFindAndStaysWithItsTab)
{
    addTabs({ L"Один", L"Два", L"Три" });
    ribbon->setTabIndex(1);
    RibbonPage* selected = ribbon->activePage();
    int changes = 0;
    ribbon->onChangePage = [&](tk::Persistent*) { ++changes; };

    // A page no tab holds, and indices outside the list.
    RibbonPage stray(mainForm);
    ribbon->setActivePage(&stray);
    ribbon->setTabIndex(3);
    ribbon->setTabIndex(-2);
    EXPECT_EQ(ribbon->tabIndex(), 1);
    EXPECT_EQ(changes, 0);

    // A tab inserted or deleted before the selected one leaves the selection on its tab.
    ribbon->insertTab(0);
    EXPECT_EQ(ribbon->tabIndex(), 0) << "a new tab is selected";
    ribbon->setActivePage(selected);
    EXPECT_EQ(ribbon->tabIndex(), 2);
    ribbon->deleteTab(0);
    EXPECT_EQ(ribbon->activePage(), selected);
    EXPECT_EQ(pagesShown(), (std::vector<bool> { false, true, false }));

    // Deleting the selected tab leaves the index where it was: the tab moving in shows as
    // selected while its page stays hidden; deleting the last one leaves no active page.
    tk::ComponentWatch<RibbonPage> deleted(selected);
    ribbon->deleteTab(1);
    EXPECT_FALSE(deleted) << "the page goes with its tab";
    EXPECT_EQ(ribbon->tabIndex(), 1);
    EXPECT_EQ(pagesShown(), (std::vector<bool> { false, false }));
    ribbon->deleteTab(1);
    EXPECT_EQ(ribbon->tabIndex(), 1);
    EXPECT_EQ(ribbon->activePage(), nullptr);
    settle();
    ribbon->setTabIndex(0);
    EXPECT_EQ(pagesShown(), (std::vector<bool> { true }));

    // Clearing the tabs frees their pages.
    tk::ComponentWatch<RibbonPage> last(ribbon->tab(0).page.get());
    ribbon->clearTabs();
    EXPECT_FALSE(last);
    EXPECT_EQ(ribbon->tabIndex(), -1);
}

TEST_F(RibbonScreen, KeysAndTheWheelMoveAlongTheVisibleTabs)
{
    addTabs({ L"Один", L"Два", L"Три", L"Четыре" });
    ribbon->setTabVisible(2, false);
    ribbon->setTabIndex(0);
    ribbon->setFocus();
    tk::test::pumpUntil([&] { return ribbon->focused(); }, 2000);
    ASSERT_TRUE(ribbon->focused());
    const auto key = [&](WORD vk) {
        testsupport::pressKey(vk);
        tk::test::pumpFor(60);
        return ribbon->tabIndex();
    };
    EXPECT_EQ(key(VK_RIGHT), 1);
    EXPECT_EQ(key(VK_DOWN), 3) << "the hidden tab is passed over";
    EXPECT_EQ(key(VK_RIGHT), 3);
    EXPECT_EQ(key(VK_LEFT), 1);
    EXPECT_EQ(key(VK_UP), 0);
    // Before the first tab lies the application button, which hands the keys back.
    for (const WORD vk : { WORD(VK_LEFT), WORD(VK_UP) }) {
        EXPECT_EQ(key(vk), 0);
        EXPECT_TRUE(ribbon->appButton()->focused()) << vk;
        key(VK_RIGHT);
        EXPECT_TRUE(ribbon->focused()) << vk;
    }
    EXPECT_EQ(ribbon->tabIndex(), 0);
    EXPECT_EQ(key(VK_NEXT), 3);
    EXPECT_EQ(key(VK_PRIOR), 0);

    testsupport::moveMouseTo(ribbon->handle(), centreOf(ribbon->tab(0).itemRect));
    tk::test::pumpFor(40);
    testsupport::turnWheel(-WHEEL_DELTA);
    tk::test::pumpUntil([&] { return ribbon->tabIndex() == 1; }, 2000);
    EXPECT_EQ(ribbon->tabIndex(), 1);
    testsupport::turnWheel(WHEEL_DELTA);
    tk::test::pumpUntil([&] { return ribbon->tabIndex() == 0; }, 2000);
    EXPECT_EQ(ribbon->tabIndex(), 0);
    // The wheel stays on the tabs.
    testsupport::turnWheel(WHEEL_DELTA);
    tk::test::pumpFor(100);
    EXPECT_EQ(ribbon->tabIndex(), 0);
    EXPECT_TRUE(ribbon->focused());
}

TEST_F(RibbonScreen, AltAndALetterSelectTheTabThroughTheFormController)
{
    addTabs({ L"&Home", L"&Insert", L"&View" });
    ribbon->setTabIndex(0);
    mainForm->setFocus();
    tk::test::pumpFor(60);
    testsupport::pressKey('V', { VK_MENU });
    tk::test::pumpUntil([&] { return ribbon->tabIndex() == 2; }, 2000);
    EXPECT_EQ(ribbon->tabIndex(), 2);
    testsupport::pressKey('I', { VK_MENU });
    tk::test::pumpUntil([&] { return ribbon->tabIndex() == 1; }, 2000);
    EXPECT_EQ(ribbon->tabIndex(), 1);

    // A destroyed ribbon unlinks itself: the controller has no ribbon then.
    ribbon->clearTabs();
    delete ribbon;
    ribbon = nullptr;
    EXPECT_FALSE(mainController->ribbon().present());
    testsupport::pressKey('V', { VK_MENU });
    tk::test::pumpFor(100);
}

// The form's short cuts reach the application button's popup menu: its item runs once, as
// the same item does in the form's system menu.
TEST_F(RibbonScreen, AShortCutOfTheApplicationButtonsPopupMenuRunsItsItem)
{
    addTabs({ L"&Home" });
    int runs = 0;
    const auto menuWith = [&](const tk::ShortCut shortCut) {
        auto* popup = new SkinPopupMenu(mainForm);
        owned.emplace_back(popup);
        auto* item = new tk::MenuItem(popup);
        item->setCaption(L"Сохранить");
        item->setShortCut(shortCut);
        item->onClick = [&](tk::Persistent*) { ++runs; };
        popup->items().add(item);
        return popup;
    };
    ribbon->setAppButtonPopupMenu(menuWith(tk::makeShortCut('K', { tk::Shift::Ctrl })));
    mainController->setSystemMenu(menuWith(tk::makeShortCut('J', { tk::Shift::Ctrl })));
    mainForm->setFocus();
    tk::test::pumpFor(60);
    testsupport::pressKey('K', { VK_CONTROL });
    EXPECT_TRUE(tk::test::pumpUntil([&] { return runs == 1; }, 2000));
    testsupport::pressKey('J', { VK_CONTROL });
    EXPECT_TRUE(tk::test::pumpUntil([&] { return runs == 2; }, 2000));
    tk::test::pumpFor(60);
    EXPECT_EQ(runs, 2);
    mainController->setSystemMenu(nullptr);
}

TEST_F(RibbonScreen, AQuickButtonClicksOnlyOnPressAndReleaseOverItself)
{
    addTabs({ L"Один" });
    ribbon->setButtonsImageList(&images());
    int clicks[2] {};
    for (int i = 0; i < 2; ++i) {
        RibbonButton& button = ribbon->addButton();
        button.setImageIndex(i);
        button.onClick = [&clicks, i](tk::Persistent* sender) {
            EXPECT_NE(dynamic_cast<Ribbon*>(sender), nullptr);
            ++clicks[i];
        };
    }
    settle();
    const POINT first = centreOf(ribbon->button(0).itemRect);
    const POINT second = centreOf(ribbon->button(1).itemRect);
    pressAndRelease(first, first);
    EXPECT_EQ(clicks[0], 1);
    pressAndRelease(first, second);
    pressAndRelease(second, { 5, 60 });
    EXPECT_EQ(clicks[0], 1);
    EXPECT_EQ(clicks[1], 0);
    EXPECT_FALSE(ribbon->button(0).down);
    EXPECT_FALSE(ribbon->button(1).down);

    // A disabled button neither highlights nor clicks.
    ribbon->button(1).setEnabled(false);
    settle();
    pressAndRelease(second, second);
    EXPECT_EQ(clicks[1], 0);
    EXPECT_EQ(ribbon->activeButton(), -1);
}

TEST_F(RibbonScreen, AQuickButtonsMenuKeepsItPressedUntilItClosesAndItsHintShows)
{
    addTabs({ L"Один" });
    ribbon->setButtonsImageList(&images());
    auto* menu = new SkinPopupMenu(mainForm);
    owned.emplace_back(menu);
    auto* item = new tk::MenuItem(menu);
    item->setCaption(L"Пункт");
    menu->items().add(item);
    auto* hint = new SkinHint(mainForm);
    owned.emplace_back(hint);
    ribbon->setSkinHint(hint);
    ribbon->setButtonsShowHint(true);
    const int pause = tk::application().hintPause();
    tk::application().setHintPause(50);
    RibbonButton& button = ribbon->addButton();
    button.setImageIndex(0);
    button.setPopupMenu(menu);
    button.hint = L"Подсказка кнопки";
    settle();

    testsupport::moveMouseTo(ribbon->handle(), centreOf(button.itemRect));
    EXPECT_TRUE(tk::test::pumpUntil([&] { return hint->isVisible(); }, 3000));
    tk::application().setHintPause(pause);

    testsupport::leftButton(true);
    SkinMenu& engine = mainController->menus().skinMenu();
    ASSERT_TRUE(tk::test::pumpUntil([&] { return engine.visible(); }, 3000));
    testsupport::leftButton(false);
    tk::test::pumpFor(60);
    EXPECT_FALSE(hint->isVisible());
    EXPECT_EQ(ribbon->popupButton(), 0);
    EXPECT_TRUE(button.down);
    testsupport::pressKey(VK_ESCAPE);
    ASSERT_TRUE(tk::test::pumpUntil([&] { return !engine.visible(); }, 3000));
    tk::test::pumpUntil([&] { return !button.down; }, 2000);
    EXPECT_FALSE(button.down);
    EXPECT_EQ(ribbon->popupButton(), -1);
}

TEST_F(RibbonScreen, AMaximizedChildGetsThreeButtonsOnceAndTheyWork)
{
    addTabs({ L"Один" });
    FormController* childController = nullptr;
    std::unique_ptr<tk::Form> child = test::showMdiChild(*mainForm, childController);
    childController->setWindowState(FormWindowState::Maximized);
    tk::test::pumpFor(150);
    ASSERT_EQ(ribbon->mdiButtonCount(), 3);
    ribbon->mdiChildMaximize();
    EXPECT_EQ(ribbon->mdiButtonCount(), 3);
    EXPECT_EQ(ribbon->mdiButton(0).code(), RibbonButtonCode::Close);
    EXPECT_EQ(ribbon->mdiButton(1).code(), RibbonButtonCode::Restore);
    EXPECT_EQ(ribbon->mdiButton(2).code(), RibbonButtonCode::Minimize);
    settle();
    // Right to left from the row's right end: close, restore, minimize.
    EXPECT_EQ(ribbon->mdiButton(0).itemRect.right, ribbon->width() - 5);
    EXPECT_LT(ribbon->mdiButton(2).itemRect.left, ribbon->mdiButton(1).itemRect.left);

    // Pressing restore and releasing elsewhere does nothing; a click restores the child and
    // the buttons go.
    const POINT restore = centreOf(ribbon->mdiButton(1).itemRect);
    pressAndRelease(restore, { 5, 60 });
    EXPECT_EQ(childController->windowState(), FormWindowState::Maximized);
    pressAndRelease(restore, restore);
    tk::test::pumpUntil([&] { return ribbon->mdiButtonCount() == 0; }, 3000);
    EXPECT_EQ(childController->windowState(), FormWindowState::Normal);
    EXPECT_EQ(ribbon->mdiButtonCount(), 0);
    child.reset();
    tk::test::pumpFor(100);
}

TEST_F(RibbonScreen, TheApplicationMenusHookIsTheRibbonsOwnAndGoesWithIt)
{
    int otherCalls = 0;
    const int other = tk::application().addMessageHook([&](MSG& message) {
        otherCalls += message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE;
        return false;
    });
    int closes = 0;
    ribbon->onMenuClose = [&](tk::Persistent*) { ++closes; };
    mainForm->setFocus();
    ribbon->showAppMenu();
    EXPECT_TRUE(mainController->ribbon().hideApplicationMenu()) << "the controller hides a shown menu";
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(mainController->ribbon().hideApplicationMenu());

    // Escape on the active form hides the menu and goes no further; afterwards it reaches the
    // other hook, which hiding the menu left in place.
    ribbon->showAppMenu();
    testsupport::pressKey(VK_ESCAPE);
    tk::test::pumpUntil([&] { return !ribbon->appMenuShown(); }, 2000);
    EXPECT_FALSE(ribbon->appMenuShown());
    EXPECT_EQ(otherCalls, 0);
    testsupport::pressKey(VK_ESCAPE);
    tk::test::pumpUntil([&] { return otherCalls == 1; }, 2000);
    EXPECT_EQ(otherCalls, 1);

    // A ribbon destroyed while its menu shows takes its hook with it.
    ribbon->showAppMenu();
    delete ribbon;
    ribbon = nullptr;
    testsupport::pressKey(VK_ESCAPE);
    tk::test::pumpUntil([&] { return otherCalls == 2; }, 2000);
    EXPECT_EQ(otherCalls, 2);
    tk::application().removeMessageHook(other);
}

// The default look of a 400 x 115 ribbon, read from the screen.
class RibbonLook : public RibbonScreen {
protected:
    void SetUp() override
    {
        RibbonScreen::SetUp();
        ribbon->setAlign(tk::Align::None);
        ribbon->setBounds(0, 0, 400, 115);
    }
    COLORREF at(int x, int y) const { return testsupport::clientPixel(ribbon->handle(), x, y); }
};

TEST_F(RibbonLook, TheTabBandTheSelectedTabAndThePageEdges)
{
    addTabs({ L"Один", L"Два" });
    ribbon->setTabIndex(0);
    settle();
    const tk::Rect selected = ribbon->tab(0).itemRect;
    const tk::Rect other = ribbon->tab(1).itemRect;
    EXPECT_EQ(selected.left, 57);
    EXPECT_EQ(selected.top, 1);
    const COLORREF shadow = sys(COLOR_BTNSHADOW);
    const COLORREF face = sys(COLOR_BTNFACE);
    // The band of rows 0-25, the selected tab a face-coloured block from row 1 to row 25.
    EXPECT_EQ(at(0, 0), shadow);
    EXPECT_EQ(at(55, 12), shadow) << "between the application button and the first tab";
    EXPECT_EQ(at(399, 25), shadow);
    EXPECT_EQ(at(selected.left + 1, 0), shadow);
    EXPECT_EQ(at(selected.left + 1, 1), face);
    EXPECT_EQ(at(selected.left + 1, 25), face);
    EXPECT_EQ(at(selected.right - 2, 25), face);
    EXPECT_EQ(at(other.left + 1, 25), shadow) << "other tabs stay on the band";
    // The page (1, 26)-(399, 112) and the shadow edges around it.
    EXPECT_EQ(at(1, 26), face);
    EXPECT_EQ(at(398, 111), face);
    EXPECT_EQ(at(0, 60), shadow);
    EXPECT_EQ(at(399, 60), shadow);
    for (int y = 112; y < 115; ++y)
        EXPECT_EQ(at(200, y), shadow) << y;
    // Some caption pixels of both tabs.
    int selectedText = 0;
    int otherText = 0;
    for (int x = selected.left; x < selected.right; ++x)
        for (int y = 2; y < 24; ++y)
            selectedText += at(x, y) == sys(COLOR_BTNTEXT);
    for (int x = other.left; x < other.right; ++x)
        for (int y = 2; y < 24; ++y)
            otherText += at(x, y) == sys(COLOR_BTNHIGHLIGHT);
    EXPECT_GT(selectedText, 10);
    EXPECT_GT(otherText, 10);
}

TEST_F(RibbonLook, WithoutTabsThePageAreaIsFaceAndWithHiddenTabsShadow)
{
    settle();
    EXPECT_EQ(at(1, 26), sys(COLOR_BTNFACE));
    EXPECT_EQ(at(398, 111), sys(COLOR_BTNFACE));
    EXPECT_EQ(at(200, 112), sys(COLOR_BTNSHADOW));
    addTabs({ L"Один" });
    ribbon->tab(0).page->hide();
    ribbon->setTabVisible(0, false);
    settle();
    EXPECT_EQ(at(200, 60), sys(COLOR_BTNSHADOW));
}

// A page 300 pixels wide with a child ending at x = 500.
class RibbonPageScroll : public RibbonScreen {
protected:
    void SetUp() override
    {
        RibbonScreen::SetUp();
        ribbon->setAlign(tk::Align::None);
        ribbon->setBounds(0, 0, 302, 115);
        addTabs({ L"Один" });
        page = ribbon->activePage();
        ASSERT_EQ(page->width(), 300);
        auto* child = new tk::Panel(mainForm);
        child->setParent(page);
        child->setBounds(400, 5, 100, 40);
        page->updateScrollInfo();
        settle();
    }
    // The middle of a scroll button on the screen.
    POINT buttonCentre(int index) const
    {
        const tk::Rect r = page->scrollButton(index).rect;
        RECT window {};
        GetWindowRect(page->handle(), &window);
        return { window.left + r.left + r.width() / 2, window.top + r.height() / 2 };
    }
    // A click on a scroll button, released at another screen point when one is given.
    void clickButton(int index, POINT release = { -1, -1 })
    {
        test::mouseAt(buttonCentre(index));
        tk::test::pumpFor(40);
        testsupport::leftButton(true);
        tk::test::pumpFor(40);
        if (release.x >= 0) {
            test::mouseAt(release);
            tk::test::pumpFor(40);
        }
        testsupport::leftButton(false);
        tk::test::pumpFor(80);
    }
    RibbonPage* page { nullptr };
};

TEST_F(RibbonPageScroll, ClicksScrollByTheClientWidthAndClampAtTheEnd)
{
    ASSERT_TRUE(page->scroll().buttonsVisible());
    RECT client {};
    GetClientRect(page->handle(), &client);
    EXPECT_EQ(client.right, 276) << "the buttons take 24 pixels";
    EXPECT_EQ(page->scroll().max(), 499);
    EXPECT_FALSE(page->buttonEnabled(0));
    EXPECT_TRUE(page->buttonEnabled(1));

    // Released away from the button: no step.
    RECT window {};
    GetWindowRect(page->handle(), &window);
    clickButton(1, { window.left + 150, window.top + 40 });
    EXPECT_EQ(page->position(), 0);

    clickButton(1);
    EXPECT_EQ(page->position(), 224);
    EXPECT_EQ(page->controls().front()->left(), 400 - 224);
    EXPECT_FALSE(page->buttonEnabled(1));
    clickButton(1);
    EXPECT_EQ(page->position(), 224);
    clickButton(0);
    EXPECT_EQ(page->position(), 0);
    EXPECT_EQ(page->controls().front()->left(), 400);

    // Once the mouse left, the buttons' default look: a shadow frame around the face.
    testsupport::parkMouse();
    EXPECT_TRUE(tk::test::pumpUntil([&] { return !page->scrollButton(0).mouseIn; }, 2000));
    tk::test::pumpFor(50);
    EXPECT_EQ(testsupport::framePixel(page->handle(), 0, 40), sys(COLOR_BTNSHADOW));
    EXPECT_EQ(testsupport::framePixel(page->handle(), 1, 2), sys(COLOR_BTNFACE));
    EXPECT_EQ(testsupport::framePixel(page->handle(), 299, 40), sys(COLOR_BTNSHADOW));
}

TEST_F(RibbonPageScroll, AScrollOffsetSetsTheStepAndFittingContentHidesTheButtons)
{
    page->setScrollOffset(40);
    page->setScrollOffset(-5);
    EXPECT_EQ(page->scrollOffset(), 40);
    clickButton(1);
    EXPECT_EQ(page->position(), 40);
    ribbon->setBounds(0, 0, 602, 115);
    tk::test::pumpFor(80);
    EXPECT_EQ(page->width(), 600);
    EXPECT_EQ(page->position(), 0);
    EXPECT_FALSE(page->scroll().buttonsVisible());
    EXPECT_EQ(page->controls().front()->left(), 400);
}

// A button held until it repeats stops stepping when it is let go anywhere, and when another
// window takes the mouse from it.
TEST_F(RibbonPageScroll, AHeldButtonStopsRepeatingOnAnyReleaseAndWhenItLosesTheCapture)
{
    page->controls().front()->setBounds(400, 5, 2000, 40);
    page->updateScrollInfo();
    page->setScrollOffset(40);
    settle();
    const auto holdUntilItRepeats = [&] {
        const int from = page->position();
        test::mouseAt(buttonCentre(1));
        tk::test::pumpFor(40);
        testsupport::leftButton(true);
        return tk::test::pumpUntil([&] { return page->position() >= from + 80; }, 3000);
    };
    const auto stepsAfterwards = [&] {
        tk::test::pumpFor(40);
        const int stopped = page->position();
        tk::test::pumpFor(400);
        return page->position() - stopped;
    };

    ASSERT_TRUE(holdUntilItRepeats());
    test::mouseAt(buttonCentre(0));
    tk::test::pumpFor(40);
    testsupport::leftButton(false);
    EXPECT_EQ(stepsAfterwards(), 0) << "released over the other button";
    EXPECT_FALSE(page->scrollButton(1).down);

    ASSERT_TRUE(holdUntilItRepeats());
    SetCapture(mainForm->handle());
    EXPECT_EQ(stepsAfterwards(), 0) << "the capture went to another window";
    EXPECT_FALSE(page->scrollButton(1).down);
    testsupport::leftButton(false);
    ReleaseCapture();
    tk::test::pumpFor(40);
    EXPECT_LT(page->position(), page->scroll().lastPosition());
}

// Turning scrolling off gives the buttons' room back to the client area and the content goes
// back to where it stands unscrolled; turning it on again brings the buttons back.
TEST_F(RibbonPageScroll, TurningScrollingOffTakesTheButtonsAndTheirRoomAway)
{
    clickButton(1);
    ASSERT_EQ(page->position(), 224);
    page->setCanScroll(false);
    tk::test::pumpFor(80);
    RECT client {};
    GetClientRect(page->handle(), &client);
    EXPECT_EQ(client.right, 300);
    EXPECT_FALSE(page->scroll().buttonsVisible());
    EXPECT_EQ(page->position(), 0);
    EXPECT_EQ(page->controls().front()->left(), 400);
    for (const int x : { 0, 6, 293, 299 })
        EXPECT_EQ(testsupport::framePixel(page->handle(), x, 40), sys(COLOR_BTNFACE)) << x;

    page->setCanScroll(true);
    tk::test::pumpFor(80);
    EXPECT_TRUE(page->scroll().buttonsVisible());
    GetClientRect(page->handle(), &client);
    EXPECT_EQ(client.right, 276);
}

} // namespace
} // namespace skin
