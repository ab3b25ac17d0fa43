/*
 * Maps slider values to pixels and back through free functions that hold no state, so results
 * depend only on the arguments. offsetToValue undoes valueToOffset up to rounding, and both mirror
 * the vertical axis with the same formula, so the two must change together. snapThumbOffset chains
 * them, and sliderTicks takes its offsets from valueToOffset, which keeps ticks and thumb in the
 * same coordinates. layoutSlider is given no value: it puts the thumb at the first position along
 * the slider.
 */
#include "skin/controls/SliderGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace skin {

namespace {

// Rounds half to even, as the floating-point unit does by default.
double roundEven(double value) { return std::nearbyint(value); }

// Clamps while still in double, because converting a double outside int's range is undefined. NaN
// needs its own test since it compares false with both bounds and would pass through the clamp.
int clampToRange(double value, int low, int high)
{
    if (std::isnan(value))
        return low;
    return static_cast<int>(std::clamp(value, static_cast<double>(low), static_cast<double>(high)));
}

// Widened before subtracting: the full int range spans 4294967295, which an int cannot hold.
std::int64_t span(const SliderRange& range)
{
    return static_cast<std::int64_t>(range.maxValue) - range.minValue;
}

// Takes a 64-bit value so that callers can step past either end of int before the result is
// narrowed.
int clampValue(const SliderRange& range, std::int64_t value)
{
    if (value >= range.maxValue)
        return range.maxValue;
    if (value <= range.minValue)
        return range.minValue;
    return static_cast<int>(value);
}

} // namespace

// Scales the value's share of the span to the ruler, then adds the margin. With 0..100 on a
// 90-pixel ruler, 50 gives 45 + 6 = 51.
int valueToOffset(const SliderRange& range, const SliderTrack& track, int value)
{
    const std::int64_t valueSpan = span(range);
    if (valueSpan == 0)
        return sliderMargin;
    const double fraction = static_cast<double>(static_cast<std::int64_t>(value) - range.minValue) / valueSpan;
    // A quarter of int's maximum leaves headroom for the margin and for later sums with the
    // offset.
    const int limit = std::numeric_limits<int>::max() / 4;
    std::int64_t offset = clampToRange(roundEven(track.rulerLength * fraction), -limit, limit) + sliderMargin;
    // Flipped so that larger values stand higher. With height 112, thumb height 10 and ruler 90,
    // the minimum goes from 6 to 96 and the maximum from 96 to 6.
    if (track.orientation == SliderOrientation::Vertical)
        offset = static_cast<std::int64_t>(track.height) - offset - track.thumbHeight;
    return static_cast<int>(std::clamp<std::int64_t>(offset, sliderMargin, limit));
}

int offsetToValue(const SliderRange& range, const SliderTrack& track, int offset)
{
    const std::int64_t valueSpan = span(range);
    // Both are divisors, here or in valueToOffset, and a ruler without length cannot tell values
    // apart.
    if (valueSpan == 0 || track.rulerLength <= 0)
        return range.minValue;
    std::int64_t position = offset;
    if (track.orientation == SliderOrientation::Vertical)
        position = static_cast<std::int64_t>(track.height) - position - track.thumbHeight;
    // Still a distance from minValue, not a value: offset 51 on a 90-pixel ruler over 0..100 gives
    // 45 * 100 / 90 = 50.
    double value = roundEven(static_cast<double>(position - sliderMargin) * static_cast<double>(valueSpan) / track.rulerLength);
    // Snapping comes before minValue is added, so this grid starts at minValue, unlike
    // jumpTarget's, which starts at 0. From minimum 5 with increment 10 the stops are 5, 15, 25.
    if (!range.smooth && range.increment > 0)
        value = roundEven(value / range.increment) * range.increment;
    value = std::max(value, 0.0) + range.minValue;
    // Rounding to the grid can overshoot the top: over 0..95 with increment 10, the end gives 9.5,
    // rounded to 10, so 100 is cut to 95. The lower end is already held by the max above.
    return clampToRange(value, std::numeric_limits<int>::min(), range.maxValue);
}

// Goes from offset to value and back. With 0..100, increment 10, no smooth movement and a
// 200-pixel ruler, offset 59 means 26, snaps to 30 and returns 66.
int snapThumbOffset(const SliderRange& range, const SliderTrack& track, int offset)
{
    // A negative length counts as 0, since std::clamp needs its upper bound not below the lower.
    const int last = sliderMargin + std::max(track.rulerLength, 0);
    const int clamped = std::clamp(offset, sliderMargin, last);
    return std::min(valueToOffset(range, track, offsetToValue(range, track, clamped)), last);
}

// First rounds the value to the grid, then moves one increment. With increment 10, 25 rounds to
// 20, so Next gives 30 and Prior 10; 35 rounds to 40, giving 50 and 30. Next and Prior stop at the
// range's ends.
int jumpTarget(const SliderRange& range, int value, JumpMode mode)
{
    // An increment of 0 or less counts as 1, which also keeps the division valid.
    const double increment = std::max(range.increment, 1);
    const double grid = roundEven(value / increment) * increment;
    switch (mode) {
    case JumpMode::None:
        return value;
    case JumpMode::Home:
        return range.minValue;
    case JumpMode::End:
        return range.maxValue;
    case JumpMode::Next:
        return clampValue(range, static_cast<std::int64_t>(grid + increment));
    case JumpMode::Prior:
        return clampValue(range, static_cast<std::int64_t>(grid - increment));
    }
    return value;
}

// Looks only at the coordinate along the slider. The thumb's edges count as the thumb, and above a
// vertical thumb is Next because values grow upwards.
JumpMode hitKind(SliderOrientation orientation, const tk::Rect& thumb, tk::Point point)
{
    if (orientation == SliderOrientation::Horizontal) {
        if (point.x < thumb.left)
            return JumpMode::Prior;
        if (point.x > thumb.right)
            return JumpMode::Next;
    } else {
        if (point.y < thumb.top)
            return JumpMode::Next;
        if (point.y > thumb.bottom)
            return JumpMode::Prior;
    }
    return JumpMode::None;
}

// The comparison is strict so that at least one middle pixel is left to repeat: a 10-pixel image
// takes an edge of 4 but not 5.
bool edgeSizeAccepted(int edgeSize, int rulerImageLength)
{
    return edgeSize >= 0 && 2 * static_cast<std::int64_t>(edgeSize) < rulerImageLength;
}

SliderLayout layoutSlider(const SliderLayoutInput& in)
{
    const int states = std::max(in.states, 1);
    SliderLayout out;
    if (in.orientation == SliderOrientation::Horizontal) {
        const int thumbWidth = in.horizontalThumb.width / states;
        const int thumbHeight = in.horizontalThumb.height;
        // The taller of thumb and ruler sits at the margin and the other is centred on it. A
        // 20-pixel thumb over an 8-pixel ruler spans 6 to 26, the ruler starts at 12 and the tick
        // band at 27.
        if (thumbHeight > in.ruler.height) {
            out.thumb = { sliderMargin, sliderMargin, sliderMargin + thumbWidth, sliderMargin + thumbHeight };
            out.rulerOrigin = { sliderMargin, sliderMargin + (thumbHeight - in.ruler.height) / 2 };
            out.pointsRect = { out.rulerOrigin.x, sliderMargin + thumbHeight + 1, out.rulerOrigin.x + in.ruler.width,
                in.height - 1 };
        } else {
            const int top = sliderMargin + (in.ruler.height - thumbHeight) / 2;
            out.thumb = { sliderMargin, top, sliderMargin + thumbWidth, top + thumbHeight };
            out.rulerOrigin = { sliderMargin, sliderMargin };
            out.pointsRect = { sliderMargin, sliderMargin + in.ruler.height + 1, sliderMargin + in.ruler.width,
                in.height - 1 };
        }
        return out;
    }
    const int thumbWidth = in.verticalThumb.width / states;
    const int thumbHeight = in.verticalThumb.height;
    const int defaultThumbWidth = in.verticalThumb.width / std::max(in.numThumbStates, 1);
    if (defaultThumbWidth > in.ruler.width) {
        out.thumb = { sliderMargin, sliderMargin, sliderMargin + thumbWidth, sliderMargin + thumbHeight };
        out.rulerOrigin = { sliderMargin + (thumbWidth - in.ruler.width) / 2, sliderMargin };
        out.pointsRect.left = sliderMargin + thumbWidth + 1;
    } else {
        const int left = sliderMargin + (in.ruler.width - thumbWidth) / 2;
        out.thumb = { left, sliderMargin, left + thumbWidth, sliderMargin + thumbHeight };
        out.rulerOrigin = { sliderMargin, sliderMargin };
        out.pointsRect.left = sliderMargin + in.ruler.width + 1;
    }
    out.pointsRect.top = out.rulerOrigin.y;
    out.pointsRect.right = in.width - 1;
    out.pointsRect.bottom = out.rulerOrigin.y + in.ruler.height;
    return out;
}

int defaultRulerLength(SliderOrientation orientation, int width, int height)
{
    return std::max((orientation == SliderOrientation::Horizontal ? width : height) - 2 * sliderMargin, 0);
}

std::vector<RulerPiece> defaultRulerPieces(int length, int imageLength, int edge)
{
    std::vector<RulerPiece> pieces;
    if (length <= 0 || imageLength <= 0)
        return pieces;
    // Clips each piece to both ruler and image and drops what becomes empty, so the loop below
    // need not check bounds.
    const auto add = [&](int destination, int source, int size) {
        size = std::min({ size, length - destination, imageLength - source });
        if (size > 0 && destination >= 0 && source >= 0)
            pieces.push_back({ destination, source, size });
    };
    edge = std::max(edge, 0);
    const int tile = imageLength - 2 * edge;
    if (tile <= 0) {
        add(0, 0, imageLength);
        return pieces;
    }
    // Length 25, image 10 and edge 2 give tile 6, total 21, count 4 and rest 3. The pieces cover
    // 0-8, 8-14, 14-20 and 20-25.
    const int total = length - 2 * edge;
    const int count = total / tile + 1;
    const int rest = total % tile;
    for (int i = 0; i < count; ++i) {
        if (i == 0)
            add(0, 0, imageLength - edge);
        else if (i < count - 1)
            add(edge + i * tile, edge, tile);
        else
            add(edge + i * tile, edge + tile - rest, edge + rest);
    }
    return pieces;
}

std::vector<SliderTick> sliderTicks(const SliderRange& range, const SliderTrack& track, int step)
{
    std::vector<SliderTick> ticks;
    if (step <= 0)
        return ticks;
    const std::int64_t valueSpan = std::max<std::int64_t>(span(range), 0);
    const int length = track.rulerLength;
    const auto countFor = [&](std::int64_t k) {
        return static_cast<std::int64_t>(roundEven(static_cast<double>(valueSpan) / (static_cast<double>(k) * step))) + 1;
    };
    const auto spacingFor = [&](std::int64_t count) {
        return count > 1 ? static_cast<std::int64_t>(length) / (count - 1) : static_cast<std::int64_t>(length);
    };
    // Without a ruler to spread them over, every tick would stand on the same pixel: only
    // the two ends are kept.
    const auto thinEnough = [&](std::int64_t k) {
        const std::int64_t count = countFor(k);
        if (length <= 0)
            return count <= 2;
        const std::int64_t spacing = spacingFor(count);
        return spacing >= 4 || spacing >= length;
    };
    // The first multiple of the step whose ticks are far enough apart; the test only gets
    // easier as k grows, so a binary search finds what counting up from 1 would.
    std::int64_t low = 1;
    // With this multiple one stride is longer than the span, so at most two ticks remain, which
    // passes the test; it is a valid upper bound for the search.
    std::int64_t high = std::max<std::int64_t>(valueSpan / step + 1, 1);
    while (!thinEnough(high))
        high *= 2;
    while (low < high) {
        const std::int64_t middle = low + (high - low) / 2;
        if (thinEnough(middle))
            high = middle;
        else
            low = middle + 1;
    }
    // For 0..100, step 1 and 200 pixels, k = 1 gives 101 ticks 2 pixels apart and k = 2 gives 51
    // ticks 4 apart, so k is 2.
    const std::int64_t k = low;
    const std::int64_t count = countFor(k);
    std::int64_t value = range.minValue;
    for (std::int64_t i = 1; i <= count; ++i) {
        // The last tick is put at maxValue even off the step, so the last gap may differ: 0..10 by
        // 3 gives 0, 3, 6, 10.
        if (i == count)
            value = range.maxValue;
        const int shown = static_cast<int>(std::clamp<std::int64_t>(value, range.minValue, range.maxValue));
        ticks.push_back({ shown, valueToOffset(range, track, shown), shown == range.minValue || shown == range.maxValue });
        value += k * step;
    }
    return ticks;
}

} // namespace skin
