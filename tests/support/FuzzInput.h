#pragma once
// What the layout fuzz targets share: a check that aborts naming its line, and a reader of
// the fuzzer's bytes that gives zeros once they run out, with numbers and rectangles read
// from them.

#include "toolkit/base/Rect.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace testsupport::fuzz {

inline void checkAt(bool condition, int line)
{
    if (!condition) {
        std::fprintf(stderr, "check failed on line %d\n", line);
        std::abort();
    }
}

class Input {
public:
    Input(const std::uint8_t* data, size_t size) : m_data(data), m_size(size) { }
    bool empty() const { return m_size == 0; }
    std::uint8_t byte()
    {
        if (m_size == 0)
            return 0;
        --m_size;
        return *m_data++;
    }
    int int16() { return static_cast<std::int16_t>(byte() | byte() << 8); }
    int int32() { return static_cast<std::int32_t>(std::uint32_t(int16()) << 16 | std::uint16_t(int16())); }
    // Any int when wide, else a 16-bit one.
    int number(bool wide) { return wide ? int32() : int16(); }
    tk::Rect rect(bool wide) { return { number(wide), number(wide), number(wide), number(wide) }; }

private:
    const std::uint8_t* m_data;
    size_t m_size;
};

} // namespace testsupport::fuzz

#define check(condition) ::testsupport::fuzz::checkAt(condition, __LINE__)
