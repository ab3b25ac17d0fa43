#pragma once

#include "toolkit/graphics/PixelBuffer.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace tk {

struct DecodedBmp {
    PixelBuffer pixels;
    size_t fileSize = 0; // bytes the file occupies at the start of the input
};

// Reads a BMP file: 1-, 4- and 8-bit palettised (also RLE4/RLE8), 16-bit, 24-bit and 32-bit
// (plain or with bit masks), bottom-up or top-down. Palettised pictures become Bit8 with their
// palette, 16- and 24-bit ones Bit24, 32-bit ones Bit32. Anything damaged throws
// InvalidGraphic naming source.
DecodedBmp decodeBmp(std::span<const std::uint8_t> data, std::string_view source);

// Reads a packed device-independent bitmap, as the clipboard holds it: a BMP file without its
// file header, the pixels right after the header, its masks and its colour table.
PixelBuffer decodeDib(std::span<const std::uint8_t> data, std::string_view source);

// Writes a bottom-up BMP file of the buffer's format (8 bits with palette, 24 or 32 bits).
std::vector<std::uint8_t> encodeBmp(const PixelBuffer& pixels);

} // namespace tk
