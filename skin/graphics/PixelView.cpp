/*
 * Draws a rectangle of one pixel view onto another, copied or blended and stretched by nearest
 * neighbour, and lays out the tiles of a repeated picture. stretchPixels clips first; equal sizes
 * then go row by row through putRow, while other sizes take a table of source columns and one of
 * source rows from sampleIndices. Both tables cover just the clipped area, so their index 0 stands
 * for area.left or area.top. forEachTile draws nothing itself and hands its rectangles to the
 * visitor. Coordinate differences are taken in 64 bits, since a rectangle may span more than an
 * int holds.
 */
#include "skin/graphics/PixelView.h"

#include "skin/graphics/Bitmap.h"
#include "skin/graphics/PixelRows.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <utility>

namespace skin {

// The stride equals the width, so this relies on rows that follow each other without padding,
// starting at bits(). The view owns nothing and is valid only while the bitmap keeps that memory.
PixelView viewOf(const Bitmap& bitmap)
{
    return { bitmap.bits(), bitmap.width(), bitmap.width(), bitmap.height() };
}

std::vector<int> sampleIndices(int sourceStart, int sourceEnd, int destinationStart, std::int64_t destinationSize,
                               int first, int last, Sampling sampling)
{
    std::vector<int> indices;
    if (last <= first)
        return indices;
    indices.reserve(static_cast<size_t>(last - first));
    // With one position the factor below would divide by zero. The middle of 0..4 (sourceEnd 5) is
    // (0 + 5 - 1) / 2 = 2.
    if (destinationSize < 2) {
        const int middle = static_cast<int>((static_cast<std::int64_t>(sourceStart) + sourceEnd - 1) / 2);
        indices.assign(static_cast<size_t>(last - first), middle);
        return indices;
    }
    // First maps to first and last to last: 4 source and 7 destination positions give 3 / 6 = 0.5.
    // Position 3 then lies at 1.5, which Truncate turns into 1 and Round into 2; position 5 lies
    // at 2.5, which both turn into 2.
    const float factor = static_cast<float>(std::int64_t(sourceEnd) - sourceStart - 1) / static_cast<float>(destinationSize - 1);
    // Positions lie within the destination, so exact stays between sourceStart and about
    // sourceEnd - 1 and converts to int safely; the conversion truncates as trunc would.
    for (int position = first; position < last; ++position) {
        const double exact = sourceStart + static_cast<double>(std::int64_t(position) - destinationStart) * factor;
        const int picked = sampling == Sampling::Truncate ? static_cast<int>(exact) : static_cast<int>(std::nearbyint(exact));
        // The rounded float factor can carry the last position slightly off, so the index is held
        // inside the source. The clamp needs a source range of at least one position, which the
        // caller must ensure.
        indices.push_back(std::clamp(picked, sourceStart, sourceEnd - 1));
    }
    return indices;
}

namespace {

// Whether any row of a lies in the memory of b's rows.
bool sharesMemory(const PixelView& a, const PixelView& b)
{
    // The half-open address range from the lowest row to the end of the highest. With a negative
    // stride row 0 has the highest address, hence min and max. Both views need at least one row.
    const auto span = [](const PixelView& view) {
        const Color* first = view.row(0);
        const Color* last = view.row(view.height - 1);
        return std::pair { std::min(first, last), std::max(first, last) + view.width };
    };
    const auto [aBegin, aEnd] = span(a);
    const auto [bBegin, bEnd] = span(b);
    // std::less orders pointers into unrelated arrays, where the built-in < gives no dependable
    // answer.
    return std::less<const Color*>()(aBegin, bEnd) && std::less<const Color*>()(bBegin, aEnd);
}

void putRow(const Color* source, Color* target, int count, DrawMode mode)
{
    switch (mode) {
    case DrawMode::Copy: copyRow(source, target, count); break;
    case DrawMode::Alpha: blendRow(source, target, count); break;
    case DrawMode::Transparent: transparentRow(source, target, count); break;
    }
}

} // namespace

void stretchPixels(const PixelView& target, const tk::Rect& destination, const tk::Rect& clip,
                   const PixelView& source, const tk::Rect& sourceRect, DrawMode mode, Sampling sampling)
{
    if (sourceRect.isEmpty() || !target.origin || !source.origin)
        return;
    const tk::Rect area = clip.intersected(target.bounds()).intersected(destination);
    if (area.isEmpty())
        return;
    // Tested against the whole source part, not just the clipped piece, so every index computed
    // below stays inside the source.
    if (sourceRect.left < 0 || sourceRect.top < 0 || sourceRect.right > source.width || sourceRect.bottom > source.height)
        return;
    const int count = area.width();
    if (sourceRect.wideWidth() == destination.wideWidth() && sourceRect.wideHeight() == destination.wideHeight()) {
        // Skips the source columns that clipping removed: with destination.left -5, area.left 0
        // and sourceRect.left 10, reading starts at column 15.
        const std::int64_t sourceLeft = sourceRect.left + (std::int64_t(area.left) - destination.left);
        const std::int64_t sourceTop = sourceRect.top - std::int64_t(destination.top);
        for (int y = area.top; y < area.bottom; ++y)
            putRow(source.row(static_cast<int>(sourceTop + y)) + sourceLeft, target.row(y) + area.left, count, mode);
        return;
    }
    const std::vector<int> columns = sampleIndices(sourceRect.left, sourceRect.right, destination.left,
                                                   destination.wideWidth(), area.left, area.right, sampling);
    const std::vector<int> rows = sampleIndices(sourceRect.top, sourceRect.bottom, destination.top,
                                                destination.wideHeight(), area.top, area.bottom, sampling);
    const auto gather = [&](const Color* in, Color* out) {
        for (int i = 0; i < count; ++i)
            out[i] = in[columns[static_cast<size_t>(i)]];
    };
    // No source row is negative here, so the first row of the area is gathered in any case and
    // never taken from the row above it.
    int previous = -1;
    // With shared memory, writing a target pixel could change a source pixel that the same row has
    // yet to read. Such copies use the buffer below, which is filled completely before its row is
    // written.
    if (mode == DrawMode::Copy && !sharesMemory(source, target)) {
        // Copies gather straight into the target and repeat the row above while the source row stays.
        for (int y = area.top; y < area.bottom; ++y) {
            const int sourceRow = rows[static_cast<size_t>(y - area.top)];
            Color* out = target.row(y) + area.left;
            if (sourceRow == previous)
                copyRow(target.row(y - 1) + area.left, out, count);
            else
                gather(source.row(sourceRow), out);
            previous = sourceRow;
        }
        return;
    }
    // Blending modes cannot repeat the target row above, because that row already holds a blended
    // result. The gathered source row is kept instead and put onto each target row anew.
    std::vector<Color> gathered(static_cast<size_t>(count));
    for (int y = area.top; y < area.bottom; ++y) {
        const int sourceRow = rows[static_cast<size_t>(y - area.top)];
        if (sourceRow != previous) {
            gather(source.row(sourceRow), gathered.data());
            previous = sourceRow;
        }
        putRow(gathered.data(), target.row(y) + area.left, count, mode);
    }
}

void forEachTile(const tk::Rect& destination, const tk::Rect& source, const tk::Rect& within,
                 const std::function<void(const tk::Rect& tile, const tk::Rect& tileSource)>& visit)
{
    const std::int64_t w = source.wideWidth();
    const std::int64_t h = source.wideHeight();
    if (w <= 0 || h <= 0 || destination.isEmpty())
        return;
    const tk::Rect reach = destination.intersected(within);
    if (reach.isEmpty())
        return;
    // Rounded up, so a partial tile counts: a destination 10 wide with tiles of 4 has (10 + 3) / 4
    // = 3 columns, the last one 2 wide.
    const std::int64_t columns = (destination.wideWidth() + w - 1) / w;
    const std::int64_t rows = (destination.wideHeight() + h - 1) / h;
    // The first column rounds down and the end column rounds up, so tiles that are partly within
    // reach are included. For tiles of 4 from 0 and a reach of 5..7 this gives 5 / 4 = 1 up to (7
    // + 3) / 4 = 2, thus column 1 alone.
    const std::int64_t firstColumn = (std::int64_t(reach.left) - destination.left) / w;
    const std::int64_t lastColumn = std::min(columns, (std::int64_t(reach.right) - destination.left + w - 1) / w);
    const std::int64_t firstRow = (std::int64_t(reach.top) - destination.top) / h;
    const std::int64_t lastRow = std::min(rows, (std::int64_t(reach.bottom) - destination.top + h - 1) / h);
    for (std::int64_t i = firstColumn; i < lastColumn; ++i) {
        for (std::int64_t j = firstRow; j < lastRow; ++j) {
            const std::int64_t left = destination.left + i * w;
            const std::int64_t top = destination.top + j * h;
            // left + w may pass the int range on the last column; taking the minimum in 64 bits
            // first makes the conversion fit.
            const tk::Rect tile { static_cast<int>(left), static_cast<int>(top),
                                  static_cast<int>(std::min<std::int64_t>(left + w, destination.right)),
                                  static_cast<int>(std::min<std::int64_t>(top + h, destination.bottom)) };
            const bool cut = tile.wideWidth() != w || tile.wideHeight() != h;
            visit(tile, cut ? tk::Rect { source.left, source.top, source.left + tile.width(), source.top + tile.height() }
                            : source);
        }
    }
}

} // namespace skin
