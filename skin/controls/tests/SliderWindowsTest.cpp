// The slider on a form on the screen, driven by mouse and keys sent as a user gives them, and
// its pixels read back from the screen in the default look and in a skin's look.

#include "ControlScreenTest.h"
#include "ScreenInput.h"

#include "skin/controls/SkinControlsClasses.h"
#include "skin/controls/SkinSlider.h"
#include "skin/data/ControlData.h"
#include "skin/graphics/NinePart.h"
#include "toolkit/base/MemoryStream.h"
#include "toolkit/base/ObjectText.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/GuiClasses.h"
#include "toolkit/gui/ImageListComponent.h"
#include "toolkit/gui/tests/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using skin::test::defaultLook;
using skin::test::Reference;
using skin::test::repaintOnScreen;
using skin::JumpMode;
using skin::SkinSlider;
using skin::SliderImage;
using tk::test::pumpUntil;

constexpr const char* SliderFormLayout = R"(object SliderForm: TForm
  Left = 40
  Top = 40
  Caption = 'Ползунок: АаБбВвГгДдЕеЁёЖжЗзИиЙйКкЛлМмНнОоПпРрСсТтУуФфХхЦцЧчШшЩщЪъЫыЬьЭэЮюЯя'
  ClientWidth = 300
  ClientHeight = 120
  object Other: TEdit
    Left = 10
    Top = 80
    TabOrder = 0
  end
  object Red: TbsSkinSlider
    Left = 10
    Top = 10
    Width = 218
    Height = 25
    MaxValue = 255
    TabOrder = 1
    OnChange = RedChange
    OnChanged = RedChanged
  end
end
)";

class SliderForm : public tk::Form {
public:
    SliderForm()
    {
        tk::registerGuiClasses();
        skin::registerSkinControlsClasses();
        publishHandler("RedChange", tk::NotifyEvent::Function([this](tk::Persistent*) {
            events.push_back("change " + std::to_string(slider().value()));
        }));
        publishHandler("RedChanged", tk::NotifyEvent::Function([this](tk::Persistent*) {
            events.push_back("changed " + std::to_string(slider().value()));
        }));
        tk::MemoryStream stream(SliderFormLayout);
        stream.setName("slider layout");
        loadLayout(stream);
        show();
        testsupport::bringToFront(handle());
        tk::test::pumpFor(100);
    }

    SkinSlider& slider() { return *dynamic_cast<SkinSlider*>(findComponent("Red")); }
    HWND sliderWindow() { return slider().handle(); }
    std::vector<std::string> takeEvents() { return std::exchange(events, {}); }

    std::vector<std::string> events;
};

TEST(SliderWindows, TheDefaultLookOnTheScreenIsBuiltFromTheFourBitmaps)
{
    // The program takes the bitmaps from its resources.
    for (const wchar_t* name : { L"BS_HTB", L"BS_HRL", L"BS_VTB", L"BS_VRL" })
        EXPECT_NE(FindResourceW(GetModuleHandleW(nullptr), name, MAKEINTRESOURCEW(2)), nullptr);

    SliderForm form;
    SkinSlider& slider = form.slider();
    EXPECT_EQ(slider.rulerOrigin(), (tk::Point { 6, 10 }));
    EXPECT_EQ(slider.thumbRect(), (tk::Rect { 6, 6, 11, 21 }));
    ASSERT_TRUE(pumpUntil([&] { return GetFocus() != form.sliderWindow(); }));
    repaintOnScreen(slider);
    std::string first;
    EXPECT_EQ(defaultLook(6).differences(form.sliderWindow(), first), 0) << first;

    slider.setValue(255);
    repaintOnScreen(slider);
    EXPECT_EQ(slider.thumbRect().left, 207);
    EXPECT_EQ(defaultLook(207).differences(form.sliderWindow(), first), 0) << first;
}

TEST(SliderWindows, TheSkinsLookComesFromTheSliderSection)
{
    skin::SkinData store;
    skin::test::loadTestSkin(store);
    auto* section = dynamic_cast<skin::SliderControlData*>(store.control("slider"));
    ASSERT_NE(section, nullptr);
    section->pictureIndex = 0;
    section->hRulerRect = { 0, 0, 16, 4 };
    section->hThumbRect = { 0, 4, 8, 14 };
    section->edgeSize = 3;
    section->bgColor = tk::rgb(20, 200, 60);
    section->pointsColor = tk::rgb(0, 0, 255);
    const skin::Bitmap& picture = *store.pictures()[0];
    const auto pictureAt = [&](int x, int y) { return skin::test::picturePixel(picture, x, y); };

    SliderForm form;
    SkinSlider& slider = form.slider();
    slider.setSkinData(&store);
    ASSERT_NE(slider.sectionIndex(), -1);
    // The thumb (4 x 10 per state) is higher than the 4-px ruler, which is centred on it.
    EXPECT_EQ(slider.thumbRect(), (tk::Rect { 6, 6, 10, 16 }));
    EXPECT_EQ(slider.rulerOrigin(), (tk::Point { 6, 9 }));

    Reference reference(218, 25, RGB(20, 200, 60));
    const int length = 206;
    const auto rulerSource = [&](int x) {
        if (x < 3)
            return x;
        if (x >= length - 3)
            return 16 - (length - x);
        return 3 + (x - 3) % 10;
    };
    reference.drawKeyed(6, 9, length, 4, [&](int x, int y) { return pictureAt(rulerSource(x), y); }, pictureAt(0, 3));
    const skin::SliderRange range { 0, 255, 10, true };
    const skin::SliderTrack track { skin::SliderOrientation::Horizontal, 25, 202, 10 };
    for (int value = 0; value <= 255; value = value == 250 ? 255 : value + 10) {
        const bool extreme = value == 0 || value == 255;
        reference.verticalLine(skin::valueToOffset(range, track, value) + 2, 17, extreme ? 5 : 3, RGB(0, 0, 255));
    }
    reference.drawKeyed(6, 6, 4, 10, [&](int x, int y) { return pictureAt(x, 4 + y); }, pictureAt(0, 13));
    repaintOnScreen(slider);
    std::string first;
    EXPECT_EQ(reference.differences(form.sliderWindow(), first), 0) << first;

    // Detached, the next paint shows the default look again.
    slider.setSkinData(nullptr);
    slider.changeSkinData();
    repaintOnScreen(slider);
    EXPECT_EQ(defaultLook(6).differences(form.sliderWindow(), first), 0) << first;
}

// A handler of the ticks draws on the slider's canvas, which paints into the buffer that
// reaches the screen: with the standard ticks the slider looks as without a handler.
TEST(SliderWindows, TheTicksOfAHandlerReachTheScreen)
{
    SliderForm form;
    SkinSlider& slider = form.slider();
    int calls = 0;
    slider.onDrawPoints = [&](tk::Persistent*) {
        ++calls;
        slider.defaultDrawPoints(slider.increment(), 3, 5);
    };
    ASSERT_TRUE(pumpUntil([&] { return GetFocus() != form.sliderWindow(); }));
    repaintOnScreen(slider);
    EXPECT_GT(calls, 0);
    std::string first;
    EXPECT_EQ(defaultLook(6).differences(form.sliderWindow(), first), 0) << first;

    // Ticks of another step and length, drawn by the same routine.
    slider.onDrawPoints = [&](tk::Persistent*) { slider.defaultDrawPoints(50, 2, 2); };
    repaintOnScreen(slider);
    const skin::SliderRange range { 0, 255, 10, true };
    const skin::SliderTrack track { skin::SliderOrientation::Horizontal, 25, 201, 15 };
    const COLORREF tick = GetSysColor(COLOR_WINDOWTEXT);
    for (int value : { 0, 50, 100, 150, 200, 255 })
        EXPECT_EQ(testsupport::clientPixel(form.sliderWindow(), skin::valueToOffset(range, track, value) + 2, 23), tick)
            << value;
    EXPECT_NE(testsupport::clientPixel(form.sliderWindow(), skin::valueToOffset(range, track, 10) + 2, 23), tick);
}

// The thumb from an image list (image 0, image 1 while pressed), a transparent slider over its
// parent whatever its own colour, and a vertical slider, as they reach the screen.
TEST(SliderWindows, ImageListThumbsTransparencyAndAVerticalSliderOnTheScreen)
{
    SliderForm form;
    SkinSlider& slider = form.slider();
    const HWND window = form.sliderWindow();
    auto* thumbs = new tk::ImageListComponent(&form);
    tk::Bitmap strip;
    strip.setSize(32, 16);
    strip.canvas().brush().setColor(tk::rgb(0, 64, 255));
    strip.canvas().fillRect({ 0, 0, 16, 16 });
    strip.canvas().brush().setColor(tk::rgb(0, 160, 60));
    strip.canvas().fillRect({ 16, 0, 32, 16 });
    strip.canvas().setPixel(0, 15, tk::colors::Fuchsia);
    thumbs->setStrip(strip);
    slider.setThumbImageList(thumbs);
    slider.changeSkinData();
    ASSERT_TRUE(pumpUntil([&] { return GetFocus() != window; }));
    EXPECT_EQ(slider.thumbRect(), (tk::Rect { 6, 6, 22, 22 }));
    repaintOnScreen(slider);
    EXPECT_EQ(testsupport::clientPixel(window, 10, 12), RGB(0, 64, 255));
    EXPECT_EQ(testsupport::clientPixel(window, 6, 21), GetSysColor(COLOR_BTNFACE));
    testsupport::moveMouseTo(window, { 12, 12 });
    testsupport::leftButton(true);
    ASSERT_TRUE(pumpUntil([&] { return testsupport::clientPixel(window, 10, 12) == RGB(0, 160, 60); }));
    testsupport::leftButton(false);
    ASSERT_TRUE(pumpUntil([&] { return testsupport::clientPixel(window, 10, 12) == RGB(0, 64, 255); }));
    slider.setThumbImageList(nullptr);
    slider.changeSkinData();
    slider.setValue(0);

    // Transparent, the slider shows the form through itself, not its own colour.
    form.setColor(tk::rgb(200, 220, 240));
    slider.setColor(tk::rgb(255, 0, 0));
    slider.setTransparent(true);
    dynamic_cast<tk::WinControl*>(form.findComponent("Other"))->setFocus();
    ASSERT_TRUE(pumpUntil([&] { return GetFocus() != window; }));
    repaintOnScreen(slider);
    std::string first;
    EXPECT_EQ(defaultLook(6, RGB(200, 220, 240)).differences(window, first), 0) << first;
    slider.setTransparent(false);
    repaintOnScreen(slider);
    EXPECT_EQ(testsupport::clientPixel(window, 2, 2), RGB(255, 0, 0));

    // Vertical, on a form of its own: the value grows upwards from the bottom of the ruler.
    skin::test::ControlForm tall(L"Вертикальный ползунок", 160, 300);
    tall.setColor(tk::rgb(200, 220, 240));
    auto* vertical = tk::test::place<SkinSlider>(tall, 10, 10, 40, 218);
    vertical->setOrientation(skin::SliderOrientation::Vertical);
    vertical->setMaxValue(255);
    tall.showInFront();
    repaintOnScreen(*vertical);
    EXPECT_EQ(vertical->thumbRect(), (tk::Rect { 6, 205, 21, 212 }));
    EXPECT_EQ(vertical->rulerOrigin(), (tk::Point { 10, 6 }));
    EXPECT_EQ(vertical->ruler().width(), 7);
    EXPECT_EQ(vertical->ruler().height(), 206);
    EXPECT_EQ(skin::test::defaultVerticalLook(40, 205, RGB(200, 220, 240)).differences(vertical->handle(), first), 0)
        << first;
    vertical->setValue(255);
    repaintOnScreen(*vertical);
    EXPECT_EQ(vertical->thumbRect().top, 6);
    EXPECT_EQ(skin::test::defaultVerticalLook(40, 6, RGB(200, 220, 240)).differences(vertical->handle(), first), 0)
        << first;
}

struct KeyCase {
    WORD key;
    int from;
    std::vector<std::string> events;
};

// Keys jump on the grid of the increment; onChange fires only for a new value, onChanged
// after every handled key, in that order. Page keys are not the slider's.
TEST(SliderWindows, KeysJumpAndFireOnChangeThenOnChanged)
{
    const KeyCase cases[] = {
        { VK_RIGHT, 25, { "change 30", "changed 30" } },
        { VK_LEFT, 25, { "change 10", "changed 10" } },
        { VK_END, 3, { "change 255", "changed 255" } },
        { VK_HOME, 0, { "changed 0" } },
        { VK_RIGHT, 255, { "changed 255" } },
        { VK_UP, 40, {} },
        { VK_NEXT, 40, {} },
    };
    SliderForm form;
    SkinSlider& slider = form.slider();
    for (const KeyCase& c : cases) {
        slider.setValue(c.from);
        slider.setFocus();
        form.takeEvents();
        testsupport::pressKey(c.key);
        tk::test::pumpFor(150);
        EXPECT_EQ(form.takeEvents(), c.events) << c.key << " from " << c.from;
    }
}

TEST(SliderWindows, DraggingTheThumbFollowsTheMouseAndEndsWithOnChanged)
{
    SliderForm form;
    SkinSlider& slider = form.slider();
    const HWND window = form.sliderWindow();
    // Grab the thumb 2 px into it and drag it 100 px to the right, then past the end.
    testsupport::moveMouseTo(window, { 8, 12 });
    testsupport::leftButton(true);
    ASSERT_TRUE(pumpUntil([&] { return GetFocus() == window; }));
    testsupport::moveMouseTo(window, { 108, 12 });
    ASSERT_TRUE(pumpUntil([&] { return slider.value() != 0; }));
    EXPECT_EQ(slider.thumbRect().left, 106);
    EXPECT_EQ(slider.value(), skin::offsetToValue({ 0, 255, 10, true }, { skin::SliderOrientation::Horizontal, 25, 201, 15 }, 106));
    testsupport::moveMouseTo(window, { 400, 12 });
    ASSERT_TRUE(pumpUntil([&] { return slider.value() == 255; }));
    testsupport::leftButton(false);
    ASSERT_TRUE(pumpUntil([&] { return !form.events.empty() && form.events.back() == "changed 255"; }));
    EXPECT_EQ(slider.thumbRect().left, 207);
    EXPECT_EQ(form.events.front(), "change " + std::to_string(skin::offsetToValue({ 0, 255, 10, true },
        { skin::SliderOrientation::Horizontal, 25, 201, 15 }, 106)));
}

// A press held on the ruler jumps at once and then on every timer tick until the thumb has
// passed the mouse; the release fires onChanged once.
TEST(SliderWindows, APressHeldOnTheRulerJumpsOnEveryTick)
{
    SliderForm form;
    SkinSlider& slider = form.slider();
    const HWND window = form.sliderWindow();
    // The mouse stands 5 px into where the thumb of 35 would start: the thumb of 40 covers it.
    const int mouseX = skin::valueToOffset({ 0, 255, 10, true }, { skin::SliderOrientation::Horizontal, 25, 201, 15 }, 35) + 5;
    testsupport::moveMouseTo(window, { mouseX, 13 });
    testsupport::leftButton(true);
    ASSERT_TRUE(pumpUntil([&] { return slider.value() == 10; }));
    EXPECT_TRUE(slider.tracking());
    // The timer's ticks, sent as the timer sends them.
    for (int expected : { 20, 30, 40, 40, 40 }) {
        SendMessageW(window, WM_TIMER, 1, 0);
        EXPECT_EQ(slider.value(), expected);
    }
    // The real timer keeps running until the release, and jumps no further.
    tk::test::pumpFor(900);
    EXPECT_EQ(slider.value(), 40);
    testsupport::leftButton(false);
    ASSERT_TRUE(pumpUntil([&] { return !slider.tracking(); }));
    tk::test::pumpFor(50);
    EXPECT_EQ(form.takeEvents(),
        (std::vector<std::string> { "change 10", "change 20", "change 30", "change 40", "changed 40" }));

    // Held to the left of the thumb it jumps down.
    testsupport::moveMouseTo(window, { 8, 13 });
    testsupport::leftButton(true);
    ASSERT_TRUE(pumpUntil([&] { return slider.tracking(); }));
    EXPECT_EQ(slider.value(), 30);
    testsupport::leftButton(false);
    ASSERT_TRUE(pumpUntil([&] { return !slider.tracking(); }));
}

// A program sets a value while the user holds the thumb: the thumb lands on the nearest pixel,
// whose value differs, and OnChange, deleting the slider, ends the setting there.
TEST(SliderWindows, SettingAValueDuringADragStopsWhenOnChangeDeletesTheSlider)
{
    const skin::SliderRange range { 0, 255, 10, true };
    const skin::SliderTrack track { skin::SliderOrientation::Horizontal, 25, 201, 15 };
    int unplaceable = 1;
    while (unplaceable < 255 && skin::offsetToValue(range, track, skin::valueToOffset(range, track, unplaceable)) == unplaceable)
        ++unplaceable;
    ASSERT_LT(unplaceable, 255) << "more values than pixels";

    SliderForm form;
    const HWND window = form.sliderWindow();
    testsupport::moveMouseTo(window, { 8, 12 });
    testsupport::leftButton(true);
    ASSERT_TRUE(pumpUntil([&] { return GetFocus() == window; }));
    SkinSlider* slider = &form.slider();
    int changes = 0;
    slider->onChange = [&](tk::Persistent*) {
        ++changes;
        delete std::exchange(slider, nullptr);
    };
    SkinSlider* setter = slider;
    setter->setValue(unplaceable);
    testsupport::leftButton(false);
    tk::test::pumpFor(50);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(form.findComponent("Red"), nullptr);
}

TEST(SliderWindows, SettersClampAndIgnoreWhatTheyMust)
{
    SliderForm form;
    SkinSlider& slider = form.slider();
    slider.setValue(300);
    slider.setValue(255);
    EXPECT_EQ(form.takeEvents(), (std::vector<std::string> { "change 255" }));

    slider.setMaxValue(slider.minValue());
    EXPECT_EQ(slider.maxValue(), 255);
    slider.setMaxValue(55);
    EXPECT_EQ(slider.value(), 55);
    slider.setMinValue(50);
    EXPECT_EQ(slider.increment(), 5);
    slider.setIncrement(0);
    EXPECT_EQ(slider.increment(), 5);

    // The default thumb bitmaps hold one or two states; other counts are refused.
    for (int states : { 0, 3, -1 }) {
        slider.setNumThumbStates(states);
        EXPECT_EQ(slider.numThumbStates(), 2) << states;
    }
    slider.setNumThumbStates(1);
    EXPECT_EQ(slider.thumbRect().width(), 10);

    for (const auto& [edge, expected] : std::vector<std::pair<int, int>> { { 5, 2 }, { 4, 4 }, { -1, 4 } }) {
        slider.setEdgeSize(edge);
        EXPECT_EQ(slider.edgeSize(), expected) << edge;
    }

    tk::Bitmap ruler(12, 5);
    slider.setOptions(slider.options() | skin::SliderOptions { skin::SliderOption::RulerOpaque });
    slider.setImage(SliderImage::HorizontalRuler, &ruler);
    EXPECT_EQ(slider.userImages(), skin::sliderImageBit(SliderImage::HorizontalRuler));
    EXPECT_EQ(slider.ruler().height(), 5);
    slider.setImage(SliderImage::HorizontalRuler, nullptr);
    EXPECT_EQ(slider.userImages(), 0);
    EXPECT_EQ(slider.image(SliderImage::HorizontalRuler).width(), 10);
    EXPECT_FALSE(slider.options().contains(skin::SliderOption::RulerOpaque));
}

// A user's image and its flag byte go into the component stream and come back; without user
// images neither is written.
TEST(SliderWindows, UserImagesRoundTripThroughTheComponentStream)
{
    SliderForm form;
    EXPECT_EQ(tk::componentToText(form).find("UserImages"), std::string::npos);

    tk::Bitmap thumb(6, 9);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 6; ++x)
            thumb.setPixel(x, y, tk::rgb(static_cast<std::uint8_t>(x * 40), static_cast<std::uint8_t>(y * 25), 7));
    form.slider().setImage(SliderImage::HorizontalThumb, &thumb);
    const std::string text = tk::componentToText(form);
    EXPECT_NE(text.find("UserImages"), std::string::npos) << text;
    EXPECT_NE(text.find("ImageHThumb"), std::string::npos) << text;
    EXPECT_EQ(text.find("ImageHRuler"), std::string::npos) << text;

    tk::Form reloaded;
    reloaded.publishHandler("RedChange", tk::NotifyEvent::Function([](tk::Persistent*) {}));
    reloaded.publishHandler("RedChanged", tk::NotifyEvent::Function([](tk::Persistent*) {}));
    tk::MemoryStream stream(text);
    reloaded.loadLayout(stream);
    auto& copy = *dynamic_cast<SkinSlider*>(reloaded.findComponent("Red"));
    EXPECT_EQ(copy.userImages(), skin::sliderImageBit(SliderImage::HorizontalThumb));
    const tk::Bitmap& image = copy.image(SliderImage::HorizontalThumb);
    ASSERT_EQ(image.width(), 6);
    ASSERT_EQ(image.height(), 9);
    EXPECT_EQ(image.pixel(5, 8), thumb.pixel(5, 8));
    // The loaded image lays the slider out: a 3 x 9 thumb, centred on by the ruler.
    EXPECT_EQ(copy.thumbRect().width(), 3);
    EXPECT_EQ(copy.thumbRect().height(), 9);
}

} // namespace
