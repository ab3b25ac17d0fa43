#pragma once
// The header of one entry of a 16-bit Windows resource file, which may stand before a
// component stream: type and name (each 0xFF and a 16-bit ordinal, or a zero-ended string),
// 16-bit memory flags and the 32-bit size of the data that follows.

#include <cstdint>

namespace tk {

class Stream;

// When the stream's next byte is 0xFF, reads the resource header there and leaves the
// stream at its data; otherwise leaves the position where it was. Returns whether a header
// was skipped. A header cut short, with a name longer than any resource name, or announcing
// more data than the stream holds throws ReadError naming the stream.
bool skipResourceHeader(Stream& stream);

} // namespace tk
