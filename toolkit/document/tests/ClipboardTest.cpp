/*
 * Puts bitmaps on the real system clipboard, pastes them into a new document and compares the
 * pixels with the pattern they came from. The clipboard is shared with the whole desktop session,
 * so each test first replaces what is there, and another program holding it open makes a test
 * fail.
 */
#include "toolkit/document/Document.h"

#include "TestPictures.h"
#include "toolkit/base/Exception.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>

using namespace tk::doc;

namespace {

// Empties the clipboard and, when given data, puts it there in the format.
void setClipboard(UINT format, HANDLE data)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    if (data) {
        // Once this succeeds the system owns the handle, so the tests do not free it.
        EXPECT_TRUE(SetClipboardData(format, data));
    }
    CloseClipboard();
}

// SetClipboardData wants memory allocated as moveable, which has to be locked to get an address to
// copy to.
HGLOBAL globalCopy(const std::vector<std::uint8_t>& bytes)
{
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(memory), bytes.data(), bytes.size());
    GlobalUnlock(memory);
    return memory;
}

// A 24-bit bitmap object holding the pattern, as a program puts a picture on the clipboard.
HBITMAP patternBitmap(int width, int height)
{
    const std::vector<std::uint8_t> pixels = test::patternBottomUpBgr(width, height);
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A positive height means that the rows run from the bottom up.
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::memcpy(bits, pixels.data(), pixels.size());
    return bitmap;
}

std::vector<std::uint8_t> pastedPixels()
{
    Document document;
    document.selection().paste();
    const auto& elements = document.story().elements();
    // Two elements are the picture and the final paragraph mark. Anything else gives an empty
    // vector, which fails the comparison in the test.
    return elements.size() == 2 && elements[0].isPicture() ? elements[0].picture->rgb() : std::vector<std::uint8_t> {};
}

} // namespace

TEST(ClipboardTest, PastesADeviceIndependentBitmap)
{
    setClipboard(CF_DIB, globalCopy(test::packedDib(5, 3, 24, BI_RGB, {}, test::patternBottomUpBgr(5, 3))));
    EXPECT_EQ(pastedPixels(), test::patternRgb(5, 3));
}

TEST(ClipboardTest, PastesABitmapObjectThroughTheSystemsConversion)
{
    // Only the bitmap object is offered; Windows makes the device-independent form from it when
    // asked.
    setClipboard(CF_BITMAP, patternBitmap(6, 4));
    EXPECT_EQ(pastedPixels(), test::patternRgb(6, 4));
}

TEST(ClipboardTest, NothingToPasteRaises)
{
    setClipboard(CF_DIB, nullptr);
    Document document;
    EXPECT_THROW(document.selection().paste(), tk::Exception);
    // A failed paste must leave the document unchanged.
    EXPECT_EQ(document.content().text(), L"\r");
}
