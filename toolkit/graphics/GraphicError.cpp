/*
 * Composes the "source: problem" text of InvalidGraphic and enforces the limits on picture size.
 */
#include "toolkit/graphics/GraphicError.h"

#include "toolkit/base/Stream.h"

namespace tk {

std::string streamSource(const Stream& stream)
{
    return stream.name().empty() ? std::string("stream") : stream.name();
}

void throwInvalidGraphic(std::string_view source, std::string_view problem)
{
    throw InvalidGraphic(std::string(source) + ": " + std::string(problem));
}

void checkPictureSize(int width, int height, std::string_view source)
{
    // Zero is accepted, so an empty picture passes.
    if (width < 0 || height < 0)
        throwInvalidGraphic(source, "negative picture size");
    // The pixel limit is needed beside the side limit: 32768 x 32768 passes the first but has 2^30
    // pixels, above 2^26, while 8192 x 8192 is exactly at the limit and passes.
    if (width > MaxPictureDimension || height > MaxPictureDimension ||
        static_cast<long long>(width) * height > MaxPicturePixels)
        throwInvalidGraphic(source, "picture size " + std::to_string(width) + " x " + std::to_string(height) +
                                        " is beyond the limit");
}

} // namespace tk
