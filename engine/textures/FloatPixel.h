#pragma once
// The intermediate that every pixel conversion passes through: four floats R, G, B, A in the
// scale of 8-bit data (full intensity is 255), and the reader and writer shapes that unpack
// a pixel layout into blocks of them and pack blocks back.

#include "engine/core/gl/GlTypes.h"
#include "toolkit/base/Exception.h"

namespace engine {

struct FloatPixel {
    float r { 0 };
    float g { 0 };
    float b { 0 };
    float a { 0 };
};

// Unpacks width x height pixels of the source, stored in a colour format, into `pixels`.
using PixelReader = void (*)(const void* source, FloatPixel* pixels, GLenum colorFormat, int width, int height);
// Packs width x height pixels into the destination in a colour format.
using PixelWriter = void (*)(const FloatPixel* pixels, void* destination, GLenum colorFormat, int width, int height);

// "Unimplemented type of conversion" for a data type with no reader or writer,
// "Invalid data type" for a colour format that a reader or writer does not take.
class ImageConversionError : public tk::Exception {
    using Exception::Exception;
};

} // namespace engine
