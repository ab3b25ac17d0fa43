#pragma once
// Decoders of the block-compressed texture formats: S3TC DXT1/3/5, LATC1/2 and RGTC1/2 with
// their signed forms. The source must hold every 4 x 4 block that covers the image:
// ((width + 3) / 4) x ((height + 3) / 4) blocks of 8 bytes (DXT1, LATC1, RGTC1) or 16 bytes
// (the others); texels of the blocks beyond the image are skipped.
//
// Each format has two decoders: one into float pixels, with the reader shape of the pixel
// conversion (the colour format is ignored), and one straight into RGBA8 bytes, which gives
// what the float decoder followed by the GL_RGBA / GL_UNSIGNED_BYTE writer gives (each
// component clamped to 0..255) without the float pixels.
//
// Signed forms enter the float intermediate doubled (-254..254); their alpha is 127.

#include "engine/textures/FloatPixel.h"

#include <cstdint>

namespace engine {

// Decodes width x height pixels into four bytes R, G, B, A each, row after row.
using Rgba8Decoder = void (*)(const void* source, std::uint8_t* rgba, int width, int height);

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

void decodeDxt1ToRgba8(const void* source, std::uint8_t* rgba, int width, int height);
void decodeDxt3ToRgba8(const void* source, std::uint8_t* rgba, int width, int height);
void decodeDxt5ToRgba8(const void* source, std::uint8_t* rgba, int width, int height);
void decodeLatc1ToRgba8(const void* source, std::uint8_t* rgba, int width, int height);
void decodeSignedLatc1ToRgba8(const void* source, std::uint8_t* rgba, int width, int height);
void decodeLatc2ToRgba8(const void* source, std::uint8_t* rgba, int width, int height);
void decodeSignedLatc2ToRgba8(const void* source, std::uint8_t* rgba, int width, int height);
void decodeRgtc1ToRgba8(const void* source, std::uint8_t* rgba, int width, int height);
void decodeSignedRgtc1ToRgba8(const void* source, std::uint8_t* rgba, int width, int height);
void decodeRgtc2ToRgba8(const void* source, std::uint8_t* rgba, int width, int height);
void decodeSignedRgtc2ToRgba8(const void* source, std::uint8_t* rgba, int width, int height);

} // namespace engine
