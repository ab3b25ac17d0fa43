/*
 * Checks the geometry arithmetic that stretches a skin section to a control's size, using plain
 * values and no window or skin store. The tests cover three steps: choosing a resize mode from the
 * corner points, fitting a requested size to that mode while moving the corners, and mapping a
 * rectangle from section to control coordinates. The last two share one sample section but pass
 * the mode in explicitly, so a failure in choosing the mode does not spread to them.
 */
#include "skin/controls/SkinGeometry.h"

#include <gtest/gtest.h>

namespace {

using skin::ResizeMode;
using skin::SectionGeometry;
using skin::SizedGeometry;

// A 30 x 20 section with 5-px borders: corners end at 5, begin at 25 and 15.
SectionGeometry nineParts()
{
    // The skin rectangle starts at 100, 40 while the corners and client area count from the
    // section's own top left, so a result that wrongly added the picture offset would show up.
    return { { 5, 5 }, { 25, 5 }, { 5, 15 }, { 25, 15 }, { 100, 40, 130, 60 }, { 5, 5, 25, 15 } };
}

TEST(SkinGeometry, ResizeModeFollowsTheCornerPoints)
{
    struct Case {
        tk::Point rightTop, leftBottom, rightBottom;
        tk::Rect skinRect;
        ResizeMode expected;
    };
    // An empty skin rectangle, by width or by height, gives None even with all corners set.
    // Otherwise a zero right-top point rules out horizontal stretching and a zero left-bottom
    // point rules out vertical.
    const Case cases[] = {
        { { 25, 5 }, { 5, 15 }, { 25, 15 }, { 0, 0, 30, 20 }, ResizeMode::Both },
        { { 25, 5 }, { 5, 15 }, { 25, 15 }, { 0, 0, 0, 20 }, ResizeMode::None },
        { { 25, 5 }, { 5, 15 }, { 25, 15 }, { 10, 10, 40, 10 }, ResizeMode::None },
        { { 25, 5 }, {}, { 25, 0 }, { 0, 0, 30, 20 }, ResizeMode::Horizontal },
        { {}, { 5, 15 }, { 0, 15 }, { 0, 0, 30, 20 }, ResizeMode::Vertical },
        { {}, {}, {}, { 0, 0, 30, 20 }, ResizeMode::Fixed },
    };
    for (const Case& c : cases) {
        const SectionGeometry section { { 5, 5 }, c.rightTop, c.leftBottom, c.rightBottom, c.skinRect, {} };
        EXPECT_EQ(skin::resizeModeOf(section), c.expected) << c.skinRect;
    }
}

TEST(SkinGeometry, CalcSizeMovesTheCornersAndKeepsWhatTheModeFixes)
{
    const SectionGeometry section = nineParts();
    struct Case {
        ResizeMode mode;
        int width, height;
        int expectedWidth, expectedHeight;
        tk::Rect client;
    };
    // The growth is added to the far client edges: 25 + (50 - 30) = 45 and 15 + (45 - 20) = 40. A
    // direction the mode fixes returns to the section's own 30 or 20.
    const Case cases[] = {
        { ResizeMode::Both, 50, 45, 50, 45, { 5, 5, 45, 40 } },
        { ResizeMode::Horizontal, 50, 45, 50, 20, { 5, 5, 45, 15 } },
        { ResizeMode::Vertical, 50, 45, 30, 45, { 5, 5, 25, 40 } },
        { ResizeMode::Fixed, 50, 45, 30, 20, { 5, 5, 25, 15 } },
    };
    for (const Case& c : cases) {
        // calcSize writes the permitted size back into its arguments, so each row needs fresh
        // copies.
        int width = c.width;
        int height = c.height;
        SizedGeometry sized;
        skin::calcSize(section, c.mode, width, height, sized);
        EXPECT_EQ(width, c.expectedWidth) << static_cast<int>(c.mode);
        EXPECT_EQ(height, c.expectedHeight) << static_cast<int>(c.mode);
        EXPECT_EQ(sized.clientRect, c.client) << static_cast<int>(c.mode);
    }
    int width = 50;
    int height = 45;
    SizedGeometry sized;
    skin::calcSize(section, ResizeMode::Both, width, height, sized);
    EXPECT_EQ(sized.rightTop, (tk::Point { 45, 5 }));
    EXPECT_EQ(sized.leftBottom, (tk::Point { 5, 40 }));
    EXPECT_EQ(sized.rightBottom, (tk::Point { 45, 40 }));

    // Without geometry nothing is imposed.
    SizedGeometry untouched { {}, {}, {}, {}, { 1, 2, 3, 4 } };
    // The odd size and the preset client rectangle make any write visible.
    width = 7;
    height = 9;
    skin::calcSize(section, ResizeMode::None, width, height, untouched);
    EXPECT_EQ(width, 7);
    EXPECT_EQ(height, 9);
    EXPECT_EQ(untouched.clientRect, (tk::Rect { 1, 2, 3, 4 }));
}

TEST(SkinGeometry, MapSkinRectFollowsTheZonesOfTheCorners)
{
    const SectionGeometry section = nineParts();
    struct Case {
        ResizeMode mode;
        tk::Rect rect;
        tk::Rect expected;
    };
    // The control is 50 x 45: dx 20, dy 25.
    const Case cases[] = {
        { ResizeMode::Both, { 1, 1, 4, 4 }, { 1, 1, 4, 4 } },          // top-left corner
        { ResizeMode::Both, { 26, 1, 29, 4 }, { 46, 1, 49, 4 } },      // top-right corner
        { ResizeMode::Both, { 1, 16, 4, 19 }, { 1, 41, 4, 44 } },      // bottom-left corner
        { ResizeMode::Both, { 26, 16, 29, 19 }, { 46, 41, 49, 44 } },  // bottom-right corner
        { ResizeMode::Both, { 2, 2, 27, 17 }, { 2, 2, 47, 42 } },      // spans everything
        { ResizeMode::Both, { 2, 2, 27, 3 }, { 2, 2, 47, 3 } },        // the top row
        { ResizeMode::Both, { 2, 16, 27, 17 }, { 2, 41, 47, 42 } },    // the bottom row
        { ResizeMode::Both, { 2, 2, 3, 17 }, { 2, 2, 3, 42 } },        // the left column
        { ResizeMode::Both, { 26, 2, 27, 17 }, { 46, 2, 47, 42 } },    // the right column
        { ResizeMode::Both, { 10, 10, 12, 12 }, { 10, 10, 12, 12 } },  // inside the client
        { ResizeMode::Horizontal, { 2, 2, 27, 10 }, { 2, 2, 47, 10 } },
        { ResizeMode::Horizontal, { 26, 2, 28, 10 }, { 46, 2, 48, 10 } },
        { ResizeMode::Horizontal, { 10, 2, 12, 10 }, { 10, 2, 12, 10 } },
        { ResizeMode::Vertical, { 2, 2, 10, 17 }, { 2, 2, 10, 42 } },
        { ResizeMode::Vertical, { 2, 16, 10, 18 }, { 2, 41, 10, 43 } },
        { ResizeMode::Fixed, { 26, 16, 29, 19 }, { 26, 16, 29, 19 } },
    };
    // An edge moves only when it lies in the far zone, so a rectangle spanning zones stretches: 2
    // to 27 becomes 2 to 47. One wholly beyond the corner shifts and keeps its size, and one
    // inside the client area stays put.
    for (const Case& c : cases)
        EXPECT_EQ(skin::mapSkinRect(section, c.mode, 50, 45, c.rect), c.expected)
            << static_cast<int>(c.mode) << " " << c.rect;
}

} // namespace
