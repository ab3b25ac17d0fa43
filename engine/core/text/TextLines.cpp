/*
 * Consumes a stream byte by byte, so nothing past a line's CR LF is taken, and writes lines with
 * the same ending.
 */
#include "engine/core/text/TextLines.h"

#include "toolkit/base/Stream.h"

namespace engine {

bool readLineCrLf(tk::Stream& stream, std::string& line)
{
    line.clear();
    char byte = 0;
    while (stream.read(&byte, 1) == 1) {
        // The CR was stored before its LF arrived, so it is removed here.
        if (byte == '\n' && !line.empty() && line.back() == '\r') {
            line.pop_back();
            return true;
        }
        line.push_back(byte);
    }
    return false;
}

void writeLineCrLf(tk::Stream& stream, std::string_view line)
{
    stream.writeBuffer(line.data(), line.size());
    stream.writeBuffer("\r\n", 2);
}

} // namespace engine
