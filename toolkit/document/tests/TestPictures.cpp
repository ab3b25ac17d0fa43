/*
 * Produces one computed colour pattern in several storage forms, so that a decoder's result can be
 * compared with a known answer. patternRgb() defines the colours, patternBottomUpBgr() rearranges
 * them into padded bitmap rows, and patternPicture() wraps those rows in a Picture. packedDib()
 * only joins a header, masks and whatever bytes it is handed, so tests can also build damaged
 * bitmaps with it.
 */
#include "TestPictures.h"

namespace tk::doc::test {

// Each channel keeps only the low eight bits, so the pattern repeats on larger pictures: at x =
// 319 red is 319 - 256 = 63.
std::vector<std::uint8_t> patternRgb(int width, int height)
{
    std::vector<std::uint8_t> rgb;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            rgb.push_back(static_cast<std::uint8_t>(x));
            rgb.push_back(static_cast<std::uint8_t>(y));
            rgb.push_back(static_cast<std::uint8_t>(x ^ y));
        }
    return rgb;
}

std::vector<std::uint8_t> patternBottomUpBgr(int width, int height)
{
    // Rows are rounded up to a multiple of four bytes: a width of 3 gives 9 bytes, padded to 12.
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
    // The padding keeps 0xEE, so a reader that takes it for pixels returns visibly wrong colours.
    std::vector<std::uint8_t> bytes(stride * static_cast<std::size_t>(height), 0xEE);
    const std::vector<std::uint8_t> rgb = patternRgb(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::size_t in = (static_cast<std::size_t>(y) * width + x) * 3;
            // The top row is stored last: with two rows of 12 bytes, y = 0 starts at offset 12 and
            // y = 1 at 0.
            const std::size_t out = static_cast<std::size_t>(height - 1 - y) * stride + static_cast<std::size_t>(x) * 3;
            bytes[out] = rgb[in + 2];
            bytes[out + 1] = rgb[in + 1];
            bytes[out + 2] = rgb[in];
        }
    return bytes;
}

Picture patternPicture(int width, int height)
{
    const std::vector<std::uint8_t> bytes = patternBottomUpBgr(width, height);
    PixelData pixels;
    pixels.width = width;
    pixels.height = height;
    pixels.bitsPerPixel = 24;
    // Must be the same rounding as in patternBottomUpBgr(), or rows after the first would be read
    // shifted.
    pixels.stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
    pixels.bytes = bytes;
    return Picture(pixels, "pattern");
}

// Nothing is checked here. A colour table has no parameter of its own, so the caller puts it at
// the front of `pixels`.
std::vector<std::uint8_t> packedDib(int width, int height, int bitCount, std::uint32_t compression,
                                    const std::vector<std::uint32_t>& masks, const std::vector<std::uint8_t>& pixels)
{
    std::vector<std::uint8_t> bytes;
    // Writes the lowest byte first: put(40, 4) appends 0x28, 0, 0, 0.
    auto put = [&](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    put(40, 4);
    put(static_cast<std::uint32_t>(width), 4);
    // A negative height keeps its two's complement bits, so -2 is written as FE FF FF FF.
    put(static_cast<std::uint32_t>(height), 4);
    put(1, 2);
    put(static_cast<std::uint32_t>(bitCount), 2);
    put(compression, 4);
    for (int i = 0; i < 5; ++i) // image size, resolution, colours used and important
        put(0, 4);
    for (const std::uint32_t mask : masks)
        put(mask, 4);
    bytes.insert(bytes.end(), pixels.begin(), pixels.end());
    return bytes;
}

} // namespace tk::doc::test
