// The skinned menus of a form with a controller on the screen, driven as a user drives them:
// levels read back from the screen, items chosen with mouse input and keys sent to the
// screen, the submenu delay measured by a clock the test sets, and the close notifications
// recorded in the order they come.

#include "skin/controls/SkinMenusSeam.h"
#include "skin/controls/SkinPopupMenu.h"
#include "skin/data/ObjectData.h"
#include "skin/data/ResourceStrings.h"
#include "skin/data/SkinData.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/FormsClasses.h"
#include "skin/forms/controller/FrameMenus.h"
#include "skin/forms/menus/SkinMenu.h"
#include "skin/forms/menus/SkinMenuItem.h"
#include "skin/forms/menus/SkinPopupWindow.h"
#include "skin/graphics/SkinMessages.h"
#include "toolkit/base/Unicode.h"
#include "toolkit/gui/CustomControl.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/MenuItem.h"
#include "toolkit/gui/PopupMenu.h"
#include "toolkit/gui/Timer.h"

#include "FormScreen.h"
#include "RussianAlphabet.h"
#include "GuiTestSupport.h"
#include "ObjectTestSkin.h"
#include "ScreenInput.h"
#include "ScreenPixels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace skin {
namespace {

using test::mouseAt;
using test::windowRect;
using testsupport::russianAlphabet;
using testsupport::screenPixel;

// The hover highlight of the default look.
constexpr COLORREF highlight = RGB(193, 212, 243);

// The screen point in the middle of a level's item.
POINT itemCentre(const SkinPopupWindow& level, int index)
{
    const tk::Rect& r = level.layout().itemRect(index);
    return { level.screenOrigin().x + (r.left + r.right) / 2, level.screenOrigin().y + (r.top + r.bottom) / 2 };
}

std::vector<std::wstring> captions(const tk::MenuItem& items)
{
    std::vector<std::wstring> result;
    for (const tk::MenuItem* item : items.items()) {
        std::wstring caption = item->caption();
        if (item->shortCut() != 0)
            caption += L" (" + tk::shortCutToText(item->shortCut()) + L")";
        result.push_back(caption);
    }
    return result;
}

// A control that writes the menu messages it gets into a log that outlives it.
class RecordingControl : public tk::CustomControl {
public:
    RecordingControl(tk::Component* owner, std::vector<std::string>& log) : tk::CustomControl(owner), m_log(log) { }

protected:
    void wndProc(tk::Message& message) override
    {
        if (message.msg == msg::CloseSkinMenu)
            m_log.push_back("control closed");
        else if (message.msg == msg::AfterSkinMenuCommand)
            m_log.push_back("after command");
        tk::CustomControl::wndProc(message);
    }

private:
    std::vector<std::string>& m_log;
};

class MenuForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerSkinFormsClasses();
        form = std::make_unique<tk::Form>();
        form->setBounds(40, 40, 600, 360);
        form->setText(russianAlphabet);
        controller = new FormController(form.get());
        control = new RecordingControl(form.get(), log);
        control->setParent(form.get());
        control->setBounds(10, 10, 40, 20);
        form->show();
        testsupport::bringToFront(form->handle());
        tk::test::pumpFor(200);
        engine().setClock([this] { return now; });
        menu = new SkinPopupMenu(form.get());
    }
    void TearDown() override
    {
        testsupport::parkMouse();
        form.reset();
        tk::test::pumpFor(50);
    }

    SkinMenu& engine() { return controller->menus().skinMenu(); }
    tk::MenuItem* add(tk::MenuItem& parent, const std::wstring& caption, std::function<void()> click = nullptr)
    {
        auto* item = new tk::MenuItem(form.get());
        item->setCaption(caption);
        if (click)
            item->onClick = [click = std::move(click)](tk::Persistent*) { click(); };
        parent.add(item);
        return item;
    }
    // Opens the menu at a screen point of the form's client area.
    void openAt(int x, int y)
    {
        POINT screen { x, y };
        ClientToScreen(form->handle(), &screen);
        menu->popup(screen.x, screen.y);
        tk::test::pumpFor(100);
    }
    void press(WORD key)
    {
        testsupport::pressKey(key);
        tk::test::pumpFor(150);
    }
    // Rests the mouse on a level's item until the level's poll has seen it.
    void hover(int level, int index)
    {
        mouseAt(itemCentre(engine().level(level), index));
        tk::test::pumpUntil([&] { return engine().level(level).activeIndex() == index; }, 3000);
    }

    std::unique_ptr<tk::Form> form;
    FormController* controller { nullptr };
    RecordingControl* control { nullptr };
    SkinPopupMenu* menu { nullptr };
    std::vector<std::string> log;
    std::uint32_t now { 1000 };
};

TEST_F(MenuForm, SystemMenuFollowsTheBorderIconsAndTheWindowState)
{
    FrameMenus& menus = controller->menus();
    EXPECT_EQ(captions(menus.systemMenuItems()),
        (std::vector<std::wstring> { L"Mi&nimize", L"Ma&ximize", L"Ro&llUp", L"-", L"&Close (Alt+F4)" }));
    controller->setWindowState(FormWindowState::Maximized);
    tk::test::pumpFor(100);
    EXPECT_EQ(captions(menus.systemMenuItems()),
        (std::vector<std::wstring> { L"Mi&nimize", L"&Restore", L"Ro&llUp", L"-", L"&Close (Alt+F4)" }));
    controller->setWindowState(FormWindowState::Normal);
    controller->setBorderIcons({});
    EXPECT_EQ(captions(menus.systemMenuItems()), (std::vector<std::wstring> { L"&Close (Alt+F4)" }))
        << "the message dialog's menu: Close alone, without a divider";

    // A user's system menu keeps its own items between the standard ones and Close, also
    // when it shows again; its items may have the same names as the controller's own.
    controller->setBorderIcons(defaultBorderIcons);
    auto* user = new tk::PopupMenu(form.get());
    add(user->items(), russianAlphabet);
    controller->setSystemMenu(user);
    menus.systemMenuItems();
    EXPECT_EQ(captions(menus.systemMenuItems()),
        (std::vector<std::wstring> { L"Mi&nimize", L"Ma&ximize", L"Ro&llUp", russianAlphabet, L"&Close (Alt+F4)" }));

    // Shown by a right click on the caption: the first level lists them on the screen.
    const RECT frame = windowRect(form->handle());
    mouseAt({ frame.left + 200, frame.top + 10 });
    tk::test::pumpFor(50);
    testsupport::mouseButton(testsupport::MouseButton::Right, true);
    testsupport::mouseButton(testsupport::MouseButton::Right, false);
    ASSERT_TRUE(tk::test::pumpUntil([&] { return engine().levelCount() == 1; }, 3000));
    EXPECT_EQ(engine().level(0).itemCount(), 5);
    EXPECT_TRUE(menus.inMenu());
    press(VK_ESCAPE);
    EXPECT_FALSE(engine().visible());
    EXPECT_FALSE(menus.inMenu()) << "Escape on the first level ends the menu state too";
}

TEST_F(MenuForm, AltSpaceShowsTheSystemMenuUnderItsButton)
{
    controller->setShowIcon(true);
    tk::test::pumpFor(100);
    testsupport::pressKey(VK_SPACE, { VK_MENU });
    ASSERT_TRUE(tk::test::pumpUntil([&] { return engine().levelCount() == 1; }, 3000));
    const RECT level = windowRect(engine().level(0).handle());
    const RECT frame = windowRect(form->handle());
    EXPECT_LE(level.left - frame.left, 30) << "under the button at the caption's left";
    EXPECT_LE(level.top - frame.top, 30);
    press(VK_ESCAPE);
    EXPECT_FALSE(engine().visible());

    // Without the system-menu button nothing shows.
    controller->setShowIcon(false);
    controller->setBorderIcons({});
    tk::test::pumpFor(100);
    testsupport::pressKey(VK_SPACE, { VK_MENU });
    tk::test::pumpFor(300);
    EXPECT_FALSE(engine().visible());
}

TEST_F(MenuForm, KeysWalkNestedLevelsAndTheSubmenuWaitsForTheMouse)
{
    tk::MenuItem& items = menu->items();
    add(items, L"Первый");
    tk::MenuItem* sub = add(items, L"&Вложенное");
    add(*sub, L"Один");
    add(*sub, L"Два");
    add(items, L"-");
    add(items, russianAlphabet);
    openAt(100, 60);
    ASSERT_EQ(engine().levelCount(), 1);
    SkinPopupWindow& first = engine().level(0);
    EXPECT_EQ(first.activeIndex(), 0) << "the first selectable item is active at once";

    press(VK_DOWN);
    EXPECT_EQ(first.activeIndex(), 1);
    EXPECT_EQ(engine().levelCount(), 1) << "the keyboard onto a submenu item opens nothing";
    press(VK_RIGHT);
    ASSERT_EQ(engine().levelCount(), 2);
    EXPECT_TRUE(first.item(1).down());
    press(VK_DOWN);
    EXPECT_EQ(engine().level(1).activeIndex(), 1);
    press(VK_LEFT);
    EXPECT_EQ(engine().levelCount(), 1);
    EXPECT_FALSE(first.item(1).down());
    press(VK_DOWN);
    EXPECT_EQ(first.activeIndex(), 3) << "the separator is skipped";

    // The mouse resting on the submenu item opens it after the delay, not before.
    hover(0, 1);
    ASSERT_EQ(engine().waitingItem(), &first.item(1));
    now += SkinMenu::submenuDelay - 1;
    engine().waitTimerTick();
    EXPECT_EQ(engine().levelCount(), 1);
    now += 1;
    engine().waitTimerTick();
    ASSERT_EQ(engine().levelCount(), 2);
    EXPECT_EQ(engine().level(1).itemCount(), 2);

    // Moving on to a plain item closes the submenu again.
    hover(0, 0);
    EXPECT_EQ(engine().levelCount(), 1);
    press(VK_ESCAPE);
    EXPECT_FALSE(engine().visible());
}

TEST_F(MenuForm, CommandNotifiesInOrder)
{
    auto* popup = new SkinPopupMenu(form.get());
    add(popup->items(), russianAlphabet, [&] {
        log.push_back(engine().levelCount() == 0 ? "click, levels gone" : "click, levels open");
    });
    add(popup->items(), L"Второй");
    controller->onSkinMenuClose = [&](tk::Persistent*) { log.push_back("form closed"); };
    POINT at { 120, 80 };
    ClientToScreen(form->handle(), &at);
    ASSERT_TRUE(popup->popupFromRect(*control, { at.x, at.y, at.x, at.y }, false));
    engine().onMenuClose = [&](tk::Persistent*) { log.push_back("menu closed"); };
    tk::test::pumpFor(100);
    ASSERT_EQ(engine().levelCount(), 1);

    // The level paints the active item in the highlight, with dark text on it.
    SkinPopupWindow& level = engine().level(0);
    const HWND levelWindow = level.handle();
    const POINT centre = itemCentre(level, 0);
    const RECT bounds = windowRect(levelWindow);
    EXPECT_EQ(screenPixel(bounds.right - 8, centre.y), highlight);
    int dark = 0;
    for (int x = bounds.left + 24; x < bounds.right - 24; ++x)
        dark += GetRValue(screenPixel(x, centre.y)) < 100;
    EXPECT_GT(dark, 10) << "the Russian caption shows";

    mouseAt(centre);
    tk::test::pumpFor(150);
    testsupport::leftButton(true);
    testsupport::leftButton(false);
    ASSERT_TRUE(tk::test::pumpUntil([&] { return log.size() >= 5; }, 3000));
    EXPECT_EQ(log, (std::vector<std::string> { "control closed", "menu closed", "form closed", "click, levels gone",
                       "after command" }));
    EXPECT_FALSE(IsWindow(levelWindow)) << "the level is gone once its handler returned";
}

TEST_F(MenuForm, CommandThatDeletesTheOpeningControl)
{
    auto* popup = new SkinPopupMenu(form.get());
    add(popup->items(), russianAlphabet, [&] {
        delete control;
        control = nullptr;
        log.push_back("control deleted");
    });
    POINT at { 120, 80 };
    ClientToScreen(form->handle(), &at);
    ASSERT_TRUE(popup->popupFromRect(*control, { at.x, at.y, at.x, at.y }, false));
    tk::test::pumpFor(100);
    press(VK_RETURN);
    EXPECT_EQ(log, (std::vector<std::string> { "control closed", "control deleted" }))
        << "no message goes to the deleted control";
    EXPECT_FALSE(engine().visible());
}

// The form deleted, with its controller, its menu engine and its key hook, while a handler of
// the open menu runs: a command chosen by click or by key, the menu's close handler, a timer
// handled while the first level fades in. Nothing is touched after it went.
TEST_F(MenuForm, FormDeletedWhileItsMenuRunsAHandler)
{
    enum class Trigger { CommandByClick, CommandByKey, MenuCloseHandler, TimerDuringFadeIn };
    tk::Timer timer(nullptr);
    timer.setEnabled(false);
    timer.setInterval(1);
    const auto deleteForm = [this] {
        form.reset();
        control = nullptr;
        log.push_back("form deleted");
    };
    timer.onTimer = [&](tk::Persistent*) {
        timer.setEnabled(false);
        deleteForm();
    };
    for (const Trigger trigger :
        { Trigger::CommandByClick, Trigger::CommandByKey, Trigger::MenuCloseHandler, Trigger::TimerDuringFadeIn }) {
        SCOPED_TRACE(static_cast<int>(trigger));
        if (!form)
            SetUp();
        log.clear();
        const HWND formWindow = form->handle();
        auto* popup = new SkinPopupMenu(form.get());
        add(popup->items(), russianAlphabet, [&] {
            if (trigger == Trigger::MenuCloseHandler)
                log.push_back("command of a deleted form");
            else
                deleteForm();
        });
        POINT at { 120, 80 };
        ClientToScreen(form->handle(), &at);
        if (trigger == Trigger::TimerDuringFadeIn) {
            controller->menuSettings().alphaBlend = true;
            controller->menuSettings().alphaBlendAnimation = true;
            timer.setEnabled(true);
            Sleep(20);
            EXPECT_FALSE(popup->popupFromRect(*control, { at.x, at.y, at.x, at.y }, false));
            EXPECT_EQ(log, std::vector<std::string> { "form deleted" });
            continue;
        }
        ASSERT_TRUE(popup->popupFromRect(*control, { at.x, at.y, at.x, at.y }, false));
        if (trigger == Trigger::MenuCloseHandler)
            engine().onMenuClose = [&](tk::Persistent*) { deleteForm(); };
        tk::test::pumpFor(100);
        ASSERT_EQ(engine().levelCount(), 1);
        const HWND levelWindow = engine().level(0).handle();
        if (trigger == Trigger::CommandByKey) {
            press(VK_RETURN);
        } else {
            mouseAt(itemCentre(engine().level(0), 0));
            tk::test::pumpFor(150);
            testsupport::leftButton(true);
            testsupport::leftButton(false);
        }
        ASSERT_TRUE(tk::test::pumpUntil([&] { return !form; }, 3000));
        tk::test::pumpFor(100);
        EXPECT_FALSE(IsWindow(levelWindow));
        EXPECT_FALSE(IsWindow(formWindow));
        EXPECT_EQ(log, (std::vector<std::string> { "control closed", "form deleted" }));
    }
}

// A menu opened for another control while one is open: the first control hears that its
// menu closed, the second only when its own does.
TEST_F(MenuForm, NextMenuClosesTheOpenOneForItsOwnControl)
{
    std::vector<std::string> secondLog;
    auto* second = new RecordingControl(form.get(), secondLog);
    second->setParent(form.get());
    second->setBounds(60, 10, 40, 20);
    auto* secondMenu = new SkinPopupMenu(form.get());
    add(menu->items(), russianAlphabet);
    add(secondMenu->items(), russianAlphabet);
    POINT at { 120, 80 };
    ClientToScreen(form->handle(), &at);
    ASSERT_TRUE(menu->popupFromRect(*control, { at.x, at.y, at.x, at.y }, false));
    tk::test::pumpFor(100);
    ASSERT_TRUE(secondMenu->popupFromRect(*second, { at.x, at.y, at.x, at.y }, false));
    tk::test::pumpFor(100);
    EXPECT_EQ(log, std::vector<std::string> { "control closed" });
    EXPECT_TRUE(secondLog.empty()) << "its menu is still open";
    press(VK_ESCAPE);
    EXPECT_FALSE(engine().visible());
    EXPECT_EQ(secondLog, std::vector<std::string> { "control closed" });
    EXPECT_EQ(log.size(), 1u);
}

// An accelerator is a typed letter or digit: keys whose codes happen to equal a letter's
// (the function keys F1 to F12 are "p" to "{", the number pad's digits "`" and "a" to "i")
// choose nothing.
TEST_F(MenuForm, OnlyLettersAndDigitsChooseByAccelerator)
{
    std::vector<std::wstring> chosen;
    for (const std::wstring& caption :
        std::vector<std::wstring> { L"&C " + russianAlphabet, L"&Restore", L"&Add", L"&7 " + russianAlphabet })
        add(menu->items(), caption, [&chosen, caption] { chosen.push_back(caption); });
    openAt(100, 40);
    ASSERT_EQ(engine().levelCount(), 1);
    for (const WORD key : { WORD(VK_NUMPAD3), WORD(VK_F3), WORD(VK_NUMPAD1) })
        press(key);
    EXPECT_TRUE(chosen.empty()) << "chose " << (chosen.empty() ? "" : tk::fromWide(chosen.front()));
    EXPECT_TRUE(engine().visible());
    press('7');
    EXPECT_EQ(chosen, std::vector<std::wstring> { L"&7 " + russianAlphabet });
    openAt(100, 40);
    press('R');
    EXPECT_EQ(chosen.back(), L"&Restore");
}

TEST_F(MenuForm, ItemLimitScrollsAnEightyFourPixelLevel)
{
    controller->menuSettings().maxItemsInWindow = 3;
    for (const wchar_t* caption : { L"Один", L"Два", L"Три", L"Четыре", L"Пять" })
        add(menu->items(), caption);
    openAt(100, 40);
    ASSERT_EQ(engine().levelCount(), 1);
    SkinPopupWindow& level = engine().level(0);
    const RECT bounds = windowRect(level.handle());
    EXPECT_EQ(bounds.bottom - bounds.top, 84);
    EXPECT_EQ(level.layout().visibleCount(), 3);

    // Down on the last shown item scrolls by one; Up from the first item goes to the last page.
    press(VK_DOWN);
    press(VK_DOWN);
    press(VK_DOWN);
    EXPECT_EQ(level.activeIndex(), 3);
    EXPECT_EQ(level.layout().visibleStart(), 1);
    for (int i = 0; i < 4; ++i)
        press(VK_DOWN);
    EXPECT_EQ(level.activeIndex(), 2) << "from the last item Down goes round to the first";
    press(VK_UP);
    press(VK_UP);
    press(VK_UP);
    EXPECT_EQ(level.activeIndex(), 4);
    EXPECT_EQ(level.layout().visibleStart(), 2);

    // Resting on the lower scroll band scrolls until the last item shows.
    press(VK_DOWN);
    EXPECT_EQ(level.layout().visibleStart(), 0);
    mouseAt({ (bounds.left + bounds.right) / 2, bounds.bottom - 5 });
    EXPECT_TRUE(tk::test::pumpUntil([&] { return level.layout().visibleStart() == 2; }, 3000));
}

TEST_F(MenuForm, SkinnedLevelTakesTheShapeOfItsMask)
{
    using namespace skin::test;
    SkinData store;
    loadObjectTestSkin(store);
    // The window picture is the mask picture, and so is its mask: the window's right border
    // is cut away. The items are the solid looks, 8 pixels tall.
    useMaskAsPopupWindow(store);
    store.popupWindow.maskPictureIndex = maskPicture;
    useSolidMenuItems(store);
    controller->setMenusSkinData(&store);
    for (const wchar_t* caption : { L"Один", L"Два", L"Три" })
        add(menu->items(), caption);
    openAt(100, 40);
    ASSERT_EQ(engine().levelCount(), 1);
    SkinPopupWindow& level = engine().level(0);
    const RECT bounds = windowRect(level.handle());
    EXPECT_EQ(bounds.bottom - bounds.top, 12 + 3 * 8 - 8);

    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(level.handle(), region), ERROR) << "the window keeps the region it was given";
    const int width = bounds.right - bounds.left;
    EXPECT_TRUE(PtInRegion(region, 5, 6));
    EXPECT_FALSE(PtInRegion(region, width - 1, 6));
    DeleteObject(region);

    const POINT first = itemCentre(level, 0);
    EXPECT_EQ(screenPixel(bounds.left + 3, first.y), RGB(0, 255, 0)) << "the active item in the skin's hot look";
    const POINT second = itemCentre(level, 1);
    EXPECT_EQ(screenPixel(bounds.left + 3, second.y), RGB(255, 0, 0));
    press(VK_ESCAPE);
    controller->setMenusSkinData(nullptr);
}

// The level's hint is the hint of the item the mouse or the keys reached last.
TEST_F(MenuForm, AnItemsHintBecomesTheLevelsHint)
{
    add(menu->items(), L"Ёж")->setHint(L"Колючий");
    add(menu->items(), L"Юла");
    add(menu->items(), L"Щука")->setHint(L"Зубастая");
    openAt(100, 40);
    ASSERT_EQ(engine().levelCount(), 1);
    SkinPopupWindow& level = engine().level(0);
    EXPECT_EQ(level.hint(), L"Колючий") << "the first item is active as the level shows";
    hover(0, 2);
    EXPECT_EQ(level.hint(), L"Зубастая");
    press(VK_UP);
    EXPECT_EQ(level.hint(), L"");
    press(VK_ESCAPE);
}

// The items take the character set of the skin's texts: captions in the symbol set are
// measured and drawn in another font than the same captions in the default set.
TEST_F(MenuForm, ItemsTakeTheCharacterSetOfTheSkinsTexts)
{
    add(menu->items(), L"Abcdefghijklmnopqrstuvwxyz");
    const auto openedWidth = [&] {
        openAt(100, 40);
        EXPECT_EQ(engine().levelCount(), 1);
        const RECT r = windowRect(engine().level(0).handle());
        press(VK_ESCAPE);
        return r.right - r.left;
    };
    const int plain = openedWidth();
    SkinData store;
    ResourceStrings texts;
    texts.setCharset(SYMBOL_CHARSET);
    store.setMessageSink([](unsigned) {});
    store.setResourceStrData(&texts);
    controller->setMenusSkinData(&store);
    EXPECT_NE(openedWidth(), plain);
    controller->setMenusSkinData(nullptr);
    menu->setSkinData(nullptr);
}

TEST_F(MenuForm, NothingShowsWithoutAController)
{
    tk::Form plain;
    plain.setBounds(60, 60, 300, 200);
    plain.show();
    auto* popup = new SkinPopupMenu(&plain);
    int popups = 0;
    popup->onPopup = [&](tk::Persistent*) { ++popups; };
    add(popup->items(), russianAlphabet);
    popup->popup(100, 100);
    tk::test::pumpFor(50);
    EXPECT_EQ(popups, 1);
    EXPECT_FALSE(engine().visible());
    EXPECT_FALSE(controller->menus().inMenu());

    // An empty menu on the controller's form shows nothing and leaves no menu state (nor the
    // key hook) behind.
    auto* empty = new SkinPopupMenu(form.get());
    empty->popup(100, 100);
    EXPECT_FALSE(engine().visible());
    EXPECT_FALSE(controller->menus().inMenu());
}

TEST_F(MenuForm, MessagesHandledWhileALevelFadesInMayCloseTheMenu)
{
    controller->menuSettings().alphaBlend = true;
    controller->menuSettings().alphaBlendAnimation = true;
    add(menu->items(), russianAlphabet);
    // A click into the form waits in the queue: the fade-in handles it first, and it closes
    // the menu before its level is built.
    PostMessageW(form->handle(), WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5));
    openAt(100, 40);
    EXPECT_FALSE(engine().visible());
    EXPECT_EQ(engine().levelCount(), 0);
    EXPECT_FALSE(controller->menus().inMenu());

    openAt(100, 40);
    ASSERT_EQ(engine().levelCount(), 1) << "with nothing waiting, the level fades in";
    EXPECT_TRUE(IsWindowVisible(engine().level(0).handle()));
}

TEST_F(MenuForm, WheelIsSwallowedAndTheApplicationHooksRunAgainAfterTheMenu)
{
    int wheels = 0;
    const int hook = tk::application().addMessageHook([&](MSG& msg) {
        wheels += msg.message == WM_MOUSEWHEEL;
        return false;
    });
    add(menu->items(), russianAlphabet);
    const auto wheel = [&] {
        PostMessageW(form->handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
        tk::test::pumpFor(100);
    };
    wheel();
    EXPECT_EQ(wheels, 1);
    openAt(100, 40);
    // The menu's hook is newer and runs first: the wheel stops there.
    wheel();
    EXPECT_EQ(wheels, 1);
    press(VK_ESCAPE);
    wheel();
    EXPECT_EQ(wheels, 2);
    tk::application().removeMessageHook(hook);
}

} // namespace
} // namespace skin
