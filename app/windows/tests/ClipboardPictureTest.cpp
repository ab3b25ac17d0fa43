/*
 * Puts pictures of a known pattern on the real system clipboard and checks that the application
 * reads back the same RGB pixels. The tests replace whatever the clipboard held and so must not
 * run beside others that use it.
 */
#include "app/windows/ClipboardPicture.h"

#include "toolkit/document/tests/TestPictures.h"
#include "toolkit/base/Exception.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>

namespace {

namespace testPictures = tk::doc::test;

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

HGLOBAL globalCopy(const std::vector<std::uint8_t>& bytes)
{
    // The clipboard requires movable memory for data of this kind.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(memory), bytes.data(), bytes.size());
    GlobalUnlock(memory);
    return memory;
}

// A 24-bit bitmap object holding the pattern, as a program puts a picture on the clipboard.
HBITMAP patternBitmap(int width, int height)
{
    const std::vector<std::uint8_t> pixels = testPictures::patternBottomUpBgr(width, height);
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A positive height means rows stored bottom-up, as the pattern has them.
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // Bitmap rows are padded to four bytes: a width of 6 needs 18 bytes and takes 20, so the
    // pattern must include the padding.
    std::memcpy(bits, pixels.data(), pixels.size());
    return bitmap;
}

std::vector<std::uint8_t> clipboardPixels()
{
    return app::clipboardPicture().rgb();
}

} // namespace

TEST(ClipboardPicture, ReadsADeviceIndependentBitmap)
{
    setClipboard(CF_DIB, globalCopy(testPictures::packedDib(5, 3, 24, BI_RGB, {}, testPictures::patternBottomUpBgr(5, 3))));
    EXPECT_EQ(clipboardPixels(), testPictures::patternRgb(5, 3));
}

TEST(ClipboardPicture, ReadsABitmapObjectThroughTheSystemsConversion)
{
    setClipboard(CF_BITMAP, patternBitmap(6, 4));
    EXPECT_EQ(clipboardPixels(), testPictures::patternRgb(6, 4));
}

TEST(ClipboardPicture, NoPictureRaises)
{
    // Null data leaves the clipboard empty.
    setClipboard(CF_DIB, nullptr);
    EXPECT_THROW(app::clipboardPicture(), tk::Exception);
}
