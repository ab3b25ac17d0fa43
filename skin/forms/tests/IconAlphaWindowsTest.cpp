// Icons of every kind through the alpha check: only a colour icon whose pixels carry alpha
// counts; a monochrome icon, a colour icon with its alpha all 0, no icon, a size with a side
// of 0 and handles that are no icon answer false without harm.

#include "skin/forms/controller/IconAlpha.h"

#include "IconHandles.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace skin {
namespace {

using test::makeColorIcon;
using test::makeMonochromeIcon;

TEST(IconAlphaOnWindows, OnlyAColourIconWithAlphaCarriesIt)
{
    const HICON monochrome = makeMonochromeIcon(16);
    const HICON noAlpha = makeColorIcon(16, 0);
    const HICON halfAlpha = makeColorIcon(16, 128);
    const HICON oneFaintPixel = makeColorIcon(16, 0, 1);
    const HICON destroyed = makeColorIcon(16, 200);
    ASSERT_TRUE(monochrome && noAlpha && halfAlpha && oneFaintPixel && destroyed);
    DestroyIcon(destroyed);
    HBITMAP notAnIcon = CreateBitmap(16, 16, 1, 32, nullptr);
    struct Case {
        const char* name;
        HICON icon;
        tk::Size size;
        bool expected;
    };
    const Case cases[] = {
        { "no icon", nullptr, { 16, 16 }, false },
        { "monochrome mask and image", monochrome, { 16, 16 }, false },
        { "32-bit colour, alpha 0 everywhere", noAlpha, { 16, 16 }, false },
        { "32-bit colour at alpha 128", halfAlpha, { 16, 16 }, true },
        { "32-bit colour, one pixel of alpha 1", oneFaintPixel, { 16, 16 }, true },
        { "32-bit colour drawn smaller", halfAlpha, { 8, 8 }, true },
        { "zero width", halfAlpha, { 0, 16 }, false },
        { "negative height", halfAlpha, { 16, -4 }, false },
        { "destroyed icon", destroyed, { 16, 16 }, false },
        { "a bitmap's handle", reinterpret_cast<HICON>(notAnIcon), { 16, 16 }, false },
        { "an invented handle", reinterpret_cast<HICON>(static_cast<INT_PTR>(0x4321)), { 16, 16 }, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(iconHasAlpha(c.icon, c.size), c.expected) << c.name;
    DeleteObject(notAnIcon);
    for (HICON icon : { monochrome, noAlpha, halfAlpha, oneFaintPixel })
        DestroyIcon(icon);
}

} // namespace
} // namespace skin
