#include "skin/forms/mdi/MdiArrange.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace skin {
namespace {

using tk::Rect;

Rect sized(int left, int top, int width, int height) { return Rect::sized(left, top, width, height); }

struct TileCase {
    const char* name;
    std::vector<Rect> (*tile)(int, tk::Size);
    int count;
    tk::Size area;
    std::vector<Rect> expected;
};

TEST(MdiArrange, TilesTheChildrenInColumns)
{
    const TileCase cases[] = {
        // The last child at the bottom-right, columns filling upwards from the right.
        { "five horizontally", tileHorizontally, 5, { 800, 600 },
            { sized(0, 0, 400, 300), sized(0, 300, 400, 300), sized(400, 0, 400, 200), sized(400, 200, 400, 200),
                sized(400, 400, 400, 200) } },
        // The first child at the top-left, columns filling downwards from the left.
        { "five vertically", tileVertically, 5, { 800, 600 },
            { sized(0, 0, 400, 300), sized(0, 300, 400, 300), sized(400, 0, 400, 200), sized(400, 200, 400, 200),
                sized(400, 400, 400, 200) } },
        { "one horizontally", tileHorizontally, 1, { 800, 600 }, { sized(0, 0, 800, 600) } },
        { "one vertically", tileVertically, 1, { 800, 600 }, { sized(0, 0, 800, 600) } },
        { "four horizontally", tileHorizontally, 4, { 800, 600 },
            { sized(0, 0, 400, 300), sized(0, 300, 400, 300), sized(400, 0, 400, 300), sized(400, 300, 400, 300) } },
        // Three children: one column of rows, or one row of columns.
        { "three horizontally", tileHorizontally, 3, { 600, 600 },
            { sized(0, 0, 600, 200), sized(0, 200, 600, 200), sized(0, 400, 600, 200) } },
        { "three vertically", tileVertically, 3, { 600, 600 },
            { sized(0, 0, 200, 600), sized(200, 0, 200, 600), sized(400, 0, 200, 600) } },
        { "none", tileHorizontally, 0, { 800, 600 }, {} },
        { "a negative count", tileVertically, -3, { 800, 600 }, {} },
        // No height: rows of no height, which all fit in the first column; no division by 0.
        { "no height", tileVertically, 2, { 100, 0 }, { sized(0, 0, 50, 0), sized(0, 0, 50, 0) } },
        { "a negative area", tileHorizontally, 1, { -50, -20 }, { sized(0, 0, 0, 0) } },
    };
    for (const TileCase& c : cases)
        EXPECT_EQ(c.tile(c.count, c.area), c.expected) << c.name;
}

TEST(MdiArrange, EveryTiledChildStaysInTheArea)
{
    for (int count = 1; count <= 40; ++count)
        for (auto tile : { tileHorizontally, tileVertically }) {
            const std::vector<Rect> bounds = tile(count, { 1000, 700 });
            ASSERT_EQ(bounds.size(), size_t(count));
            for (const Rect& rect : bounds) {
                EXPECT_GE(rect.left, 0) << count;
                EXPECT_GE(rect.top, 0) << count;
                EXPECT_LE(rect.right, 1000) << count;
                EXPECT_LE(rect.bottom, 700) << count;
                EXPECT_FALSE(rect.isEmpty()) << count;
            }
        }
}

TEST(MdiArrange, CascadeStepsByTheCaptionAndIsNeverZero)
{
    EXPECT_EQ(cascadeStep(false, 40, 19), 22);
    EXPECT_EQ(cascadeStep(false, 40, 15), 18);
    EXPECT_EQ(cascadeStep(true, 27, 19), 27);
    EXPECT_EQ(cascadeStep(true, 0, 19), 1);
    EXPECT_EQ(cascadeStep(true, -8, 19), 1);
    EXPECT_EQ(cascadeStep(false, 0, INT_MAX), INT_MAX);
}

std::vector<CascadedChild> sizableChildren(int count) { return std::vector<CascadedChild>(size_t(count), { { 300, 200 } }); }

TEST(MdiArrange, CascadesFromTheLastChildDownToTheFirst)
{
    const tk::Size area { 800, 600 };
    const tk::Size minimum { 120, 25 };
    EXPECT_EQ(cascade(sizableChildren(3), area, 22, minimum),
        (std::vector<Rect> { sized(44, 44, 756, 556), sized(22, 22, 756, 556), sized(0, 0, 756, 556) }));

    // Seven steps at most (a fifth of 800 in steps of 22); the children that would leave the
    // area start again at the top-left.
    const std::vector<Rect> ten = cascade(sizableChildren(10), area, 22, minimum);
    ASSERT_EQ(ten.size(), 10u);
    const int offsets[] = { 22, 0, 154, 132, 110, 88, 66, 44, 22, 0 };
    for (size_t i = 0; i < ten.size(); ++i)
        EXPECT_EQ(ten[i], sized(offsets[i], offsets[i], 646, 446)) << i;

    // As many children as steps: the cascade shrinks by all of them; with fewer, by one step
    // less than there are children.
    EXPECT_EQ(cascade(sizableChildren(7), area, 22, minimum)[0], sized(132, 132, 646, 446));
    EXPECT_EQ(cascade(sizableChildren(6), area, 22, minimum)[0], sized(110, 110, 690, 490));
}

TEST(MdiArrange, CascadeKeepsSingleBorderedSizesAndTheMinimum)
{
    std::vector<CascadedChild> children = sizableChildren(3);
    children[1] = { { 250, 150 }, true };
    EXPECT_EQ(cascade(children, { 800, 600 }, 22, { 120, 25 }),
        (std::vector<Rect> { sized(44, 44, 756, 556), sized(22, 22, 250, 150), sized(0, 0, 756, 556) }));

    // An area smaller than the minimum frame: the children keep the minimum, all at the corner.
    EXPECT_EQ(cascade(sizableChildren(2), { 100, 20 }, 22, { 120, 25 }),
        (std::vector<Rect> { sized(0, 0, 120, 25), sized(0, 0, 120, 25) }));
    EXPECT_TRUE(cascade({}, { 800, 600 }, 22, { 120, 25 }).empty());
}

} // namespace
} // namespace skin
