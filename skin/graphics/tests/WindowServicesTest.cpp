/*
 * Exercises the window services against real windows and small bitmaps: the fading layered popup,
 * the layer bitmap, composition switches, monitor areas, alpha blending, parent backgrounds and
 * text effects. Drawing is judged by reading pixels back, and calls and messages by small
 * recorders. The Windows version and the composition entries can be overridden through free
 * functions, so a test that sets such an override must end by passing std::nullopt, or later tests
 * would run under it.
 */
#include "skin/graphics/Bitmap.h"
#include "skin/graphics/DefaultLook.h"
#include "skin/graphics/DrawTargets.h"
#include "skin/graphics/LayerManager.h"
#include "skin/graphics/ParentBackground.h"
#include "skin/graphics/SkinMessages.h"
#include "skin/graphics/TextEffects.h"
#include "skin/graphics/WindowServices.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/gui/CustomEdit.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/GraphicControl.h"
#include "toolkit/gui/tests/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace skin {
namespace {

// A 20 x 10 picture and a mask that makes it half transparent.
struct LayerPicture {
    LayerPicture()
    {
        // Picture and mask have the same size. The mask's grey of 128 is what becomes the alpha of
        // each pixel.
        image.setSize(20, 10);
        image.canvas().brush().setColor(tk::colors::Red);
        image.canvas().fillRect({ 0, 0, 20, 10 });
        mask.setSize(20, 10);
        mask.canvas().brush().setColor(tk::rgb(128, 128, 128));
        mask.canvas().fillRect({ 0, 0, 20, 10 });
    }
    tk::Bitmap image;
    tk::Bitmap mask;
};

// Here the fade advances by itself while messages are pumped; the next test steps it by hand. Each
// target gets a new manager, so no opacity is carried over from the round before.
TEST(WindowServicesTest, LayeredPopupFadesInToItsTarget)
{
    for (const int target : { 255, 200, 5, 1 }) {
        SCOPED_TRACE(target);
        LayerPicture picture;
        LayerManager manager;
        manager.show(100, 100, picture.image, picture.mask, target);
        ASSERT_TRUE(manager.isVisible());
        ASSERT_NE(manager.layerWindow(), nullptr);
        const HWND window = manager.layerWindow()->handle();
        EXPECT_TRUE(IsWindowVisible(window));
        const LONG_PTR exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
        // Layered allows opacity per pixel, transparent lets mouse clicks through to what lies
        // below, and a tool window gets no taskbar button. The mask compares these three bits and
        // ignores other styles.
        EXPECT_EQ(exStyle & (WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOOLWINDOW),
                  WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOOLWINDOW);
        EXPECT_TRUE(manager.fading());
        // A tenth of 5 or of 1 is 0 in whole numbers, and a step of 0 would never reach the
        // target, so the step has to be at least 1.
        EXPECT_GE(manager.opacityStep(), 1);
        ASSERT_TRUE(tk::test::pumpUntil([&] { return !manager.fading(); }));
        EXPECT_EQ(manager.opacity(), target);
        // The window took the last opacity. It cannot be read back through
        // GetLayeredWindowAttributes, which knows only windows given a constant opacity
        // by SetLayeredWindowAttributes, not those filled by UpdateLayeredWindow.
        EXPECT_EQ(manager.shownOpacity(), target);
        manager.hide();
        EXPECT_FALSE(manager.isVisible());
        EXPECT_EQ(manager.layerWindow(), nullptr);
    }
}

// For a target of 255 the step is 255 / 10 = 25. Ten steps reach 250, and the eleventh would give
// 275 but is cut to 255, which makes eleven entries.
TEST(WindowServicesTest, FadeStepsAreATenthOfTheTargetAndTheLastIsCut)
{
    LayerPicture picture;
    LayerManager manager;
    manager.show(100, 100, picture.image, picture.mask, 255);
    std::vector<int> steps;
    // The bound of 20 ends the loop even if the fade never finishes; the comparison below then
    // fails instead of the test hanging.
    while (manager.fading() && steps.size() < 20) {
        manager.fadeStep();
        steps.push_back(manager.opacity());
    }
    EXPECT_EQ(steps, (std::vector<int> { 25, 50, 75, 100, 125, 150, 175, 200, 225, 250, 255 }));

    // A new show starts again from nothing; a target of 0 ends at the first step.
    manager.show(120, 100, picture.image, picture.mask, 0);
    EXPECT_EQ(manager.opacity(), 0);
    manager.fadeStep();
    EXPECT_FALSE(manager.fading());
    manager.hide();
    // The second call finds nothing shown, since hiding has to be repeatable.
    manager.hide();
}

TEST(WindowServicesTest, LayeredPopupsNeedWindows2000)
{
    // Layered windows came with version 5.0, so under 4.10 a show must leave the manager without a
    // window, and the hide after it must cope with that.
    overrideWindowsVersion(WindowsVersion { 4, 10 });
    LayerPicture picture;
    LayerManager manager;
    manager.show(100, 100, picture.image, picture.mask, 255);
    EXPECT_FALSE(manager.isVisible());
    EXPECT_EQ(manager.layerWindow(), nullptr);
    manager.hide();
    // Drops the override; the check below then sees the version of the running system.
    overrideWindowsVersion(std::nullopt);
    EXPECT_GE(windowsVersion().major, 5);
}

TEST(WindowServicesTest, LayerBitmapTakesItsAlphaFromTheMask)
{
    LayerPicture picture;
    Bitmap layer;
    buildLayerBitmap(picture.image, picture.mask, layer);
    ASSERT_EQ(layer.width(), 20);
    // Alpha 128 from the grey; red lowered to the alpha, so the pixel is premultiplied.
    EXPECT_EQ(layer.pixel(3, 3), 0x80800000u);
    // With null as the last argument the update has nothing to show the bitmap in and must say so
    // by its result.
    EXPECT_FALSE(updateLayeredBitmap(layer, 255, nullptr));
}

// Composition entries that record what they were given.
struct DwmCalls {
    // The entries are bare function pointers with no object behind them, so both the records and
    // the prepared answers have to be static.
    static inline std::vector<DWORD> attributes;
    static inline std::vector<LONG> values;
    static inline std::vector<DWM_BLURBEHIND> blurs;
    static inline HRESULT compositionResult = S_OK;
    static inline BOOL compositionEnabled = TRUE;

    static HRESULT WINAPI isEnabled(BOOL* enabled)
    {
        *enabled = compositionEnabled;
        return compositionResult;
    }
    static HRESULT WINAPI setAttribute(HWND, DWORD attribute, LPCVOID value, DWORD size)
    {
        attributes.push_back(attribute);
        // The value is read only if its size is that of a LONG. Any other size records 12345,
        // which matches no expected value and so fails the comparison.
        values.push_back(size == sizeof(LONG) ? *static_cast<const LONG*>(value) : 12345);
        return S_OK;
    }
    static HRESULT WINAPI blur(HWND, const DWM_BLURBEHIND* behind)
    {
        blurs.push_back(*behind);
        return S_OK;
    }
};

TEST(WindowServicesTest, CompositionSwitchesPassTheirValues)
{
    // With all entries empty, composition counts as off and the two switches must return without
    // calling anything.
    overrideDwmEntries(DwmEntries {});
    EXPECT_FALSE(isDwmCompositionEnabled());
    setDwmTransitions(nullptr, false);
    enableBlurBehind(nullptr, true, nullptr);

    overrideDwmEntries(DwmEntries { DwmCalls::isEnabled, DwmCalls::setAttribute, DwmCalls::blur });
    EXPECT_TRUE(isDwmCompositionEnabled());
    // The entry still reports TRUE here, but a failed call must count as composition off.
    DwmCalls::compositionResult = E_FAIL;
    EXPECT_FALSE(isDwmCompositionEnabled());
    DwmCalls::compositionResult = S_OK;
    DwmCalls::compositionEnabled = FALSE;
    EXPECT_FALSE(isDwmCompositionEnabled());

    setDwmTransitions(nullptr, false);
    setDwmTransitions(nullptr, true);
    EXPECT_EQ(DwmCalls::attributes, (std::vector<DWORD> { DWMWA_TRANSITIONS_FORCEDISABLED, DWMWA_TRANSITIONS_FORCEDISABLED }));
    // The attribute disables transitions, so the switch is inverted: false passes -1, a true value
    // with all bits set, and true passes 0.
    EXPECT_EQ(DwmCalls::values, (std::vector<LONG> { -1, 0 }));

    HRGN region = CreateRectRgn(0, 0, 10, 10);
    enableBlurBehind(nullptr, true, nullptr);
    enableBlurBehind(nullptr, false, region);
    ASSERT_EQ(DwmCalls::blurs.size(), 2u);
    // Flag 1 says that fEnable is valid and flag 2 that the region is. Without a region only 1 is
    // set; with one it is 1 + 2 = 3.
    EXPECT_EQ(DwmCalls::blurs[0].dwFlags, 1u);
    EXPECT_EQ(DwmCalls::blurs[0].fEnable, -1);
    EXPECT_EQ(DwmCalls::blurs[1].dwFlags, 3u);
    EXPECT_EQ(DwmCalls::blurs[1].fEnable, 0);
    EXPECT_EQ(DwmCalls::blurs[1].hRgnBlur, region);
    // The record holds only the handle, so the region may go once the handles have been compared.
    DeleteObject(region);
    overrideDwmEntries(std::nullopt);
}

TEST(WindowServicesTest, OneMonitorAnswersTheDesktop)
{
    // The comparisons below hold only where the services answer from the desktop alone, so the
    // test stops here otherwise.
    ASSERT_FALSE(multiMonitorAvailable());
    const tk::Rect screen { 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN) };
    EXPECT_EQ(desktopArea(false), screen);
    for (const bool workArea : { false, true }) {
        tk::Rect rect;
        EXPECT_TRUE(monitorRectFromWindow(nullptr, workArea, rect));
        EXPECT_EQ(rect, desktopArea(workArea));
        // A point far off the screen must still get the desktop, as there is no other area to
        // choose.
        EXPECT_TRUE(monitorRectFromPoint({ -5000, 7000 }, workArea, rect));
        EXPECT_EQ(rect, desktopArea(workArea));
    }
}

TEST(WindowServicesTest, AlphaBlendIsThereForTheFormsLibrary)
{
    ASSERT_NE(msimg32().alphaBlend, nullptr);
    Bitmap source, target;
    source.setSize(1, 1);
    source.clear(0x80800000); // premultiplied half red
    target.setSize(1, 1);
    target.clear(0xFF0000FF);
    BLENDFUNCTION blend { AC_SRC_OVER, 0, 255, AC_SRC_ALPHA };
    ASSERT_TRUE(msimg32().alphaBlend(target.dc(), 0, 0, 1, 1, source.dc(), 0, 0, 1, 1, blend));
    // GDI may hold drawing calls back in a batch, so it is flushed before the pixel is read.
    GdiFlush();
    // The source is premultiplied, so its red 0x80 is added as it is, while the target's blue
    // keeps 255 - 128 = 127 = 0x7F.
    EXPECT_EQ(target.pixel(0, 0) & 0xFFFFFF, 0x80007Fu);
}

// Records the private messages that reach it.
template <typename Base>
class Recorder : public Base {
public:
    using Base::Base;
    void wndProc(tk::Message& message) override
    {
        if (message.msg == msg::ParentBackgroundChanged)
            ++received;
        Base::wndProc(message);
    }
    int received = 0;
};

// Unlike the recording edit, the two receivers also derive from ParentBackgroundReceiver, and that
// decides whether the message is expected to arrive.
class WindowedReceiver : public Recorder<tk::CustomControl>, public ParentBackgroundReceiver {
    using Recorder::Recorder;
};
class WindowlessReceiver : public Recorder<tk::GraphicControl>, public ParentBackgroundReceiver {
    using Recorder::Recorder;
};

TEST(WindowServicesTest, ParentBackgroundChangesReachOnlyTheLibrarysControls)
{
    tk::Form form;
    form.setBounds(0, 0, 200, 100);
    auto* edit = tk::test::place<Recorder<tk::Edit>>(form, 10, 10, 50, 20);
    auto* windowed = tk::test::place<WindowedReceiver>(form, 70, 10, 50, 20);
    auto* windowless = tk::test::place<WindowlessReceiver>(form, 130, 10, 50, 20);
    form.show();
    // The edit is a child of the same form and yet must hear nothing, while each receiver hears
    // the change exactly once.
    notifyParentBackgroundChanged(form);
    EXPECT_EQ(edit->received, 0);
    EXPECT_EQ(windowed->received, 1);
    EXPECT_EQ(windowless->received, 1);
}

// A control that paints what its parent shows behind it into a bitmap of its size.
class SeeThrough : public tk::CustomControl {
public:
    using CustomControl::CustomControl;
    void capture(Bitmap& bitmap)
    {
        bitmap.setSize(width(), height());
        // Starting from 0 makes sure that the colour found later was painted by the call below.
        bitmap.clear(0);
        EXPECT_TRUE(paintParentBackground(*this, bitmap.canvas()));
    }
};

TEST(WindowServicesTest, ParentBackgroundPaintsThroughAControl)
{
    tk::Form form;
    form.setBounds(0, 0, 200, 100);
    form.setColor(tk::rgb(0, 128, 255));
    auto* control = tk::test::place<SeeThrough>(form, 30, 20, 40, 30);
    form.show();
    Bitmap behind;
    control->capture(behind);
    EXPECT_EQ(behind.pixel(0, 0) & 0xFFFFFF, 0x0080FFu);
    // The first and last pixel of the 40 x 30 control are checked, so a background that is shifted
    // or cut short shows up.
    EXPECT_EQ(behind.pixel(39, 29) & 0xFFFFFF, 0x0080FFu);
    // The paint must not leave the PaintCopy state behind on the form.
    EXPECT_FALSE(form.hasControlState(tk::ControlState::PaintCopy));
}

// Text effects on a white bitmap: where the effect's colour lands, with a tolerance for the
// substitute fonts' shapes.
struct EffectBitmap {
    EffectBitmap()
    {
        bitmap.setSize(120, 60);
        bitmap.clear(0xFFFFFFFF);
        tk::Canvas& canvas = bitmap.canvas();
        canvas.font().setName(L"Tahoma");
        // A negative height asks for characters 16 pixels high, not counting the internal leading.
        canvas.font().setHeight(-16);
        canvas.font().setColor(tk::colors::Red);
    }
    // The bounds of the pixels the test picks.
    tk::Rect bounds(const std::function<bool(Color)>& pick) const
    {
        // Starts inside out, so the first picked pixel replaces all four sides. Right and bottom
        // are exclusive: a single pixel at (4, 7) gives { 4, 7, 5, 8 }. Without a hit right stays
        // -1, which callers detect by comparing left with right.
        tk::Rect found { 1000, 1000, -1, -1 };
        for (int y = 0; y < bitmap.height(); ++y)
            for (int x = 0; x < bitmap.width(); ++x)
                if (pick(bitmap.pixel(x, y)))
                    found = { std::min(found.left, x), std::min(found.top, y), std::max(found.right, x + 1),
                              std::max(found.bottom, y + 1) };
        return found;
    }
    Bitmap bitmap;
};

// Matches only nearly solid text. An edge pixel half covered by red on white is about (255, 128,
// 128) and is left out, and so is the white ground.
bool reddish(Color c) { return redOf(c) > 200 && blueOf(c) < 100 && greenOf(c) < 100; }
bool bluish(Color c) { return blueOf(c) > 150 && redOf(c) < 100; }

TEST(WindowServicesTest, ShadowWithoutBlurIsTheTextMovedByTheOffset)
{
    EffectBitmap effect;
    const int height = drawTextWithShadow(effect.bitmap.canvas(), { 10, 10, 100, 40 }, L"Hi", BlurRadius(0),
                                          EffectColor(tk::colors::Blue), EffectOffset(3),
                                          TextFlags(DT_LEFT | DT_TOP | DT_SINGLELINE));
    EXPECT_GT(height, 0);
    const tk::Rect text = effect.bounds(reddish);
    const tk::Rect shadow = effect.bounds(bluish);
    ASSERT_LT(text.left, text.right);
    ASSERT_LT(shadow.left, shadow.right);
    // The shadow moves right and down, so those are the edges where it sticks out from the text.
    // One pixel of tolerance allows for smoothed edges.
    EXPECT_NEAR(shadow.right, text.right + 3, 1);
    EXPECT_NEAR(shadow.bottom, text.bottom + 3, 1);
}

TEST(WindowServicesTest, GlowSurroundsTheTextAndEmptyTextsGetNoReflection)
{
    EffectBitmap effect;
    drawTextWithGlow(effect.bitmap.canvas(), { 30, 20, 90, 40 }, L"Go", EffectColor(tk::colors::Blue),
                     TextFlags(DT_CENTER | DT_VCENTER | DT_SINGLELINE));
    const tk::Rect text = effect.bounds(reddish);
    // White has equal blue and red and red text has less blue, so neither is picked, while even a
    // pale tint such as (240, 240, 255) counts because 255 > 248.
    const tk::Rect glow = effect.bounds([](Color c) { return blueOf(c) > redOf(c) + 8; });
    ASSERT_LT(text.left, text.right);
    EXPECT_LT(glow.left, text.left - 2);
    EXPECT_GT(glow.right, text.right + 2);

    EffectBitmap empty;
    drawTextWithReflection(empty.bitmap.canvas(), { 10, 10, 100, 40 }, L"", EffectColor(tk::colors::Blue),
                           EffectOffset(2), TextFlags(DT_LEFT));
    // Any pixel that is not white would count, so -1 proves that an empty text leaves the bitmap
    // untouched.
    EXPECT_EQ(empty.bounds([](Color c) { return (c & 0xFFFFFF) != 0xFFFFFF; }).right, -1);

    EffectBitmap mirrored;
    drawTextWithReflection(mirrored.bitmap.canvas(), { 10, 5, 100, 30 }, L"Up", EffectColor(tk::colors::Blue),
                           EffectOffset(1), TextFlags(DT_LEFT | DT_TOP | DT_SINGLELINE));
    const tk::Rect upright = mirrored.bounds(reddish);
    const tk::Rect reflection = mirrored.bounds([](Color c) { return blueOf(c) > redOf(c) + 8; });
    ASSERT_LT(reflection.left, reflection.right);
    // The bottom is exclusive, so the reflection may begin in the very row after the last solid
    // red one, but no higher.
    EXPECT_GE(reflection.top, upright.bottom);

    // The factor is 0.7 at 10 of 10 and has fallen to 0 at 3 of 10. A zero size and a position
    // past the size must give 0 as well.
    EXPECT_FLOAT_EQ(reflectionFactor(10, 10), 0.7f);
    EXPECT_FLOAT_EQ(reflectionFactor(3, 10), 0.0f);
    EXPECT_FLOAT_EQ(reflectionFactor(0, 0), 0.0f);
    EXPECT_FLOAT_EQ(reflectionFactor(11, 10), 0.0f);
}

} // namespace
} // namespace skin
