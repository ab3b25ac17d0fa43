/*
 * Checks on Windows that an EffectBitmap is a GDI DIB section and that its pixels land in the
 * right places when drawn to a device context or taken from a bitmap handle. The drawing tests put
 * a small picture, whose colours encode their coordinates, on a uniform grey surface and compare
 * single pixels, so a shifted or flipped copy gives a wrong value.
 */
#include "skin/graphics/EffectBitmap.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>

namespace skin {
namespace {

// A 32-bit top-down DIB section in a memory device context, filled with one colour, to
// draw onto and read back.
class Target {
public:
    Target(int width, int height)
        : m_width(width)
    {
        BITMAPINFO info {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        // The negative height stores the top row first, so pixel() can index y * width + x; 32-bit
        // rows need no padding.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        m_dc = CreateCompatibleDC(nullptr);
        m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_bits), nullptr, 0);
        m_old = SelectObject(m_dc, m_bitmap);
        for (int i = 0; i < width * height; ++i)
            m_bits[i] = 0x777777;
    }
    ~Target()
    {
        // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back
        // first.
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    HDC dc() const { return m_dc; }
    HBITMAP bitmap() const { return m_bitmap; }
    std::uint32_t pixel(int x, int y) const
    {
        // GDI may batch its drawing, so it is flushed before the bits are read directly. The mask
        // drops the unused top byte.
        GdiFlush();
        return m_bits[y * m_width + x] & 0xFFFFFF;
    }

private:
    int m_width;
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    std::uint32_t* m_bits = nullptr;
};

// Pixel (x, y) of the 4 x 3 test picture.
std::uint32_t numbered(int x, int y)
{
    // Red grows with x and green with y, so no two pixels of the picture are equal: (3, 2) gives
    // 0x132230.
    return 0x102030u + 0x010000u * x + 0x000100u * y;
}

EffectBitmap picture()
{
    EffectBitmap bitmap(4, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            bitmap.setPixel(x, y, numbered(x, y));
    return bitmap;
}

TEST(EffectBitmapWindowsTest, IsADibSectionOfTopDownRows)
{
    const EffectBitmap bitmap = picture();
    ASSERT_NE(bitmap.handle(), nullptr);
    DIBSECTION section {};
    // GetObjectW returns the full DIBSECTION size only for a DIB section, so a plain device bitmap
    // would fail here.
    ASSERT_EQ(GetObjectW(bitmap.handle(), sizeof(section), &section), static_cast<int>(sizeof(section)));
    EXPECT_EQ(section.dsBm.bmBitsPixel, 24);
    EXPECT_EQ(section.dsBm.bmBits, bitmap.bits());
    EXPECT_EQ(bitmap.bitmapInfo().bmiHeader.biHeight, -3);
    EXPECT_EQ(EffectBitmap(0, 0).handle(), nullptr);
}

TEST(EffectBitmapWindowsTest, DrawsWholeStretchedAndByArea)
{
    const EffectBitmap bitmap = picture();
    Target whole(6, 5);
    bitmap.draw(whole.dc(), 1, 2);
    EXPECT_EQ(whole.pixel(0, 0), 0x777777u);
    EXPECT_EQ(whole.pixel(1, 2), numbered(0, 0));
    EXPECT_EQ(whole.pixel(4, 4), numbered(3, 2));

    Target stretched(8, 6);
    bitmap.stretch(stretched.dc(), 0, 0, 8, 6);
    EXPECT_EQ(stretched.pixel(0, 0), numbered(0, 0));
    EXPECT_EQ(stretched.pixel(7, 5), numbered(3, 2));
    // At twice the size, (3, 2) falls in the 2 x 2 block of source pixel (1, 1).
    EXPECT_EQ(stretched.pixel(3, 2), numbered(1, 1));

    // The 2 x 2 area whose top-left is (1, 1), unscaled, at (3, 0).
    Target area(6, 4);
    bitmap.drawRect(area.dc(), 3, 0, 1, 1, 2, 2);
    EXPECT_EQ(area.pixel(3, 0), numbered(1, 1));
    EXPECT_EQ(area.pixel(4, 0), numbered(2, 1));
    EXPECT_EQ(area.pixel(3, 1), numbered(1, 2));
    EXPECT_EQ(area.pixel(4, 1), numbered(2, 2));
    EXPECT_EQ(area.pixel(2, 0), 0x777777u);
    EXPECT_EQ(area.pixel(5, 0), 0x777777u);
    EXPECT_EQ(area.pixel(3, 2), 0x777777u);
}

TEST(EffectBitmapWindowsTest, TakesTheBitmapsPixels)
{
    Target source(5, 2);
    // The surface is two rows high, so the picture's third row is cut off, and column 0 stays
    // grey.
    picture().draw(source.dc(), 1, 0);
    auto copy = EffectBitmap::fromBitmap(source.bitmap());
    ASSERT_EQ(copy->width(), 5);
    ASSERT_EQ(copy->height(), 2);
    EXPECT_EQ(copy->pixel(0, 0), 0x777777u);
    EXPECT_EQ(copy->pixel(1, 0), numbered(0, 0));
    EXPECT_EQ(copy->pixel(4, 1), numbered(3, 1));
    EXPECT_EQ(EffectBitmap::fromBitmap(nullptr)->width(), 0);
}

} // namespace
} // namespace skin
