/*
 * Draws a skin bitmap into another one in memory, once or as repeated tiles, and changes a
 * bitmap's own pixels by merging or filling. The draw overloads supply the rectangles left out by
 * the caller and end in drawInto, which gives stretchPixels the two pixel views and a mode made
 * from the two transparency flags. Both tile methods send each piece from forEachTile back through
 * draw.
 */
#include "skin/graphics/Bitmap.h"

#include "skin/graphics/PixelRows.h"
#include "skin/graphics/PixelView.h"

#include <algorithm>
#include <vector>

namespace skin {

void Bitmap::drawInto(const PixelView& target, const tk::Rect& destination, const tk::Rect& clip,
                      const tk::Rect& source, Sampling sampling) const
{
    stretchPixels(target, destination, clip, viewOf(*this), source, drawModeOf(m_alphaBlend, m_transparent), sampling);
}

void Bitmap::draw(Bitmap& target, int x, int y) const
{
    draw(target, tk::Rect::sized(x, y, m_width, m_height), { 0, 0, m_width, m_height });
}

void Bitmap::draw(Bitmap& target, int x, int y, const tk::Rect& source) const
{
    draw(target, tk::Rect::sized(x, y, source.wideWidth(), source.wideHeight()), source);
}

void Bitmap::draw(Bitmap& target, const tk::Rect& destination) const
{
    draw(target, destination, { 0, 0, m_width, m_height });
}

void Bitmap::draw(Bitmap& target, const tk::Rect& destination, const tk::Rect& source) const
{
    // The destination is passed as the clip too, so the clip cuts nothing off the drawn area.
    drawInto(viewOf(target), destination, destination, source, Sampling::Truncate);
}

void Bitmap::tile(Bitmap& target, const tk::Rect& destination, const tk::Rect& source) const
{
    forEachTile(destination, source, { 0, 0, target.width(), target.height() }, [&](const tk::Rect& tile, const tk::Rect& tileSource) {
        draw(target, tile, tileSource);
    });
}

void Bitmap::tileClip(Bitmap& target, const tk::Rect& destination, const tk::Rect& clip, const tk::Rect& source) const
{
    // The clip only selects tiles: one that touches it is drawn whole, and an empty clip lets
    // every tile through.
    forEachTile(destination, source, { 0, 0, target.width(), target.height() }, [&](const tk::Rect& tile, const tk::Rect& tileSource) {
        if (clip.isEmpty() || !tile.intersected(clip).isEmpty())
            draw(target, tile, tileSource);
    });
}

// Puts the source beneath the pixels already here: fully transparent ones are replaced, opaque
// ones stay, and the rest are blended with the source pixel.
void Bitmap::mergeDraw(const Bitmap& source, int x, int y, const tk::Rect& sourceRect)
{
    std::int64_t left = sourceRect.left, top = sourceRect.top;
    std::int64_t originX = x, originY = y;
    if (left < 0) {
        // Moving the origin by the cut-off part keeps the remaining pixels in place: with left =
        // -3 and x = 10, source column 0 lands on column 13.
        originX -= left;
        left = 0;
    }
    if (top < 0) {
        originY -= top;
        top = 0;
    }
    const std::int64_t right = std::min<std::int64_t>(sourceRect.right, source.width());
    const std::int64_t bottom = std::min<std::int64_t>(sourceRect.bottom, source.height());
    for (std::int64_t b = top; b < bottom; ++b) {
        const std::int64_t ty = originY + b - top;
        if (ty < 0 || ty >= m_height)
            continue;
        const Color* in = source.scanLine(static_cast<int>(b));
        Color* out = scanLine(static_cast<int>(ty));
        for (std::int64_t a = left; a < right; ++a) {
            const std::int64_t tx = originX + a - left;
            if (tx < 0 || tx >= m_width)
                continue;
            Color& pixel = out[tx];
            const std::uint8_t alpha = alphaOf(pixel);
            if (alpha == 0)
                pixel = in[a];
            else if (alpha != 255)
                pixel = blendPixel(pixel, in[a]);
        }
    }
}

void Bitmap::fillRect(const tk::Rect& rect, Color color)
{
    const tk::Rect area = rect.intersected({ 0, 0, m_width, m_height });
    if (area.isEmpty())
        return;
    if (!m_alphaBlend) {
        // The area's right and bottom lie one past its last pixel, while this call is given the
        // last row and column themselves.
        fillRectRows(bits(), m_width, color, area.bottom - 1, area.right - 1, area.top, area.left);
        return;
    }
    std::vector<Color> row(static_cast<size_t>(area.width()));
    fillRow(row.data(), area.width(), color);
    for (int y = area.top; y < area.bottom; ++y)
        blendRow(row.data(), scanLine(y) + area.left, area.width());
}

} // namespace skin
