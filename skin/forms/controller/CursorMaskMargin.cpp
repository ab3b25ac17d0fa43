/*
 * Scans the mask bytes from the start for the first one that is not background. The rows run
 * bottom-up, so that byte lies in the lowest drawn row, and the bytes after it tell how many rows
 * stand above.
 */
#include "skin/forms/controller/CursorMaskMargin.h"

#include <cstddef>
#include <cstdint>

namespace skin {

namespace {

// The bytes left after the first one that differs from `filler`; 0 when all equal it.
std::int64_t bytesAfterFirstDifferent(std::span<const std::uint8_t> bytes, std::uint8_t filler)
{
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != filler)
            return static_cast<std::int64_t>(bytes.size() - i - 1);
    }
    return 0;
}

} // namespace

int cursorHeightMargin(const CursorMask& mask, int fallback)
{
    if (mask.width <= 0 || mask.height < mask.width)
        return fallback;
    // Rows are padded to 32 bits: width 32 takes 4 bytes, width 33 takes 8.
    const std::int64_t bytesPerRow = ((std::int64_t(mask.width) + 31) & ~std::int64_t(31)) / 8;
    const std::int64_t squareBytes = std::int64_t(mask.width) * bytesPerRow;
    const std::int64_t allBytes = std::int64_t(mask.height) * bytesPerRow;
    // With height at least width, this check keeps the subspans below within the bits.
    if (allBytes > static_cast<std::int64_t>(mask.bits.size()))
        return fallback;
    const auto square = static_cast<size_t>(squareBytes);
    const auto end = static_cast<size_t>(allBytes);
    std::int64_t rest = bytesAfterFirstDifferent(mask.bits.subspan(end - square, square), 0xFF);
    if (rest == 0 && mask.height >= std::int64_t(2) * mask.width)
        rest = bytesAfterFirstDifferent(mask.bits.subspan(end - 2 * square, square), 0);
    // For a 32 x 32 mask whose first differing byte is number 40, 87 bytes remain, and 87 / 4
    // gives row 21 from the top.
    return static_cast<int>(rest / bytesPerRow - mask.hotSpotY);
}

} // namespace skin
