#pragma once

#include "toolkit/graphics/PixelBuffer.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace tk {

// PNG colour types as the file header states them.
enum class PngColorType { Grayscale = 0, Rgb = 2, Palette = 3, GrayscaleAlpha = 4, RgbAlpha = 6 };

struct DecodedPng {
    PngColorType colorType = PngColorType::Rgb;
    int bitDepth = 8;
    PixelBuffer colors;               // Bit24
    std::vector<std::uint8_t> alpha;  // one byte per pixel, rows top first; empty when opaque
};

// Decodes every colour type and bit depth to 8-bit colour plus alpha; colour types with an
// alpha channel, and pictures with a transparency chunk, get an alpha plane. Damaged data
// throws InvalidGraphic naming source.
DecodedPng decodePng(std::span<const std::uint8_t> data, std::string_view source);

// Encodes 8-bit RGB, or RGB with alpha when alpha holds one byte per pixel.
std::vector<std::uint8_t> encodePng(const PixelBuffer& colors, std::span<const std::uint8_t> alpha);

} // namespace tk
