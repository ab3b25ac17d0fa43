#pragma once
// Lines of single-byte text ended by CR LF, read from and written to streams.

#include <string>
#include <string_view>

namespace tk {
class Stream;
}

namespace engine {

// Reads bytes up to the pair CR LF and gives the line without it; a lone CR or LF stays in
// the line. Returns false when the stream ends before a CR LF: `line` then holds the bytes
// read up to the end (perhaps none), and the caller has reached the end.
bool readLineCrLf(tk::Stream& stream, std::string& line);

// Writes the line's bytes, then CR LF.
void writeLineCrLf(tk::Stream& stream, std::string_view line);

} // namespace engine
