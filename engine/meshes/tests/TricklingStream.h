#pragma once
// A memory stream that hands out its bytes at most `chunk` a read, as a pipe might, unless
// asked to give the first read whole (a format check's look at the header): readers that read
// in blocks then meet block ends at every place of a file.

#include "toolkit/base/MemoryStream.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace engine {

class TricklingStream : public tk::MemoryStream {
public:
    TricklingStream(std::string_view text, std::size_t chunk, bool wholeFirstRead = true)
        : tk::MemoryStream(text), m_chunk(chunk), m_firstRead(wholeFirstRead)
    {
    }

    std::size_t read(void* buffer, std::size_t count) override
    {
        const std::size_t allowed = m_firstRead ? count : std::min(count, m_chunk);
        m_firstRead = false;
        return tk::MemoryStream::read(buffer, allowed);
    }

private:
    std::size_t m_chunk;
    bool m_firstRead;
};

} // namespace engine
