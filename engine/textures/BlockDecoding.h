#pragma once
// Decoders of the block-compressed texture formats into float pixels: S3TC DXT1/3/5, LATC1/2
// and RGTC1/2 with their signed forms. Each has the reader shape of the pixel conversion and
// ignores the colour format. The source must hold every 4 x 4 block that covers the image:
// ((width + 3) / 4) x ((height + 3) / 4) blocks of 8 bytes (DXT1, LATC1, RGTC1) or 16 bytes
// (the others); texels of the blocks beyond the image are skipped.
//
// Signed forms enter the intermediate doubled (-254..254); their alpha is 127.

#include "engine/textures/FloatPixel.h"

namespace engine {

void decodeDxt1(const void* source, FloatPixel* pixels, GLenum colorFormat, int width, int height);
void decodeDxt3(const void* source, FloatPixel* pixels, GLenum colorFormat, int width, int height);
void decodeDxt5(const void* source, FloatPixel* pixels, GLenum colorFormat, int width, int height);
void decodeLatc1(const void* source, FloatPixel* pixels, GLenum colorFormat, int width, int height);
void decodeSignedLatc1(const void* source, FloatPixel* pixels, GLenum colorFormat, int width, int height);
void decodeLatc2(const void* source, FloatPixel* pixels, GLenum colorFormat, int width, int height);
void decodeSignedLatc2(const void* source, FloatPixel* pixels, GLenum colorFormat, int width, int height);
void decodeRgtc1(const void* source, FloatPixel* pixels, GLenum colorFormat, int width, int height);
void decodeSignedRgtc1(const void* source, FloatPixel* pixels, GLenum colorFormat, int width, int height);
void decodeRgtc2(const void* source, FloatPixel* pixels, GLenum colorFormat, int width, int height);
void decodeSignedRgtc2(const void* source, FloatPixel* pixels, GLenum colorFormat, int width, int height);

} // namespace engine
