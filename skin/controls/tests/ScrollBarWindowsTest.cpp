// The scroll bar on a form on the screen: its buttons held with the mouse, their repeat driven
// by the timer's messages, paused off the button and resumed on it; page jumps; the dragged
// thumb; range changes that fire nothing; the focus a press takes; both-bars mode; and the
// skin's thumb and grip with their transparent colours.

#include "ControlScreenTest.h"
#include "ScreenInput.h"

#include "skin/controls/SkinScrollBar.h"
#include "skin/data/ControlData.h"
#include "skin/data/SkinData.h"
#include "toolkit/base/ObjectText.h"
#include "toolkit/gui/tests/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using skin::SkinScrollBar;
using tk::test::pumpFor;
using tk::test::pumpUntil;

class ScrollBarForm : public skintest::ControlForm {
public:
    ScrollBarForm()
        : ControlForm(L"Полоса прокрутки", 260, 120)
    {
        bar = tk::test::place<SkinScrollBar>(*this, 10, 10, 200, 19);
        bar->setLargeChange(10);
        const auto position = [this] { return bar->position(); };
        bar->onChange = recorder("change", position);
        bar->onPageUp = recorder("page up", position);
        bar->onPageDown = recorder("page down", position);
        bar->onLastChange = recorder("last", position);
        showInFront();
    }

    SkinScrollBar* bar = nullptr;
};

// The test skin with its "scrollbar" section a 16 x 8 strip of picture 1: 4-px buttons at its
// ends, the track between them stretching with the bar, and a 6 x 8 thumb below the strip.
skin::ScrollBarControlData* loadStripSkin(skin::SkinData& store)
{
    skintest::loadTestSkin(store);
    auto* section = dynamic_cast<skin::ScrollBarControlData*>(store.control("scrollbar"));
    if (!section)
        return nullptr;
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
    return section;
}

// A wheel turn where the mouse is; a positive delta turns away from the user.
void turnWheel(int delta)
{
    INPUT wheel {};
    wheel.type = INPUT_MOUSE;
    wheel.mi.dwFlags = MOUSEEVENTF_WHEEL;
    wheel.mi.mouseData = static_cast<DWORD>(delta);
    SendInput(1, &wheel, sizeof(INPUT));
}

TEST(ScrollBarWindows, AHeldButtonStepsAtOnceThenRepeatsOnlyWhileOverIt)
{
    ScrollBarForm form;
    SkinScrollBar& bar = *form.bar;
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
    SkinScrollBar& bar = *form.bar;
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
    SkinScrollBar& bar = *form.bar;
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
    SkinScrollBar& bar = *form.bar;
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
    skin::ScrollBarControlData* section = loadStripSkin(store);
    ASSERT_NE(section, nullptr);
    const skin::Bitmap& picture = *store.pictures()[1];
    const auto pictureAt = [&](int x, int y) { return skintest::picturePixel(picture, x, y); };

    ScrollBarForm form;
    SkinScrollBar& bar = *form.bar;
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

namespace {

TEST(ScrollBarWindows, AFocusableBarTakesTheFocusOnAPressAndDropsThePressWhenTheFocusMovesOn)
{
    ScrollBarForm form;
    SkinScrollBar& bar = *form.bar;
    auto* other = tk::test::place<SkinScrollBar>(form, 10, 60, 200, 19);
    other->setCanFocused(true);
    bar.setCanFocused(true);
    EXPECT_TRUE(bar.tabStop());
    bar.onMouseDown = [&](tk::Persistent*, tk::MouseButton, tk::ShiftState, int, int) { form.events.push_back("mouse down"); };
    const HWND window = bar.handle();
    other->setFocus();

    // A handler of the focus change sends the focus on: the press is dropped.
    bar.onEnter = [&](tk::Persistent*) { other->setFocus(); };
    testsupport::clickAt(window, { 190, 9 });
    pumpFor(200);
    EXPECT_TRUE(other->focused());
    EXPECT_EQ(bar.position(), 0);
    EXPECT_TRUE(form.takeEvents().empty());

    bar.onEnter = nullptr;
    testsupport::clickAt(window, { 190, 9 });
    ASSERT_TRUE(pumpUntil([&] { return bar.position() == 1; }));
    EXPECT_TRUE(bar.focused());
    EXPECT_EQ(form.takeEvents(), (std::vector<std::string> { "mouse down", "change 1" }));

    // The focused bar steps by the arrow keys and the wheel, and shows its thumb pressed.
    testsupport::pressKey(VK_RIGHT);
    testsupport::pressKey(VK_DOWN);
    ASSERT_TRUE(pumpUntil([&] { return bar.position() == 3; }));
    testsupport::pressKey(VK_UP);
    ASSERT_TRUE(pumpUntil([&] { return bar.position() == 2; }));
    testsupport::moveMouseTo(window, { 60, 9 });
    turnWheel(-WHEEL_DELTA);
    ASSERT_TRUE(pumpUntil([&] { return bar.position() == 3; }));
    turnWheel(WHEEL_DELTA);
    testsupport::pressKey(VK_LEFT);
    ASSERT_TRUE(pumpUntil([&] { return bar.position() == 1; }));
    form.takeEvents();
    testsupport::moveMouseTo(form.handle(), { 235, 45 });
    pumpFor(50);
    skintest::repaintOnScreen(bar);
    const int thumbCentre = (bar.rects().thumb.left + bar.rects().thumb.right) / 2;
    EXPECT_EQ(skintest::screenPixel(window, thumbCentre, 9), RGB(162, 188, 228));

    // A bar that cannot take the focus steps without taking it.
    other->setFocus();
    bar.setCanFocused(false);
    testsupport::clickAt(window, { 190, 9 });
    ASSERT_TRUE(pumpUntil([&] { return bar.position() == 2; }));
    EXPECT_TRUE(other->focused());
}

TEST(ScrollBarWindows, TheReleaseOfADoubleClickedButtonEndsItsRepeatAnywhere)
{
    ScrollBarForm form;
    SkinScrollBar& bar = *form.bar;
    const HWND window = bar.handle();
    skintest::holdDoubleClick(window, { 190, 9 });
    ASSERT_TRUE(pumpUntil([&] { return bar.position() == 2 && bar.repeatInterval() == 500; }));
    // Released away from the bar, the button is let go: back over it, nothing repeats.
    testsupport::moveMouseTo(form.handle(), { 120, 100 });
    testsupport::leftButton(false);
    pumpFor(100);
    testsupport::moveMouseTo(window, { 191, 9 });
    pumpFor(700);
    EXPECT_EQ(bar.repeatInterval(), 0);
    EXPECT_EQ(bar.position(), 2);
}

TEST(ScrollBarWindows, DisablingHidesTheThumbAndAnEraseRequestPaintsTheWholeBar)
{
    ScrollBarForm form;
    SkinScrollBar& bar = *form.bar;
    const HWND window = bar.handle();
    bar.simplySetPosition(50);
    testsupport::moveMouseTo(form.handle(), { 235, 45 });
    pumpFor(100);
    skintest::repaintOnScreen(bar);
    EXPECT_EQ(skintest::screenPixel(window, 92, 1), GetSysColor(COLOR_BTNSHADOW));
    bar.setEnabled(false);
    ASSERT_TRUE(pumpUntil([&] {
        pumpFor(20);
        return skintest::screenPixel(window, 92, 1) == GetSysColor(COLOR_BTNFACE);
    }));

    // Asked to erase into another DC outside a paint, the bar draws itself there whole.
    bar.setEnabled(true);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP target = CreateCompatibleBitmap(screen, 200, 19);
    ReleaseDC(nullptr, screen);
    const HGDIOBJ previous = SelectObject(memory, target);
    const RECT all { 0, 0, 200, 19 };
    FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(memory), 0), 1);
    EXPECT_EQ(GetPixel(memory, 0, 0), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(GetPixel(memory, 92, 1), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(GetPixel(memory, 183, 1), GetSysColor(COLOR_BTNSHADOW));
    SelectObject(memory, previous);
    DeleteObject(target);
    DeleteDC(memory);
}

TEST(ScrollBarWindows, BothBarsModeLeavesTheCornerFreeAndTakesItsOwnSection)
{
    ScrollBarForm form;
    SkinScrollBar& bar = *form.bar;
    const HWND window = bar.handle();
    bar.setBoth(true);
    testsupport::moveMouseTo(form.handle(), { 235, 45 });
    pumpFor(100);
    skintest::repaintOnScreen(bar);
    const auto shows = [&](int x, int y) { return skintest::screenPixel(window, x, y); };
    // The increment button moves left of the 19-px corner, which shows only the face colour.
    EXPECT_EQ(bar.rects().increment, (tk::Rect { 164, 1, 180, 18 }));
    EXPECT_EQ(shows(164, 1), GetSysColor(COLOR_BTNSHADOW));
    int cornerDifferences = 0;
    for (int y = 0; y < 19; ++y)
        for (int x = 181; x < 200; ++x)
            cornerDifferences += shows(x, y) != GetSysColor(COLOR_BTNFACE) ? 1 : 0;
    EXPECT_EQ(cornerDifferences, 0);
    // A press in the corner does nothing; on the moved button it steps.
    testsupport::clickAt(window, { 190, 9 });
    pumpFor(100);
    EXPECT_EQ(bar.position(), 0);
    testsupport::clickAt(window, { 172, 9 });
    ASSERT_TRUE(pumpUntil([&] { return bar.position() == 1; }));

    bar.setBothMarkerWidth(-5);
    EXPECT_EQ(bar.bothMarkerWidth(), 19);
    bar.setBothMarkerWidth(40);
    EXPECT_EQ(bar.rects().increment, (tk::Rect { 143, 1, 159, 18 }));

    // With a skin the mode switches to its own section and back.
    skin::SkinData store;
    skintest::loadTestSkin(store);
    auto both = std::make_unique<skin::ScrollBarControlData>("bothhscrollbar");
    both->pictureIndex = 1;
    both->skinRect = { 0, 0, 16, 12 };
    both->trackArea = { 4, 0, 12, 12 };
    store.addControl(std::move(both));
    bar.setBoth(false);
    bar.setSkinDataName("scrollbar");
    bar.setSkinData(&store);
    EXPECT_EQ(bar.sectionIndex(), store.controlIndex("scrollbar"));
    bar.setBoth(true);
    EXPECT_EQ(bar.skinDataName(), "bothhscrollbar");
    EXPECT_EQ(bar.sectionIndex(), store.controlIndex("bothhscrollbar"));
    EXPECT_EQ(bar.height(), 12);
    bar.setBoth(false);
    EXPECT_EQ(bar.skinDataName(), "scrollbar");
    EXPECT_EQ(bar.sectionIndex(), store.controlIndex("scrollbar"));
    bar.setBothSkinDataName("nosuchsection");
    bar.setBoth(true);
    EXPECT_EQ(bar.sectionIndex(), -1);
    bar.setBoth(false);
    // While designing only the mode changes; a layout read back at run time switches to the
    // section name it stored for the mode, and back to the normal one.
    SkinScrollBar designed;
    designed.setDesigning(true);
    designed.setBothSkinDataName("cornerbar");
    designed.setBoth(true);
    EXPECT_EQ(designed.skinDataName(), "hscrollbar");
    const std::string layout = tk::componentToText(designed);
    SkinScrollBar loaded;
    tk::componentFromText(layout, &loaded);
    EXPECT_TRUE(loaded.both());
    EXPECT_EQ(loaded.skinDataName(), "cornerbar");
    loaded.setBoth(false);
    EXPECT_EQ(loaded.skinDataName(), "hscrollbar");
}

// Turned while designing, a bar swaps its sides and its default size along with its section.
TEST(ScrollBarWindows, TurningABarWhileDesigningTurnsItsSizeAndSection)
{
    ScrollBarForm form;
    SkinScrollBar& bar = *form.bar;
    bar.setDesigning(true);
    bar.setKind(skin::ScrollBarKind::Vertical);
    EXPECT_EQ(bar.skinDataName(), "vscrollbar");
    EXPECT_EQ(bar.width(), 19);
    EXPECT_EQ(bar.height(), 200);
    EXPECT_EQ(bar.defaultWidth(), 19);
    EXPECT_EQ(bar.defaultHeight(), 0);
    bar.setKind(skin::ScrollBarKind::Horizontal);
    EXPECT_EQ(bar.skinDataName(), "hscrollbar");
    EXPECT_EQ(bar.width(), 200);
    EXPECT_EQ(bar.height(), 19);
    EXPECT_EQ(bar.defaultHeight(), 19);
    EXPECT_EQ(bar.defaultWidth(), 0);
    bar.setDesigning(false);
    // At run time only the kind changes.
    bar.setKind(skin::ScrollBarKind::Vertical);
    EXPECT_EQ(bar.skinDataName(), "hscrollbar");
    EXPECT_EQ(bar.width(), 200);
}

// The skin's thumb and grip: the grip is centred on the thumb and follows its state, and the
// transparent colour of each lets what lies behind show through.
TEST(ScrollBarWindows, TheSkinsThumbAndGripShowWhatIsBehindTheirTransparentColours)
{
    skin::SkinData store;
    skin::ScrollBarControlData* section = loadStripSkin(store);
    ASSERT_NE(section, nullptr);
    section->glyphRect = { 8, 8, 10, 12 };
    section->activeGlyphRect = { 10, 8, 12, 12 };
    const skin::Bitmap& picture = *store.pictures()[1];
    const auto pictureAt = [&](int x, int y) { return skintest::picturePixel(picture, x, y); };
    // One pixel of each picture is its transparent colour: the thumb's bottom-left one and
    // the grip's bottom-right one.
    section->thumbTransparent = true;
    section->thumbTransparentColor = static_cast<tk::Color>(pictureAt(0, 15));
    section->glyphTransparent = true;
    section->glyphTransparentColor = static_cast<tk::Color>(pictureAt(9, 11));

    ScrollBarForm form;
    SkinScrollBar& bar = *form.bar;
    bar.setSkinDataName("scrollbar");
    bar.setSkinData(&store);
    const HWND window = bar.handle();
    const auto shows = [&](int x, int y) { return skintest::screenPixel(window, x, y); };
    testsupport::moveMouseTo(form.handle(), { 235, 45 });
    // The track's pixels where the thumb stands at position 0, seen with the thumb away.
    bar.simplySetPosition(100);
    pumpFor(50);
    skintest::repaintOnScreen(bar);
    const COLORREF trackAtCorner = shows(4, 7);
    const COLORREF trackBesideGrip = shows(7, 5);
    bar.simplySetPosition(0);
    skintest::repaintOnScreen(bar);
    ASSERT_EQ(bar.rects().thumb, (tk::Rect { 4, 0, 10, 8 }));
    EXPECT_EQ(shows(4, 7), trackAtCorner);
    EXPECT_EQ(shows(5, 7), pictureAt(1, 15));
    EXPECT_EQ(shows(4, 1), pictureAt(0, 9));
    // The 2 x 4 grip stands at (2, 2) of the 6 x 8 thumb; its transparent pixel shows the thumb.
    EXPECT_EQ(shows(6, 2), pictureAt(8, 8));
    EXPECT_EQ(shows(7, 4), pictureAt(9, 10));
    EXPECT_EQ(shows(7, 5), pictureAt(3, 13));
    EXPECT_NE(shows(7, 5), trackBesideGrip);
    // Under the mouse the thumb takes the hot grip.
    testsupport::moveMouseTo(window, { 5, 3 });
    ASSERT_TRUE(pumpUntil([&] {
        pumpFor(20);
        return shows(6, 2) == pictureAt(10, 8);
    }));
}

} // namespace
