#pragma once

#include "toolkit/graphics/PixelBuffer.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace tk {

// Decodes a baseline or progressive JPEG (grey, colour, CMYK) into Bit24 pixels. Damaged or
// truncated data throws InvalidGraphic naming source.
PixelBuffer decodeJpeg(std::span<const std::uint8_t> data, std::string_view source);

// Encodes pixels of any stored format with a quality of 1..100.
std::vector<std::uint8_t> encodeJpeg(const PixelBuffer& pixels, int quality);

} // namespace tk
