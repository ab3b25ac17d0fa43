// A form's main menu bar on the screen, driven as a user drives it: items laid out and read
// back from the screen, the pointer's highlight, a click opening a submenu, the keyboard menu
// mode with its arrows, accelerators and the popup of the items that do not fit, and a child
// menu merged by group index.

#include "skin/data/ControlData.h"
#include "skin/data/ObjectData.h"
#include "skin/data/SkinData.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/FormsClasses.h"
#include "skin/forms/controller/FrameMenus.h"
#include "skin/forms/menubar/MenuBarObjects.h"
#include "skin/forms/menubar/SkinMainMenuBar.h"
#include "skin/forms/menus/SkinMenu.h"
#include "skin/forms/menus/SkinMenuItem.h"
#include "skin/forms/menus/SkinPopupWindow.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/base/MemoryStream.h"
#include "toolkit/gui/Application.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/GuiClasses.h"
#include "toolkit/gui/MainMenu.h"
#include "toolkit/gui/MenuItem.h"

#include "FreedPageHeap.h"
#include "GuiTestSupport.h"
#include "ObjectTestSkin.h"
#include "RussianAlphabet.h"
#include "ScreenInput.h"
#include "ScreenPixels.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace skin {
namespace {

using testsupport::russianAlphabet;
using testsupport::screenPixel;

constexpr COLORREF hotFrame = RGB(0x3B, 0x6B, 0xB7);
constexpr COLORREF hotFill = RGB(0xC1, 0xD4, 0xF3);
constexpr COLORREF downFill = RGB(0xA2, 0xBC, 0xE4);

class MenuBarForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerSkinFormsClasses();
        form = std::make_unique<tk::Form>();
        form->setBounds(40, 40, 760, 300);
        form->setText(russianAlphabet);
        controller = new FormController(form.get());
        menu = new tk::MainMenu(form.get());
        // Five items whose captions hold every Russian letter, each with two subitems, and a
        // command item with a Latin accelerator.
        for (int i = 0; i < 5; ++i) {
            tk::MenuItem* top = add(menu->items(), L"&" + russianAlphabet.substr(static_cast<size_t>(i) * 14, 14),
                "item" + std::to_string(i));
            top->setGroupIndex(i);
            add(*top, L"Подпункт " + std::to_wstring(i) + L".1", {});
            add(*top, L"Подпункт " + std::to_wstring(i) + L".2", {});
        }
        tk::MenuItem* quit = add(menu->items(), L"&Q Выход", "quit");
        quit->setGroupIndex(9);
        quit->onClick = [this](tk::Persistent*) { ++commands; };
        bar = new SkinMainMenuBar(form.get());
        bar->setParent(form.get());
        bar->setSkinForm(controller);
        bar->setMainMenu(menu);
        controller->setMainMenuBar(bar);
        form->show();
        testsupport::bringToFront(form->handle());
        tk::test::pumpFor(200);
    }
    void TearDown() override
    {
        testsupport::parkMouse();
        form.reset();
        tk::test::pumpFor(50);
    }

    tk::MenuItem* add(tk::MenuItem& parent, const std::wstring& caption, const std::string& name)
    {
        auto* item = new tk::MenuItem(form.get());
        item->setCaption(caption);
        item->setName(name);
        parent.add(item);
        return item;
    }
    MenuBarObject& barItem(int index) { return bar->object(bar->buttonsCount() + index); }
    POINT centreOf(const tk::Rect& r) const { return { (r.left + r.right) / 2, (r.top + r.bottom) / 2 }; }
    // A pixel of the bar on the screen, in bar coordinates.
    COLORREF barPixel(int x, int y) const
    {
        POINT p { x, y };
        ClientToScreen(bar->handle(), &p);
        return screenPixel(p.x, p.y);
    }
    SkinMenu& engine() { return controller->menus().skinMenu(); }
    std::vector<std::wstring> shownCaptions()
    {
        std::vector<std::wstring> captions;
        if (const SkinPopupWindow* level = engine().deepestLevel())
            for (int i = 0; i < level->itemCount(); ++i)
                captions.push_back(level->item(i).menuItem()->caption());
        return captions;
    }
    bool key(WORD virtualKey, const std::function<bool()>& until)
    {
        testsupport::pressKey(virtualKey);
        return tk::test::pumpUntil(until, 3000);
    }
    // Narrows the form until only the first `shown` items fit on the bar.
    void fitItems(int shown)
    {
        const int frame = form->width() - form->clientWidth();
        form->setBounds(form->left(), form->top(), barItem(shown - 1).rect().right + 2 + 5 + 4 + frame, form->height());
        tk::test::pumpFor(200);
        bar->repaint();
    }

    std::unique_ptr<tk::Form> form;
    FormController* controller = nullptr;
    tk::MainMenu* menu = nullptr;
    SkinMainMenuBar* bar = nullptr;
    int commands = 0;
};
// The tests that delete the bar, its items or its store while it works guard deleted blocks of
// every size.
using GuardedMenuBarForm = testsupport::GuardingEveryBlock<MenuBarForm>;

// A stored layout names the bar with its main menu and the controller it draws for.
TEST(MenuBarLayout, AStoredLayoutMakesTheBar)
{
    tk::registerGuiClasses();
    registerSkinFormsClasses();
    tk::MemoryStream layout("object Example: TForm\n"
                            "  object Frame: TbsSkinForm\n  end\n"
                            "  object Menu: TMainMenu\n"
                            "    object File: TMenuItem\n      Caption = 'Файл'\n    end\n"
                            "  end\n"
                            "  object Bar: TbsSkinMainMenuBar\n    MainMenu = Menu\n    SkinForm = Frame\n  end\n"
                            "end\n");
    tk::Form form;
    form.loadLayout(layout);
    auto* bar = dynamic_cast<SkinMainMenuBar*>(form.findComponent("Bar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->mainMenu(), form.findComponent("Menu"));
    EXPECT_EQ(bar->skinForm(), FormController::ofForm(&form));
    EXPECT_EQ(bar->parent(), &form);
}

TEST_F(MenuBarForm, LaysTheItemsOutAndDrawsThem)
{
    EXPECT_EQ(bar->height(), 22);
    EXPECT_EQ(bar->itemsRect(), (tk::Rect { 2, 2, bar->width() - 2, 20 }));
    ASSERT_EQ(bar->objectCount(), 6);
    EXPECT_EQ(barItem(0).rect().left, 2);
    for (int i = 1; i < 6; ++i) {
        EXPECT_EQ(barItem(i).rect().left, barItem(i - 1).rect().right) << i;
        EXPECT_TRUE(barItem(i).shown()) << i;
    }
    EXPECT_FALSE(bar->scroll());
    // Every caption is drawn: darker pixels than the face within each item.
    for (int i = 0; i < 6; ++i) {
        const tk::Rect r = barItem(i).rect();
        int text = 0;
        for (int x = r.left; x < r.right; ++x)
            text += barPixel(x, (r.top + r.bottom) / 2) != GetSysColor(COLOR_BTNFACE);
        EXPECT_GT(text, 3) << i;
    }

    std::vector<tk::MenuItem*> entered;
    bar->onItemMouseEnter = [&](tk::MenuItem* item) { entered.push_back(item); };
    const tk::Rect second = barItem(1).rect();
    testsupport::moveMouseTo(bar->handle(), centreOf(second));
    ASSERT_TRUE(tk::test::pumpUntil([&] { return barPixel(second.left, second.top + 5) == hotFrame; }, 3000));
    EXPECT_EQ(barPixel(second.left + 2, second.top + 2), hotFill);
    EXPECT_EQ(entered, std::vector<tk::MenuItem*> { menu->items().item(1) });

    testsupport::parkMouse();
    EXPECT_TRUE(tk::test::pumpUntil([&] { return barPixel(second.left, second.top + 5) == GetSysColor(COLOR_BTNFACE); }, 3000));
}

TEST_F(MenuBarForm, AClickOpensTheSubmenuAndTheArrowsMoveIt)
{
    const tk::Rect first = barItem(0).rect();
    testsupport::clickAt(bar->handle(), centreOf(first));
    ASSERT_TRUE(tk::test::pumpUntil([&] { return engine().visible(); }, 3000));
    EXPECT_EQ(shownCaptions(), (std::vector<std::wstring> { L"Подпункт 0.1", L"Подпункт 0.2" }));
    EXPECT_TRUE(barItem(0).down());
    EXPECT_EQ(barPixel(first.left + 2, first.top + 2), downFill);
    EXPECT_TRUE(controller->menus().inMainMenu());
    // The pointer leaves the bar: in the menu mode the highlight stays.
    testsupport::parkMouse();
    tk::test::pumpFor(100);
    EXPECT_TRUE(barItem(0).active());

    // The open submenu moves along the bar with the arrows.
    ASSERT_TRUE(key(VK_RIGHT, [&] { return barItem(1).down(); }));
    EXPECT_EQ(shownCaptions(), (std::vector<std::wstring> { L"Подпункт 1.1", L"Подпункт 1.2" }));
    EXPECT_FALSE(barItem(0).down());
    ASSERT_TRUE(key(VK_LEFT, [&] { return barItem(0).down(); }));
    ASSERT_TRUE(key(VK_LEFT, [&] { return barItem(5).active(); }));
    EXPECT_FALSE(engine().visible()) << "the command item has no submenu";

    // Escape closes the submenu first, keeping the highlight, then leaves the mode.
    ASSERT_TRUE(key(VK_RIGHT, [&] { return barItem(0).down(); }));
    ASSERT_TRUE(key(VK_ESCAPE, [&] { return !engine().visible(); }));
    EXPECT_TRUE(barItem(0).active());
    EXPECT_TRUE(controller->menus().inMainMenu());
    ASSERT_TRUE(key(VK_ESCAPE, [&] { return !controller->menus().inMainMenu(); }));
    EXPECT_FALSE(bar->menuActive());
    EXPECT_FALSE(barItem(0).active());
}

TEST_F(MenuBarForm, KeyboardModeReachesTheHiddenItemsThroughTheirPopup)
{
    // An invisible item before the hidden ones is on neither the bar nor the popup.
    auto* invisible = new tk::MenuItem(form.get());
    invisible->setCaption(L"Невидимый");
    invisible->setVisible(false);
    menu->items().insert(2, invisible);
    bar->updateItems();
    tk::test::pumpFor(100);
    fitItems(3);
    ASSERT_TRUE(bar->scroll());
    EXPECT_TRUE(barItem(2).shown());
    EXPECT_FALSE(barItem(3).shown());
    // The marker's arrow in the last 5 pixels of the items rectangle.
    const tk::Rect items = bar->itemsRect();
    int marker = 0;
    for (int x = items.right - 5; x < items.right; ++x)
        for (int y = items.top; y < items.bottom; ++y)
            marker += barPixel(x, y) == GetSysColor(COLOR_BTNSHADOW);
    EXPECT_GT(marker, 0);

    ASSERT_TRUE(key(VK_F10, [&] { return bar->menuActive(); }));
    EXPECT_TRUE(controller->menus().inMainMenu());
    EXPECT_TRUE(barItem(0).active());
    EXPECT_TRUE(tk::test::pumpUntil([&] { return barPixel(barItem(0).rect().left, 7) == hotFrame; }, 3000));
    ASSERT_TRUE(key(VK_RIGHT, [&] { return barItem(1).active(); }));
    ASSERT_TRUE(key(VK_RIGHT, [&] { return barItem(2).active(); }));
    // Right on the last shown item pops the hidden ones up.
    ASSERT_TRUE(key(VK_RIGHT, [&] { return engine().visible(); }));
    const auto captionOf = [&](int index) { return static_cast<MenuBarItem&>(barItem(index)).menuItem().caption(); };
    EXPECT_EQ(shownCaptions(), (std::vector<std::wstring> { captionOf(3), captionOf(4), L"&Q Выход" }));
    EXPECT_FALSE(barItem(2).active());
    // The next Right presses the first item.
    ASSERT_TRUE(key(VK_RIGHT, [&] { return barItem(0).down(); }));
    EXPECT_EQ(shownCaptions(), (std::vector<std::wstring> { L"Подпункт 0.1", L"Подпункт 0.2" }));
    ASSERT_TRUE(key(VK_ESCAPE, [&] { return !engine().visible(); }));
    ASSERT_TRUE(key(VK_ESCAPE, [&] { return !controller->menus().inMainMenu(); }));

    // The hidden items stay out of reach when the enabled states are taken again: a click on
    // the marker, over which they lie, pops them up.
    bar->updateEnabledItems();
    testsupport::clickAt(bar->handle(), { items.right - 3, (items.top + items.bottom) / 2 });
    ASSERT_TRUE(tk::test::pumpUntil([&] { return engine().visible(); }, 3000));
    EXPECT_EQ(shownCaptions().size(), 3u);
    EXPECT_FALSE(barItem(3).down());
    controller->menus().closeSkinMenu();
    tk::test::pumpFor(50);
}

TEST_F(MenuBarForm, AnAcceleratorRunsItsCommandAndTheHighlightGoes)
{
    ASSERT_TRUE(key(VK_F10, [&] { return bar->menuActive(); }));
    ASSERT_TRUE(key('Q', [&] { return commands == 1; }));
    EXPECT_FALSE(controller->menus().inMainMenu());
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(barItem(i).active() || barItem(i).down()) << i;
    // Alt with the accelerator runs it without the mode.
    testsupport::pressKey('Q', { VK_MENU });
    EXPECT_TRUE(tk::test::pumpUntil([&] { return commands == 2; }, 3000));
    EXPECT_FALSE(controller->menus().inMainMenu());
}

TEST_F(MenuBarForm, AChildMenuMergesByGroupIndex)
{
    auto* child = new tk::MainMenu(form.get());
    tk::MenuItem* edit = add(child->items(), L"Правка", "edit");
    edit->setGroupIndex(1);
    tk::MenuItem* extra = add(child->items(), L"Окно", "window");
    extra->setGroupIndex(3);
    bar->merge(child);
    tk::test::pumpFor(100);
    std::vector<std::string> names;
    for (int i = 0; i < bar->objectCount(); ++i)
        names.push_back(bar->object(i).idName());
    // The child's group 1 and 3 replace the main menu's; the rest keeps its order.
    EXPECT_EQ(names, (std::vector<std::string> { "item0", "edit", "item2", "window", "item4", "quit" }));
    const tk::Rect merged = bar->itemOf(edit)->rect();
    int text = 0;
    for (int x = merged.left; x < merged.right; ++x)
        text += barPixel(x, (merged.top + merged.bottom) / 2) != GetSysColor(COLOR_BTNFACE);
    EXPECT_GT(text, 3);

    bar->unMerge();
    EXPECT_EQ(bar->objectCount(), 6);
    EXPECT_EQ(bar->itemOf(edit), nullptr);
    EXPECT_EQ(bar->object(1).idName(), "item1");
}

// The hidden items' popup lists the items of two menus when a child menu is merged in: in the
// default look it is then 2 pixels taller than a level of one menu's items.
TEST_F(MenuBarForm, TheHiddenItemsOfAMergedBarPopUpTwoPixelsTaller)
{
    fitItems(3);
    const auto popupHeight = [&] {
        bar->popupHiddenItems();
        EXPECT_TRUE(tk::test::pumpUntil([&] { return engine().visible(); }, 3000));
        RECT r {};
        GetWindowRect(engine().level(0).handle(), &r);
        controller->menus().closeSkinMenu();
        tk::test::pumpFor(50);
        return r.bottom - r.top;
    };
    EXPECT_EQ(popupHeight(), 3 * 20 + 4);
    auto* child = new tk::MainMenu(form.get());
    add(child->items(), L"Окно", "window")->setGroupIndex(3);
    bar->merge(child);
    tk::test::pumpFor(100);
    ASSERT_TRUE(bar->scroll());
    EXPECT_FALSE(bar->object(3).shown());
    EXPECT_EQ(popupHeight(), 3 * 20 + 6);
}

TEST_F(MenuBarForm, UnnamedItemsCountAsOneWhenTheOpenMenuWouldSwitch)
{
    for (int i = 0; i < 2; ++i)
        menu->items().item(i)->setName("");
    bar->updateItems();
    tk::test::pumpFor(100);
    testsupport::clickAt(bar->handle(), centreOf(barItem(0).rect()));
    ASSERT_TRUE(tk::test::pumpUntil([&] { return engine().visible(); }, 3000));
    testsupport::moveMouseTo(bar->handle(), centreOf(barItem(1).rect()));
    ASSERT_TRUE(tk::test::pumpUntil([&] { return barItem(1).active(); }, 3000));
    EXPECT_EQ(shownCaptions(), (std::vector<std::wstring> { L"Подпункт 0.1", L"Подпункт 0.2" }));
    EXPECT_FALSE(barItem(1).down());

    // Named items switch the open menu.
    testsupport::moveMouseTo(bar->handle(), centreOf(barItem(2).rect()));
    ASSERT_TRUE(tk::test::pumpUntil([&] { return barItem(2).down(); }, 3000));
    EXPECT_EQ(shownCaptions(), (std::vector<std::wstring> { L"Подпункт 2.1", L"Подпункт 2.2" }));
}

// The system sizes the bar's window, or moves and sizes it at once (the move's message then
// already finds the new size): the resize handler deletes the bar, and the message's own work
// stops there.
TEST_F(MenuBarForm, TheBarSizedByTheSystemStopsWhenItsResizeHandlerDeletesIt)
{
    for (const UINT flags : { UINT(SWP_NOMOVE), UINT(0) }) {
        SCOPED_TRACE(flags == 0 ? "moved and sized" : "sized");
        if (!bar) {
            bar = new SkinMainMenuBar(form.get());
            bar->setParent(form.get());
            bar->setMainMenu(menu);
            tk::test::pumpFor(50);
        }
        bar->setAlign(tk::Align::None);
        int resizes = 0;
        bar->onResize = [&](tk::Persistent*) {
            ++resizes;
            delete std::exchange(bar, nullptr);
        };
        SetWindowPos(bar->handle(), nullptr, 10, 40, 500, 30, flags | SWP_NOZORDER | SWP_NOACTIVATE);
        tk::test::pumpFor(50);
        EXPECT_EQ(resizes, 1);
        EXPECT_EQ(bar, nullptr);
    }
}

// A bar deleted in the keyboard menu mode, with only the highlight or with a submenu open:
// the controller leaves the mode, and the keys reach the form again.
TEST_F(GuardedMenuBarForm, DeletingTheBarInTheKeyboardModeEndsTheMode)
{
    form->setKeyPreview(true);
    int keysSeen = 0;
    form->onKeyDown = [&](tk::Persistent*, WORD&, tk::ShiftState) { ++keysSeen; };
    int exits = 0;
    controller->onMainMenuExit = [&](tk::Persistent*) { ++exits; };
    for (const bool submenuOpen : { false, true }) {
        if (!bar) {
            bar = new SkinMainMenuBar(form.get());
            bar->setParent(form.get());
            bar->setSkinForm(controller);
            bar->setMainMenu(menu);
            controller->setMainMenuBar(bar);
            tk::test::pumpFor(100);
        }
        ASSERT_TRUE(key(VK_F10, [&] { return bar->menuActive(); })) << submenuOpen;
        if (submenuOpen) {
            ASSERT_TRUE(key(VK_DOWN, [&] { return engine().visible(); }));
        }
        delete bar;
        bar = nullptr;
        EXPECT_FALSE(controller->menus().inMainMenu()) << submenuOpen;
        EXPECT_FALSE(engine().visible()) << submenuOpen;
        EXPECT_EQ(exits, submenuOpen ? 2 : 1);
        keysSeen = 0;
        EXPECT_TRUE(key('A', [&] { return keysSeen > 0; })) << "the key hook is gone " << submenuOpen;
    }
}

// A form deleted in the keyboard menu mode deletes its bar as it goes, which ends the mode:
// a handler of the mode's end, or of the open submenu's close, that deletes the form as it
// sees it still there would destroy it a second time. The form goes once, and the key hook
// with its controller.
TEST_F(GuardedMenuBarForm, DeletingTheFormInTheKeyboardModeDeletesItOnce)
{
    for (const bool submenuOpen : { false, true }) {
        if (!form)
            SetUp();
        ASSERT_TRUE(key(VK_F10, [&] { return bar->menuActive(); })) << submenuOpen;
        if (submenuOpen) {
            ASSERT_TRUE(key(VK_DOWN, [&] { return engine().visible(); }));
        }
        const tk::ComponentWatch<tk::Form> formAlive(form.get());
        const auto deleteForm = [&](tk::Persistent*) {
            if (formAlive)
                delete formAlive.get();
        };
        controller->onMainMenuExit = deleteForm;
        controller->onSkinMenuClose = deleteForm;
        delete form.release();
        EXPECT_FALSE(formAlive) << submenuOpen;

        tk::Form other;
        other.setBounds(40, 40, 300, 200);
        other.setKeyPreview(true);
        int keysSeen = 0;
        other.onKeyDown = [&](tk::Persistent*, WORD&, tk::ShiftState) { ++keysSeen; };
        other.show();
        testsupport::bringToFront(other.handle());
        EXPECT_TRUE(key('A', [&] { return keysSeen > 0; })) << "the key hook is gone " << submenuOpen;
    }
}

// Handlers that rebuild the bar while an item acts, the first item shown or hidden each time
// so that every item lands on another object: the item's own submenu opens and its own hint
// shows, through the object that replaced the freed one. The first item is narrow, so that
// the pointer stays over the item it was on.
TEST_F(GuardedMenuBarForm, AnItemGoesOnRightWhenAHandlerRebuildsTheBar)
{
    for (int i = 0; i < 6; ++i)
        menu->items().item(i)->setHint(L"Подсказка " + std::to_wstring(i));
    tk::MenuItem* first = menu->items().item(0);
    first->setCaption(L"&Ъ");
    bar->updateItems();
    tk::test::pumpFor(100);
    const auto rebuildOnce = [&](bool& armed) {
        if (!std::exchange(armed, false))
            return;
        first->setVisible(!first->visible());
        bar->updateItems();
    };
    bool onEnter = false;
    bool onClick = false;
    for (int i = 0; i < 5; ++i)
        menu->items().item(i)->onClick = [&](tk::Persistent*) { rebuildOnce(onClick); };
    bar->onItemMouseEnter = [&](tk::MenuItem*) { rebuildOnce(onEnter); };
    const auto itemOf = [&](int index) { return bar->itemOf(menu->items().item(index)); };

    // Looked at as soon as the enter handler ran, before the next hover tick enters the item
    // under the pointer.
    onEnter = true;
    testsupport::moveMouseTo(bar->handle(), centreOf(itemOf(1)->rect()));
    ASSERT_TRUE(tk::test::pumpEachUntil([&] { return !onEnter; }, 3000));
    EXPECT_EQ(bar->hint(), L"Подсказка 1");

    // A click: the item's OnClick rebuilds the bar before its submenu opens.
    tk::test::pumpFor(100);
    onClick = true;
    testsupport::clickAt(bar->handle(), centreOf(itemOf(1)->rect()));
    ASSERT_TRUE(tk::test::pumpUntil([&] { return engine().visible(); }, 3000));
    EXPECT_FALSE(onClick);
    EXPECT_EQ(shownCaptions(), (std::vector<std::wstring> { L"Подпункт 1.1", L"Подпункт 1.2" }));
    EXPECT_TRUE(itemOf(1)->down());

    // The open menu moves to the next item, whose OnClick rebuilds the bar; the pointer is
    // away, lest it take the open menu back.
    testsupport::parkMouse();
    tk::test::pumpFor(100);
    ASSERT_TRUE(itemOf(1)->down());
    onClick = true;
    ASSERT_TRUE(key(VK_RIGHT, [&] { return !onClick && itemOf(2)->down(); }));
    EXPECT_EQ(shownCaptions(), (std::vector<std::wstring> { L"Подпункт 2.1", L"Подпункт 2.2" }));
    controller->menus().closeSkinMenu();
    tk::test::pumpFor(50);
}

// The arrows go on over the items as an OnItemMouseLeave handler leaves them: here the item
// walked to goes from the bar while the highlight leaves the first item.
TEST_F(GuardedMenuBarForm, TheArrowsWalkTheItemsAsTheLeaveHandlerLeavesThem)
{
    tk::MenuItem* quit = menu->items().item(5);
    bool hideQuit = false;
    bar->onItemMouseLeave = [&](tk::MenuItem*) {
        if (!std::exchange(hideQuit, false))
            return;
        quit->setVisible(false);
        bar->updateItems();
    };
    ASSERT_TRUE(key(VK_F10, [&] { return bar->menuActive(); }));
    ASSERT_TRUE(barItem(0).active());
    // Left from the first item wraps to the last one, which is gone by then.
    hideQuit = true;
    ASSERT_TRUE(key(VK_LEFT, [&] { return !hideQuit && barItem(4).active(); }));
    EXPECT_EQ(bar->objectCount(), 5);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(barItem(i).active()) << i;
    ASSERT_TRUE(key(VK_ESCAPE, [&] { return !controller->menus().inMainMenu(); }));
}

// The bar in the objects' test skin: a bar picture of the normal block with 2 pixels of it
// left and right of the items, and items whose normal, hot and pressed looks are the blocks of
// those colours, 2 fixed pixels at each end.
class SkinnedMenuBar : public MenuBarForm {
protected:
    void SetUp() override
    {
        MenuBarForm::SetUp();
        itemData = &loadBarSkin(store);
    }
    void TearDown() override
    {
        bar->setSkinData(nullptr);
        MenuBarForm::TearDown();
    }
    void applySkin()
    {
        bar->setSkinData(&store);
        tk::test::pumpFor(100);
    }
    static COLORREF onScreen(Color block) { return RGB(redOf(block), greenOf(block), blueOf(block)); }
    // The test skin with the bar's geometry and item looks above; answers the item's description.
    static MainMenuBarItemObjectData& loadBarSkin(SkinData& skin)
    {
        test::loadObjectTestSkin(skin);
        auto* section = dynamic_cast<MainMenuBarControlData*>(skin.control("mainmenubar"));
        if (!section) {
            skin.addControl(std::make_unique<MainMenuBarControlData>("mainmenubar"));
            section = static_cast<MainMenuBarControlData*>(skin.controls().back().get());
        }
        section->pictureIndex = test::buttonsPicture;
        section->skinRect = { 32, 0, 40, 8 };
        section->itemsRect = { 2, 0, 6, 8 };
        section->menuBarItem = "baritem";
        auto item = std::make_unique<MainMenuBarItemObjectData>("baritem");
        test::useButtonLooks(*item);
        item->downRect = test::downLook;
        item->textRect = { 2, 0, 6, 8 };
        item->itemLeftOffset = 2;
        item->itemRightOffset = 2;
        MainMenuBarItemObjectData& description = *item;
        skin.addObject(std::move(item));
        return description;
    }

    SkinData store;
    MainMenuBarItemObjectData* itemData = nullptr;
};
using GuardedSkinnedMenuBar = testsupport::GuardingEveryBlock<SkinnedMenuBar>;

TEST_F(SkinnedMenuBar, ItemsShowTheSkinsLooks)
{
    applySkin();
    EXPECT_EQ(bar->height(), 8) << "as tall as the bar picture";
    EXPECT_EQ(bar->itemsRect(), (tk::Rect { 2, 0, bar->width() - 2, 8 }));
    const tk::Rect first = barItem(0).rect();
    EXPECT_EQ(first.left, 2);
    EXPECT_EQ(first.height(), 8);
    EXPECT_EQ(barPixel(first.left, 1), onScreen(test::normalColor));
    EXPECT_EQ(barPixel(0, 1), onScreen(test::disabledColor)) << "the bar's own picture";

    testsupport::moveMouseTo(bar->handle(), { first.left + 1, 4 });
    EXPECT_TRUE(tk::test::pumpUntil([&] { return barPixel(first.left, 1) == onScreen(test::hotColor); }, 3000));
    testsupport::clickAt(bar->handle(), { first.left + 1, 4 });
    ASSERT_TRUE(tk::test::pumpUntil([&] { return engine().visible(); }, 3000));
    EXPECT_TRUE(tk::test::pumpUntil([&] { return barPixel(first.left, 1) == onScreen(test::downColor); }, 3000));
    controller->menus().closeSkinMenu();
    tk::test::pumpFor(50);
}

TEST_F(SkinnedMenuBar, AFrameCountOfZeroOrLessMeansNoAnimation)
{
    itemData->animateSkinRect = { 40, 0, 56, 8 };
    for (int frames : { 0, -3 }) {
        itemData->frameCount = frames;
        applySkin();
        const auto& item = static_cast<const MenuBarItem&>(barItem(0));
        EXPECT_FALSE(item.enableAnimation()) << frames;
        const tk::Rect first = item.rect();
        testsupport::moveMouseTo(bar->handle(), { first.left + 1, 4 });
        EXPECT_TRUE(tk::test::pumpUntil([&] { return barPixel(first.left, 1) == onScreen(test::hotColor); }, 3000))
            << frames;
        testsupport::parkMouse();
        tk::test::pumpFor(100);
        bar->setSkinData(nullptr);
    }
    // Two frames run from the strip before the hot look shows. Each lasts a quarter of a second,
    // so that the first stays on the screen long enough to be read on a loaded machine: at the
    // skins' usual 25 ms it once passed unseen in a full test run.
    itemData->frameCount = 2;
    itemData->animateInterval = 250;
    applySkin();
    const auto& item = static_cast<const MenuBarItem&>(barItem(0));
    EXPECT_TRUE(item.enableAnimation());
    std::vector<COLORREF> seen;
    const tk::Rect first = item.rect();
    testsupport::moveMouseTo(bar->handle(), { first.left + 1, 4 });
    // Looked at after every message: on a loaded machine the frames' ticks pile up.
    tk::test::pumpEachUntil([&] {
        const COLORREF pixel = barPixel(first.left, 1);
        if (seen.empty() || seen.back() != pixel)
            seen.push_back(pixel);
        return pixel == onScreen(test::hotColor);
    }, 3000);
    EXPECT_EQ(seen.back(), onScreen(test::hotColor));
    EXPECT_NE(std::find(seen.begin(), seen.end(), onScreen(test::restoreColor)), seen.end()) << "the first frame";
}

TEST_F(SkinnedMenuBar, InToolBarModeItemsAreTheSkinsToolButtonsOnItsToolPanel)
{
    using test::cutAtTwo;
    // Both nine-part sections keep 2 pixels at each side of an 8 x 8 block.
    auto button = std::make_unique<ButtonControlData>("resizetoolbutton");
    cutAtTwo(*button, test::normalLook);
    button->activeSkinRect = test::hotLook;
    button->downSkinRect = test::downLook;
    store.addControl(std::move(button));
    auto panel = std::make_unique<CustomControlData>("resizetoolpanel");
    cutAtTwo(*panel, test::disabledLook);
    store.addControl(std::move(panel));
    bar->setUseSkinSize(false);
    bar->setToolBarMode(true);
    applySkin();
    EXPECT_EQ(bar->height(), 22);
    const tk::Rect first = barItem(0).rect();
    EXPECT_EQ(barPixel(first.left + 1, 10), onScreen(test::normalColor));
    EXPECT_EQ(barPixel(0, 10), onScreen(test::disabledColor)) << "the tool panel";

    testsupport::moveMouseTo(bar->handle(), { first.left + 1, 10 });
    EXPECT_TRUE(tk::test::pumpUntil([&] { return barPixel(first.left + 1, 10) == onScreen(test::hotColor); }, 3000));
    testsupport::clickAt(bar->handle(), { first.left + 1, 10 });
    EXPECT_TRUE(tk::test::pumpUntil([&] { return barPixel(first.left + 1, 10) == onScreen(test::downColor); }, 3000));
    controller->menus().closeSkinMenu();
    testsupport::parkMouse();
    tk::test::pumpFor(100);

    // Transparent tool-bar items show the panel while they are normal.
    bar->setToolBarModeItemTransparent(true);
    bar->repaint();
    tk::test::pumpFor(50);
    EXPECT_EQ(barPixel(first.left + 1, 10), onScreen(test::disabledColor));
}

// Sizes from a hostile skin: an item picture 100 000 rows tall and MDI buttons far beyond the
// bar's size. Every paint and hover draws, and raises nothing.
TEST_F(SkinnedMenuBar, HostileSizesAreCutToTheBar)
{
    std::vector<std::string> errors;
    tk::application().onException = [&](tk::Persistent*, const std::exception& error) { errors.push_back(error.what()); };
    itemData->skinRect = { 0, 0, 8, 100000 };
    auto* section = static_cast<MainMenuBarControlData*>(store.control("mainmenubar"));
    const tk::Rect sizes[] = { { 0, 0, 8, 100000 }, { 0, 0, 100000, 8 }, { 0, 0, INT_MAX, INT_MAX },
        { INT_MIN, INT_MIN, INT_MAX, INT_MAX } };
    std::string* names[] = { &section->sysMenuButton, &section->closeButton, &section->maxButton, &section->minButton };
    for (int i = 0; i < 4; ++i) {
        auto button = std::make_unique<StdButtonObjectData>("hostile" + std::to_string(i));
        test::useButtonLooks(*button);
        button->skinRect = sizes[i];
        *names[i] = button->idName;
        store.addObject(std::move(button));
    }
    applySkin();
    EXPECT_EQ(barPixel(barItem(0).rect().left, 1), onScreen(test::normalColor));

    bar->mdiChildMaximize();
    bar->repaint();
    tk::test::pumpFor(100);
    ASSERT_EQ(bar->buttonsCount(), 4);
    for (int i = 0; i < 4; ++i) {
        const tk::Rect r = bar->object(i).rect();
        EXPECT_TRUE(r.width() <= bar->width() && r.height() <= bar->height()) << i;
    }
    // The pointer over the system-menu button, then over each end: single objects redraw.
    testsupport::moveMouseTo(bar->handle(), { 3, 4 });
    tk::test::pumpFor(150);
    testsupport::moveMouseTo(bar->handle(), { bar->width() - 3, 4 });
    tk::test::pumpFor(150);
    bar->mdiChildRestore();
    bar->repaint();
    tk::test::pumpFor(100);
    testsupport::moveMouseTo(bar->handle(), { barItem(0).rect().left + 1, 4 });
    EXPECT_TRUE(tk::test::pumpUntil([&] { return barPixel(barItem(0).rect().left, 1) == onScreen(test::hotColor); }, 3000));
    tk::application().onException = {};
    EXPECT_EQ(errors, std::vector<std::string> {});
}

TEST_F(GuardedSkinnedMenuBar, TheBarFallsBackToTheDefaultLookWhenItsStoreGoes)
{
    auto owned = std::make_unique<SkinData>();
    loadBarSkin(*owned);
    bar->setSkinData(owned.get());
    tk::test::pumpFor(100);
    owned.reset();
    bar->setBounds(0, 0, bar->width(), 22);
    bar->repaint();
    tk::test::pumpFor(100);
    const tk::Rect first = barItem(0).rect();
    EXPECT_EQ(barPixel(first.left + 1, 10), GetSysColor(COLOR_BTNFACE));
}

} // namespace
} // namespace skin
