#include "skin/forms/mdi/ClientBackgroundTiles.h"

#include <gtest/gtest.h>

namespace skin {
namespace {

TEST(ClientBackgroundTiles, TileByStretching)
{
    const tk::Size picture { 30, 20 };
    const tk::Size area { 500, 400 };
    struct Case {
        const char* name;
        tk::Size picture, area;
        bool stretch;
        StretchType type;
        BackgroundTile expected;
    } cases[] = {
        { "tiled at its size", picture, area, false, StretchType::Full, { picture, { 30, 20 } } },
        { "stretched over the area", picture, area, true, StretchType::Full, { picture, { 500, 400 } } },
        { "to the area's height, repeated across", picture, area, true, StretchType::Horz, { picture, { 30, 400 } } },
        { "to the area's width, repeated down", picture, area, true, StretchType::Vert, { picture, { 500, 20 } } },
        // A side the stretching keeps shows no more than the area holds: a very wide or tall
        // picture makes no strip larger than the area.
        { "wider than the area, to its height", { 70000, 20 }, area, true, StretchType::Horz,
            { { 500, 20 }, { 500, 400 } } },
        { "taller than the area, to its width", { 30, 65536 }, area, true, StretchType::Vert,
            { { 30, 400 }, { 500, 400 } } },
        { "larger than the area, tiled", { 900, 800 }, area, false, StretchType::Full, { { 900, 800 }, { 900, 800 } } },
        // An empty picture or area draws nothing, whatever the stretching: no tile of width 0
        // is repeated.
        { "picture without width", { 0, 20 }, area, false, StretchType::Full, {} },
        { "picture without height", { 30, 0 }, area, true, StretchType::Horz, {} },
        { "picture of negative size", { -5, 20 }, area, true, StretchType::Vert, {} },
        { "area without width", picture, { 0, 400 }, false, StretchType::Full, {} },
        { "area without height", picture, { 500, -1 }, true, StretchType::Full, {} },
    };
    for (const Case& c : cases)
        EXPECT_EQ(backgroundTile(c.picture, c.area, c.stretch, c.type), c.expected) << c.name;
}

} // namespace
} // namespace skin
