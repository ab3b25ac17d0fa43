// The application menu under Wine when the application's handlers pull things away from
// under it while it shows, selects or runs an item: the menu, the ribbon, the item or the
// form deleted by a show, page-change, click or hide handler; and keys on items the menu
// must not run or focus. Deleted objects are not touched again: their pages have no access, so
// a use faults and fails the test.

#include "skin/ribbon/AppButton.h"
#include "skin/ribbon/AppMenuPage.h"
#include "toolkit/gui/Application.h"
#include "toolkit/gui/Panel.h"

#include "AppMenuTestForm.h"
#include "ScreenInput.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace skin {
namespace {

class AppMenuHandlers : public test::AppMenuOnForm {
protected:
    void SetUp() override
    {
        testsupport::parkMouse();
        makeForm(L"AppMenu", 460, 320);
        form->showInFront();
        tk::application().onException = [this](tk::Persistent*, const std::exception&) { ++exceptions; };
    }
    void TearDown() override
    {
        tk::application().onException = nullptr;
        testsupport::parkMouse();
        form.reset();
        tk::test::pumpFor(50);
    }

    AppMenuItem& command(const wchar_t* caption, bool enabled = true)
    {
        AppMenuItem& item = menu->addItem();
        item.setCaption(caption);
        item.setEnabled(enabled);
        return item;
    }
    AppMenuItem& pageItem(const wchar_t* caption)
    {
        AppMenuItem& item = command(caption);
        item.setPage(new AppMenuPage(form.get()));
        return item;
    }
    void deleteMenu() { delete std::exchange(menu, nullptr); }
    void deleteRibbon() { delete std::exchange(ribbon, nullptr); }
    void deleteForm()
    {
        menu = nullptr;
        ribbon = nullptr;
        form.reset();
    }
    // The menu shown with the keyboard's focus, painted.
    void showMenu()
    {
        ribbon->showAppMenu();
        menu->repaint();
        tk::test::pumpFor(80);
    }

    int exceptions = 0;
};

TEST_F(AppMenuHandlers, ShowingHandlersThatDeleteTheMenuOrTheRibbonEndTheShowing)
{
    command(L"Открыть");
    menu->onShowingMenu = [&](tk::Persistent*) { deleteMenu(); };
    ribbon->showAppMenu();
    EXPECT_EQ(menu, nullptr);
    ribbon->hideAppMenu();
    EXPECT_FALSE(ribbon->appMenuShown());

    menu = new AppMenu(form.get());
    command(L"Открыть");
    ribbon->setAppMenu(menu);
    menu->onShowingMenu = [&](tk::Persistent*) { deleteRibbon(); };
    int shown = 0;
    menu->onShowMenu = [&](tk::Persistent*) { ++shown; };
    ribbon->showAppMenu();
    EXPECT_EQ(ribbon, nullptr);
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(menu->visible());
    // No hook of the deleted ribbon is left to take Escape.
    testsupport::pressKey(VK_ESCAPE);
    tk::test::pumpFor(80);
}

TEST_F(AppMenuHandlers, APageChangeThatDeletesTheRibbonWhileItShowsTheMenuEndsThere)
{
    pageItem(L"Печать");
    int shown = 0;
    menu->onShowMenu = [&](tk::Persistent*) { ++shown; };
    menu->onChangePage = [&](tk::Persistent*) { deleteRibbon(); };
    ribbon->showAppMenu();
    EXPECT_EQ(ribbon, nullptr);
    EXPECT_EQ(shown, 0);
    testsupport::pressKey(VK_ESCAPE);
    tk::test::pumpFor(80);

    // The same handler deleting the menu instead.
    ribbon = new Ribbon(form.get());
    ribbon->setParent(form.get());
    menu = new AppMenu(form.get());
    pageItem(L"Печать");
    ribbon->setAppMenu(menu);
    menu->onChangePage = [&](tk::Persistent*) { deleteMenu(); };
    ribbon->showAppMenu();
    EXPECT_EQ(menu, nullptr);
    ribbon->hideAppMenu();
    EXPECT_FALSE(ribbon->appMenuShown());
}

TEST_F(AppMenuHandlers, APressWhosePageChangeDeletesTheMenuEndsThere)
{
    command(L"Открыть");
    pageItem(L"Печать");
    showMenu();
    menu->onChangePage = [&](tk::Persistent*) { deleteMenu(); };
    const POINT target = centreOf(menu->item(1).itemRect);
    testsupport::clickAt(menu->handle(), target);
    EXPECT_TRUE(tk::test::pumpUntil([&] { return menu == nullptr; }, 2000));
    tk::test::pumpFor(80);
    EXPECT_EQ(exceptions, 0);
}

TEST_F(AppMenuHandlers, KeysWhosePageChangeDeletesTheMenuEndThere)
{
    for (const WORD key : { WORD(VK_DOWN), WORD(VK_NEXT), WORD(VK_TAB) }) {
        if (!menu) {
            menu = new AppMenu(form.get());
            ribbon->setAppMenu(menu);
        }
        command(L"Открыть");
        pageItem(L"Печать");
        showMenu();
        menu->onChangePage = [&](tk::Persistent*) { deleteMenu(); };
        testsupport::pressKey(key);
        EXPECT_TRUE(tk::test::pumpUntil([&] { return menu == nullptr; }, 2000)) << key;
        ribbon->hideAppMenu();
    }
    EXPECT_EQ(exceptions, 0);
}

TEST_F(AppMenuHandlers, ReturnOnACommandWhoseClickDeletesTheFormEndsThere)
{
    int clicks = 0;
    command(L"Выход").onClick = [&](tk::Persistent* sender) {
        EXPECT_EQ(sender, ribbon);
        EXPECT_FALSE(menu->visible()) << "the menu hides before the command runs";
        ++clicks;
        deleteForm();
    };
    showMenu();
    testsupport::pressKey(VK_RETURN);
    EXPECT_TRUE(tk::test::pumpUntil([&] { return !form; }, 2000));
    EXPECT_EQ(clicks, 1);
    tk::test::pumpFor(80);
}

// A command chosen runs once the menu hid; a handler of the hiding that deleted the ribbon, the
// command's sender, ends the choice there.
TEST_F(AppMenuHandlers, ACommandWhoseMenuHideDeletesTheRibbonDoesNotRun)
{
    int clicks = 0;
    command(L"Выход").onClick = [&](tk::Persistent*) { ++clicks; };
    menu->onHideMenu = [&](tk::Persistent*) { deleteRibbon(); };
    showMenu();
    testsupport::pressKey(VK_RETURN);
    EXPECT_TRUE(tk::test::pumpUntil([&] { return !ribbon; }, 2000));
    tk::test::pumpFor(80);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(menu->visible());
}

// The handler's own captures outlive the item it clears away.
TEST_F(AppMenuHandlers, ACommandWhoseClickClearsTheItemsFinishesItsHandler)
{
    int clicks = 0;
    int after = 0;
    command(L"Очистить").onClick = [&clicks, &after, this](tk::Persistent*) {
        ++clicks;
        menu->clearItems();
        command(L"Новый");
        ++after;
    };
    showMenu();
    testsupport::pressKey(VK_RETURN);
    EXPECT_TRUE(tk::test::pumpUntil([&] { return after == 1; }, 2000));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(menu->itemCount(), 1);
}

TEST_F(AppMenuHandlers, SystemMenuKeyWhoseHideDeletesTheRibbonEndsThere)
{
    command(L"Открыть");
    showMenu();
    menu->onHideMenu = [&](tk::Persistent*) { deleteRibbon(); };
    form->perform(WM_SYSCOMMAND, SC_KEYMENU, 0);
    EXPECT_EQ(ribbon, nullptr);
    tk::test::pumpFor(80);
    EXPECT_EQ(exceptions, 0);
}

TEST_F(AppMenuHandlers, KeysOnTheButtonWhoseHandlerDeletesTheRibbonEndThere)
{
    command(L"Открыть");
    for (const WORD key : { WORD(VK_DOWN), WORD(VK_RETURN) }) {
        if (!ribbon) {
            ribbon = new Ribbon(form.get());
            ribbon->setParent(form.get());
            ribbon->setAppMenu(menu);
        }
        AppButton* button = ribbon->appButton();
        tk::test::pumpFor(50);
        button->setFocus();
        tk::test::pumpFor(50);
        ASSERT_TRUE(button->focused());
        button->onKeyDown = [&](tk::Persistent*, WORD& pressed, tk::ShiftState) {
            if (pressed == key)
                deleteRibbon();
        };
        button->onKeyUp = button->onKeyDown;
        testsupport::pressKey(key);
        EXPECT_TRUE(tk::test::pumpUntil([&] { return ribbon == nullptr; }, 2000)) << key;
        tk::test::pumpFor(50);
        EXPECT_FALSE(menu->visible()) << key;
    }
}

TEST_F(AppMenuHandlers, ARibbonDeletedWhileItsMenuShowsHidesTheMenu)
{
    command(L"Открыть");
    showMenu();
    ASSERT_TRUE(menu->visible());
    deleteRibbon();
    EXPECT_FALSE(menu->visible());
    testsupport::pressKey(VK_ESCAPE);
    tk::test::pumpFor(50);
}

// The hiding goes on for the menu that its hiding handler left without a ribbon: no menu stays
// over the form with nothing left to close it.
TEST_F(AppMenuHandlers, AHidingHandlerThatDeletesTheRibbonLeavesTheMenuHidden)
{
    command(L"Открыть");
    showMenu();
    ASSERT_TRUE(menu->visible());
    menu->onHidingMenu = [&](tk::Persistent*) { deleteRibbon(); };
    ribbon->hideAppMenu();
    EXPECT_EQ(ribbon, nullptr);
    EXPECT_FALSE(menu->visible());
    tk::test::pumpFor(50);
    EXPECT_EQ(exceptions, 0);
}

// Return and Space run only a selected command that can be chosen, and focus a page's first
// control only where it can take the focus.
TEST_F(AppMenuHandlers, KeysRunNoDisabledCommandAndFocusNoControlThatCannotTakeIt)
{
    int clicks = 0;
    command(L"Недоступно", false).onClick = [&](tk::Persistent*) { ++clicks; };
    showMenu();
    ASSERT_EQ(menu->itemIndex(), 0) << "nothing to move the selection to";
    for (const WORD key : { WORD(VK_RETURN), WORD(VK_SPACE) }) {
        testsupport::pressKey(key);
        tk::test::pumpFor(80);
        EXPECT_TRUE(ribbon->appMenuShown()) << key;
    }
    EXPECT_EQ(clicks, 0);

    AppMenuItem& withPage = pageItem(L"Печать");
    auto* hidden = new tk::Panel(form.get());
    hidden->setParent(withPage.page());
    auto* edit = new tk::Panel(form.get());
    edit->setParent(hidden);
    hidden->hide();
    withPage.page()->setFirstActiveControl(edit);
    menu->setItemIndex(1);
    menu->setFocus();
    tk::test::pumpFor(50);
    for (const WORD key : { WORD(VK_RETURN), WORD(VK_TAB) }) {
        testsupport::pressKey(key);
        tk::test::pumpFor(80);
    }
    EXPECT_EQ(exceptions, 0);
}

// A selection that names no item any more is none: Up and Left find nothing before it.
TEST_F(AppMenuHandlers, AStaleSelectionIsNoneForTheKeys)
{
    for (const wchar_t* caption : { L"Один", L"Два", L"Три" })
        command(caption);
    showMenu();
    menu->setItemIndex(2);
    menu->deleteItem(2);
    ASSERT_EQ(menu->selectedItem(), nullptr);
    testsupport::pressKey(VK_UP);
    tk::test::pumpFor(80);
    EXPECT_EQ(menu->selectedItem(), nullptr);
}

} // namespace
} // namespace skin
