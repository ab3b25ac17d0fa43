/*
 * Builds a byte vector by appending; wider numbers are split into u8() calls, lowest byte first.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tk {

// Little-endian writing to a growing byte block.
class ByteWriter {
public:
    void u8(std::uint32_t value) { m_bytes.push_back(static_cast<std::uint8_t>(value)); }
    void u16(std::uint32_t value)
    {
        u8(value);
        u8(value >> 8);
    }
    void u32(std::uint32_t value)
    {
        u16(value & 0xFFFF);
        u16(value >> 16);
    }
    void bytes(const std::uint8_t* data, std::size_t count) { m_bytes.insert(m_bytes.end(), data, data + count); }

    // Gives access to the writer's own vector, so a caller can move the bytes out instead of
    // copying them.
    std::vector<std::uint8_t>& result() { return m_bytes; }

private:
    std::vector<std::uint8_t> m_bytes;
};

} // namespace tk
