/*
 * Turns the black pixels of a mask into rectangles and packs them as region data. maskRuns does
 * the scanning; regionDataFromMask packs the runs of one whole mask, while skinRegionParts first
 * has the mask's border strips built for a new size and scans each of them. Coordinates are
 * shifted during the scan, so the resulting rectangles are already in window position.
 */
#include "skin/graphics/MaskRegion.h"

#include "skin/graphics/Bitmap.h"

namespace skin {

namespace {

void putInt32(std::vector<std::uint8_t>& data, std::int64_t value)
{
    // Going through the signed type keeps negative coordinates in two's complement: -1 is written
    // as four bytes of 255.
    const auto bits = static_cast<std::uint32_t>(static_cast<std::int32_t>(value));
    for (int shift = 0; shift < 32; shift += 8)
        data.push_back(static_cast<std::uint8_t>(bits >> shift));
}

// The runs of a mask at (x, y) within the mask's rectangle there.
RegionPart maskPart(const Bitmap& mask, int x, int y)
{
    return { { x, y, x + mask.width(), y + mask.height() }, maskRuns(mask, x, y) };
}

} // namespace

std::vector<tk::Rect> maskRuns(const Bitmap& mask, int x, int y)
{
    std::vector<tk::Rect> runs;
    for (int row = 0; row < mask.height(); ++row) {
        const Color* pixels = mask.scanLine(row);
        int column = 0;
        while (column < mask.width()) {
            if (!isMaskPixelInside(pixels[column])) {
                ++column;
                continue;
            }
            // The run ends before column, as right edges are exclusive. Pixels black, black,
            // white, black at (10, 5) give 10..12 and 13..14, both in row 5..6.
            const int start = column;
            while (column < mask.width() && isMaskPixelInside(pixels[column]))
                ++column;
            runs.push_back({ start + x, row + y, column + x, row + y + 1 });
        }
    }
    return runs;
}

std::vector<std::uint8_t> regionData(const RegionPart& part)
{
    std::vector<std::uint8_t> data;
    data.reserve(32 + 16 * part.rects.size());
    const tk::Rect& b = part.bounds;
    for (const std::int64_t value : { std::int64_t(32), std::int64_t(1), std::int64_t(part.rects.size()),
                                      std::int64_t(0), std::int64_t(b.left), std::int64_t(b.top),
                                      std::int64_t(b.right), std::int64_t(b.bottom) })
        putInt32(data, value);
    for (const tk::Rect& rect : part.rects)
        for (const int value : { rect.left, rect.top, rect.right, rect.bottom })
            putInt32(data, value);
    return data;
}

std::vector<std::uint8_t> regionDataFromMask(const Bitmap& mask, int x, int y)
{
    // An empty result lets the caller tell an empty mask from a mask without black pixels, which
    // still yields a header with a count of 0.
    if (mask.empty())
        return {};
    return regionData(maskPart(mask, x, y));
}

std::optional<std::vector<RegionPart>> skinRegionParts(const Bitmap& mask, const SkinCut& cut, const SkinCut& newCut,
                                                       int width)
{
    if (newCut.rightTop.x < newCut.leftTop.x || newCut.leftBottom.y < newCut.leftTop.y)
        return std::nullopt;
    const tk::Rect& client = newCut.client;
    if (client.isEmpty())
        return std::nullopt;
    Bitmap left, top, right, bottom;
    // Fills the four local strips through the references in the braces, whose order is left, top,
    // right, bottom.
    createMaskBorderImages({ left, top, right, bottom }, mask, cut, newCut, width);
    // The client rectangle is its own bounds and its only rectangle; the strips are scanned at
    // their place around it.
    return std::vector<RegionPart> { { client, { client } }, maskPart(top, 0, 0), maskPart(bottom, 0, client.bottom),
        maskPart(left, 0, client.top), maskPart(right, client.right, client.top) };
}

std::optional<std::vector<tk::Rect>> skinRegionRects(const Bitmap& mask, const SkinCut& cut, const SkinCut& newCut,
                                                     int width)
{
    const auto parts = skinRegionParts(mask, cut, newCut, width);
    if (!parts)
        return std::nullopt;
    // Keeps the order of the parts and does not merge rectangles, so those of different parts may
    // overlap.
    std::vector<tk::Rect> rects;
    for (const RegionPart& part : *parts)
        rects.insert(rects.end(), part.rects.begin(), part.rects.end());
    return rects;
}

} // namespace skin
