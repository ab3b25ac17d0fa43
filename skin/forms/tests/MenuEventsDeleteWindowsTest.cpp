// Every event of the skinned menus, the main menu bar and the images menu, with a handler that
// deletes what raised it, its form, the form controller or the skin data store: the event ends
// there (nothing of what went is touched any more), and what is left keeps working. After each
// case the open windows paint again, the other form repaints right, the menus that are left
// open and close again, and every form closes normally, with no access fault and no write into
// deleted memory.

#include "skin/controls/SkinImagesMenu.h"
#include "skin/controls/SkinPopupMenu.h"
#include "skin/data/ObjectData.h"
#include "skin/data/SkinData.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/controller/FormSkinMenus.h"
#include "skin/forms/FormsClasses.h"
#include "skin/forms/controller/FrameMenus.h"
#include "skin/forms/menubar/MenuBarObjects.h"
#include "skin/forms/menubar/SkinMainMenuBar.h"
#include "skin/forms/menus/SkinMenu.h"
#include "skin/forms/menus/SkinPopupWindow.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/ImageListComponent.h"
#include "toolkit/gui/MainMenu.h"
#include "toolkit/gui/MenuItem.h"
#include "toolkit/gui/Panel.h"

#include "FormScreen.h"
#include "GuiTestSupport.h"
#include "ObjectTestSkin.h"
#include "ScreenInput.h"
#include "ScreenPixels.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace skin {
namespace {

using test::mouseAt;
using testsupport::screenPixel;

constexpr COLORREF formColour = RGB(40, 160, 90);
constexpr COLORREF otherColour = RGB(200, 120, 30);

// What the handler deletes.
enum class Deletion { Raiser, Form, Controller, Store };

const char* nameOf(Deletion deletion)
{
    switch (deletion) {
    case Deletion::Raiser:
        return "Raiser";
    case Deletion::Form:
        return "Form";
    case Deletion::Controller:
        return "Controller";
    case Deletion::Store:
        return "Store";
    }
    return "";
}

// The component that raises an event: the popup menu, the bar or the images menu.
enum class Raiser { Popup, Bar, Images };

// A form with a controller, a skinned popup menu, a main menu bar and an images menu, all
// in the same skin data store, beside another form with a controller.
class MenuForms : public ::testing::Test {
public:
    void SetUp() override
    {
        registerSkinFormsClasses();
        installFormSkinMenus();
        store = std::make_unique<SkinData>();
        loadMenusSkin();

        other = std::make_unique<tk::Form>();
        other->setBounds(560, 40, 220, 160);
        new FormController(other.get());
        colourPanel(*other, otherColour);
        other->show();

        form = std::make_unique<tk::Form>();
        form->setBounds(40, 40, 480, 300);
        controller.reset(new FormController(form.get()));
        colourPanel(*form, formColour);
        controller->setMenusSkinData(store.get());

        popup.reset(new SkinPopupMenu(form.get()));
        command = addItem(popup->items(), L"Команда", "command");
        submenu = addItem(popup->items(), L"Подменю", "submenu");
        addItem(*submenu, L"Пункт", "subitem");

        mainMenu = new tk::MainMenu(form.get());
        fileItem = addItem(mainMenu->items(), L"&Файл", "file");
        addItem(*fileItem, L"Открыть", "open");
        quitItem = addItem(mainMenu->items(), L"&Q Выход", "quit");
        quitItem->setShortCut(tk::makeShortCut('Q', { tk::Shift::Ctrl }));
        bar.reset(new SkinMainMenuBar(form.get()));
        bar->setParent(form.get());
        bar->setSkinForm(controller.get());
        bar->setSkinData(store.get());
        bar->setMainMenu(mainMenu);
        controller->setMainMenuBar(bar.get());

        images.reset(new tk::ImageListComponent(form.get()));
        tk::Bitmap strip(48, 16);
        strip.canvas().brush().setColor(0x2040C0);
        strip.canvas().fillRect({ 0, 0, 48, 16 });
        images->list().add(strip);
        imagesMenu.reset(new SkinImagesMenu(form.get()));
        imagesMenu->setImages(images.get());
        imagesMenu->setColumnsCount(2);
        imagesMenu->setSkinData(store.get());
        for (int i = 0; i < 3; ++i)
            imagesMenu->items().addItem().imageIndex = i;

        form->show();
        testsupport::bringToFront(form->handle());
        tk::test::pumpFor(100);
        formWindow = form->handle();
    }

    void TearDown() override
    {
        testsupport::parkMouse();
        form.reset();
        store.reset();
        other.reset();
        tk::test::pumpFor(50);
    }

    // The objects' test skin, its popup window the mask picture and its items the solid looks.
    void loadMenusSkin()
    {
        test::loadObjectTestSkin(*store);
        test::useMaskAsPopupWindow(*store);
        test::useSolidMenuItems(*store);
    }
    // A panel of one colour in the lower part of the form, that shows whether it repaints.
    static void colourPanel(tk::Form& owner, COLORREF colour)
    {
        auto* panel = new tk::Panel(&owner);
        panel->setParent(&owner);
        panel->setBevelOuter(tk::Bevel::None);
        panel->setColor(colour);
        panel->setBounds(10, 100, 180, 50);
    }
    tk::MenuItem* addItem(tk::MenuItem& parent, const std::wstring& caption, const std::string& name)
    {
        auto* item = new tk::MenuItem(form.get());
        item->setCaption(caption);
        item->setName(name);
        parent.add(item);
        return item;
    }

    // The handler's deletion, once.
    void deleteTarget(Raiser raiser, Deletion deletion)
    {
        if (fired)
            return;
        fired = true;
        switch (deletion) {
        case Deletion::Raiser:
            if (raiser == Raiser::Popup)
                delete popup.get();
            else if (raiser == Raiser::Bar)
                delete bar.get();
            else
                delete imagesMenu.get();
            break;
        case Deletion::Form:
            form.reset();
            break;
        case Deletion::Controller:
            delete controller.get();
            break;
        case Deletion::Store:
            store.reset();
            break;
        }
    }

    SkinMenu& engine() { return controller->menus().skinMenu(); }
    tk::Point clientToScreen(tk::Point point) const
    {
        POINT screen { point.x, point.y };
        ClientToScreen(formWindow, &screen);
        return { screen.x, screen.y };
    }
    void openPopup()
    {
        const tk::Point at = clientToScreen({ 120, 80 });
        popup->popupFromRect({ at.x, at.y, at.x, at.y }, false);
        tk::test::pumpFor(50);
    }
    void press(WORD key, std::initializer_list<WORD> modifiers = {})
    {
        testsupport::pressKey(key, modifiers);
        tk::test::pumpFor(80);
    }
    void clickAt(POINT screen)
    {
        mouseAt(screen);
        tk::test::pumpFor(60);
        testsupport::leftButton(true);
        testsupport::leftButton(false);
        tk::test::pumpFor(100);
    }
    POINT levelItemCentre(int index)
    {
        const SkinPopupWindow& level = engine().level(0);
        const tk::Rect& r = level.layout().itemRect(index);
        return { level.screenOrigin().x + (r.left + r.right) / 2, level.screenOrigin().y + (r.top + r.bottom) / 2 };
    }
    POINT barItemCentre(int index)
    {
        bar->layOut();
        const tk::Rect r = bar->screenRect(bar->object(bar->buttonsCount() + index).rect());
        return { (r.left + r.right) / 2, (r.top + r.bottom) / 2 };
    }
    void openImages()
    {
        const tk::Point at = clientToScreen({ 200, 60 });
        imagesMenu->popupFromRect({ at.x, at.y, at.x + 40, at.y + 20 });
        tk::test::pumpFor(50);
    }
    // The open grid's window, found on the screen below the rectangle it dropped from.
    HWND gridWindow() const
    {
        const tk::Point at = clientToScreen({ 200, 80 });
        return WindowFromPoint({ at.x + 3, at.y + 3 });
    }
    void chooseFirstImage()
    {
        openImages();
        RECT r {};
        GetWindowRect(gridWindow(), &r);
        clickAt({ r.left + 15, r.top + 15 });
    }

    // Paints every window of the test again, as the screen would ask.
    static void repaintAll()
    {
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND window, LPARAM) -> BOOL {
                if (IsWindowVisible(window))
                    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
                return TRUE;
            },
            0);
        tk::test::pumpFor(60);
    }
    static COLORREF clientPixel(HWND window, int x, int y)
    {
        POINT p { x, y };
        ClientToScreen(window, &p);
        return screenPixel(p.x, p.y);
    }

    std::unique_ptr<SkinData> store;
    std::unique_ptr<tk::Form> other;
    std::unique_ptr<tk::Form> form;
    HWND formWindow { nullptr };
    tk::ComponentWatch<FormController> controller;
    tk::ComponentWatch<SkinPopupMenu> popup;
    tk::MenuItem* command { nullptr };
    tk::MenuItem* submenu { nullptr };
    tk::MainMenu* mainMenu { nullptr };
    tk::MenuItem* fileItem { nullptr };
    tk::MenuItem* quitItem { nullptr };
    tk::ComponentWatch<SkinMainMenuBar> bar;
    tk::ComponentWatch<tk::ImageListComponent> images;
    tk::ComponentWatch<SkinImagesMenu> imagesMenu;
    bool fired { false };
};

// What shows when the store changes: a skinned level or the images grid; the change: the
// store deleted, or loaded again in place.
class StoreChanges : public MenuForms, public ::testing::WithParamInterface<std::tuple<bool, bool>> { };

// The store deleted, or loaded again in place, while a skinned level or the images grid shows:
// the window follows the store as it is then (the default look once the store went, the skin
// again after the reload), sized for it, and paints without reading what the store freed; the
// forms' frames paint on afterwards.
TEST_P(StoreChanges, LevelAndGridFollowTheirStoreWhileTheyShow)
{
    const auto [grid, reload] = GetParam();
    // The skinned level's first item is active in the skin's hot look, the default look's in
    // its highlight; the skinned grid's top-left corner is the black of the skin's window
    // picture, the default grid's the window colour.
    constexpr COLORREF hot = RGB(0, 255, 0);
    constexpr COLORREF black = RGB(0, 0, 0);
    constexpr COLORREF highlight = RGB(193, 212, 243);
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    HWND shown = nullptr;
    const auto sample = [&] {
        if (grid) {
            RECT r {};
            GetWindowRect(shown, &r);
            return screenPixel(r.left + 1, r.top + 1);
        }
        return screenPixel(engine().level(0).screenOrigin().x + 3, levelItemCentre(0).y);
    };
    if (grid) {
        openImages();
        shown = gridWindow();
        ASSERT_TRUE(imagesMenu->isOpen());
    } else {
        openPopup();
        ASSERT_EQ(engine().levelCount(), 1);
        shown = engine().level(0).handle();
    }
    RECT before {};
    GetWindowRect(shown, &before);
    EXPECT_EQ(sample(), grid ? black : hot);
    if (reload) {
        loadMenusSkin();
    } else {
        store.reset();
    }
    repaintAll();
    EXPECT_EQ(sample(), reload ? (grid ? black : hot) : (grid ? window : highlight));
    RECT after {};
    GetWindowRect(shown, &after);
    if (reload)
        EXPECT_EQ(after, before);
    else
        EXPECT_NE(after, before) << "sized for the default look";
    press(VK_ESCAPE);
    EXPECT_FALSE(IsWindowVisible(shown));
    repaintAll();
    EXPECT_EQ(clientPixel(other->handle(), 100, 125), otherColour);
}

INSTANTIATE_TEST_SUITE_P(LevelAndGrid, StoreChanges, ::testing::Combine(::testing::Bool(), ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<bool, bool>>& info) {
        return std::string(std::get<0>(info.param) ? "Grid" : "Level")
            + (std::get<1>(info.param) ? "StoreReloaded" : "StoreDeleted");
    });

// A popup menu of a control whose opening handler deletes the control shows nothing: the menu
// was for the control.
TEST_F(MenuForms, PopupShowsNothingForAControlTheOpeningHandlerDeleted)
{
    auto* target = new tk::Panel(form.get());
    target->setParent(form.get());
    target->setBounds(220, 100, 80, 40);
    const tk::ComponentWatch<tk::Panel> alive(target);
    controller->onSkinMenuOpen = [target](tk::Persistent*) { delete target; };
    EXPECT_FALSE(popup->popup(*target, clientToScreen({ 240, 120 })));
    tk::test::pumpFor(50);
    EXPECT_FALSE(alive);
    EXPECT_EQ(engine().levelCount(), 0);
}

// A popup menu whose OnPopup handler deletes it leaves the menu that shows as it is: the popup
// that would have taken its place is off, and the form hears of no menu closing.
TEST_F(MenuForms, PopupDeletedByItsOnPopupLeavesTheShownMenuOpen)
{
    openPopup();
    ASSERT_EQ(engine().levelCount(), 1);
    int closes = 0;
    controller->onSkinMenuClose = [&closes](tk::Persistent*) { ++closes; };
    auto* next = new SkinPopupMenu(form.get());
    addItem(next->items(), L"Другая", "other");
    const tk::ComponentWatch<SkinPopupMenu> alive(next);
    next->onPopup = [next](tk::Persistent*) { delete next; };
    controller->menus().doPopupMenu(*next, clientToScreen({ 200, 80 }));
    tk::test::pumpFor(50);
    EXPECT_FALSE(alive);
    EXPECT_EQ(engine().levelCount(), 1);
    EXPECT_EQ(closes, 0);
}

// A command chosen from a menu whose closing handler deletes the form's controller does not
// run: the menu's work ends with its engine, though the command's item is still there.
TEST_F(MenuForms, CommandOfAMenuWhoseClosingDeletedTheControllerDoesNotRun)
{
    openPopup();
    ASSERT_EQ(engine().levelCount(), 1);
    bool ran = false;
    command->onClick = [&ran](tk::Persistent*) { ran = true; };
    const tk::ComponentWatch<tk::MenuItem> item(command);
    controller->onSkinMenuClose = [this](tk::Persistent*) { delete controller.get(); };
    clickAt(levelItemCentre(0));
    EXPECT_FALSE(controller);
    EXPECT_TRUE(item);
    EXPECT_FALSE(ran);
}

// An event: arm gives it a handler that calls act; fire makes it happen as a user would.
struct MenuEvent {
    const char* name;
    Raiser raiser;
    std::function<void(MenuForms&, std::function<void()>)> arm;
    std::function<void(MenuForms&)> fire;
};

class MenuEventsDelete : public MenuForms, public ::testing::WithParamInterface<std::tuple<MenuEvent, Deletion>> { };

using Act = std::function<void()>;
using Fixture = MenuForms;

const std::vector<MenuEvent>& menuEvents()
{
    static const std::vector<MenuEvent> events {
        { "CommandByClick", Raiser::Popup,
            [](Fixture& f, Act act) { f.command->onClick = [act](tk::Persistent*) { act(); }; },
            [](Fixture& f) {
                f.openPopup();
                f.clickAt(f.levelItemCentre(0));
            } },
        { "CommandByKey", Raiser::Popup,
            [](Fixture& f, Act act) { f.command->onClick = [act](tk::Persistent*) { act(); }; },
            [](Fixture& f) {
                f.openPopup();
                f.press(VK_RETURN);
            } },
        { "SubmenuOpens", Raiser::Popup,
            [](Fixture& f, Act act) { f.submenu->onClick = [act](tk::Persistent*) { act(); }; },
            [](Fixture& f) {
                f.openPopup();
                f.press(VK_DOWN);
                f.press(VK_RIGHT);
            } },
        // A submenu's item clicked runs its OnClick while the menu shows, before the submenu
        // opens.
        { "SubmenuOpensByClick", Raiser::Popup,
            [](Fixture& f, Act act) { f.submenu->onClick = [act](tk::Persistent*) { act(); }; },
            [](Fixture& f) {
                f.openPopup();
                f.clickAt(f.levelItemCentre(1));
            } },
        // A command of a submenu that the bar opened: the menu and the bar's menu mode end
        // before it runs.
        { "BarSubmenuCommand", Raiser::Bar,
            [](Fixture& f, Act act) { f.fileItem->item(0)->onClick = [act](tk::Persistent*) { act(); }; },
            [](Fixture& f) {
                f.clickAt(f.barItemCentre(0));
                ASSERT_TRUE(tk::test::pumpUntil([&f] { return f.engine().levelCount() == 1; }, 1000));
                f.clickAt(f.levelItemCentre(0));
            } },
        { "PopupShows", Raiser::Popup,
            [](Fixture& f, Act act) { f.popup->onPopup = [act](tk::Persistent*) { act(); }; },
            [](Fixture& f) { f.openPopup(); } },
        { "MenuCloses", Raiser::Popup,
            [](Fixture& f, Act act) { f.popup->onMenuClose = [act](tk::Persistent*) { act(); }; },
            [](Fixture& f) {
                f.openPopup();
                f.press(VK_ESCAPE);
            } },
        { "MenuClosesForTheNext", Raiser::Popup,
            [](Fixture& f, Act act) { f.popup->onMenuClose = [act](tk::Persistent*) { act(); }; },
            [](Fixture& f) {
                f.openPopup();
                f.openPopup();
            } },
        { "FormHearsMenuOpen", Raiser::Popup,
            [](Fixture& f, Act act) { f.controller->onSkinMenuOpen = [act](tk::Persistent*) { act(); }; },
            [](Fixture& f) { f.openPopup(); } },
        { "FormHearsMenuClose", Raiser::Popup,
            [](Fixture& f, Act act) { f.controller->onSkinMenuClose = [act](tk::Persistent*) { act(); }; },
            [](Fixture& f) {
                f.openPopup();
                f.press(VK_ESCAPE);
            } },
        { "BarSubmenuOpens", Raiser::Bar,
            [](Fixture& f, Act act) { f.fileItem->onClick = [act](tk::Persistent*) { act(); }; },
            [](Fixture& f) { f.clickAt(f.barItemCentre(0)); } },
        { "BarCommand", Raiser::Bar,
            [](Fixture& f, Act act) { f.quitItem->onClick = [act](tk::Persistent*) { act(); }; },
            [](Fixture& f) { f.clickAt(f.barItemCentre(1)); } },
        { "BarShortCut", Raiser::Bar,
            [](Fixture& f, Act act) { f.quitItem->onClick = [act](tk::Persistent*) { act(); }; },
            [](Fixture& f) { f.press('Q', { VK_CONTROL }); } },
        // The controller offers a key the main menu does not take to the user's system menu.
        { "SystemMenuShortCut", Raiser::Popup,
            [](Fixture& f, Act act) {
                f.controller->setSystemMenu(f.popup.get());
                f.command->setShortCut(tk::makeShortCut('K', { tk::Shift::Ctrl }));
                f.command->onClick = [act](tk::Persistent*) { act(); };
            },
            [](Fixture& f) { f.press('K', { VK_CONTROL }); } },
        { "BarAccelerator", Raiser::Bar,
            [](Fixture& f, Act act) { f.quitItem->onClick = [act](tk::Persistent*) { act(); }; },
            [](Fixture& f) { f.press('Q', { VK_MENU }); } },
        { "BarMouseEnter", Raiser::Bar,
            [](Fixture& f, Act act) { f.bar->onMouseEnter = [act](tk::Persistent*) { act(); }; },
            [](Fixture& f) {
                mouseAt(f.barItemCentre(0));
                tk::test::pumpFor(150);
            } },
        { "BarMouseLeave", Raiser::Bar,
            [](Fixture& f, Act act) { f.bar->onMouseLeave = [act](tk::Persistent*) { act(); }; },
            [](Fixture& f) {
                mouseAt(f.barItemCentre(0));
                tk::test::pumpFor(150);
                const tk::Point away = f.clientToScreen({ 300, 200 });
                mouseAt({ away.x, away.y });
                tk::test::pumpFor(150);
            } },
        { "BarItemEnter", Raiser::Bar,
            [](Fixture& f, Act act) { f.bar->onItemMouseEnter = [act](tk::MenuItem*) { act(); }; },
            [](Fixture& f) {
                mouseAt(f.barItemCentre(0));
                tk::test::pumpFor(150);
            } },
        // The bar finds the item under the pointer on a timer's tick: the pointer stays on the
        // first item until a tick has made it the active one, so that leaving it is seen.
        { "BarItemLeave", Raiser::Bar,
            [](Fixture& f, Act act) { f.bar->onItemMouseLeave = [act](tk::MenuItem*) { act(); }; },
            [](Fixture& f) {
                mouseAt(f.barItemCentre(0));
                tk::test::pumpUntil([&f] { return f.bar->activeObject() == f.bar->buttonsCount(); }, 3000);
                mouseAt(f.barItemCentre(1));
                tk::test::pumpFor(150);
            } },
        { "MainMenuEnters", Raiser::Bar,
            [](Fixture& f, Act act) { f.controller->onMainMenuEnter = [act](tk::Persistent*) { act(); }; },
            [](Fixture& f) { f.clickAt(f.barItemCentre(0)); } },
        { "MainMenuExits", Raiser::Bar,
            [](Fixture& f, Act act) { f.controller->onMainMenuExit = [act](tk::Persistent*) { act(); }; },
            [](Fixture& f) {
                f.clickAt(f.barItemCentre(0));
                f.press(VK_ESCAPE);
                f.press(VK_ESCAPE);
            } },
        { "ImagesPopup", Raiser::Images,
            [](Fixture& f, Act act) { f.imagesMenu->onMenuPopup = [act](tk::Persistent*) { act(); }; },
            [](Fixture& f) { f.openImages(); } },
        { "ImagesEntryClick", Raiser::Images,
            [](Fixture& f, Act act) { f.imagesMenu->items().at(0).onClick = [act](tk::Persistent*) { act(); }; },
            [](Fixture& f) { f.chooseFirstImage(); } },
        { "ImagesItemClick", Raiser::Images,
            [](Fixture& f, Act act) { f.imagesMenu->onItemClick = [act](tk::Persistent*) { act(); }; },
            [](Fixture& f) { f.chooseFirstImage(); } },
        { "ImagesChange", Raiser::Images,
            [](Fixture& f, Act act) { f.imagesMenu->onChange = [act](tk::Persistent*) { act(); }; },
            [](Fixture& f) { f.chooseFirstImage(); } },
        { "ImagesClose", Raiser::Images,
            [](Fixture& f, Act act) { f.imagesMenu->onMenuClose = [act](tk::Persistent*) { act(); }; },
            [](Fixture& f) {
                f.openImages();
                f.press(VK_ESCAPE);
            } },
    };
    return events;
}

TEST_P(MenuEventsDelete, TheRestKeepsWorking)
{
    const auto& [event, deletion] = GetParam();
    event.arm(*this, [this, raiser = event.raiser, deletion = deletion] { deleteTarget(raiser, deletion); });
    event.fire(*this);
    ASSERT_TRUE(tk::test::pumpUntil([this] { return fired; }, 3000)) << "the event fired";
    repaintAll();

    // The deleted object is gone, a deleted form with its window.
    switch (deletion) {
    case Deletion::Raiser:
        EXPECT_FALSE(event.raiser == Raiser::Popup ? bool(popup)
                : event.raiser == Raiser::Bar      ? bool(bar)
                                                   : bool(imagesMenu));
        break;
    case Deletion::Form:
        EXPECT_FALSE(IsWindow(formWindow));
        EXPECT_FALSE(controller);
        break;
    case Deletion::Controller:
        EXPECT_FALSE(controller);
        break;
    case Deletion::Store:
        EXPECT_FALSE(store);
        break;
    }

    // What is left works: the forms repaint, the menus left close and open again.
    EXPECT_EQ(clientPixel(other->handle(), 100, 125), otherColour);
    if (!form)
        return;
    if (controller)
        controller->menus().closeSkinMenu();
    if (imagesMenu)
        imagesMenu->hide();
    repaintAll();
    EXPECT_EQ(clientPixel(formWindow, 100, 125), formColour);
    if (controller && popup) {
        openPopup();
        ASSERT_EQ(engine().levelCount(), 1);
        const HWND level = engine().level(0).handle();
        EXPECT_TRUE(IsWindowVisible(level));
        press(VK_ESCAPE);
        EXPECT_FALSE(IsWindow(level));
    }
    if (imagesMenu) {
        openImages();
        EXPECT_TRUE(imagesMenu->isOpen());
        press(VK_ESCAPE);
        EXPECT_FALSE(imagesMenu->isOpen());
    }
}

INSTANTIATE_TEST_SUITE_P(EveryEvent, MenuEventsDelete,
    ::testing::Combine(::testing::ValuesIn(menuEvents()),
        ::testing::Values(Deletion::Raiser, Deletion::Form, Deletion::Controller, Deletion::Store)),
    [](const ::testing::TestParamInfo<std::tuple<MenuEvent, Deletion>>& info) {
        return std::string(std::get<0>(info.param).name) + "Deletes" + nameOf(std::get<1>(info.param));
    });

} // namespace
} // namespace skin
