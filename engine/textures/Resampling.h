#pragma once
// Filtered scaling of pictures through float pixels: one picture to another size, and the
// levels of a mip pyramid, each from the level before it. The source is read and the result
// written in the same colour format and data type, with the conversion table's reader and
// writer.

#include "engine/textures/FloatPixel.h"

#include <span>

namespace engine {

// A filter kernel: the weight of a source texel at a distance (in source texels).
using ImageFilterFunction = float (*)(float);

// 1 - |v| inside (-1, 1), else 0.
float triangleFilter(float v);
// The Lanczos kernel with three lobes: 1 at 0, 0 from |v| = 3 on.
float lanczos3Filter(float v);

// Scales a srcWidth x srcHeight picture to dstWidth x dstHeight; the destination holds
// dstWidth x dstHeight pixels of the layout. The first and last destination texels of each
// row and column sit on the first and last source texels. The kernel's weights for each
// destination texel are scaled to sum to one, so a flat picture stays flat. Nothing happens
// when either width is below 1; heights below 1 count as 1. Throws ImageConversionError for a layout the table cannot read or write.
void resampleImage(const void* source, void* destination, GLenum colorFormat, GLenum dataType,
    ImageFilterFunction filter, int srcWidth, int srcHeight, int dstWidth, int dstHeight);

// Builds the levels after level 0 (width x height at `source`): level i + 1 goes to
// levels[i] and has half the size of the level before it, at least 1 x 1.
void buildMipmapChain(const void* source, std::span<void* const> levels, GLenum colorFormat, GLenum dataType,
    ImageFilterFunction filter, int width, int height);

} // namespace engine
