/*
 * Cuts a premultiplied frame picture into four bitmaps, remembers them between sizes and
 * composites them onto a target. build() works out the size each part needs, compares it with the
 * size it was last made for and repaints only the parts that differ. layeredPartRect() places the
 * parts by their actual sizes, and drawLayeredBorder() blends them there row by row, so build()
 * has to run first. The memory is keyed by the picture's address, the stretch flag and each part's
 * size: a picture or cut points changed in place need invalidate().
 */
#include "skin/forms/border/LayeredBorderImages.h"

#include "skin/data/ObjectData.h"
#include "skin/forms/controller/SkinFrame.h"
#include "skin/graphics/NinePart.h"
#include "skin/graphics/PixelView.h"
#include "skin/graphics/SaturatedInt.h"

#include <algorithm>
#include <cstddef>

namespace skin {

namespace {

std::size_t slot(LayeredBorderSide side) { return static_cast<std::size_t>(side); }

void put(Bitmap& image, const tk::Rect& destination, const Bitmap& source, const tk::Rect& sourceRect)
{
    stretchPixels(viewOf(image), destination, image.width() > 0 ? tk::Rect { 0, 0, image.width(), image.height() } : tk::Rect {},
        viewOf(source), sourceRect, DrawMode::Copy, Sampling::Truncate);
}

// A band of `source` rows top..bottom at `width`: the columns left of leftEnd and right of
// rightStart keep their width, the middle stretches over the rest.
void makeBand(Bitmap& image, const Bitmap& source, int top, int bottom, int leftEnd, int rightStart, int width)
{
    const int sw = source.width();
    // Cut points outside the picture are pulled in, and the right one never falls before the left.
    // With sw 100, leftEnd 70 and rightStart 40 both become 70: the left end is 70 columns, the
    // right end 30, and the middle is empty.
    const int left = std::clamp(leftEnd, 0, sw);
    const int right = std::clamp(rightStart, left, sw);
    const int height = bottom - top;
    image.setSize(width, height);
    const int rightWidth = sw - right;
    put(image, { 0, 0, left, height }, source, { 0, top, left, bottom });
    put(image, { width - rightWidth, 0, width, height }, source, { right, top, sw, bottom });
    // With sw 100, cuts at 20 and 70 and a width of 300, the ends take columns 0..20 and 270..300,
    // and the 50 middle columns stretch over the 250 between them.
    put(image, { left, 0, width - rightWidth, height }, source, { left, top, right, bottom });
}

// A side of `width` x `height` from the source's band at column `left` between rows
// bandTop..bandBottom: stretched down, or tiled band after band. A band of no rows gives
// nothing to tile from and leaves the side clear.
void makeSide(Bitmap& image, const Bitmap& source, int left, int bandTop, int bandBottom, int width, int height,
    bool stretch)
{
    // A fresh image is clear.
    image.setSize(width, height);
    const int band = bandBottom - bandTop;
    if (band <= 0)
        return;
    const tk::Rect sourceBand { left, bandTop, left + width, bandBottom };
    if (stretch) {
        put(image, { 0, 0, width, height }, source, sourceBand);
        return;
    }
    // The source piece is cut to the same number of rows as its destination, so a piece shorter
    // than the band shows the band's first rows unscaled instead of squeezing the whole band in.
    forEachTilePiece(0, height, band, [&](int offset, int size) {
        put(image, { 0, offset, width, offset + size }, source, { left, bandTop, left + width, bandTop + size });
    });
}

} // namespace

LayeredBorderImages::LayeredBorderImages() = default;
LayeredBorderImages::~LayeredBorderImages() = default;

void LayeredBorderImages::invalidate()
{
    // No live picture has a null address, so the next build() takes any source as new.
    m_source = nullptr;
    for (auto& part : m_parts)
        part.reset();
    m_madeFor = {};
}

void LayeredBorderImages::invalidateTop()
{
    // The size in m_madeFor stays, but build() keeps a part only if its bitmap exists, so the
    // missing one is enough to have the band painted again.
    m_parts[slot(LayeredBorderSide::Top)].reset();
}

const Bitmap* LayeredBorderImages::part(LayeredBorderSide side) const { return m_parts[slot(side)].get(); }
Bitmap* LayeredBorderImages::part(LayeredBorderSide side) { return m_parts[slot(side)].get(); }

tk::Size LayeredBorderImages::partSize(LayeredBorderSide side) const
{
    const Bitmap* image = part(side);
    return image ? tk::Size { image->width(), image->height() } : tk::Size {};
}

void LayeredBorderImages::build(const LayerFrameData& frame, const Bitmap& source, int width, int height)
{
    m_partsMade = 0;
    if (m_source != &source || m_fullStretch != frame.fullStretch) {
        invalidate();
        m_source = &source;
        m_fullStretch = frame.fullStretch;
    }
    const int sw = source.width();
    const int sh = source.height();
    const LayeredBorderSizes sizes = layeredBorderSizes({ sw, sh }, frame.leftTopPoint, frame.rightTopPoint,
        frame.leftBottomPoint, frame.rightBottomPoint, frame.clientRect, width, height);
    // The picture's own bands: the top band's rows, and the bottom band's rows before a cut.
    const int topRows = std::min(sizes.top.height, sh);
    // The rows cut from the bottom band are added back, in 64 bits so that the sum cannot
    // overflow, because the sides' source rows must end where the uncut band begins. For sh 200, a
    // height of 30 and a cut of 10, the sides' rows end at 160 while the bottom band is painted
    // from rows 170..200.
    const int fullBottom = std::min(nonNegativeInt(std::int64_t(sizes.bottom.height) + sizes.bottomCut), sh);
    const int bandBottom = sh - fullBottom;
    // A side is never wider than the picture it comes from.
    const std::array<tk::Size, 4> wanted {
        tk::Size { std::min(sizes.left.width, sw), sizes.left.height },
        tk::Size { sizes.top.width, topRows },
        tk::Size { std::min(sizes.right.width, sw), sizes.right.height },
        tk::Size { sizes.bottom.width, std::min(sizes.bottom.height, fullBottom) },
    };
    // Decides for one part whether it is absent, kept or painted afresh. The painter runs only in
    // the last case, always on a new bitmap, so nothing of the old size shows through.
    const auto make = [&](LayeredBorderSide side, auto&& paint) {
        auto& image = m_parts[slot(side)];
        const tk::Size size = wanted[slot(side)];
        // A part too large for a bitmap (a damaged skin, an absurd size) stays absent.
        const bool tooLarge = size.width > Bitmap::MaxSide || size.height > Bitmap::MaxSide
            || std::int64_t(size.width) * size.height > Bitmap::MaxPixels;
        if (size.width <= 0 || size.height <= 0 || tooLarge) {
            image.reset();
            m_madeFor[slot(side)] = size;
            return;
        }
        if (image && m_madeFor[slot(side)] == size)
            return;
        image = std::make_unique<Bitmap>();
        paint(*image, size);
        // Blending relies on no colour exceeding its alpha: overRow() adds whole pixels and a
        // larger channel would carry into its neighbour.
        image->clampColorsToAlpha();
        m_madeFor[slot(side)] = size;
        ++m_partsMade;
    };
    make(LayeredBorderSide::Top, [&](Bitmap& image, tk::Size size) {
        makeBand(image, source, 0, size.height, frame.leftTopPoint.x, frame.rightTopPoint.x, size.width);
    });
    make(LayeredBorderSide::Bottom, [&](Bitmap& image, tk::Size size) {
        makeBand(image, source, sh - size.height, sh, frame.leftBottomPoint.x, frame.rightBottomPoint.x, size.width);
    });
    make(LayeredBorderSide::Left, [&](Bitmap& image, tk::Size size) {
        makeSide(image, source, 0, topRows, bandBottom, size.width, size.height, frame.fullStretch);
    });
    make(LayeredBorderSide::Right, [&](Bitmap& image, tk::Size size) {
        makeSide(image, source, sw - size.width, topRows, bandBottom, size.width, size.height, frame.fullStretch);
    });
}

tk::Rect layeredPartRect(const LayeredBorderImages& images, LayeredBorderSide side, const tk::Rect& frameRect)
{
    const tk::Size size = images.partSize(side);
    // Held in 64 bits so that adding it to the frame's top cannot overflow. An absent top band has
    // height 0, and the sides then start at the frame's top.
    const std::int64_t top = images.partSize(LayeredBorderSide::Top).height;
    switch (side) {
    case LayeredBorderSide::Top: return tk::Rect::sized(frameRect.left, frameRect.top, size.width, size.height);
    case LayeredBorderSide::Bottom:
        return tk::Rect::sized(frameRect.left, std::int64_t(frameRect.bottom) - size.height, size.width, size.height);
    case LayeredBorderSide::Left: return tk::Rect::sized(frameRect.left, frameRect.top + top, size.width, size.height);
    case LayeredBorderSide::Right:
        return tk::Rect::sized(std::int64_t(frameRect.right) - size.width, frameRect.top + top, size.width, size.height);
    }
    return {};
}

namespace {

// Each of the two bytes of a 0x00FF00FF lane pair times y / 255, rounded, both at once.
inline std::uint32_t scaledPair(std::uint32_t pair, std::uint32_t y)
{
    // Each lane is at most 255 * 255 + 128 = 65153, which fits in 16 bits, so the low lane never
    // carries into the high one. Adding t >> 8 before the last shift turns a division by 256 into
    // a rounded one by 255: 200 * 128 gives 25728, then 25828 >> 8 = 100.
    std::uint32_t t = pair * y + 0x00800080;
    t = ((t + ((t >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
    return t;
}

void overRow(const Color* source, Color* target, int count)
{
    for (int i = 0; i < count; ++i) {
        const Color s = source[i];
        const std::uint32_t alpha = s >> 24;
        // An opaque pixel replaces the target and a clear one leaves it as it is. Both match the
        // general formula and save its multiplications.
        if (alpha == 255) {
            target[i] = s;
            continue;
        }
        if (s == 0)
            continue;
        // For alpha 128 keep is 127: a target channel of 200 becomes 100, and a source channel of
        // at most 128 is added to it. Even a target channel of 255 gives only 127 + 128 = 255.
        const std::uint32_t keep = 255 - alpha;
        const Color d = target[i];
        // Premultiplied channels never exceed alpha, so the sums stay within a byte.
        target[i] = s + (scaledPair(d & 0x00FF00FF, keep) | scaledPair((d >> 8) & 0x00FF00FF, keep) << 8);
    }
}

} // namespace

void drawLayeredBorder(Bitmap& target, const LayeredBorderImages& images, const tk::Rect& frameRect)
{
    const tk::Rect bounds { 0, 0, target.width(), target.height() };
    for (const LayeredBorderSide side :
         { LayeredBorderSide::Top, LayeredBorderSide::Bottom, LayeredBorderSide::Left, LayeredBorderSide::Right }) {
        const Bitmap* part = images.part(side);
        if (!part)
            continue;
        const tk::Rect at = layeredPartRect(images, side, frameRect);
        // A part may reach beyond the target. Only the common area is walked, and the source
        // pointer skips what was cut off: a part at left -5 is read from its column 5.
        const tk::Rect shown = at.intersected(bounds);
        if (shown.isEmpty())
            continue;
        for (int y = shown.top; y < shown.bottom; ++y)
            overRow(part->pixelPtr(shown.left - at.left, y - at.top), target.pixelPtr(shown.left, y), shown.width());
    }
}

} // namespace skin
