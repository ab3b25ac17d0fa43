// An images menu's grid on the screen, driven as a user drives it: the grid read back from
// the screen, entries chosen with mouse input and keys sent to the screen, and the menu's
// events recorded in the order they come.

#include "skin/controls/SkinControlsClasses.h"
#include "skin/controls/SkinImagesMenu.h"
#include "skin/data/ControlData.h"
#include "skin/data/ObjectData.h"
#include "skin/data/SkinData.h"
#include "skin/data/SkinDataClasses.h"
#include "skin/forms/controller/FormSkinMenus.h"
#include "skin/forms/hints/SkinHint.h"
#include "skin/forms/hints/SkinHintWindow.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/base/MemoryStream.h"
#include "toolkit/base/ObjectText.h"
#include "toolkit/gui/Application.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/GuiClasses.h"
#include "toolkit/gui/ImageListComponent.h"
#include "toolkit/gui/Timer.h"

#include "FormScreen.h"
#include "GuiTestSupport.h"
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

using test::mouseAt;
using test::windowRect;
using testsupport::russianAlphabet;
using testsupport::screenPixel;

constexpr COLORREF cellFrame = RGB(59, 107, 183);
constexpr COLORREF cellPressed = RGB(162, 188, 228);
constexpr COLORREF cellHot = RGB(193, 212, 243);
constexpr tk::Color imageColour = 0x2040C0;

// The button the grid drops from, in screen coordinates.
constexpr tk::Rect dropButton { 100, 100, 180, 125 };

// Adds an entry showing image `index` under a caption.
ImagesMenuItem& addEntry(SkinImagesMenu& menu, const wchar_t* caption, int index)
{
    ImagesMenuItem& item = menu.items().addItem();
    item.caption = caption;
    item.imageIndex = index;
    return item;
}

class ImagesMenuForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        installFormSkinMenus();
        form = std::make_unique<tk::Form>();
        form->setBounds(40, 40, 500, 360);
        form->setText(russianAlphabet);
        form->show();
        testsupport::bringToFront(form->handle());
        tk::test::pumpFor(100);
        tk::Bitmap strip(48, 16);
        strip.canvas().brush().setColor(imageColour);
        strip.canvas().fillRect({ 0, 0, 48, 16 });
        images = new tk::ImageListComponent(form.get());
        images->list().add(strip);
        menu = new SkinImagesMenu(form.get());
        menu->setImages(images);
        menu->setColumnsCount(2);
        for (const wchar_t* caption : { L"Ёж", L"Юла", L"Щука" }) {
            const int i = menu->items().count();
            addEntry(*menu, caption, i).onClick = [this, i](tk::Persistent*) {
                log.push_back("click " + std::to_string(i));
            };
        }
        menu->onInternalMenuClose.set(form.get(), [this] {
            log.push_back("internal close");
            gridAliveAtClose = IsWindow(grid) != 0;
            gridShownAtClose = IsWindowVisible(grid) != 0;
        });
        menu->onMenuClose = [this](tk::Persistent*) { log.push_back("menu close"); };
        menu->onItemClick = [this](tk::Persistent*) { log.push_back("item click"); };
        menu->onInternalChange.set(form.get(), [this] { log.push_back("internal change"); });
        menu->onChange = [this](tk::Persistent*) { log.push_back("change"); };
    }
    void TearDown() override
    {
        testsupport::parkMouse();
        form.reset();
        tk::test::pumpFor(50);
    }

    // Opens the grid below the drop button and finds its window on the screen.
    void open()
    {
        ASSERT_TRUE(menu->popupFromRect(dropButton));
        tk::test::pumpFor(50);
        grid = WindowFromPoint({ dropButton.left + 2, dropButton.bottom + 2 });
        ASSERT_TRUE(IsWindowVisible(grid));
        ASSERT_EQ(GetCapture(), grid);
    }
    POINT cellCentre(const tk::Rect& cell) const
    {
        const RECT r = windowRect(grid);
        return { r.left + (cell.left + cell.right) / 2, r.top + (cell.top + cell.bottom) / 2 };
    }

    std::unique_ptr<tk::Form> form;
    tk::ImageListComponent* images { nullptr };
    SkinImagesMenu* menu { nullptr };
    HWND grid { nullptr };
    std::vector<std::string> log;
    bool gridAliveAtClose { false };
    bool gridShownAtClose { true };
};

TEST_F(ImagesMenuForm, ThreeImagesInTwoColumnsMakeA62By63Grid)
{
    menu->itemIndex = 1;
    open();
    const RECT r = windowRect(grid);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 125);
    EXPECT_EQ(r.right - r.left, 62);
    EXPECT_EQ(r.bottom - r.top, 63);
    // The default look: a shadow frame, the window colour, the images at their cells + 5 and
    // the chosen entry's cell (31, 5)-(57, 31) pressed.
    EXPECT_EQ(screenPixel(r.left, r.top), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(screenPixel(r.left + 2, r.top + 2), GetSysColor(COLOR_WINDOW));
    for (const POINT image : { POINT { 10, 10 }, POINT { 36, 10 }, POINT { 10, 37 } })
        EXPECT_EQ(screenPixel(r.left + image.x + 8, r.top + image.y + 8), imageColour) << image.x << ", " << image.y;
    EXPECT_EQ(screenPixel(r.left + 31, r.top + 5), cellFrame);
    EXPECT_EQ(screenPixel(r.left + 33, r.top + 7), cellPressed);
    EXPECT_EQ(screenPixel(r.left + 7, r.top + 7), GetSysColor(COLOR_WINDOW));

    // The pointer over the first entry marks it hot.
    mouseAt(cellCentre({ 5, 5, 31, 31 }));
    ASSERT_TRUE(tk::test::pumpUntil([&] { return screenPixel(r.left + 7, r.top + 7) == cellHot; }, 2000));
    menu->hide();
    EXPECT_FALSE(IsWindow(grid));
    EXPECT_EQ(log, (std::vector<std::string> { "internal close", "menu close" }));
}

// Counts the pixels of a colour in a rectangle of the grid.
int pixelsOf(COLORREF colour, HWND grid, const tk::Rect& r)
{
    const RECT window = windowRect(grid);
    int count = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            count += screenPixel(window.left + x, window.top + y) == colour;
    return count;
}

// A skinned grid draws the hot and the chosen cells from the skin's "resizebutton" section,
// a header row from its "label" section and a button row's text in the section's colours, or
// the menu item's when the row is neither hot nor chosen.
TEST_F(ImagesMenuForm, ASkinnedGridDrawsItsCellsHeadersAndButtonTextsFromTheSkin)
{
    using namespace skin::test;
    SkinData store;
    loadObjectTestSkin(store);
    useMaskAsPopupWindow(store);
    auto cells = std::make_unique<ButtonControlData>("resizebutton");
    cutAtTwo(*cells, normalLook);
    cells->activeSkinRect = hotLook;
    cells->downSkinRect = downLook;
    cells->font = { "Tahoma", 13, {}, RGB(0, 0, 0) };
    cells->activeFontColor = RGB(255, 0, 255);
    cells->downFontColor = RGB(255, 255, 255);
    store.addControl(std::move(cells));
    auto item = std::make_unique<MenuItemObjectData>("menuitem");
    item->font.color = RGB(128, 0, 0);
    store.addObject(std::move(item));
    auto* label = dynamic_cast<LabelControlData*>(store.control("label"));
    ASSERT_NE(label, nullptr);
    label->pictureIndex = buttonsPicture;
    label->skinRect = restoreLook;
    label->leftTopPoint = { 2, 2 };
    label->rightTopPoint = { 6, 2 };
    label->clientRect = { 2, 0, 6, 8 };
    label->stretchEffect = true;
    menu->setSkinData(&store);
    ImagesMenuItem& button = addEntry(*menu, L"Кнопка", -1);
    button.button = true;
    addEntry(*menu, L"", -1).header = true;
    menu->itemIndex = 1;
    open();

    // Cells from (2, 2), 26 pixels a side; the button's row below the images, then the header,
    // as tall as the label's look.
    const tk::Rect first { 2, 2, 28, 28 };
    const tk::Rect chosen { 28, 2, 54, 28 };
    const tk::Rect buttonRow { 2, 56, 54, 82 };
    const tk::Rect headerRow { 2, 83, 54, 91 };
    const RECT r = windowRect(grid);
    const auto at = [&](const tk::Rect& cell) { return screenPixel(r.left + cell.left + 2, r.top + cell.top + 2); };
    EXPECT_EQ(at(chosen), RGB(0, 0, 255)) << "the chosen entry in the section's pressed look";
    EXPECT_EQ(at(headerRow), RGB(0, 255, 255)) << "the header in the label's look";
    EXPECT_GT(pixelsOf(RGB(128, 0, 0), grid, buttonRow), 5) << "the button's text in the menu item's colour";
    mouseAt(cellCentre(first));
    ASSERT_TRUE(tk::test::pumpUntil([&] { return at(first) == RGB(0, 255, 0); }, 2000))
        << "the hot entry in the section's hot look";
    mouseAt(cellCentre(buttonRow));
    ASSERT_TRUE(tk::test::pumpUntil([&] { return at(buttonRow) == RGB(0, 255, 0); }, 2000));
    EXPECT_GT(pixelsOf(RGB(255, 0, 255), grid, buttonRow), 5) << "the hot button's text in the section's hot colour";
    testsupport::pressKey(VK_ESCAPE);
    ASSERT_TRUE(tk::test::pumpUntil([&] { return !log.empty(); }, 2000));
}

// A layout stores the menu's settings and entries and names its image list and skin data: a
// form read from it has them all, linked to its own list and store, with its handlers bound.
TEST_F(ImagesMenuForm, ALayoutKeepsTheSettingsTheEntriesAndTheLinks)
{
    tk::registerGuiClasses();
    registerSkinControlsClasses();
    registerSkinDataClasses();
    images->setName("Pictures");
    menu->setName("Palette");
    auto* store = new SkinData(form.get());
    store->setName("Skin");
    menu->setSkinData(store);
    menu->setColumnsCount(3);
    menu->itemIndex = 2;
    menu->showSelectedItem = false;
    menu->alphaBlend = true;
    menu->alphaBlendAnimation = true;
    menu->alphaBlendValue = 90;
    menu->useSkinFont = false;
    menu->showHints = false;
    tk::Font font;
    font.setName(L"Arial");
    font.setHeight(15);
    menu->setDefaultFont(font);
    menu->items().at(1).hint = L"Юла@кружится";
    menu->items().at(1).onClick.bind("Chosen", [](tk::Persistent*) {});
    ImagesMenuItem& button = addEntry(*menu, L"Ещё", 2);
    button.button = true;
    addEntry(*menu, L"Заголовок", -1).header = true;
    menu->onChange.bind("Changed", [](tk::Persistent*) {});
    menu->onMenuPopup.bind("Opened", [](tk::Persistent*) {});
    const std::string text = tk::componentToText(*form);
    for (const char* stored : { "Images = Pictures", "SkinData = Skin", "ColumnsCount = 3", "ItemIndex = 2",
             "ShowSelectedItem = False", "AlphaBlend = True", "AlphaBlendAnimation = True", "AlphaBlendValue = 90",
             "UseSkinFont = False", "ShowHints = False", "DefaultFont.Name = 'Arial'", "OnChange = Changed",
             "OnMenuPopup = Opened", "ImagesItems = <", "OnClick = Chosen", "Button = True", "Header = True" })
        EXPECT_NE(text.find(stored), std::string::npos) << stored << "\n" << text;

    tk::MemoryStream stream(text);
    tk::Form read;
    int chosen = 0;
    read.publishHandler("Chosen", tk::NotifyEvent::Function([&](tk::Persistent*) { ++chosen; }));
    for (const char* handler : { "Changed", "Opened" })
        read.publishHandler(handler, tk::NotifyEvent::Function([](tk::Persistent*) {}));
    read.loadLayout(stream);
    auto* copy = dynamic_cast<SkinImagesMenu*>(read.findComponent("Palette"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->images(), read.findComponent("Pictures"));
    EXPECT_EQ(copy->skinData(), read.findComponent("Skin"));
    EXPECT_EQ(copy->columnsCount(), 3);
    EXPECT_EQ(copy->itemIndex, 2);
    EXPECT_FALSE(copy->showSelectedItem);
    EXPECT_TRUE(copy->alphaBlend);
    EXPECT_TRUE(copy->alphaBlendAnimation);
    EXPECT_EQ(copy->alphaBlendValue, 90);
    EXPECT_FALSE(copy->useSkinFont);
    EXPECT_FALSE(copy->showHints);
    EXPECT_EQ(copy->defaultFont().name(), L"Arial");
    EXPECT_EQ(copy->defaultFont().height(), 15);
    EXPECT_EQ(copy->onChange.handlerName(), "Changed");
    ASSERT_EQ(copy->items().count(), 5);
    const ImagesMenuItem& second = copy->items().at(1);
    EXPECT_EQ(second.caption, L"Юла");
    EXPECT_EQ(second.imageIndex, 1);
    EXPECT_EQ(second.hint, L"Юла@кружится");
    second.onClick(copy);
    EXPECT_EQ(chosen, 1);
    EXPECT_TRUE(copy->items().at(3).button);
    EXPECT_EQ(copy->items().at(3).imageIndex, 2);
    EXPECT_TRUE(copy->items().at(4).header);
    EXPECT_EQ(copy->items().at(4).imageIndex, -1);
}

TEST_F(ImagesMenuForm, ClickingAnEntryTellsInOrderAfterTheGridWent)
{
    open();
    mouseAt(cellCentre({ 5, 32, 31, 58 }));
    tk::test::pumpFor(50);
    testsupport::leftButton(true);
    testsupport::leftButton(false);
    ASSERT_TRUE(tk::test::pumpUntil([&] { return !log.empty(); }, 2000));
    tk::test::pumpFor(50);
    EXPECT_EQ(menu->itemIndex, 2);
    EXPECT_EQ(log, (std::vector<std::string> {
                       "internal close", "menu close", "click 2", "item click", "internal change", "change" }));
    // Hidden when the events ran, deleted only once the grid's own mouse handler returned.
    EXPECT_TRUE(gridAliveAtClose);
    EXPECT_FALSE(gridShownAtClose);
    EXPECT_FALSE(IsWindow(grid));
    EXPECT_NE(GetCapture(), grid);

    // The same entry again: no change.
    log.clear();
    open();
    mouseAt(cellCentre({ 5, 32, 31, 58 }));
    tk::test::pumpFor(50);
    testsupport::leftButton(true);
    testsupport::leftButton(false);
    ASSERT_TRUE(tk::test::pumpUntil([&] { return !log.empty(); }, 2000));
    EXPECT_EQ(log, (std::vector<std::string> { "internal close", "menu close", "click 2", "item click" }));
}

TEST_F(ImagesMenuForm, KeysWalkTheGridAndEscapeOnlyCloses)
{
    open();
    testsupport::pressKey(VK_ESCAPE);
    ASSERT_TRUE(tk::test::pumpUntil([&] { return !log.empty(); }, 2000));
    EXPECT_EQ(log, (std::vector<std::string> { "internal close", "menu close" }));
    EXPECT_FALSE(IsWindow(grid));

    // A header first: Right from nothing starts at the entry after it; Down goes to the
    // entry below in the same column; Enter takes it.
    log.clear();
    ImagesMenuItem& header = addEntry(*menu, L"Заголовок", -1);
    header.header = true;
    header.setIndex(0);
    open();
    testsupport::pressKey(VK_RIGHT);
    testsupport::pressKey(VK_DOWN);
    testsupport::pressKey(VK_RETURN);
    ASSERT_TRUE(tk::test::pumpUntil([&] { return !log.empty(); }, 2000));
    EXPECT_EQ(menu->itemIndex, 3);
    EXPECT_EQ(log, (std::vector<std::string> {
                       "internal close", "menu close", "click 2", "item click", "internal change", "change" }));
}

TEST_F(ImagesMenuForm, ClickOutsideClosesWithoutAChoice)
{
    open();
    mouseAt({ 400, 300 });
    tk::test::pumpFor(50);
    testsupport::leftButton(true);
    testsupport::leftButton(false);
    ASSERT_TRUE(tk::test::pumpUntil([&] { return !log.empty(); }, 2000));
    EXPECT_EQ(log, (std::vector<std::string> { "internal close", "menu close" }));
    EXPECT_EQ(menu->itemIndex, -1);
}

TEST_F(ImagesMenuForm, DestroyingAnOpenMenuGivesBackTheKeysAndTheMouse)
{
    open();
    delete menu;
    menu = nullptr;
    EXPECT_FALSE(IsWindow(grid));
    EXPECT_NE(GetCapture(), grid);
    EXPECT_TRUE(log.empty());
    // The keys reach the form again: no hook of the grid is left to swallow them.
    std::vector<WPARAM> keys;
    const int hook = tk::application().addMessageHook([&](MSG& msg) {
        if (msg.message == WM_KEYDOWN)
            keys.push_back(msg.wParam);
        return false;
    });
    testsupport::pressKey(VK_DOWN);
    EXPECT_TRUE(tk::test::pumpUntil([&] { return !keys.empty(); }, 2000));
    tk::application().removeMessageHook(hook);
}

TEST_F(ImagesMenuForm, CommandThatDeletesTheMenuLeavesNothingBehind)
{
    menu->items().at(0).onClick = [this](tk::Persistent*) {
        log.push_back("click 0");
        delete menu;
        menu = nullptr;
    };
    open();
    testsupport::pressKey(VK_RIGHT);
    testsupport::pressKey(VK_RETURN);
    ASSERT_TRUE(tk::test::pumpUntil([&] { return !log.empty() && log.back() == "click 0"; }, 2000));
    tk::test::pumpFor(50);
    EXPECT_EQ(log, (std::vector<std::string> { "internal close", "menu close", "click 0" }));
    EXPECT_FALSE(IsWindow(grid));
}

// The menu deleted by a message handled while its grid fades in: the opening answers that
// nothing opened and touches neither the menu nor the grid after they went.
TEST_F(ImagesMenuForm, MenuDeletedWhileItsGridFadesInOpensNothing)
{
    tk::Timer timer(nullptr);
    timer.setInterval(1);
    timer.onTimer = [&](tk::Persistent*) {
        timer.setEnabled(false);
        delete menu;
        menu = nullptr;
    };
    menu->alphaBlend = true;
    menu->alphaBlendAnimation = true;
    timer.setEnabled(true);
    Sleep(20);
    EXPECT_FALSE(menu->popupFromRect(dropButton));
    EXPECT_EQ(menu, nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(log.empty());
}

// The menu's image list deleted while the grid is open: the menu forgets it, and the grid
// keeps its cells and draws no images, not even those of a list made after it (which the
// heap most likely puts where the deleted one was).
TEST_F(ImagesMenuForm, GridWhoseImageListWasDeletedDrawsNoImages)
{
    open();
    const RECT r = windowRect(grid);
    delete images;
    images = new tk::ImageListComponent(form.get());
    tk::Bitmap strip(48, 16);
    strip.canvas().brush().setColor(0x0000FF);
    strip.canvas().fillRect({ 0, 0, 48, 16 });
    images->list().add(strip);
    EXPECT_EQ(menu->images(), nullptr);
    mouseAt(cellCentre({ 5, 5, 31, 31 }));
    ASSERT_TRUE(tk::test::pumpUntil([&] { return screenPixel(r.left + 7, r.top + 7) == cellHot; }, 2000));
    EXPECT_EQ(screenPixel(r.left + 18, r.top + 18), cellHot) << "no image over the hot cell";
    EXPECT_EQ(screenPixel(r.left + 44, r.top + 18), GetSysColor(COLOR_WINDOW));
    testsupport::pressKey(VK_ESCAPE);
    ASSERT_TRUE(tk::test::pumpUntil([&] { return !log.empty(); }, 2000));
    EXPECT_FALSE(IsWindow(grid));
}

// The menu's entries taken away while the grid is open: pointing at a cell shows no hint of
// an entry that is no longer there.
TEST_F(ImagesMenuForm, GridWhoseEntriesWereTakenAwayShowsNoHint)
{
    auto* hint = new SkinHint(form.get());
    menu->setSkinHint(hint);
    menu->items().at(2).hint = L"Щука@в реке";
    const int pause = tk::application().hintPause();
    tk::application().setHintPause(20);
    open();
    menu->items().clear();
    mouseAt(cellCentre({ 5, 32, 31, 58 }));
    tk::test::pumpFor(200);
    EXPECT_FALSE(hint->isVisible());
    testsupport::pressKey(VK_ESCAPE);
    ASSERT_TRUE(tk::test::pumpUntil([&] { return !log.empty(); }, 2000));
    EXPECT_FALSE(IsWindow(grid));
    tk::application().setHintPause(pause);
}

TEST_F(ImagesMenuForm, EntriesShowTheirHintsThroughTheHintComponent)
{
    auto* hint = new SkinHint(form.get());
    menu->setSkinHint(hint);
    menu->items().at(0).hint = L"Ёжик@в тумане";
    const int pause = tk::application().hintPause();
    tk::application().setHintPause(20);
    open();
    mouseAt(cellCentre({ 5, 5, 31, 31 }));
    ASSERT_TRUE(tk::test::pumpUntil([&] { return hint->isVisible(); }, 2000));
    EXPECT_EQ(hint->window().text(), L"Ёжик\n\rв тумане");
    // Closing the grid hides the hint.
    testsupport::pressKey(VK_ESCAPE);
    ASSERT_TRUE(tk::test::pumpUntil([&] { return !log.empty(); }, 2000));
    EXPECT_FALSE(hint->isVisible());
    tk::application().setHintPause(pause);
}

TEST_F(ImagesMenuForm, WithoutImagesOrEntriesOnlyThePopupEventFires)
{
    int popups = 0;
    menu->onMenuPopup = [&](tk::Persistent*) { ++popups; };
    menu->items().clear();
    EXPECT_FALSE(menu->popupFromRect(dropButton));
    tk::ImageListComponent none;
    menu->setImages(&none);
    addEntry(*menu, L"Ёж", 0);
    EXPECT_FALSE(menu->popupFromRect(dropButton));
    EXPECT_EQ(popups, 2);
    EXPECT_TRUE(log.empty());
}

} // namespace
} // namespace skin
