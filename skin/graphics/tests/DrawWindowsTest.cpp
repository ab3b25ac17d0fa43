/*
 * Draws small bitmaps through GDI device contexts, canvases, the clipboard and program resources,
 * then reads single pixels back to see where and how they landed. The targets are Bitmaps, a DIB
 * section and, in one test, a real window. The window origin set on a context shifts the result,
 * so the expected coordinates are device pixels, not the logical ones passed to the draw calls.
 * Flags on the source bitmap choose between copying, skipping the key colour and blending.
 */
#include "skin/graphics/Bitmap.h"
#include "skin/graphics/BitmapLink.h"
#include "skin/graphics/DrawTargets.h"
#include "skin/graphics/PixelRows.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/gui/Clipboard.h"

#include "TopWindow.h"

#include <gtest/gtest.h>

#include <memory>

namespace skin {
namespace {

constexpr Color Red = 0xFFFF0000;
constexpr Color Blue = 0xFF0000FF;

void fill(Bitmap& bitmap, int width, int height, Color color)
{
    bitmap.setSize(width, height);
    bitmap.clear(color);
}

TEST(DrawWindowsTest, ADeviceContextOfAnotherBitmapIsDrawnInMemoryAtItsWindowOrigin)
{
    Bitmap source;
    fill(source, 10, 10, 0x80FF0000);
    source.setAlphaBlend(true);
    Bitmap target;
    fill(target, 30, 30, Blue);
    EXPECT_EQ(findBitmapByDc(target.dc()), &target);
    // With the origin at (5, 5) a device pixel is the logical point minus 5, so the 10 x 10 source
    // drawn at (10, 10) covers pixels 5 to 14 both ways.
    SetWindowOrgEx(target.dc(), 5, 5, nullptr);
    source.draw(target.dc(), 10, 10);
    // Logical (10, 10) is pixel (5, 5); the blend is the one the row routines compute.
    EXPECT_EQ(target.pixel(5, 5), blendPixel(0x80FF0000, Blue));
    EXPECT_EQ(target.pixel(14, 14), blendPixel(0x80FF0000, Blue));
    EXPECT_EQ(target.pixel(4, 4), Blue);
    EXPECT_EQ(target.pixel(15, 15), Blue);
    // In pixels this is 15 to 29 across and 15 to 19 down, which the first draw left Blue. So (29,
    // 19) ends a second tile cut to 5 columns and is blended just once.
    source.tile(target.dc(), { 20, 20, 35, 25 }, { 0, 0, 10, 10 });
    EXPECT_EQ(target.pixel(29, 19), blendPixel(0x80FF0000, Blue));

    // The handle is copied out before scratch is destroyed, so it is a stale value fit for lookup
    // only. A bitmap's destruction must end its lookup entry.
    const HDC gone = [] {
        Bitmap scratch;
        scratch.setSize(1, 1);
        EXPECT_NE(findBitmapByDc(scratch.dc()), nullptr);
        return scratch.dc();
    }();
    EXPECT_EQ(findBitmapByDc(gone), nullptr);
}

TEST(DrawWindowsTest, ALinkDrawsItsPartOntoACanvas)
{
    Bitmap image;
    fill(image, 4, 1, Blue);
    image.setPixel(2, 0, Red);
    Bitmap target;
    fill(target, 3, 1, 0);
    // The left edge of the part lands at the drawing position: image columns 2 and 3 go to target
    // columns 1 and 2, and column 0 stays 0.
    const auto link = image.bitmapLink(tk::Rect { 2, 0, 4, 1 });
    link->draw(target.canvas(), 1, 0);
    EXPECT_EQ(target.pixel(0, 0), 0u);
    EXPECT_EQ(target.pixel(1, 0), Red);
    EXPECT_EQ(target.pixel(2, 0), Blue);
}

TEST(DrawWindowsTest, ACanvasKeepsDrawingIntoTheBitmapAcrossSizeChanges)
{
    Bitmap bitmap;
    bitmap.setSize(2, 2);
    tk::Canvas& canvas = bitmap.canvas();
    // The canvas reference was taken before this call, so it must stay valid and reach the new
    // pixels; (4, 3) lies outside the old 2 x 2.
    bitmap.setSize(5, 4);
    canvas.brush().setColor(tk::colors::Red);
    canvas.fillRect({ 0, 0, 5, 4 });
    EXPECT_EQ(bitmap.pixel(4, 3) & 0xFFFFFF, 0xFF0000u);
}

// A bottom-up 32-bit DIB section selected into a memory context takes the tiles straight
// into its memory, at the context's window origin.
TEST(DrawWindowsTest, TilesGoStraightIntoABottomUpDibSection)
{
    BITMAPINFO info {};
    // The positive height of 2 makes the section bottom-up. Rows of 32-bit pixels need no padding,
    // so the 12 pixels can be indexed as one array.
    info.bmiHeader = { sizeof(BITMAPINFOHEADER), 6, 2, 1, 32, BI_RGB, 0, 0, 0, 0, 0 };
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(dib, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, dib);
    std::fill_n(static_cast<Color*>(bits), 12, 0u);
    // Device x is logical x + 1 here, so the three logical columns fill pixels 1 to 3; pixels 0
    // and 4 show that neither side is overrun.
    SetWindowOrgEx(dc, -1, 0, nullptr);
    Bitmap source;
    source.setSize(2, 1);
    source.setPixel(0, 0, 0xFF000001);
    source.setPixel(1, 0, 0xFF000002);
    source.tile(dc, { 0, 0, 3, 1 }, { 0, 0, 2, 1 });
    const Color* rows = static_cast<const Color*>(bits);
    // Line 0 is the second row in memory; logical x 0 is pixel 1.
    EXPECT_EQ(rows[6 + 0], 0u);
    EXPECT_EQ(rows[6 + 1], 0xFF000001u);
    EXPECT_EQ(rows[6 + 2], 0xFF000002u);
    EXPECT_EQ(rows[6 + 3], 0xFF000001u);
    EXPECT_EQ(rows[6 + 4], 0u);
    EXPECT_EQ(rows[0 + 1], 0u);
    // A bitmap cannot be deleted while it is selected into a context, so the old object goes back
    // first.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(dib);
}

TEST(DrawWindowsTest, DrawGraphicLeavesWhatTheGraphicDoesNotCover)
{
    tk::Bitmap graphic(2, 2, tk::PixelFormat::Bit24);
    graphic.setPixel(0, 0, tk::rgb(10, 20, 30));
    Bitmap bitmap;
    fill(bitmap, 4, 4, 0x11223344);
    // The right and bottom edges are exclusive: the graphic covers pixels 1 and 2 each way, and
    // (3, 3) keeps even its top byte.
    bitmap.drawGraphic(graphic, { 1, 1, 3, 3 });
    EXPECT_EQ(bitmap.pixel(0, 0), 0x11223344u);
    EXPECT_EQ(bitmap.pixel(3, 3), 0x11223344u);
    EXPECT_EQ(bitmap.pixel(1, 1) & 0xFFFFFF, 0x0A141Eu);
    EXPECT_EQ(bitmap.pixel(2, 2) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(DrawWindowsTest, TheClipboardTakesACopyDrawnByTheFlags)
{
    Bitmap bitmap;
    fill(bitmap, 2, 1, Red);
    bitmap.setPixel(1, 0, KeyColor);
    bitmap.setTransparent(true);
    bitmap.copyToClipboard();
    const std::unique_ptr<tk::Bitmap> copy = tk::clipboard().bitmap();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->width(), 2);
    EXPECT_EQ(copy->pixel(0, 0), tk::rgb(255, 0, 0));
    EXPECT_EQ(copy->pixel(1, 0), tk::rgb(255, 255, 255)); // a new bitmap's white shows through the key
}

TEST(DrawWindowsTest, TransparentBltOnlyWithTheEntryAndATrueColourScreen)
{
    EXPECT_TRUE(useSystemTransparentBlt(true, 32));
    EXPECT_TRUE(useSystemTransparentBlt(true, 24));
    EXPECT_FALSE(useSystemTransparentBlt(true, 16));
    EXPECT_FALSE(useSystemTransparentBlt(false, 32));
    EXPECT_TRUE(msimg32().loaded);
    EXPECT_TRUE(isWindows2000OrLater({ 5, 1 }));
    EXPECT_FALSE(isWindows2000OrLater({ 5, 3 }));
    EXPECT_TRUE(isWindows2000OrLater({ 10, 0 }));
}

// The test window's pixels as skin colours.
class TestWindow : public test::TopWindow {
public:
    TestWindow() : TopWindow(40, 40, 60, 60) {}
    // A COLORREF holds red in its low byte, a skin colour in bits 16 to 23, so the value is
    // converted before any comparison.
    Color pixel(int x, int y) const { return colorRefToColor(screenPixel(x, y)); }
};

TEST(DrawWindowsTest, DrawingOntoAWindowHonoursItsWindowOrigin)
{
    TestWindow window;
    window.clear(RGB(0, 0, 255));
    Bitmap source;
    fill(source, 10, 10, Red);
    source.setPixel(9, 9, KeyColor);
    // Logical (0, 0) becomes window pixel (10, 10), so the draws below start at pixels (10, 10),
    // (30, 10) and (10, 30).
    SetWindowOrgEx(window.dc(), -10, -10, nullptr);
    source.draw(window.dc(), 0, 0); // plain: the GDI copy
    source.setTransparent(true);
    source.draw(window.dc(), 20, 0); // key colour skipped
    source.setTransparent(false);
    source.setAlphaBlend(true);
    source.clear(0x80FF0000);
    source.draw(window.dc(), 0, 20); // read, blend in memory, write back
    SetWindowOrgEx(window.dc(), 0, 0, nullptr);
    // GDI may batch drawing calls; the flush completes them before the pixels are read.
    GdiFlush();
    EXPECT_EQ(window.pixel(10, 10), Red);
    EXPECT_EQ(window.pixel(9, 9), Blue);
    EXPECT_EQ(window.pixel(19, 19) & 0xFFFFFF, KeyColor & 0xFFFFFF); // copied as it is
    EXPECT_EQ(window.pixel(30, 10), Red);
    EXPECT_EQ(window.pixel(39, 19), Blue);
    // The top byte is forced to 0xFF because a pixel read from the window comes back opaque.
    EXPECT_EQ(window.pixel(10, 30), blendPixel(0x80FF0000, Blue) | 0xFF000000);
    EXPECT_EQ(window.pixel(10, 40), Blue);
}

TEST(DrawWindowsTest, BitmapsLoadFromTheProgramsOwnResources)
{
    const HMODULE program = GetModuleHandleW(nullptr);
    Bitmap bitmap;
    bitmap.loadFromResource(program, L"SKINTEST32");
    ASSERT_EQ(bitmap.width(), 2);
    ASSERT_EQ(bitmap.height(), 2);
    EXPECT_EQ(bitmap.pixel(0, 0), 0x80FF0000u);
    EXPECT_EQ(bitmap.pixel(1, 0), 0xFF00FF00u);
    EXPECT_EQ(bitmap.pixel(0, 1), 0x00000000u);
    EXPECT_EQ(bitmap.pixel(1, 1), 0xFF0000FFu);
    EXPECT_TRUE(bitmap.alphaBlend());

    // A name that is not found leaves the picture loaded before, so the width is still 2.
    bitmap.loadFromResource(program, L"NOSUCHBITMAP");
    EXPECT_EQ(bitmap.width(), 2);

    wchar_t path[MAX_PATH];
    GetModuleFileNameW(program, path, MAX_PATH);
    Bitmap opaque;
    opaque.loadFromResource(path, L"SKINTEST24");
    ASSERT_EQ(opaque.width(), 3);
    EXPECT_EQ(opaque.pixel(0, 0), Red);
    EXPECT_EQ(opaque.pixel(2, 0), Blue);
    EXPECT_FALSE(opaque.alphaBlend());
}

} // namespace
} // namespace skin
