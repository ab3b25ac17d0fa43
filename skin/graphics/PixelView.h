#pragma once
// Rows of pixels seen through a stride, so that one drawing routine serves a skin bitmap,
// a toolkit bitmap's 32-bit rows and a bottom-up DIB section (negative stride); and the
// nearest-neighbour stretch and tile grid that every drawing target shares.

#include "skin/graphics/Color.h"
#include "toolkit/base/Rect.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace skin {

class Bitmap;

struct PixelView {
    Color* origin = nullptr;
    std::ptrdiff_t stride = 0;
    int width = 0;
    int height = 0;

    Color* row(int y) const { return origin + y * stride; }
    tk::Rect bounds() const { return { 0, 0, width, height }; }
    // Rows stored bottom first, as a positive-height DIB holds them.
    static PixelView bottomUp(Color* bits, int width, int height)
    {
        return { bits + static_cast<std::ptrdiff_t>(height - 1) * width, -static_cast<std::ptrdiff_t>(width), width, height };
    }
};

// All of a skin bitmap's rows.
PixelView viewOf(const Bitmap& bitmap);

enum class DrawMode { Copy, Alpha, Transparent };
inline DrawMode drawModeOf(bool alphaBlend, bool transparent)
{
    return alphaBlend ? DrawMode::Alpha : transparent ? DrawMode::Transparent : DrawMode::Copy;
}

// How a stretched destination position picks its source position: truncated onto bitmaps,
// rounded half to even onto DIB sections.
enum class Sampling { Truncate, Round };

// Source positions for the destination positions first..last-1 of a destination of
// destinationSize starting at destinationStart, mapping sourceStart..sourceEnd-1 with the
// factor (source size - 1) / (destination size - 1) held as a 32-bit float. A destination
// below 2 positions takes the middle source position.
std::vector<int> sampleIndices(int sourceStart, int sourceEnd, int destinationStart, std::int64_t destinationSize,
                               int first, int last, Sampling sampling);

// Puts source's sourceRect onto destination of target, within clip. Same sizes copy rows;
// others stretch by nearest neighbour, reusing the previous row while the source row stays.
// Nothing happens for an empty source part, one outside the source, or an empty clip.
void stretchPixels(const PixelView& target, const tk::Rect& destination, const tk::Rect& clip,
                   const PixelView& source, const tk::Rect& sourceRect, DrawMode mode, Sampling sampling);

// The tiles that repeat a w x h source part over destination, column by column: each is
// the source size placed on the grid and cut by destination; a cut tile takes the top-left
// part of the source. Only the tiles that meet `within` are visited (a target's bounds: the
// others would draw nothing), so a huge destination costs no more than the target.
void forEachTile(const tk::Rect& destination, const tk::Rect& source, const tk::Rect& within,
                 const std::function<void(const tk::Rect& tile, const tk::Rect& tileSource)>& visit);

} // namespace skin
