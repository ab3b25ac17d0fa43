// The skinned look of menu items on the screen, from a hand-made skin whose looks are solid
// blocks of one colour each: the skin's sign images, the header band, items stretched to the
// default height, items transparent when inactive, the rows above the lower scroll band, and
// the frame and morph animations.

#include "skin/data/ControlData.h"
#include "skin/data/ObjectData.h"
#include "skin/data/SkinData.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/FormsClasses.h"
#include "skin/forms/controller/FrameMenus.h"
#include "skin/forms/menus/SkinMenu.h"
#include "skin/forms/menus/SkinMenuItem.h"
#include "skin/forms/menus/SkinPopupWindow.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/MenuItem.h"
#include "toolkit/gui/PopupMenu.h"

#include "GuiTestSupport.h"
#include "ObjectTestSkin.h"
#include "RussianAlphabet.h"
#include "ScreenInput.h"
#include "ScreenPixels.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace skin {
namespace {

using namespace skin::test;
using testsupport::screenPixel;

// Turns a skin colour into the COLORREF form that screenPixel returns, channel by channel, so the
// two compare directly.
COLORREF onScreen(Color block)
{
    return RGB(redOf(block), greenOf(block), blueOf(block));
}

// Parts of the looks picture whose first column is the colour of the block before them: as a
// sign image that column stays out, and the sign shows in the next block's colour.
constexpr tk::Rect greenSign { 7, 0, 16, 8 };
// Columns run from left up to but not including right. Here column 15 still belongs to the hot
// block and is the key colour, and columns 16 to 23 show downColor.
constexpr tk::Rect blueSign { 15, 0, 24, 8 };
constexpr tk::Rect yellowSign { 23, 0, 32, 8 };
// Column 31 is the inactive block's last, so the visible part, columns 32 to 39, is disabledColor.
constexpr tk::Rect greySign { 31, 0, 40, 8 };

// Builds a skin, a form with its controller and an empty popup menu for each test. A test changes
// the look or the menu settings first, adds items, calls open() and then compares real screen
// pixels with the block colours.
class SkinnedItems : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerSkinFormsClasses();
        loadObjectTestSkin(store);
        useMaskAsPopupWindow(store);
        // The pointer leads into the store, so later writes through it change the skin that the
        // menus draw from.
        look = &useSolidMenuItems(store);
        look->dividerRect = { 0, 0, 8, 4 };
        // Without this an item that loses the highlight would play its way back, and tests that
        // read the normal look after a key press would depend on timing.
        look->inactiveAnimation = false;
        look->useImageColor = false;
        look->morphKind = MorphKind::Default;
        // Active and inactive signs start out the same; a test that has to tell them apart
        // overrides one of them.
        look->checkImageRect = look->activeCheckImageRect = greenSign;
        look->radioImageRect = look->activeRadioImageRect = blueSign;
        look->arrowImageRect = look->activeArrowImageRect = yellowSign;

        form = std::make_unique<tk::Form>();
        form->setBounds(40, 40, 500, 400);
        form->setText(testsupport::russianAlphabet);
        controller = new FormController(form.get());
        controller->setMenusSkinData(&store);
        form->show();
        // Pixels are read from the screen and keys go in as real input, so another window in front
        // would spoil both.
        testsupport::bringToFront(form->handle());
        tk::test::pumpFor(100);
        menu = new tk::PopupMenu(form.get());
    }
    // The order matters: the menu closes while its form still exists, and the controller lets go
    // of the store before the form is destroyed. The last pump handles messages left over from
    // closing.
    void TearDown() override
    {
        testsupport::parkMouse();
        controller->menus().closeSkinMenu();
        controller->setMenusSkinData(nullptr);
        form.reset();
        tk::test::pumpFor(50);
    }

    SkinMenu& engine() { return controller->menus().skinMenu(); }
    // Appends to whatever menu points at now, so an item's index in the level is the number of add
    // calls made before it on that menu.
    tk::MenuItem* add(const std::wstring& caption)
    {
        auto* item = new tk::MenuItem(form.get());
        item->setCaption(caption);
        menu->items().add(item);
        return item;
    }
    // Pops the menu up and pumps messages long enough for it to be painted, then returns its first
    // level. The check is an EXPECT because gtest's ASSERT macros cannot be used in a function
    // that returns a value.
    SkinPopupWindow& open()
    {
        EXPECT_TRUE(controller->menus().popupSkinMenu(*menu, tk::Point { 300, 100 }));
        tk::test::pumpFor(150);
        return engine().level(0);
    }
    // The screen colour at (x, y) of a level's item, x from the item's left (or, when
    // negative, from its right) and y from its top.
    static COLORREF itemPixel(const SkinPopupWindow& level, int index, int x, int y)
    {
        // Item rectangles are relative to the level's window, hence the added screen origin. The
        // right edge is exclusive, so x = -1 would be the item's last column.
        const tk::Rect& r = level.layout().itemRect(index);
        const int left = x >= 0 ? r.left + x : r.right + x;
        return screenPixel(level.screenOrigin().x + left, level.screenOrigin().y + r.top + y);
    }

    // Declared before the form so that it is destroyed after it; look points into it.
    SkinData store;
    MenuItemObjectData* look { nullptr };
    std::unique_ptr<tk::Form> form;
    FormController* controller { nullptr };
    tk::PopupMenu* menu { nullptr };
};

TEST_F(SkinnedItems, SignsAndArrowsComeFromTheSkinsImages)
{
    // Differs from the inactive check image, so the pixel shows which of the two was drawn.
    look->activeCheckImageRect = greySign;
    add(L"Ноль");
    add(L"Флажок")->setChecked(true);
    tk::MenuItem* radio = add(L"Кнопка");
    radio->setRadioItem(true);
    radio->setChecked(true);
    tk::MenuItem* parent = add(L"Подменю");
    // An empty child is enough to make the item a submenu parent and give it an arrow.
    parent->add(new tk::MenuItem(form.get()));
    add(L"Пусто");
    SkinPopupWindow& level = open();
    // Item 0 takes the highlight on opening, so the items checked below are in their inactive
    // look.
    ASSERT_EQ(level.activeIndex(), 0);
    // The sign's place starts 4 pixels right of the item; the image is centred in 14 pixels.
    EXPECT_EQ(itemPixel(level, 1, 10, 4), onScreen(hotColor)) << "the check image";
    // The sign is 9 pixels wide, so centring puts it at 4 + (14 - 9) / 2 = 6. Its key column falls
    // on x = 6 and its visible colour on 7 to 14, which is why 10 is sampled for the sign.
    EXPECT_EQ(itemPixel(level, 1, 6, 4), onScreen(normalColor)) << "its key-coloured column stays out";
    EXPECT_EQ(itemPixel(level, 2, 10, 4), onScreen(downColor)) << "the radio image";
    EXPECT_EQ(itemPixel(level, 3, -8, 4), onScreen(inactiveColor)) << "the submenu arrow image";
    EXPECT_EQ(itemPixel(level, 4, 10, 4), onScreen(normalColor)) << "no sign without a check";

    testsupport::pressKey(VK_DOWN);
    // The key press takes effect through the message loop, so wait for the new index first and
    // then leave time for the repaint.
    ASSERT_TRUE(tk::test::pumpUntil([&] { return level.activeIndex() == 1; }, 3000));
    tk::test::pumpFor(50);
    EXPECT_EQ(itemPixel(level, 1, 10, 4), onScreen(disabledColor)) << "the active check image";
    // x = 2 lies left of the sign's place and shows the active background alone.
    EXPECT_EQ(itemPixel(level, 1, 2, 4), onScreen(hotColor));
}

TEST_F(SkinnedItems, SignImagesReachingOutOfThePictureDrawNothing)
{
    // A hostile skin: sign parts that start inside the picture but reach far out of it.
    const tk::Rect outside[] = { { 0, -2000000000, 2000000000, 8 }, { 40, 0, 2000000000, 8 }, { 0, -8, 8, 8 } };
    for (const tk::Rect& part : outside) {
        look->checkImageRect = look->activeCheckImageRect = part;
        look->radioImageRect = look->activeRadioImageRect = part;
        look->arrowImageRect = look->activeArrowImageRect = part;
        // A fresh menu for each part; adding to the old one would leave indexes 1 to 3 pointing at
        // the first round's items.
        menu = new tk::PopupMenu(form.get());
        add(L"Ноль");
        add(L"Флажок")->setChecked(true);
        tk::MenuItem* radio = add(L"Кнопка");
        radio->setRadioItem(true);
        radio->setChecked(true);
        add(L"Подменю")->add(new tk::MenuItem(form.get()));
        SkinPopupWindow& level = open();
        // Both signs would cover x = 10, so the plain item colour there means that nothing was
        // drawn over it.
        for (int index : { 1, 2 })
            EXPECT_EQ(itemPixel(level, index, 10, 4), onScreen(normalColor)) << "item " << index;
        EXPECT_EQ(itemPixel(level, 3, -8, 4), onScreen(normalColor)) << "the submenu arrow";
        controller->menus().closeSkinMenu();
        tk::test::pumpFor(50);
    }
}

TEST_F(SkinnedItems, HeaderItemShowsTheSkinsHeaderBand)
{
    auto header = std::make_unique<LabelControlData>("menuheader");
    header->pictureIndex = buttonsPicture;
    header->skinRect = downLook;
    header->rightTopPoint = { 8, 0 };
    header->clientRect = { 0, 0, 8, 8 };
    // The store takes ownership and header is null from here on, so its fields have to be filled
    // in before this.
    store.addControl(std::move(header));
    add(L"Ноль");
    add(L"-Раздел-")->setEnabled(false);
    // Same caption as the item before, so the enabled state alone decides between header and item.
    add(L"-Раздел-");
    SkinPopupWindow& level = open();
    EXPECT_EQ(itemPixel(level, 1, 1, 4), onScreen(downColor)) << "a disabled dashed caption is a header";
    EXPECT_EQ(itemPixel(level, 2, 1, 4), onScreen(normalColor)) << "an enabled one is an item";
}

TEST_F(SkinnedItems, WithoutTheSkinsSizeItemsStretchToTheDefaultHeight)
{
    controller->menuSettings().useSkinSize = false;
    for (const wchar_t* caption : { L"Один", L"Два", L"Три", L"Четыре" })
        add(caption);
    SkinPopupWindow& level = open();
    // Four items of 20 pixels make this 12 + 80 - 8 = 84.
    EXPECT_EQ(level.height(), 12 + 4 * 20 - 8);
    ASSERT_EQ(level.layout().itemRect(1).height(), 20);
    // Top, middle and last row of a 20-pixel item. The blocks are 8 pixels tall, so a look drawn
    // unstretched would miss rows 10 and 19.
    for (int y : { 0, 10, 19 })
        EXPECT_EQ(itemPixel(level, 1, 1, y), onScreen(normalColor)) << "row " << y;
    EXPECT_EQ(itemPixel(level, 0, 1, 19), onScreen(hotColor));
}

TEST_F(SkinnedItems, InactiveTransparentItemsShowTheWindowBehindThem)
{
    look->inactiveTransparent = true;
    add(L"Один");
    add(L"Два");
    SkinPopupWindow& level = open();
    EXPECT_EQ(itemPixel(level, 1, 1, 4), RGB(0, 0, 0)) << "the window picture's black left part";
    EXPECT_NE(itemPixel(level, 1, -2, 4), onScreen(normalColor));
    EXPECT_EQ(itemPixel(level, 0, 1, 4), onScreen(hotColor)) << "the active item keeps its look";
}

TEST_F(SkinnedItems, RowsAboveTheLowerScrollBandTakeTheItemsBackground)
{
    // Its look is the down block, a colour that the normal and active items here do not use, so
    // rows painted from it stand out.
    auto strip = std::make_unique<MenuItemObjectData>("menuitem");
    strip->activePictureIndex = buttonsPicture;
    strip->skinRect = downLook;
    store.addObject(std::move(strip));
    // Four entries with room for two force the level to scroll.
    controller->menuSettings().maxItemsInWindow = 2;
    add(L"Один");
    add(L"Два");
    add(L"-");
    add(L"Три");
    SkinPopupWindow& level = open();
    ASSERT_TRUE(level.layout().scroll());
    // Down twice: the level scrolls past the divider, which is half an item tall.
    for (int i = 0; i < 2; ++i)
        testsupport::pressKey(VK_DOWN);
    // Two presses go from 0 to 1 and then to 3, because the divider at index 2 cannot be
    // highlighted.
    ASSERT_TRUE(tk::test::pumpUntil([&] { return level.activeIndex() == 3; }, 3000));
    tk::test::pumpFor(50);
    ASSERT_EQ(level.layout().visibleStart(), 2);
    const tk::Rect& last = level.layout().itemRect(3);
    const tk::Rect band = level.layout().downBand();
    // The divider and one full item leave part of the two-item space empty. Without that gap the
    // first pixel below would be taken from the band itself.
    ASSERT_LT(last.bottom, band.top);
    const tk::Point origin = level.screenOrigin();
    EXPECT_EQ(screenPixel(origin.x + last.left + 1, origin.y + last.bottom + 1), onScreen(downColor));
    EXPECT_EQ(screenPixel(origin.x + band.left + 1, origin.y + band.top + 1), onScreen(downColor))
        << "the scroll band behind its arrow";
}

TEST_F(SkinnedItems, FramesOfTheAnimationStripRunForwardWhileActive)
{
    // The eight blocks of the looks picture are the frames; the timer waits a minute, so the
    // test runs the ticks itself.
    look->animateSkinRect = { 0, 0, 64, 8 };
    // The strip is 64 pixels wide, so a frame is 64 / 8 = 8 pixels and matches one block.
    look->frameCount = 8;
    look->animateInterval = 60000;
    add(L"Один");
    add(L"Два");
    SkinPopupWindow& level = open();
    SkinMenuItem& item = level.item(0);
    ASSERT_TRUE(item.active());
    const Color frames[] = { normalColor, hotColor, downColor, inactiveColor, disabledColor, restoreColor,
        restoreHotColor, officeColor };
    // Frames count from 1 while the array starts at 0: frame 3 shows frames[2], which is
    // downColor. Frame 1 looks like a normal item, so the frame number is checked as well as the
    // pixel.
    for (int frame = 1; frame <= 8; ++frame) {
        ASSERT_TRUE(item.animationTick());
        tk::test::pumpFor(30);
        EXPECT_EQ(item.currentFrame(), frame);
        EXPECT_EQ(itemPixel(level, 0, 1, 4), onScreen(frames[frame - 1])) << "frame " << frame;
    }
    // The ninth tick still changes the picture, from the last frame to the active look, and so
    // returns true; the tenth has nothing left to do.
    EXPECT_TRUE(item.animationTick());
    tk::test::pumpFor(30);
    EXPECT_EQ(itemPixel(level, 0, 1, 4), onScreen(hotColor)) << "past the last frame: the active look";
    EXPECT_FALSE(item.animationTick());
    // Without inactive animation, leaving shows the normal look at once.
    testsupport::pressKey(VK_DOWN);
    ASSERT_TRUE(tk::test::pumpUntil([&] { return level.activeIndex() == 1; }, 3000));
    tk::test::pumpFor(30);
    EXPECT_EQ(item.currentFrame(), 0);
    EXPECT_EQ(itemPixel(level, 0, 1, 4), onScreen(normalColor));
}

TEST_F(SkinnedItems, MorphingBlendsTheLooksInFiveSteps)
{
    look->morphing = true;
    add(L"Один");
    add(L"Два");
    SkinPopupWindow& level = open();
    SkinMenuItem& item = level.item(0);
    // The factor runs from 0 for the normal look to 1 for the active look. The item's own timer
    // drives it here.
    ASSERT_TRUE(tk::test::pumpUntil([&] { return item.morphFactor() >= 1; }, 3000));
    tk::test::pumpFor(50);
    EXPECT_EQ(itemPixel(level, 0, 1, 4), onScreen(hotColor));
    EXPECT_FALSE(item.animationTick()) << "never past the active look";
    EXPECT_EQ(item.morphFactor(), 1);

    // The animation has finished, so a factor set by hand stays put, and drawItem paints the item
    // with it.
    item.setMorphFactor(0.4);
    level.drawItem(item);
    tk::test::pumpFor(30);
    const COLORREF between = itemPixel(level, 0, 1, 4);
    EXPECT_NE(between, onScreen(hotColor));
    EXPECT_NE(between, onScreen(normalColor));
    // Red and green both being present shows that the two looks each add to the blend.
    EXPECT_GT(GetRValue(between), 0);
    EXPECT_GT(GetGValue(between), 0);

    testsupport::pressKey(VK_DOWN);
    // The two items morph in opposite directions at the same time, item 0 down from 0.4 and item 1
    // up to 1, so the wait covers both.
    ASSERT_TRUE(tk::test::pumpUntil(
        [&] { return item.morphFactor() <= 0 && level.item(1).morphFactor() >= 1; }, 3000));
    tk::test::pumpFor(50);
    EXPECT_EQ(itemPixel(level, 0, 1, 4), onScreen(normalColor));
    EXPECT_EQ(level.item(1).morphFactor(), 1);
}

} // namespace
} // namespace skin
