/*
 * Puts pictures and text on the system clipboard through the toolkit and reads them back, partly
 * with plain Windows calls so that the toolkit is not checked against itself alone. The clipboard
 * is shared by the whole session, so another program using it meanwhile can disturb the results.
 */
#include "toolkit/gui/Clipboard.h"

#include "toolkit/base/Exception.h"
#include "toolkit/graphics/Bitmap.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace tk;

TEST(Clipboard, BitmapRoundTripsAsBitmapAndDib)
{
    Bitmap source(7, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            source.setPixel(x, y, rgb(static_cast<std::uint8_t>(x * 30), static_cast<std::uint8_t>(y * 50), 200));

    clipboard().setBitmap(source);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));
    EXPECT_TRUE(clipboard().hasBitmap());
    const std::unique_ptr<Bitmap> copy = clipboard().bitmap();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->width(), 7);
    EXPECT_EQ(copy->height(), 5);
    // Opposite corners and an inner pixel differ in both x and y, so swapped or flipped rows would
    // show.
    for (const auto& [x, y] : { std::pair { 0, 0 }, { 6, 4 }, { 3, 1 } })
        EXPECT_EQ(copy->pixel(x, y), source.pixel(x, y)) << x << "," << y;

    // The device-dependent form shows the same picture to readers that take only it.
    OpenClipboard(nullptr);
    // The handle stays the clipboard's property: it is read while the clipboard is open,
    // deselected again and never deleted here.
    HBITMAP placed = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, placed);
    EXPECT_EQ(GetPixel(dc, 6, 4), static_cast<COLORREF>(source.pixel(6, 4)));
    SelectObject(dc, old);
    DeleteDC(dc);
    CloseClipboard();
}

TEST(Clipboard, DamagedDibThrowsNamingTheClipboard)
{
    BITMAPINFOHEADER header {};
    header.biSize = sizeof(header);
    header.biWidth = 4000;
    header.biHeight = 4000;
    header.biPlanes = 1;
    header.biBitCount = 24;
    // The header promises 4000 x 4000 pixels of 3 bytes, 48,000,000 bytes, but just 16 follow it.
    HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, sizeof(header) + 16);
    std::memcpy(GlobalLock(data), &header, sizeof(header));
    GlobalUnlock(data);
    OpenClipboard(nullptr);
    EmptyClipboard();
    // On success the system owns the block, so it is not freed here.
    SetClipboardData(CF_DIB, data);
    CloseClipboard();
    try {
        clipboard().bitmap();
        ADD_FAILURE() << "accepted";
    } catch (const Exception& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("clipboard"));
    }
}

TEST(Clipboard, TextRoundTripsAndClearingEmptiesIt)
{
    clipboard().setText(L"Опора 1");
    EXPECT_TRUE(clipboard().hasText());
    EXPECT_EQ(clipboard().text(), L"Опора 1");
    clipboard().clear();
    EXPECT_FALSE(clipboard().hasText());
    EXPECT_FALSE(clipboard().hasBitmap());
    // An absent picture gives null, whereas a damaged one throws.
    EXPECT_EQ(clipboard().bitmap(), nullptr);
}

} // namespace
