/*
 * Reads numbers and raw blocks from bytes it does not own. Every read goes through take(), which
 * checks the length and advances the position.
 */
#pragma once

#include "toolkit/graphics/GraphicError.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace tk {

// Bounds-checked little-endian reading from a byte block; reading past the end throws
// InvalidGraphic naming the source.
class ByteReader {
public:
    ByteReader(std::span<const std::uint8_t> data, std::string_view source) : m_data(data), m_source(source) {}

    size_t position() const { return m_position; }
    size_t size() const { return m_data.size(); }
    // Cannot wrap below zero, because seek() and take() keep the position within the data.
    size_t remaining() const { return m_data.size() - m_position; }
    void seek(size_t position)
    {
        // The position just past the last byte is allowed; only a later read throws.
        if (position > m_data.size())
            truncated();
        m_position = position;
    }

    std::uint8_t u8() { return take(1)[0]; }
    std::uint16_t u16()
    {
        const std::uint8_t* p = take(2);
        return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
    }
    std::uint32_t u32()
    {
        const std::uint8_t* p = take(4);
        return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    // The returned pointer refers to the caller's data and is valid only as long as that is.
    const std::uint8_t* take(size_t count)
    {
        // Comparing with the remainder avoids a sum of position and count that could overflow.
        if (count > remaining())
            truncated();
        const std::uint8_t* p = m_data.data() + m_position;
        m_position += count;
        return p;
    }

private:
    [[noreturn]] void truncated() const { throwInvalidGraphic(m_source, "the picture data ends too early"); }

    std::span<const std::uint8_t> m_data;
    std::string_view m_source;
    size_t m_position = 0;
};

} // namespace tk
