// The scroll bar on a form on the screen: its buttons held with the mouse, their repeat driven
// by the timer's messages, paused off the button and resumed on it; page jumps; the dragged
// thumb; and range changes that fire nothing.

#include "ScreenInput.h"
#include "ControlScreenTest.h"

#include "skin/controls/ScrollBar.h"
#include "skin/graphics/ControlData.h"
#include "toolkit/gui/tests/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using skin::ScrollBar;
using tk::test::pumpFor;
using tk::test::pumpUntil;

class ScrollBarForm : public skintest::ControlForm {
public:
    ScrollBarForm()
        : ControlForm(L"Полоса прокрутки", 260, 120)
    {
        bar = tk::test::place<ScrollBar>(*this, 10, 10, 200, 19);
        bar->setLargeChange(10);
        const auto position = [this] { return bar->position(); };
        bar->onChange = recorder("change", position);
        bar->onPageUp = recorder("page up", position);
        bar->onPageDown = recorder("page down", position);
        bar->onLastChange = recorder("last", position);
        showInFront();
    }

    ScrollBar* bar = nullptr;
};

TEST(ScrollBarWindows, AHeldButtonStepsAtOnceThenRepeatsOnlyWhileOverIt)
{
    ScrollBarForm form;
    ScrollBar& bar = *form.bar;
    const HWND window = bar.handle();
    testsupport::moveMouseTo(window, { 190, 9 });
    testsupport::leftButton(true);
    ASSERT_TRUE(pumpUntil([&] { return bar.position() == 1; }));
    EXPECT_EQ(bar.repeatInterval(), 500);
    SendMessageW(window, WM_TIMER, 1, 0); // the wait ends
    EXPECT_EQ(bar.repeatInterval(), 50);
    SendMessageW(window, WM_TIMER, 1, 0);
    SendMessageW(window, WM_TIMER, 1, 0);
    EXPECT_EQ(bar.position(), 3);
    testsupport::moveMouseTo(window, { 100, 40 });
    ASSERT_TRUE(pumpUntil([&] { return bar.repeatInterval() == 0; }));
    testsupport::moveMouseTo(window, { 191, 9 });
    ASSERT_TRUE(pumpUntil([&] { return bar.repeatInterval() == 50; }));
    SendMessageW(window, WM_TIMER, 1, 0);
    testsupport::leftButton(false);
    ASSERT_TRUE(pumpUntil([&] { return bar.repeatInterval() == 0; }));
    EXPECT_EQ(form.takeEvents(), (std::vector<std::string> { "change 1", "change 2", "change 3", "change 4" }));
    // The hot increment button shows the hot colours; the track keeps the face colour.
    pumpFor(50);
    skintest::repaintOnScreen(bar);
    EXPECT_EQ(skintest::screenPixel(window, 183, 1), RGB(59, 107, 183));
    EXPECT_EQ(skintest::screenPixel(window, 185, 3), RGB(193, 212, 243));
    EXPECT_EQ(skintest::screenPixel(window, 60, 9), GetSysColor(COLOR_BTNFACE));
}

TEST(ScrollBarWindows, AHeldPageJumpRepeatsUntilTheThumbPassesTheMouse)
{
    ScrollBarForm form;
    ScrollBar& bar = *form.bar;
    const HWND window = bar.handle();
    testsupport::moveMouseTo(window, { 60, 9 });
    testsupport::leftButton(true);
    ASSERT_TRUE(pumpUntil([&] { return bar.position() == 10; }));
    SendMessageW(window, WM_TIMER, 1, 0);
    for (int i = 0; i < 6; ++i)
        SendMessageW(window, WM_TIMER, 1, 0);
    // Position 20 puts the thumb over x = 60 (47 .. 63): the jumps stop there.
    EXPECT_EQ(bar.position(), 20);
    testsupport::leftButton(false);
    ASSERT_TRUE(pumpUntil([&] { return bar.repeatInterval() == 0; }));
    EXPECT_EQ(form.takeEvents(), (std::vector<std::string> { "change 10", "page down 10", "change 20", "page down 20" }));
}

TEST(ScrollBarWindows, TheDraggedThumbFollowsTheMouseAndEndsWithOnLastChange)
{
    ScrollBarForm form;
    ScrollBar& bar = *form.bar;
    const HWND window = bar.handle();
    bar.simplySetPosition(50);
    EXPECT_EQ(bar.rects().thumb, (tk::Rect { 92, 1, 108, 18 }));
    testsupport::moveMouseTo(window, { 100, 9 });
    testsupport::leftButton(true);
    testsupport::moveMouseTo(window, { 137, 9 });
    ASSERT_TRUE(pumpUntil([&] { return bar.position() == 75; })) << bar.position();
    testsupport::leftButton(false);
    ASSERT_TRUE(pumpUntil([&] { return !form.events.empty() && form.events.back() == "last 75"; }));
}

TEST(ScrollBarWindows, RangeChangesFireNothingAndANegativePageIsRefused)
{
    ScrollBarForm form;
    ScrollBar& bar = *form.bar;
    bar.setRange(0, 100, 150, 20);
    EXPECT_EQ(bar.position(), 81);
    bar.simplySetPosition(5);
    bar.setMinValue(10);
    EXPECT_EQ(bar.position(), 10);
    bar.setMaxValue(50);
    EXPECT_TRUE(form.takeEvents().empty());
    bar.setPageSize(-5);
    EXPECT_EQ(bar.pageSize(), 20);
    bar.setPosition(150);
    EXPECT_EQ(bar.position(), 31);
    EXPECT_EQ(form.takeEvents(), (std::vector<std::string> { "change 31" }));
}

// With the test skin the bar is the section's picture stretched by its corner points, with the
// thumb's image at the thumb's place.
TEST(ScrollBarWindows, TheSkinsLookComesFromItsSection)
{
    skin::SkinData store;
    skintest::loadTestSkin(store);
    auto* section = dynamic_cast<skin::ScrollBarControlData*>(store.control("scrollbar"));
    ASSERT_NE(section, nullptr);
    *section = skin::ScrollBarControlData("scrollbar");
    section->pictureIndex = 1;
    section->skinRect = { 0, 0, 16, 8 };
    section->leftTopPoint = { 4, 0 };
    section->rightTopPoint = { 12, 0 };
    section->clientRect = { 4, 0, 12, 8 };
    section->trackArea = { 4, 0, 12, 8 };
    section->downButtonRect = { 0, 0, 4, 8 };
    section->upButtonRect = { 12, 0, 16, 8 };
    section->thumbRect = { 0, 8, 6, 16 };
    const skin::Bitmap& picture = *store.pictures()[1];
    const auto pictureAt = [&](int x, int y) { return skintest::picturePixel(picture, x, y); };

    ScrollBarForm form;
    ScrollBar& bar = *form.bar;
    bar.setSkinDataName("scrollbar");
    bar.setSkinData(&store);
    ASSERT_NE(bar.sectionIndex(), -1);
    // The height is the section's; the buttons keep their ends and the track stretches.
    EXPECT_EQ(bar.height(), 8);
    const skin::ScrollBarRects rects = bar.rects();
    EXPECT_EQ(rects.decrement, (tk::Rect { 0, 0, 4, 8 }));
    EXPECT_EQ(rects.increment, (tk::Rect { 196, 0, 200, 8 }));
    EXPECT_EQ(rects.thumb, (tk::Rect { 4, 0, 10, 8 }));
    testsupport::moveMouseTo(form.handle(), { 240, 100 });
    pumpFor(100);
    skintest::repaintOnScreen(bar);
    const HWND window = bar.handle();
    EXPECT_EQ(skintest::screenPixel(window, 1, 3), pictureAt(1, 3));
    EXPECT_EQ(skintest::screenPixel(window, 198, 3), pictureAt(14, 3));
    EXPECT_EQ(skintest::screenPixel(window, 5, 2), pictureAt(1, 10));
    EXPECT_EQ(skintest::screenPixel(window, 9, 7), pictureAt(5, 15));
}

} // namespace
