// Whether a drawn icon left alpha behind: any pixel's alpha counts, wherever it lies, and
// colour bits without alpha do not.

#include "skin/forms/controller/IconAlpha.h"

#include "skin/graphics/Bitmap.h"

#include <gtest/gtest.h>

namespace skin {
namespace {

TEST(IconAlpha, AnyPixelWithAlphaCounts)
{
    struct Case {
        const char* name;
        int width;
        int height;
        tk::Point at;
        Color pixel;
        bool expected;
    };
    const Case cases[] = {
        { "empty bitmap", 0, 0, { 0, 0 }, 0, false },
        { "colour without alpha", 16, 16, { 5, 5 }, 0x00FFFFFF, false },
        { "alpha 1 in the last pixel", 16, 16, { 15, 15 }, 0x01000000, true },
        { "opaque first pixel", 16, 16, { 0, 0 }, 0xFF000000, true },
        { "alpha in one column of a tall strip", 1, 40, { 0, 39 }, 0x80102030, true },
    };
    for (const Case& c : cases) {
        Bitmap drawn;
        drawn.setSize(c.width, c.height);
        drawn.clear(0x00FFFFFF);
        drawn.setPixel(c.at.x, c.at.y, c.pixel);
        EXPECT_EQ(anyPixelHasAlpha(drawn), c.expected) << c.name;
    }
}

} // namespace
} // namespace skin
