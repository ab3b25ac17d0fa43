#include "engine/meshes/ObjLineReader.h"

#include "toolkit/base/Stream.h"

#include <algorithm>
#include <string_view>

namespace engine {

ObjLineReader::ObjLineReader(tk::Stream& stream) : m_stream(stream), m_block(BlockSize) {}

bool ObjLineReader::refill()
{
    m_position = 0;
    m_length = m_stream.read(m_block.data(), m_block.size());
    if (!m_started) {
        m_started = true;
        if (std::string_view(m_block.data(), m_length).starts_with("\xEF\xBB\xBF"))
            m_position = 3;
    }
    return m_length > 0;
}

void ObjLineReader::fetch(std::string& line)
{
    line.clear();
    ++m_lineNo;
    for (;;) {
        if (m_position == m_length && !refill()) {
            m_atEnd = true;
            break;
        }
        const char* begin = m_block.data() + m_position;
        const char* end = m_block.data() + m_length;
        const char* stop = std::find_if(begin, end, [](char c) { return c == '\r' || c == '\n'; });
        line.append(begin, stop);
        m_position = static_cast<std::size_t>(stop - m_block.data());
        if (stop == end)
            continue;
        // The line end, and the other one of CR and LF right after it (also across a block's
        // end), so that CR LF and LF CR end one line and CR CR or LF LF two.
        const char ending = *stop;
        ++m_position;
        if (m_position == m_length && !refill()) {
            m_atEnd = true;
            break;
        }
        if (m_block[m_position] == (ending == '\r' ? '\n' : '\r'))
            ++m_position;
        break;
    }
    std::replace(line.begin(), line.end(), '\t', ' ');
}

} // namespace engine
