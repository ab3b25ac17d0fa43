#include "toolkit/gui/Clipboard.h"

#include <gtest/gtest.h>

namespace {

TEST(Clipboard, BitmapRoundTripsAsBitmapAndDib)
{
    HDC screen = GetDC(nullptr);
    HBITMAP source = CreateCompatibleBitmap(screen, 7, 5);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, source);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            SetPixel(dc, x, y, RGB(x * 30, y * 50, 200));
    SelectObject(dc, old);

    tk::clipboard().setBitmap(source);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));
    EXPECT_TRUE(tk::clipboard().hasBitmap());
    HBITMAP copy = tk::clipboard().bitmap();
    ASSERT_NE(copy, nullptr);
    BITMAP info {};
    GetObjectW(copy, sizeof(info), &info);
    EXPECT_EQ(info.bmWidth, 7);
    EXPECT_EQ(info.bmHeight, 5);
    old = SelectObject(dc, copy);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 200));
    EXPECT_EQ(GetPixel(dc, 6, 4), RGB(180, 200, 200));
    EXPECT_EQ(GetPixel(dc, 3, 1), RGB(90, 50, 200));
    SelectObject(dc, old);
    DeleteObject(copy);
    DeleteObject(source);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
}

TEST(Clipboard, TextRoundTripsAndClearingEmptiesIt)
{
    tk::clipboard().setText(L"Опора 1");
    EXPECT_TRUE(tk::clipboard().hasText());
    EXPECT_EQ(tk::clipboard().text(), L"Опора 1");
    tk::clipboard().clear();
    EXPECT_FALSE(tk::clipboard().hasText());
    EXPECT_FALSE(tk::clipboard().hasBitmap());
    EXPECT_EQ(tk::clipboard().bitmap(), nullptr);
}

} // namespace
