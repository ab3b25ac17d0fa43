// Random masks through the region builder: the rectangles must cover exactly the black
// pixels, each once, and the data block must describe them.

#include "skin/graphics/Bitmap.h"
#include "skin/graphics/MaskRegion.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// Reads the field of four bytes at place index, lowest byte first, so bytes 20 00 00 00 give 32.
// The index is not checked here, so the size of the block has to be checked before the first call.
std::int32_t int32At(const std::vector<std::uint8_t>& data, size_t index)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | data[4 * index + i];
    return static_cast<std::int32_t>(value);
}

// Aborts instead of using assert, so that a failure stops the fuzzer in builds with NDEBUG too.
void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    // Widths run from 1 to 96: a byte of 95 gives 96, and 96 gives 1 again.
    const int width = 1 + data[0] % 96;
    // Read as signed bytes, so that the region is moved by -128 to 127 and negative positions are
    // tried too.
    const int x = static_cast<std::int8_t>(data[1]);
    const int y = static_cast<std::int8_t>(data[2]);
    data += 3;
    size -= 3;
    // One bit per pixel, as many rows as the input fills.
    const int height = static_cast<int>(size * 8 / static_cast<size_t>(width));
    // Too few bits for one row: one byte at width 9 gives 8 / 9 = 0 rows.
    if (height == 0)
        return 0;
    skin::Bitmap mask;
    mask.setSize(width, height);
    std::vector<int> expected(static_cast<size_t>(width) * height);
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            // Rows follow each other without padding: at width 10, column 2 of row 1 is bit 12,
            // which is bit 4 of byte 1.
            const size_t bit = static_cast<size_t>(row) * width + column;
            const bool inside = (data[bit / 8] >> (bit % 8)) & 1;
            // Outside pixels take any colour but black; inside ones any alpha.
            mask.setPixel(column, row, inside ? (data[bit / 8] & 0x80u) << 24 : 0xFF000000u | (1u + data[bit / 8]));
            expected[bit] = inside ? 1 : 0;
        }

    const std::vector<std::uint8_t> region = skin::regionDataFromMask(mask, x, y);
    // A header of 32 bytes, then 16 for each rectangle. This comes before any field is read.
    check(region.size() >= 32 && (region.size() - 32) % 16 == 0);
    const size_t count = (region.size() - 32) / 16;
    check(int32At(region, 0) == 32 && int32At(region, 1) == 1 && int32At(region, 2) == static_cast<std::int32_t>(count));
    check(int32At(region, 4) == x && int32At(region, 5) == y);
    // The bounds are those of the whole mask, even where its edges hold no black pixel.
    check(int32At(region, 6) == x + width && int32At(region, 7) == y + height);
    std::vector<int> covered(expected.size(), 0);
    for (size_t i = 0; i < count; ++i) {
        const int left = int32At(region, 8 + 4 * i) - x, top = int32At(region, 9 + 4 * i) - y;
        const int right = int32At(region, 10 + 4 * i) - x, bottom = int32At(region, 11 + 4 * i) - y;
        // Each rectangle is one row high and not empty. The limits also keep the index into
        // covered in range.
        check(bottom == top + 1 && top >= 0 && top < height && left >= 0 && left < right && right <= width);
        // Counted and not just marked, so that a pixel covered twice gives 2 and fails the
        // comparison.
        for (int column = left; column < right; ++column)
            ++covered[static_cast<size_t>(top) * width + column];
    }
    check(covered == expected);
    return 0;
}
