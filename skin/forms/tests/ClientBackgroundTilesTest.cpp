#include "skin/forms/ClientBackgroundTiles.h"

#include <gtest/gtest.h>

namespace skin {
namespace {

TEST(ClientBackgroundTiles, TileSizeByStretching)
{
    const tk::Size picture { 30, 20 };
    const tk::Size area { 500, 400 };
    struct Case {
        const char* name;
        tk::Size picture, area;
        bool stretch;
        StretchType type;
        tk::Size expected;
    } cases[] = {
        { "tiled at its size", picture, area, false, StretchType::Full, { 30, 20 } },
        { "stretched over the area", picture, area, true, StretchType::Full, { 500, 400 } },
        { "to the area's height, repeated across", picture, area, true, StretchType::Horz, { 30, 400 } },
        { "to the area's width, repeated down", picture, area, true, StretchType::Vert, { 500, 20 } },
        // An empty picture or area draws nothing, whatever the stretching: no tile of width 0
        // is repeated.
        { "picture without width", { 0, 20 }, area, false, StretchType::Full, {} },
        { "picture without height", { 30, 0 }, area, true, StretchType::Horz, {} },
        { "picture of negative size", { -5, 20 }, area, true, StretchType::Vert, {} },
        { "area without width", picture, { 0, 400 }, false, StretchType::Full, {} },
        { "area without height", picture, { 500, -1 }, true, StretchType::Full, {} },
    };
    for (const Case& c : cases)
        EXPECT_EQ(backgroundTileSize(c.picture, c.area, c.stretch, c.type), c.expected) << c.name;
}

} // namespace
} // namespace skin
