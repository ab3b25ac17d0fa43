#pragma once
// The fuzz targets' reading of their input: bytes, 32-bit integers and runs of bytes, zeros
// once the input is used up, and a check that stops the run when an invariant breaks.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace skin::test {

inline void check(bool condition)
{
    if (!condition)
        std::abort();
}

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    int byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    std::int32_t int32()
    {
        std::int32_t value = 0;
        const std::size_t count = std::min<std::size_t>(4, m_size - m_at);
        std::memcpy(&value, m_data + m_at, count);
        m_at += count;
        return value;
    }
    std::string_view take(std::size_t count)
    {
        count = std::min(count, m_size - m_at);
        const std::string_view taken(reinterpret_cast<const char*>(m_data + m_at), count);
        m_at += count;
        return taken;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

} // namespace skin::test
