/*
 * Checks the scroll bar's layout arithmetic on fixed numbers, without a window. A range and a bar
 * size go in, rectangles and the two limits of the thumb's centre come out, and those results are
 * fed back to turn a thumb offset into a position. The cases cover the default look in both
 * directions, the corner left for a second bar, page sizes, ranges as wide as int allows, and a
 * skin stretched to the bar's size.
 */
#include "skin/controls/ScrollBarGeometry.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using skin::ScrollBarKind;
using skin::ScrollRange;

TEST(ScrollBarGeometry, TheDefaultHorizontalBarPlacesButtonsTrackAndThumb)
{
    const skin::ScrollBarRects rects = skin::defaultScrollBarRects(ScrollBarKind::Horizontal, 200, 19, { 0, 100, 50, 0 });
    EXPECT_EQ(rects.decrement, (tk::Rect { 1, 1, 17, 18 }));
    EXPECT_EQ(rects.increment, (tk::Rect { 183, 1, 199, 18 }));
    EXPECT_EQ(rects.track, (tk::Rect { 17, 1, 183, 18 }));
    // The offsets limit the thumb's centre, half a thumb inside each end of the track: 17 + 8 = 25
    // and 183 - 8 = 175. Position 50 of 100 puts the centre at 25 + 75 = 100, so the 16 px thumb
    // spans 92 to 108.
    EXPECT_EQ(rects.offset1, 25);
    EXPECT_EQ(rects.offset2, 175);
    EXPECT_EQ(rects.thumb, (tk::Rect { 92, 1, 108, 18 }));
    // 112.5 rounds to the even 112.
    const skin::ScrollBarRects at75 = skin::defaultScrollBarRects(ScrollBarKind::Horizontal, 200, 19, { 0, 100, 75, 0 });
    EXPECT_EQ((at75.thumb.left + at75.thumb.right) / 2, 137);
    // The offset counts from offset1, not from the bar's edge. 112 of 150 px is 74.67, which
    // rounds back to 75, so the rounding in the layout does not lose the position.
    EXPECT_EQ(skin::positionForThumbOffset({ 0, 100, 0, 0 }, rects, 112), 75);

    // Both bars: the right 19 px stay free.
    const skin::ScrollBarRects both = skin::defaultScrollBarRects(ScrollBarKind::Horizontal, 200, 19, { 0, 100, 0, 0 }, 19);
    // 200 - 19 leaves 181 px; less the 1 px border the button ends at 180.
    EXPECT_EQ(both.increment, (tk::Rect { 164, 1, 180, 18 }));
    EXPECT_EQ(both.track, (tk::Rect { 17, 1, 164, 18 }));
    EXPECT_EQ(both.offset2, 156);
    // A corner wider than the bar leaves no button outside it.
    const skin::ScrollBarRects narrow = skin::defaultScrollBarRects(ScrollBarKind::Horizontal, 30, 19, { 0, 100, 0, 0 }, 40);
    for (const tk::Rect& rect : { narrow.increment, narrow.decrement, narrow.track, narrow.thumb })
        EXPECT_TRUE(rect.left >= 0 && rect.right <= 30 && rect.left <= rect.right);
    // Vertical: the decrement button on top.
    const skin::ScrollBarRects vertical = skin::defaultScrollBarRects(ScrollBarKind::Vertical, 19, 200, { 0, 100, 0, 0 });
    EXPECT_EQ(vertical.decrement, (tk::Rect { 1, 1, 18, 17 }));
    EXPECT_EQ(vertical.increment, (tk::Rect { 1, 183, 18, 199 }));
    // At the minimum the thumb touches the decrement button, its centre at 17 + 8 = 25.
    EXPECT_EQ(vertical.thumb, (tk::Rect { 1, 17, 18, 33 }));
    // The corner square belongs to horizontal bars only.
    const skin::ScrollBarRects verticalBoth = skin::defaultScrollBarRects(ScrollBarKind::Vertical, 19, 200, { 0, 100, 0, 0 }, 19);
    EXPECT_EQ(verticalBoth.increment, vertical.increment);
}

TEST(ScrollBarGeometry, APageSizeSizesTheThumbAndLimitsThePosition)
{
    EXPECT_EQ(skin::clampScrollPosition({ 0, 100, 0, 0 }, 150), 100);
    // With a page the last position is max - page + 1, here 100 - 20 + 1 = 81. Without one it is
    // max itself.
    EXPECT_EQ(skin::clampScrollPosition({ 0, 100, 0, 20 }, 150), 81);
    EXPECT_EQ(skin::clampScrollPosition({ 10, 100, 0, 20 }, -5), 10);
    // A page larger than the range still never gives a position below min.
    EXPECT_EQ(skin::clampScrollPosition({ 10, 20, 0, 50 }, 15), 10);
    const skin::ScrollBarRects rects = skin::defaultScrollBarRects(ScrollBarKind::Horizontal, 200, 19, { 0, 99, 80, 20 });
    EXPECT_EQ(rects.thumb.width(), 32); // 166 x 20 / 100 = 33, half of it to each side
    EXPECT_EQ(rects.thumb.right, 183);  // the last position puts it at the end of the track
    // The thumb reaches 16 px to each side, so the centre runs from 33 to 167. The full travel of
    // 134 px must give 80, the last position that leaves a whole page (99 - 20 + 1), and not 99.
    EXPECT_EQ(skin::positionForThumbOffset({ 0, 99, 0, 20 }, rects, rects.offset2 - rects.offset1), 80);
}

TEST(ScrollBarGeometry, NegativePageSizesAreRefusedAndExtremeRangesDoNotOverflow)
{
    struct Case {
        ScrollRange range;
        int pageSize;
        bool accepted;
    };
    constexpr int big = std::numeric_limits<int>::max();
    // A page is accepted only if it is not negative and the position stays reachable. Position 90
    // is past 100 - 20 + 1 = 81, so the second case fails. In the fourth the last position is big
    // - big + 1 = 1, which still admits 0; in the fifth it is also 1, far below the position.
    const Case cases[] = {
        { { 0, 100, 0, 0 }, 20, true },
        { { 0, 100, 90, 0 }, 20, false },
        { { 0, 100, 0, 0 }, -1, false },
        { { -big, big, 0, 0 }, big, true },
        { { 0, big, big, 0 }, big, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(skin::pageSizeAccepted(c.range, c.pageSize), c.accepted) << c.pageSize;

    // The range runs from the smallest int to the largest, so max - min does not fit in an int.
    // Both ends must still map exactly.
    const ScrollRange wide { -big - 1, big, big, 0 };
    EXPECT_EQ(skin::clampScrollPosition(wide, big), big);
    const skin::ScrollBarRects rects = skin::defaultScrollBarRects(ScrollBarKind::Horizontal, 200, 19, wide);
    EXPECT_EQ(rects.thumb.right, 183);
    EXPECT_EQ(skin::positionForThumbOffset(wide, rects, 0), wide.minValue);
}

TEST(ScrollBarGeometry, TheSkinsButtonsFollowTheSizeAndTheThumbIsCentredOnTheTrack)
{
    skin::ScrollBarSkin skin;
    skin.skinRect = { 0, 0, 100, 19 };
    skin.rightTop = { 80, 0 };
    skin.trackArea = { 18, 2, 82, 17 };
    skin.downButton = { 0, 0, 18, 19 };
    skin.upButton = { 82, 0, 100, 19 };
    skin.thumb = { 20, 11 };
    // The skin is 100 px wide and the bar 200, so what lies right of the corner point at 80 moves
    // by 100: the button from 82 to 182, and the track's right edge with it. The 11 px thumb in
    // the 15 px high track leaves 2 px above and below, hence 4 to 15.
    const skin::ScrollBarRects rects = skin::skinScrollBarRects(ScrollBarKind::Horizontal, 200, 19, { 0, 100, 0, 0 }, skin);
    EXPECT_EQ(rects.decrement, (tk::Rect { 0, 0, 18, 19 }));
    EXPECT_EQ(rects.increment, (tk::Rect { 182, 0, 200, 19 }));
    EXPECT_EQ(rects.track, (tk::Rect { 18, 2, 182, 17 }));
    EXPECT_EQ(rects.thumb, (tk::Rect { 18, 4, 38, 15 }));
    // A minimum thumb longer than the track is cut to the track.
    skin.thumbMinSize = 500;
    const skin::ScrollBarRects cut = skin::skinScrollBarRects(ScrollBarKind::Horizontal, 200, 19, { 0, 100, 0, 5 }, skin);
    EXPECT_EQ(cut.thumb.left, 18);
    EXPECT_EQ(cut.thumb.right, 182);
}

} // namespace
