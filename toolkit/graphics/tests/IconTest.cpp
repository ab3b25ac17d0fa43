/*
 * Follows the ownership of icon handles through Icon: a shared system icon outlives its graphics,
 * an owned one is destroyed with its graphic, and a released one passes to the caller. iconAlive()
 * asks Windows whether a handle still exists, and solidIcon() makes a handle the caller must
 * destroy or hand to an Icon. The last test covers pixels, drawing and the refusal to save or
 * load.
 */
#include "toolkit/graphics/Icon.h"

#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/GraphicError.h"

#include <gtest/gtest.h>

namespace tk {
namespace {

bool iconAlive(HICON icon)
{
    ICONINFO info {};
    if (!GetIconInfo(icon, &info))
        return false;
    // GetIconInfo creates new bitmaps for the caller, which would leak if they were not deleted
    // here.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return true;
}

// A 16 x 16 icon of one colour, opaque everywhere.
HICON solidIcon(COLORREF color)
{
    HDC screen = GetDC(nullptr);
    // Made for the screen, because a new memory DC holds a monochrome bitmap and one compatible
    // with it would have no colours.
    HBITMAP colour = CreateCompatibleBitmap(screen, 16, 16);
    ReleaseDC(nullptr, screen);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, colour);
    HBRUSH brush = CreateSolidBrush(color);
    RECT all { 0, 0, 16, 16 };
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    // The bitmap has to leave the DC before the DC is deleted and the icon is built from it.
    SelectObject(dc, old);
    DeleteDC(dc);
    // One bit per pixel makes 2 bytes per row and 32 in all; a zero bit means opaque.
    const std::vector<BYTE> maskBits(16 * 2, 0);
    HBITMAP mask = CreateBitmap(16, 16, 1, 1, maskBits.data());
    ICONINFO info { TRUE, 0, 0, mask, colour };
    HICON icon = CreateIconIndirect(&info);
    // CreateIconIndirect copies both bitmaps, so these are still ours to delete.
    DeleteObject(mask);
    DeleteObject(colour);
    return icon;
}

TEST(Icon, ASharedSystemIconIsNeverDestroyed)
{
    HICON system = LoadIconW(nullptr, IDI_INFORMATION);
    ASSERT_NE(system, nullptr);
    {
        // 32516 is the number behind IDI_INFORMATION. Windows hands out the same shared handle for
        // each load, so the handles can be compared.
        std::unique_ptr<Icon> icon = Icon::system(32516);
        EXPECT_EQ(icon->handle(), system);
        EXPECT_FALSE(icon->ownsHandle());
        EXPECT_EQ(icon->width(), GetSystemMetrics(SM_CXICON));
        std::unique_ptr<Graphic> copy = icon->clone();
        EXPECT_EQ(static_cast<Icon&>(*copy).handle(), system);
    }
    EXPECT_TRUE(iconAlive(system));
    EXPECT_TRUE(Icon::system(0)->empty());
}

TEST(Icon, AnOwnedIconGoesWithItsGraphic)
{
    HICON handle = solidIcon(RGB(0, 0, 255));
    auto icon = std::make_unique<Icon>();
    icon->setHandle(handle, true);
    EXPECT_EQ(icon->width(), 16);
    EXPECT_EQ(icon->height(), 16);
    // A copy owns an icon of its own.
    std::unique_ptr<Graphic> copy = icon->clone();
    HICON copied = static_cast<Icon&>(*copy).handle();
    EXPECT_NE(copied, handle);
    icon.reset();
    EXPECT_FALSE(iconAlive(handle));
    EXPECT_TRUE(iconAlive(copied));

    // Given up, it is the caller's.
    HICON released = static_cast<Icon&>(*copy).releaseHandle();
    copy.reset();
    EXPECT_TRUE(iconAlive(released));
    DestroyIcon(released);
}

TEST(Icon, DrawsAndGivesItsPixels)
{
    Icon icon;
    icon.setHandle(solidIcon(RGB(0, 0, 255)), true);
    const PixelBuffer pixels = icon.toPixels();
    ASSERT_EQ(pixels.width(), 16);
    EXPECT_EQ(pixels.pixel(8, 8), colors::Blue);
    // Four bytes per pixel with alpha last: byte 35 of the row belongs to pixel 8.
    EXPECT_EQ(pixels.scanLine(8)[8 * 4 + 3], 255);

    Bitmap target;
    target.setSize(20, 20);
    target.canvas().stretchDraw({ 2, 2, 18, 18 }, icon);
    EXPECT_EQ(target.canvas().pixel(10, 10), colors::Blue);

    EXPECT_THROW(icon.saveToBytes(), InvalidGraphic);
    // The opening bytes of an icon file, refused all the same.
    const std::uint8_t bytes[] = { 0, 0, 1, 0 };
    EXPECT_THROW(icon.loadFromBytes(bytes, "icon.ico"), InvalidGraphic);
}

} // namespace
} // namespace tk
