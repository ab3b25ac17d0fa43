#pragma once

#include "toolkit/base/Exception.h"

#include <string>
#include <string_view>

namespace tk {

// A picture that cannot be read or written: damaged, truncated, unsupported or too large.
// The message names the file or stream and the problem.
class InvalidGraphic : public Exception {
    using Exception::Exception;
};

class Stream;

// How a stream is named in messages: its name, or "stream" when it has none.
std::string streamSource(const Stream& stream);

[[noreturn]] void throwInvalidGraphic(std::string_view source, std::string_view problem);

// Largest width or height a picture may have, which keeps every row offset and byte count
// inside 32-bit arithmetic and refuses absurd sizes from damaged headers.
constexpr int MaxPictureDimension = 32768;
constexpr long long MaxPicturePixels = 1LL << 26;

// Throws InvalidGraphic for a negative size or one beyond the limits.
void checkPictureSize(int width, int height, std::string_view source = "picture");

} // namespace tk
