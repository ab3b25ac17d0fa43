/*
 * Checks rectangle arithmetic, above all at the ends of the int range, where plain int sums would
 * overflow. Extents are returned in 64 bits, while moved, inflated and sized rectangles hold each
 * side at the nearest int limit. Intersection and clamping are checked for inverted and disjoint
 * rectangles too. Most tests run a table of cases and print the operands on failure.
 */
#include "toolkit/base/Rect.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

using tk::Rect;

constexpr int intMin = std::numeric_limits<int>::min();
constexpr int intMax = std::numeric_limits<int>::max();
constexpr std::int64_t wideMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t wideMin = std::numeric_limits<std::int64_t>::min();

TEST(RectTest, ExtentsOfRectanglesSpanningTheIntRangeAreExact)
{
    const Rect whole { intMin, intMin, intMax, intMax };
    // One operand is widened before subtracting, since intMax - intMin doesn't fit an int.
    EXPECT_EQ(whole.wideWidth(), std::int64_t(intMax) - intMin);
    EXPECT_EQ(whole.wideHeight(), std::int64_t(intMax) - intMin);
    // An inverted rectangle has a negative width, 2 - 5 = -3; it isn't cut to zero.
    EXPECT_EQ((Rect { 5, 7, 2, 3 }.wideWidth()), -3);
}

TEST(RectTest, TranslationHoldsSidesAtTheEndsOfTheIntRange)
{
    struct Case {
        Rect rect;
        std::int64_t dx, dy;
        Rect expected;
    };
    // Each side is held on its own, so a rectangle can lose its size: intMax - 5 moved by 10 lands
    // on intMax, the same as its right side. In the last case intMin + intMax is -1, while the
    // right side is already at its limit. Offsets at the 64-bit limits must not overflow the sum
    // either.
    const Case cases[] = {
        { { 1, 2, 3, 4 }, 10, -20, { 11, -18, 13, -16 } },
        { { intMax - 5, 0, intMax, 1 }, 10, 0, { intMax, 0, intMax, 1 } },
        { { intMin, intMin, 0, 0 }, -1, -1, { intMin, intMin, -1, -1 } },
        { { 0, 0, 10, 10 }, wideMax, wideMin, { intMax, intMin, intMax, intMin } },
        { { intMin, intMin, intMax, intMax }, intMax, 0, { -1, intMin, intMax, intMax } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.rect.translated(c.dx, c.dy), c.expected) << c.rect << " by " << c.dx << ", " << c.dy;
}

TEST(RectTest, InflationGrowsAndShrinksEachSideAndHoldsThemInRange)
{
    struct Case {
        Rect rect;
        std::int64_t dx, dy;
        Rect expected;
    };
    // Left and top move out by the amount and right and bottom the other way: 10 - 2 = 8 and 20 +
    // 2 = 22. The last case negates the smallest 64-bit number, which has no positive counterpart,
    // and shows that shrinking too far leaves an inverted rectangle rather than an empty one.
    const Case cases[] = {
        { { 10, 10, 20, 20 }, 2, 3, { 8, 7, 22, 23 } },
        { { 10, 10, 20, 20 }, -2, -3, { 12, 13, 18, 17 } },
        { { intMin + 1, 0, intMax - 1, 1 }, 5, 0, { intMin, 0, intMax, 1 } },
        { { 0, 0, 1, 1 }, wideMin, wideMax, { intMax, intMin, intMin, intMax } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.rect.inflated(c.dx, c.dy), c.expected) << c.rect << " by " << c.dx << ", " << c.dy;
}

TEST(RectTest, IntersectionIsTheCommonPartOrTheEmptyRectangle)
{
    struct Case {
        Rect a, b, expected;
    };
    const Case cases[] = {
        { { 0, 0, 10, 10 }, { 5, 5, 15, 15 }, { 5, 5, 10, 10 } },
        { { 0, 0, 10, 10 }, { 2, 3, 4, 5 }, { 2, 3, 4, 5 } },
        // Touching edges share nothing: right and bottom are exclusive.
        { { 0, 0, 10, 10 }, { 10, 0, 20, 10 }, {} },
        { { 0, 0, 10, 10 }, { 20, 20, 30, 30 }, {} },
        // An inverted rectangle holds nothing.
        { { 0, 0, 10, 10 }, { 8, 8, 2, 2 }, {} },
        { { intMin, intMin, intMax, intMax }, { -1, -1, 1, 1 }, { -1, -1, 1, 1 } },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.intersected(c.b), c.expected) << c.a << " and " << c.b;
        // The operands are swapped to show that the order doesn't matter.
        EXPECT_EQ(c.b.intersected(c.a), c.expected) << c.b << " and " << c.a;
    }
}

TEST(RectTest, ClampingKeepsEverySideInBoundsAndNeverInverts)
{
    struct Case {
        Rect rect, bounds, expected;
    };
    // Unlike intersection, which gives the empty rectangle for disjoint input, clamping keeps a
    // zero-sized result at the edge of the bounds.
    const Case cases[] = {
        { { 2, 3, 8, 9 }, { 0, 0, 10, 10 }, { 2, 3, 8, 9 } },
        { { -5, -5, 5, 5 }, { 0, 0, 10, 10 }, { 0, 0, 5, 5 } },
        { { 5, 5, 50, 50 }, { 0, 0, 10, 10 }, { 5, 5, 10, 10 } },
        // Wholly outside: flattened on the nearest edge.
        { { 20, 20, 30, 30 }, { 0, 0, 10, 10 }, { 10, 10, 10, 10 } },
        { { -30, -30, -20, -20 }, { 0, 0, 10, 10 }, { 0, 0, 0, 0 } },
        // Inverted: right and bottom come up to left and top.
        { { 8, 8, 2, 2 }, { 0, 0, 10, 10 }, { 8, 8, 8, 8 } },
        // Inverted bounds are taken as empty at their top-left corner.
        { { 0, 0, 10, 10 }, { 5, 5, 0, 0 }, { 5, 5, 5, 5 } },
        { { intMin, intMin, intMax, intMax }, { 0, 0, 10, 10 }, { 0, 0, 10, 10 } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.rect.clampedTo(c.bounds), c.expected) << c.rect << " in " << c.bounds;
}

TEST(RectTest, SizedRectanglesStopAtTheEndsOfTheIntRange)
{
    EXPECT_EQ(Rect::sized(1, 2, 3, 4), (Rect { 1, 2, 4, 6 }));
    // A negative height is kept and gives a bottom above the top.
    EXPECT_EQ(Rect::sized(intMax, 0, 10, -10), (Rect { intMax, 0, intMax, -10 }));
    // The right side comes from the exact left: -3,000,000,000 + 4,000,000,000 = 1,000,000,000.
    // Adding the width to a left already held at intMin would give 1,852,516,352.
    EXPECT_EQ(Rect::sized(-3'000'000'000LL, 0, 4'000'000'000LL, 1), (Rect { intMin, 0, 1'000'000'000, 1 }));
}

} // namespace
