#pragma once

#include <cstdint>
#include <string>

namespace tk {
class Stream;
}

namespace skin {

// The text field of the bitmap and link streams: a signed 32-bit count of characters, then
// that many UTF-16LE characters. Text is UTF-8 in memory. A negative count, or one longer
// than what is left of the stream, throws tk::ReadError before anything is allocated.
std::string readStreamString(tk::Stream& stream);
void writeStreamString(tk::Stream& stream, const std::string& text);

// A little-endian signed 32-bit integer.
std::int32_t readStreamInt(tk::Stream& stream);
void writeStreamInt(tk::Stream& stream, std::int32_t value);

} // namespace skin
