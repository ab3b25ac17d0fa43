#pragma once
// Conversion of pixel blocks between GL layouts (a colour format such as GL_BGRA with a data
// type such as GL_UNSIGNED_SHORT_5_6_5) through float pixels. A table keyed by data type
// names the reader and the writer of each layout; packed and compressed types are read only.

#include "engine/textures/FloatPixel.h"

#include <cstdint>
#include <span>

namespace engine {

// The reader and writer of a data type. A type the table lacks, or lacks that side of, gives
// a stand-in that throws ImageConversionError "Unimplemented type of conversion" when called.
PixelReader pixelReader(GLenum dataType);
PixelWriter pixelWriter(GLenum dataType);

// Converts width x height pixels; nothing happens when width < 1, and a height below 1
// counts as 1. Throws ImageConversionError; the destination may then be partly written.
// Byte layouts among RGB, RGBA, BGR and BGRA, and block-compressed data to GL_RGBA /
// GL_UNSIGNED_BYTE, take direct paths with the same result and no float pixels.
void convertPixelData(const void* source, void* destination, GLenum srcColorFormat, GLenum dstColorFormat,
    GLenum srcDataType, GLenum dstDataType, int width, int height);

// The bytes that width x height pixels of a layout take (a height below 1 counts as 1): the
// 4 x 4 blocks that cover them for a block-compressed data type.
std::uint64_t pixelDataBytes(GLenum colorFormat, GLenum dataType, int width, int height);

// The same conversion from a source of known size: a source shorter than pixelDataBytes
// throws ImageConversionError ("Compressed data too short: ...", or "Pixel data ...") before
// anything is read or written.
void convertPixelData(std::span<const std::uint8_t> source, void* destination, GLenum srcColorFormat,
    GLenum dstColorFormat, GLenum srcDataType, GLenum dstDataType, int width, int height);

} // namespace engine
