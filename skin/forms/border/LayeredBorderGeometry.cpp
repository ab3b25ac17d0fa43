/*
 * Works out the geometry of a layered border around a form: border and hit-zone sizes, the frame
 * rectangle, opacities, the sizing zone under the cursor, and the form's next bounds during a
 * sizing drag. Everything is computed from the arguments, and no state is kept between calls. The
 * metrics taken from the skin's layer frame feed both the hit test and the sizing step, and the
 * zone found by the hit test is the kind of value the sizing step takes to choose the moving
 * edges. Coordinates are summed in 64 bits and narrowed only at the end, so extreme skin values or
 * form positions cannot overflow an int on the way.
 */
#include "skin/forms/border/LayeredBorderGeometry.h"

#include "skin/data/ObjectData.h"
#include "skin/graphics/SaturatedInt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace skin {

namespace {

using Wide = std::int64_t;

// Signed distance: negative when `to` lies before `from`, as with a client rectangle that reaches
// outside its reference rectangle.
int gap(Wide from, Wide to) { return saturatedInt(to - from); }

// Scales one opacity by the other as a fraction of 255: a skin value of 200 on a form at 128 gives
// 200 * 128 / 255 = 100.39, so 100.
int scaledAlpha(int skinAlpha, int formAlpha)
{
    // Nearest integer, halves to even (the default rounding mode).
    const double value = std::nearbyint(double(skinAlpha) * std::clamp(formAlpha, 0, 255) / 255.0);
    // The form's opacity is clamped before the product, but the skin's value is not, so the result
    // needs its own limit.
    return static_cast<int>(std::clamp(value, 0.0, 255.0));
}

// Takes four edges, not a position and a size.
tk::Rect corners(Wide left, Wide top, Wide right, Wide bottom)
{
    return { saturatedInt(left), saturatedInt(top), saturatedInt(right), saturatedInt(bottom) };
}

LayeredBorderHit topWindowHit(const LayerFrameData& frame, const LayeredBorderMetrics& m, const LayeredHitInput& in)
{
    const tk::Rect& form = in.form;
    // The outer limits of the sizing zone are measured outwards from the form's current edges, so
    // they hold at any form size.
    const Wide l0 = Wide(form.left) - m.hitLeftSize;
    const Wide r0 = Wide(form.right) + m.hitRightSize;
    const Wide t0 = Wide(form.top) - m.hitTopSize;
    const Wide hs = frame.hitTestSize;
    // The caption's band below the top sizing strip is the caption, never a corner or side.
    const tk::Rect caption = corners(Wide(frame.captionRect.left) + in.window.left,
        Wide(frame.borderRect.top) + hs + in.window.top,
        Wide(frame.captionRect.right) + form.wideWidth() - frame.clientRect.wideWidth() + in.window.left,
        Wide(frame.captionRect.bottom) + in.window.top);
    // Each corner grows inwards from the outer limits, and the edge strips below fill the gaps
    // between corners, taking their ends from the corner rectangles.
    const tk::Rect topLeft = corners(l0, t0, l0 + m.hitTopLeft.width, t0 + m.hitTopLeft.height);
    const tk::Rect topRight = corners(r0 - m.hitTopRight.width, t0, r0, t0 + m.hitTopRight.height);
    const tk::Rect topEdge = corners(topLeft.right, t0, topRight.left, t0 + hs);
    const tk::Rect leftEdge = corners(l0, topLeft.bottom, l0 + hs, in.window.bottom);
    const tk::Rect rightEdge = corners(topRight.left, topRight.bottom, r0, in.window.bottom);
    const tk::Point p = in.cursor;
    // The corners can be deeper than the top strip and so overlap the caption; there the answer is
    // None rather than a sizing zone. The top strip itself is tested without this exception.
    const bool inCaption = caption.contains(p);
    if (topLeft.contains(p) && !inCaption)
        return LayeredBorderHit::TopLeft;
    if (topEdge.contains(p))
        return LayeredBorderHit::Top;
    if (topRight.contains(p) && !inCaption)
        return LayeredBorderHit::TopRight;
    if (leftEdge.contains(p) && !inCaption)
        return LayeredBorderHit::Left;
    if (rightEdge.contains(p) && !inCaption)
        return LayeredBorderHit::Right;
    return LayeredBorderHit::None;
}

LayeredBorderHit bottomWindowHit(const LayeredBorderMetrics& m, const LayeredHitInput& in)
{
    const tk::Rect& form = in.form;
    const Wide l0 = Wide(form.left) - m.hitLeftSize;
    const Wide r0 = Wide(form.right) + m.hitRightSize;
    const Wide b0 = Wide(form.bottom) + m.hitBottomSize;
    const tk::Rect bottomLeft = corners(l0, b0 - m.hitBottomLeft.height, l0 + m.hitBottomLeft.width, b0);
    const tk::Rect bottomRight = corners(r0 - m.hitBottomRight.width, b0 - m.hitBottomRight.height, r0, b0);
    const tk::Rect bottomEdge = corners(bottomLeft.right, bottomLeft.top, bottomRight.left, b0);
    // Below the form the side zones span the full width from the outer limit to the form's edge,
    // and end where the corners begin.
    const tk::Rect leftEdge = corners(l0, in.window.top, form.left, bottomLeft.top);
    const tk::Rect rightEdge = corners(form.right, in.window.top, r0, bottomRight.top);
    const tk::Point p = in.cursor;
    if (bottomLeft.contains(p))
        return LayeredBorderHit::BottomLeft;
    if (bottomEdge.contains(p))
        return LayeredBorderHit::Bottom;
    if (bottomRight.contains(p))
        return LayeredBorderHit::BottomRight;
    if (leftEdge.contains(p))
        return LayeredBorderHit::Left;
    if (rightEdge.contains(p))
        return LayeredBorderHit::Right;
    return LayeredBorderHit::None;
}

// One axis of a sizing step: which edges move, and whether the cursor may move them.
struct AxisStep {
    bool moved = false;
    int size = 0;
    int start = 0;
    bool oppositeKept = true;
};

// start and size of the form along the axis; delta the cursor's movement; `leading` for the
// left or top edge; `beyondStrip` whether the cursor lies at or beyond the inner edge of that
// side's sizing strip.
AxisStep axisStep(int start, int size, int delta, bool leading, bool beyondStrip, int minimum, int maximum)
{
    // The result starts out as "nothing moved", which each early return hands back unchanged.
    AxisStep step { false, size, start, true };
    if (delta == 0)
        return step;
    // Growing waits until the cursor has reached the sizing strip, while shrinking is allowed at
    // once. After a drag has run past the minimum size, the edge therefore stays put until the
    // returning cursor catches up with it.
    const bool outwards = leading ? delta < 0 : delta > 0;
    if (outwards && !beyondStrip)
        return step;
    const Wide wanted = leading ? Wide(size) - delta : Wide(size) + delta;
    // Raising both limits to at least `low` keeps the range valid for std::clamp, which requires
    // low <= high; when the limits contradict each other, the minimum wins.
    const int low = std::max(minimum, 0);
    const int clamped = saturatedInt(std::clamp<Wide>(wanted, low, std::max(low, maximum)));
    if (clamped == size)
        return step;
    step.moved = true;
    step.size = clamped;
    if (leading) {
        // With start 100, size 300 and delta -10, the start becomes 90 and the size 310, so the
        // far edge stays at 400. With a maximum of 305 the far edge would land at 395, and
        // oppositeKept turns false.
        step.start = saturatedInt(Wide(start) + delta);
        // Clamping must not move the opposite edge.
        step.oppositeKept = Wide(start) + size == Wide(step.start) + clamped;
    }
    return step;
}

} // namespace

LayeredBorderMetrics layeredBorderMetrics(const LayerFrameData& frame, const LayeredBorderMetrics& previous)
{
    LayeredBorderMetrics m;
    const tk::Rect& cl = frame.clientRect;
    tk::Rect reference;
    if (frame.borderRect.isEmpty()) {
        // With neither rectangle there is nothing to measure from: the corner sizes carry over
        // from the previous metrics and the other sizes keep their defaults.
        if (frame.hitTestRect.isEmpty()) {
            m.hitTopLeft = previous.hitTopLeft;
            m.hitTopRight = previous.hitTopRight;
            m.hitBottomLeft = previous.hitBottomLeft;
            m.hitBottomRight = previous.hitBottomRight;
            return m;
        }
        // Only the hit sizes are derived from this rectangle; the border sizes keep their
        // defaults.
        reference = frame.hitTestRect;
    } else {
        reference = frame.borderRect;
        m.leftSize = gap(reference.left, cl.left);
        m.topSize = gap(reference.top, cl.top);
        m.rightSize = gap(cl.right, reference.right);
        m.bottomSize = gap(cl.bottom, reference.bottom);
    }
    const tk::Rect& r = reference;
    m.hitLeftSize = gap(r.left, cl.left);
    m.hitTopSize = gap(r.top, cl.top);
    m.hitRightSize = gap(cl.right, r.right);
    m.hitBottomSize = gap(cl.bottom, r.bottom);
    // Corner sizes run from the reference rectangle's outer corner to the skin's hit-test point: a
    // left edge at 5 and a point at x 25 make a corner 20 wide.
    m.hitTopLeft = { gap(r.left, frame.hitTestLeftTopPoint.x), gap(r.top, frame.hitTestLeftTopPoint.y) };
    m.hitTopRight = { gap(frame.hitTestRightTopPoint.x, r.right), gap(r.top, frame.hitTestRightTopPoint.y) };
    m.hitBottomLeft = { gap(r.left, frame.hitTestLeftBottomPoint.x), gap(frame.hitTestLeftBottomPoint.y, r.bottom) };
    m.hitBottomRight = { gap(frame.hitTestRightBottomPoint.x, r.right), gap(frame.hitTestRightBottomPoint.y, r.bottom) };
    return m;
}

// Keeps the picture's margins around its client rectangle constant while the middle stretches.
// With zero offsets, a picture 60 wide whose client spans 20 to 40, and a form at x 100 that is
// 400 wide, the frame starts at 80 and is 400 + 60 - 20 = 440 wide.
tk::Rect layeredFrameRect(const LayerFrameData& frame, tk::Size source, const tk::Rect& form, bool collapsed)
{
    const tk::Rect& cl = frame.clientRect;
    const Wide left = Wide(form.left) + frame.leftOffset - cl.left;
    const Wide top = Wide(form.top) + frame.topOffset - cl.top;
    const Wide width = form.wideWidth() + frame.widthOffset + source.width - cl.wideWidth();
    // The roll-up height replaces the form's height together with the skin's height offset.
    const Wide formHeight = collapsed ? Wide(frame.rollUpFormHeight) : form.wideHeight() + frame.heightOffset;
    const Wide height = formHeight + source.height - cl.wideHeight();
    return tk::Rect::sized(left, top, nonNegativeInt(width), nonNegativeInt(height));
}

LayeredBorderAlpha layeredBorderAlpha(const LayerFrameData& frame, int formAlpha)
{
    return { scaledAlpha(frame.alphaBlendValue, formAlpha), scaledAlpha(frame.inactiveAlphaBlendValue, formAlpha) };
}

LayeredBorderHit layeredBorderHitTest(const LayerFrameData& frame, const LayeredBorderMetrics& metrics,
    const LayeredHitInput& input)
{
    if (!input.canSize)
        return LayeredBorderHit::None;
    switch (input.side) {
    case LayeredBorderSide::Left:
        // Only the outer limit is checked, and the cursor's height plays no part: with the form at
        // x 100 and a hit size of 8, x from 92 on answers Left, and anything further out answers
        // None.
        return Wide(input.cursor.x) >= Wide(input.form.left) - metrics.hitLeftSize ? LayeredBorderHit::Left
                                                                                   : LayeredBorderHit::None;
    case LayeredBorderSide::Right:
        return Wide(input.cursor.x) <= Wide(input.form.right) + metrics.hitRightSize ? LayeredBorderHit::Right
                                                                                     : LayeredBorderHit::None;
    case LayeredBorderSide::Top:
        return topWindowHit(frame, metrics, input);
    case LayeredBorderSide::Bottom:
        return bottomWindowHit(metrics, input);
    }
    return LayeredBorderHit::None;
}

LayeredSizingStep layeredSizingStep(const LayeredBorderMetrics& m, const LayeredSizingInput& in)
{
    const tk::Rect& f = in.form;
    const tk::Point p = in.cursor;
    const Wide hs = in.stripSize;
    // These thresholds use the border sizes, not the hit sizes: with the form's left at 100, a
    // left size of 8 and a strip of 4, the cursor must be at 96 or less before the left edge may
    // move outwards.
    const bool leftBeyond = Wide(p.x) <= Wide(f.left) - m.leftSize + hs;
    const bool topBeyond = Wide(p.y) <= Wide(f.top) - m.topSize + hs;
    const bool rightBeyond = Wide(p.x) >= Wide(f.right) + m.rightSize - hs;
    const bool bottomBeyond = Wide(p.y) >= Wide(f.bottom) + m.bottomSize - hs;
    const int width = nonNegativeInt(f.wideWidth());
    const int height = nonNegativeInt(f.wideHeight());

    bool horizontal = false;
    bool vertical = false;
    bool leading = false;
    bool top = false;
    switch (in.hit) {
    case LayeredBorderHit::Left: horizontal = leading = true; break;
    case LayeredBorderHit::Right: horizontal = true; break;
    case LayeredBorderHit::Top: vertical = top = true; break;
    case LayeredBorderHit::Bottom: vertical = true; break;
    case LayeredBorderHit::TopLeft: horizontal = vertical = leading = top = true; break;
    case LayeredBorderHit::TopRight: horizontal = vertical = top = true; break;
    case LayeredBorderHit::BottomLeft: horizontal = vertical = leading = true; break;
    case LayeredBorderHit::BottomRight: horizontal = vertical = true; break;
    default: return {};
    }
    // An axis the zone does not involve keeps its present start and size, so both can be combined
    // below without a special case.
    const AxisStep x = horizontal ? axisStep(f.left, width, in.delta.x, leading, leading ? leftBeyond : rightBeyond,
                                        in.minimum.width, in.maximum.width)
                                  : AxisStep { false, width, f.left, true };
    const AxisStep y = vertical ? axisStep(f.top, height, in.delta.y, top, top ? topBeyond : bottomBeyond,
                                      in.minimum.height, in.maximum.height)
                                : AxisStep { false, height, f.top, true };
    if (!x.moved && !y.moved)
        return {};
    // One axis that would shift its opposite edge cancels the whole step, even if the other axis
    // could have moved.
    if (!x.oppositeKept || !y.oppositeKept)
        return {};
    return { true, tk::Rect::sized(x.start, y.start, x.size, y.size) };
}

} // namespace skin
