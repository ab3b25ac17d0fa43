// The ribbon's application button and menu on a form with a form controller under Wine, through
// real input: the button and its keys open the menu over the client area, the item column's
// rectangles, selection and navigation, the scroll bar of a long column, Escape and Return,
// the order of the events and the item's click, the application's message hooks as they
// were before, also when the form goes while the menu shows, and a page scrolling its
// controls vertically.

#include "skin/controls/SkinPopupMenu.h"
#include "skin/controls/SkinScrollBar.h"
#include "skin/controls/tests/ControlScreenTest.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/controller/FrameMenus.h"
#include "skin/forms/controller/FrameObjectHost.h"
#include "skin/forms/menus/SkinMenu.h"
#include "skin/ribbon/AppButton.h"
#include "skin/ribbon/AppMenu.h"
#include "skin/ribbon/AppMenuPage.h"
#include "skin/ribbon/Ribbon.h"
#include "skin/ribbon/RibbonClasses.h"
#include "toolkit/gui/Application.h"
#include "toolkit/gui/CustomEdit.h"
#include "toolkit/gui/MenuItem.h"
#include "toolkit/gui/Panel.h"

#include "AppMenuTestForm.h"
#include "ScreenPixels.h"
#include "TestSkin.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace skin {
namespace {

class AppMenuScreen : public test::AppMenuOnForm {
protected:
    void SetUp() override
    {
        hooksBefore = tk::application().messageHookCount();
        makeForm(L"Меню", 480, 360);
        const auto record = [this](std::string name) {
            return [this, name](tk::Persistent* sender) {
                events.push_back(sender == ribbon ? name : name + " from elsewhere");
            };
        };
        menu->onShowingMenu = record("showing");
        menu->onShowMenu = record("show");
        menu->onHidingMenu = record("hiding");
        menu->onHideMenu = record("hide");
        ribbon->onMenuClose = record("close");
        form->showInFront();
    }
    void TearDown() override
    {
        testsupport::parkMouse();
        form.reset();
        tk::test::pumpFor(30);
        EXPECT_EQ(tk::application().messageHookCount(), hooksBefore);
    }

    AppMenuItem& addCommand(const std::wstring& caption)
    {
        AppMenuItem& item = menu->addItem();
        item.setCaption(caption);
        item.onClick = [this, &item](tk::Persistent* sender) {
            events.push_back(std::string("click ") + std::to_string(menu->itemIndex())
                + (sender == ribbon ? "" : " from elsewhere") + (menu->visible() ? " while shown" : ""));
            (void)item;
        };
        return item;
    }
    AppMenuItem& addPageItem()
    {
        AppMenuItem& item = menu->addItem();
        auto* page = new AppMenuPage(form.get());
        item.setPage(page);
        return item;
    }
    void openByButton()
    {
        testsupport::clickAt(ribbon->appButton()->handle(), testsupport::clientCentre(ribbon->appButton()->handle()));
        ASSERT_TRUE(tk::test::pumpUntil([&] { return menu->visible(); }, 2000));
        settle();
    }
    void settle()
    {
        menu->repaint();
        tk::test::pumpFor(60);
    }
    void press(WORD key)
    {
        testsupport::pressKey(key);
        tk::test::pumpFor(80);
    }
    void clickMenuAt(POINT point)
    {
        testsupport::clickAt(menu->handle(), point);
        tk::test::pumpFor(80);
    }

    int hooksBefore = 0;
    std::vector<std::string> events;
};

TEST_F(AppMenuScreen, TheButtonAndItsKeysOpenTheMenuOverTheClientAreaBelowIt)
{
    addCommand(L"Открыть");
    AppButton* button = ribbon->appButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->parent(), ribbon);
    EXPECT_EQ((tk::Rect { button->left(), button->top(), button->left() + button->width(), button->top() + button->height() }),
        (tk::Rect { 0, 1, 54, 25 }));
    EXPECT_FALSE(menu->visible());

    openByButton();
    EXPECT_TRUE(ribbon->appMenuShown());
    EXPECT_TRUE(button->downState());
    EXPECT_EQ(menu->parent(), form.get());
    EXPECT_EQ(menu->itemIndex(), 0);
    // Below the button, as wide as the client area, and two pixels taller than the room there
    // (the form clips them).
    EXPECT_EQ(menu->left(), 0);
    EXPECT_EQ(menu->top(), 25);
    EXPECT_EQ(menu->width(), form->clientWidth());
    EXPECT_EQ(menu->height(), form->clientHeight() - 23);
    EXPECT_EQ(events, (std::vector<std::string> { "showing", "show" }));

    // A press on the button while the menu shows closes it.
    testsupport::clickAt(button->handle(), testsupport::clientCentre(button->handle()));
    EXPECT_TRUE(tk::test::pumpUntil([&] { return !menu->visible(); }, 2000));
    EXPECT_FALSE(ribbon->appMenuShown());
    EXPECT_FALSE(button->downState());
    EXPECT_FALSE(button->down());
    EXPECT_EQ(events, (std::vector<std::string> { "showing", "show", "hiding", "close", "hide" }));

    // Down, Space and Return on the focused button open it; Escape closes it.
    for (WORD key : { WORD(VK_DOWN), WORD(VK_SPACE), WORD(VK_RETURN) }) {
        button->setFocus();
        tk::test::pumpFor(30);
        press(key);
        EXPECT_TRUE(tk::test::pumpUntil([&] { return menu->visible(); }, 2000)) << "key " << key;
        press(VK_ESCAPE);
        EXPECT_TRUE(tk::test::pumpUntil([&] { return !menu->visible(); }, 2000)) << "key " << key;
    }
    // Left hands the keyboard to the ribbon.
    button->setFocus();
    press(VK_LEFT);
    EXPECT_TRUE(ribbon->focused());
}

// Without an application menu the button drops down its popup menu, which the ribbon passes
// through to it with the button's other settings.
TEST_F(AppMenuScreen, WithoutAMenuTheButtonDropsDownItsPopupMenu)
{
    ribbon->setAppMenu(nullptr);
    auto* popup = new SkinPopupMenu(form.get());
    auto* entry = new tk::MenuItem(popup);
    entry->setCaption(L"Последние файлы");
    popup->items().add(entry);
    int popups = 0;
    popup->onPopup = [&](tk::Persistent*) { ++popups; };
    ribbon->setAppButtonPopupMenu(popup);
    ribbon->setAppButtonCaption(L"Файл");
    ribbon->setAppButtonImageIndex(-3);
    AppButton* button = ribbon->appButton();
    EXPECT_EQ(button->skinPopupMenu(), popup);
    EXPECT_EQ(button->caption(), L"Файл");
    EXPECT_EQ(ribbon->appButtonImageIndex(), 0);
    EXPECT_EQ(button->imageIndex(), 0);

    testsupport::clickAt(button->handle(), testsupport::clientCentre(button->handle()));
    EXPECT_TRUE(tk::test::pumpUntil([&] { return popups == 1; }, 2000));
    EXPECT_FALSE(ribbon->appMenuShown());
    EXPECT_TRUE(button->menuTracked());
    controller->menus().closeSkinMenu();
    EXPECT_TRUE(tk::test::pumpUntil([&] { return !button->menuTracked(); }, 2000));
    EXPECT_FALSE(menu->visible());
}

TEST_F(AppMenuScreen, ItemsLieInTheirColumnAndTheMouseSelectsAndRunsThem)
{
    addCommand(L"Новый");
    AppMenuItem& withPage = addPageItem();
    addCommand(L"Выход");
    EXPECT_EQ(menu->item(0).caption(), L"Новый");
    EXPECT_EQ(menu->addItem().caption(), L"TbsAppMenuItem3");
    menu->deleteItem(3);
    int pageChanges = 0;
    menu->onChangePage = [&](tk::Persistent*) { ++pageChanges; };
    openByButton();
    EXPECT_EQ(menu->item(0).itemRect, (tk::Rect { 8, 7, 92, 35 }));
    EXPECT_EQ(menu->item(1).itemRect, (tk::Rect { 0, 43, 100, 78 }));
    EXPECT_EQ(menu->item(2).itemRect, (tk::Rect { 8, 86, 92, 114 }));

    // An item with a page shows its page right of the column.
    clickMenuAt(centreOf(menu->item(1).itemRect));
    EXPECT_EQ(menu->itemIndex(), 1);
    EXPECT_EQ(menu->activePage(), withPage.page());
    EXPECT_TRUE(withPage.page()->visible());
    EXPECT_EQ(withPage.page()->parent(), menu);
    EXPECT_EQ(withPage.page()->left(), 100);
    EXPECT_EQ(withPage.page()->top(), 25);
    EXPECT_FALSE(withPage.page()->stopScroll());
    EXPECT_EQ(pageChanges, 1);
    EXPECT_TRUE(menu->visible());

    // A copied item takes the page, caption, image and states.
    AppMenuItem& copy = menu->addItem();
    withPage.setImageIndex(2);
    withPage.setEnabled(false);
    copy.assign(withPage);
    EXPECT_EQ(copy.page(), withPage.page());
    EXPECT_EQ(copy.caption(), withPage.caption());
    EXPECT_EQ(copy.imageIndex(), 2);
    EXPECT_FALSE(copy.enabled());
    menu->deleteItem(3);
    withPage.setEnabled(true);

    // The empty part of the column selects nothing and keeps the page.
    clickMenuAt({ 50, 200 });
    EXPECT_EQ(menu->itemIndex(), -1);
    EXPECT_EQ(menu->activePage(), withPage.page());

    // A command hides the menu, then runs.
    events.clear();
    clickMenuAt(centreOf(menu->item(2).itemRect));
    EXPECT_TRUE(tk::test::pumpUntil([&] { return !events.empty() && events.back().starts_with("click"); }, 2000));
    EXPECT_EQ(events, (std::vector<std::string> { "hiding", "close", "hide", "click 2" }));
    EXPECT_FALSE(menu->visible());
}

TEST_F(AppMenuScreen, TwentyItemsBringUpTheScrollBarAndTheLastScrollsToTheEnd)
{
    for (int i = 0; i < 20; ++i)
        addCommand(L"Пункт " + std::to_wstring(i));
    openByButton();
    SkinScrollBar* bar = menu->scrollBar();
    ASSERT_NE(bar, nullptr);
    // At the right edge, 19 pixels wide, clear of the size grip of the sizable form.
    ASSERT_TRUE(menu->canShowGripper());
    EXPECT_EQ(bar->left(), menu->width() - 19);
    EXPECT_EQ(bar->width(), 19);
    EXPECT_EQ(bar->top(), 0);
    EXPECT_EQ(bar->height(), menu->height() - 20);
    EXPECT_EQ(bar->maxValue(), 7 + 20 * 28 + 1);

    press(VK_NEXT);
    EXPECT_EQ(menu->itemIndex(), 19);
    EXPECT_EQ(bar->position(), bar->maxValue() - bar->pageSize() + 1);
    EXPECT_EQ(menu->scrollOffset(), bar->position());
    settle();
    EXPECT_LE(menu->item(19).itemRect.bottom, menu->height());
    EXPECT_GE(menu->item(19).itemRect.top, 0);

    // A taller form gives the menu more room: the column slides down by as much and the bar
    // takes the new page.
    const int offset = menu->scrollOffset();
    const int oldHeight = menu->height();
    form->setBounds(form->left(), form->top(), form->width(), form->height() + 100);
    tk::test::pumpFor(80);
    ASSERT_EQ(menu->height(), oldHeight + 100);
    EXPECT_EQ(menu->scrollOffset(), offset - 100);
    EXPECT_EQ(bar->pageSize(), menu->height());
    EXPECT_EQ(bar->height(), menu->height() - 20);

    press(VK_PRIOR);
    EXPECT_EQ(menu->itemIndex(), 0);
    EXPECT_EQ(menu->scrollOffset(), 0);

    // The size grip answers the hit test at the bottom-right corner.
    const POINT corner = menu->clientToScreen({ menu->width() - 3, menu->height() - 3 });
    EXPECT_EQ(SendMessageW(menu->handle(), WM_NCHITTEST, 0, MAKELPARAM(corner.x, corner.y)), HTBOTTOMRIGHT);

    // Once the items fit, the bar goes.
    while (menu->itemCount() > 3)
        menu->deleteItem(menu->itemCount() - 1);
    EXPECT_EQ(menu->scrollBar(), nullptr);
}

// Items scrolled to the end come back to the column's top once they fit again and the bar goes:
// nothing is left scrolled out of sight with no bar to bring it back.
TEST_F(AppMenuScreen, ItemsThatFitAgainComeBackToTheColumnsTopAsTheBarGoes)
{
    for (int i = 0; i < 20; ++i)
        addCommand(L"Пункт " + std::to_wstring(i));
    openByButton();
    press(VK_NEXT);
    ASSERT_GT(menu->scrollOffset(), 200);
    while (menu->itemCount() > 3)
        menu->deleteItem(menu->itemCount() - 1);
    ASSERT_EQ(menu->scrollBar(), nullptr);
    EXPECT_EQ(menu->scrollOffset(), 0);
    settle();
    EXPECT_EQ(menu->item(0).itemRect, (tk::Rect { 8, 7, 92, 35 }));
    int captionPixels = 0;
    for (int y = 7; y < 35; ++y)
        for (int x = 8; x < 92; ++x)
            captionPixels += testsupport::clientPixel(menu->handle(), x, y) == GetSysColor(COLOR_BTNHIGHLIGHT);
    EXPECT_GT(captionPixels, 10) << "the first item's caption shows at the column's top";
}

// Another menu set while one shows: the shown one hides first, as any hiding does, and leaves
// the form's client area to the form.
TEST_F(AppMenuScreen, AnotherMenuSetWhileOneShowsHidesTheShownOneFirst)
{
    addCommand(L"Открыть");
    openByButton();
    const POINT below { 300, 250 };
    ASSERT_EQ(testsupport::clientPixel(form->handle(), below.x, below.y), GetSysColor(COLOR_BTNSHADOW));
    events.clear();
    AppMenu* shown = menu;
    menu = new AppMenu(form.get());
    ribbon->setAppMenu(menu);
    EXPECT_FALSE(shown->visible());
    EXPECT_FALSE(menu->visible());
    EXPECT_FALSE(ribbon->appMenuShown());
    EXPECT_EQ(events, (std::vector<std::string> { "hiding", "close", "hide" }));
    EXPECT_TRUE(tk::test::pumpUntil(
        [&] { return testsupport::clientPixel(form->handle(), below.x, below.y) == GetSysColor(COLOR_BTNFACE); }, 2000));
}

// A scrolling page 200 pixels high whose control ends at y = 500.
TEST_F(AppMenuScreen, APageScrollsItsControlsVerticallyOnlyWhileTheMenuShowsIt)
{
    AppMenuItem& item = addPageItem();
    AppMenuPage* page = item.page();
    page->setCanScroll(true);
    auto* child = new tk::Panel(form.get());
    child->setParent(page);
    child->setBounds(10, 460, 100, 40);
    page->updateScrollInfo();
    EXPECT_FALSE(page->scroll().buttonsVisible()) << "a page the menu does not show keeps its state";
    EXPECT_EQ(page->scroll().max(), 0);

    openByButton();
    ASSERT_EQ(menu->activePage(), page);
    form->setBounds(form->left(), form->top(), form->width(), form->height() + 200 - page->height());
    tk::test::pumpFor(80);
    ASSERT_EQ(page->height(), 200);
    ASSERT_TRUE(page->scroll().buttonsVisible());
    RECT client {};
    GetClientRect(page->handle(), &client);
    EXPECT_EQ(client.bottom, 176) << "the buttons take 24 pixels";
    EXPECT_EQ(client.right, page->width());
    EXPECT_EQ(page->scrollButton(0).rect, (tk::Rect { 0, 0, page->width(), 12 }));
    EXPECT_EQ(page->scrollButton(1).rect, (tk::Rect { 0, 188, page->width(), 200 }));
    EXPECT_EQ(page->scroll().max(), 499);
    EXPECT_FALSE(page->buttonEnabled(0));
    EXPECT_TRUE(page->buttonEnabled(1));

    // A click on a button, pressed and released over its middle.
    const auto clickButton = [&](int index) {
        const tk::Rect r = page->scrollButton(index).rect;
        RECT window {};
        GetWindowRect(page->handle(), &window);
        INPUT move = testsupport::screenMouseInput({ window.left + r.left + r.width() / 2, window.top + r.top + r.height() / 2 });
        SendInput(1, &move, sizeof(INPUT));
        tk::test::pumpFor(40);
        testsupport::leftButton(true);
        tk::test::pumpFor(40);
        testsupport::leftButton(false);
        tk::test::pumpFor(80);
    };
    clickButton(1);
    EXPECT_EQ(page->position(), 176) << "one client height";
    EXPECT_EQ(child->top(), 460 - 176);
    clickButton(1);
    EXPECT_EQ(page->position(), 324) << "clamped at max - page + 1";
    EXPECT_EQ(child->top(), 460 - 324);
    EXPECT_FALSE(page->buttonEnabled(1));
    clickButton(1);
    EXPECT_EQ(page->position(), 324);
    clickButton(0);
    clickButton(0);
    EXPECT_EQ(page->position(), 0);
    EXPECT_EQ(child->top(), 460);

    // A page chosen while the menu shows takes its scroll state at once.
    AppMenuItem& other = addPageItem();
    other.page()->setCanScroll(true);
    auto* tall = new tk::Panel(form.get());
    tall->setParent(other.page());
    tall->setBounds(10, 300, 100, 100);
    menu->setItemIndex(1);
    ASSERT_EQ(menu->activePage(), other.page());
    EXPECT_TRUE(other.page()->scroll().buttonsVisible());
    EXPECT_EQ(other.page()->scroll().max(), 399);
}

TEST_F(AppMenuScreen, KeysMoveAlongTheItemsThatCanBeChosen)
{
    addCommand(L"Один");
    addCommand(L"Два").setEnabled(false);
    addCommand(L"Три").setVisible(false);
    addCommand(L"Четыре");
    addCommand(L"Пять").setEnabled(false);
    openByButton();
    ASSERT_TRUE(menu->focused());
    press(VK_DOWN);
    EXPECT_EQ(menu->itemIndex(), 3);
    press(VK_NEXT);
    EXPECT_EQ(menu->itemIndex(), 3);
    press(VK_UP);
    EXPECT_EQ(menu->itemIndex(), 0);
    press(VK_TAB);
    EXPECT_EQ(menu->itemIndex(), 3);
    // The wheel over the menu moves back and forth too.
    testsupport::moveMouseTo(menu->handle(), { 300, 150 });
    testsupport::turnWheel(120);
    EXPECT_TRUE(tk::test::pumpUntil([&] { return menu->itemIndex() == 0; }, 2000));
    testsupport::turnWheel(-120);
    EXPECT_TRUE(tk::test::pumpUntil([&] { return menu->itemIndex() == 3; }, 2000));

    // An index that names no item is ignored; -1 clears the selection.
    for (int index : { 5, 99, -2 }) {
        menu->setItemIndex(index);
        EXPECT_EQ(menu->itemIndex(), 3) << index;
    }
    menu->setItemIndex(-1);
    EXPECT_EQ(menu->itemIndex(), -1);
    press(VK_DOWN);
    EXPECT_EQ(menu->itemIndex(), -1);
}

TEST_F(AppMenuScreen, ReturnOnACommandHidesTheMenuFirstAndOnAPageFocusesItsControl)
{
    addCommand(L"Сохранить");
    AppMenuItem& withPage = addPageItem();
    auto* edit = new tk::Edit(form.get());
    edit->setParent(withPage.page());
    withPage.page()->setFirstActiveControl(edit);
    openByButton();
    events.clear();
    press(VK_RETURN);
    EXPECT_TRUE(tk::test::pumpUntil([&] { return events.size() == 4; }, 2000));
    EXPECT_EQ(events, (std::vector<std::string> { "hiding", "close", "hide", "click 0" }));

    openByButton();
    press(VK_DOWN);
    EXPECT_EQ(menu->itemIndex(), 1);
    press(VK_RETURN);
    EXPECT_TRUE(edit->focused());
    EXPECT_TRUE(menu->visible());
}

TEST_F(AppMenuScreen, EscapeClosesTheMenuOnlyWhileItsFormIsActive)
{
    addCommand(L"Печать");
    openByButton();
    test::ControlForm other(L"Другая", 200, 120);
    other.showInFront();
    press(VK_ESCAPE);
    EXPECT_TRUE(menu->visible());
    EXPECT_TRUE(ribbon->appMenuShown());
    form->showInFront();
    press(VK_ESCAPE);
    EXPECT_TRUE(tk::test::pumpUntil([&] { return !menu->visible(); }, 2000));
    EXPECT_EQ(tk::application().messageHookCount(), hooksBefore);
}

TEST_F(AppMenuScreen, TheFormGoingWhileTheMenuShowsTakesTheKeyHookWithIt)
{
    addCommand(L"Закрыть");
    openByButton();
    EXPECT_EQ(tk::application().messageHookCount(), hooksBefore + 1);
    form.reset();
    EXPECT_EQ(tk::application().messageHookCount(), hooksBefore);
    press(VK_ESCAPE);
}

// Hiding lets the form repaint first; whatever goes meanwhile is not touched afterwards.
TEST_F(AppMenuScreen, HidingSkipsWhatWentWhileTheFormRepainted)
{
    enum class Gone { Ribbon, Menu, Item };
    for (const Gone gone : { Gone::Ribbon, Gone::Menu, Gone::Item }) {
        if (!ribbon) {
            ribbon = new Ribbon(form.get());
            ribbon->setParent(form.get());
            ribbon->setSkinForm(controller);
        }
        if (!menu)
            menu = new AppMenu(form.get());
        const auto record = [this](const char* name) { return [this, name](tk::Persistent*) { events.push_back(name); }; };
        menu->onHidingMenu = record("hiding");
        menu->onHideMenu = record("hide");
        ribbon->onMenuClose = record("close");
        ribbon->setAppMenu(menu);
        menu->clearItems();
        AppMenuItem& item = addCommand(L"Удалить");
        constexpr UINT takeAway = WM_APP + 23;
        const int hook = tk::application().addMessageHook([&](MSG& message) {
            if (message.message != takeAway)
                return false;
            if (gone == Gone::Ribbon)
                delete std::exchange(ribbon, nullptr);
            else if (gone == Gone::Menu)
                delete std::exchange(menu, nullptr);
            else
                menu->deleteItem(0);
            return true;
        });
        ribbon->showAppMenu();
        events.clear();
        PostMessageW(form->handle(), takeAway, 0, 0);
        ribbon->hideAppMenu(&item);
        tk::application().removeMessageHook(hook);
        const std::vector<std::string> expected = gone == Gone::Ribbon ? std::vector<std::string> { "hiding" }
            : gone == Gone::Menu ? std::vector<std::string> { "hiding", "close" }
                                 : std::vector<std::string> { "hiding", "close", "hide" };
        EXPECT_EQ(events, expected) << int(gone);
    }
}

TEST_F(AppMenuScreen, WithoutASkinTheMenuDrawsNoCaptionPicture)
{
    addCommand(L"Справка");
    openByButton();
    EXPECT_FALSE(menu->canDrawAppMenuCaption());
    EXPECT_EQ(menu->appMenuCaptionOffset(), 100);
    menu->setItemWidth(40);
    EXPECT_EQ(menu->itemWidth(), 100);
    menu->setItemWidth(140);
    EXPECT_EQ(menu->appMenuCaptionOffset(), 140);
    EXPECT_FALSE(controller->objects().canDrawAppMenuCaption());
}

// A skin's section with a caption picture: the form controller lets the shown menu draw it
// into the caption bar, and the back button moves up to the top edge.
TEST_F(AppMenuScreen, ASkinsCaptionPictureGoesIntoTheCaptionBarBesideTheItems)
{
    constexpr Color captionColour = 0x3060C0;
    SkinData store;
    test::loadTestSkin(store);
    test::MemorySkinFiles files;
    files.files["menu.bmp"] = test::pictureBytesOf(40, 10, [](int x, int) { return x < 20 ? captionColour : 0x000000; });
    store.addBitmap("menu.bmp", files);
    auto made = std::make_unique<AppMenuControlData>("captionmenu");
    AppMenuControlData& section = *made;
    section.pictureIndex = int(store.pictures().size()) - 1;
    section.skinRect = { 0, 0, 40, 10 };
    section.itemRect = { 20, 0, 40, 10 };
    section.pageItemRect = { 20, 0, 40, 10 };
    section.captionRect = { 0, 0, 20, 10 };
    section.captionLeftOffset = 5;
    section.captionTopOffset = 2;
    section.backButtonRect = { 20, 0, 36, 10 };
    store.addControl(std::move(made));
    menu->setSkinDataName("captionmenu");
    menu->setSkinData(&store);
    addCommand(L"Свойства");
    openByButton();

    ASSERT_TRUE(menu->canDrawAppMenuCaption());
    EXPECT_TRUE(controller->objects().canDrawAppMenuCaption());
    EXPECT_EQ(controller->objects().appMenuCaptionOffset(), 105);
    EXPECT_EQ(menu->backButtonRect(), (tk::Rect { 23, 0, 39, 10 }));
    EXPECT_EQ(menu->item(0).itemRect, (tk::Rect { 0, 22, 100, 32 }));

    Bitmap bar;
    bar.setSize(200, 30);
    bar.fillRect({ 0, 0, 200, 30 }, 0x000000);
    menu->drawAppMenuCaption(bar, { 0, 0, 100, 30 });
    const auto rgb = [&bar](int x, int y) { return bar.pixel(x, y) & 0xFFFFFF; };
    // Stretched into the column's width moved right by the offset, from the top offset down.
    EXPECT_EQ(rgb(5, 2), captionColour & 0xFFFFFF);
    EXPECT_EQ(rgb(104, 29), captionColour & 0xFFFFFF);
    EXPECT_EQ(rgb(50, 1), 0u);
    EXPECT_EQ(rgb(4, 15), 0u);
    EXPECT_EQ(rgb(105, 15), 0u);

    // A hidden menu draws no caption.
    press(VK_ESCAPE);
    ASSERT_TRUE(tk::test::pumpUntil([&] { return !menu->visible(); }, 2000));
    EXPECT_FALSE(controller->objects().canDrawAppMenuCaption());
    menu->setSkinData(nullptr);
}

} // namespace
} // namespace skin
