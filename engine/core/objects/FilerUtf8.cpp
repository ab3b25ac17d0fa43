/*
 * Turns each lead byte into a sequence length, sums the raw bytes with shifts, then subtracts one
 * constant per length to strip all marker bits at once. The result becomes one UTF-16 unit, a
 * surrogate pair or U+FFFD.
 */
#include "engine/core/objects/FilerUtf8.h"

#include <cstdint>

namespace engine {

namespace {

constexpr char16_t replacement = 0xFFFD;

int trailingBytes(unsigned char lead)
{
    if (lead >= 0xFC)
        return 5;
    if (lead >= 0xF8)
        return 4;
    if (lead >= 0xF0)
        return 3;
    if (lead >= 0xE0)
        return 2;
    if (lead >= 0xC0)
        return 1;
    // ASCII and stray continuation bytes both stand alone, so 0x80 decodes to U+0080.
    return 0;
}

// What accumulating the marker bits of each sequence length adds, removed at the end.
constexpr std::uint32_t sequenceOffsets[] = { 0x00000000u, 0x00003080u, 0x000E2080u, 0x03C82080u, 0xFA082080u,
    0x82082080u };

} // namespace

std::u16string decodeFilerUtf8(std::string_view bytes)
{
    std::u16string out;
    out.reserve(bytes.size());
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const int extra = trailingBytes(static_cast<unsigned char>(bytes[pos]));
        if (pos + static_cast<std::size_t>(extra) >= bytes.size() && extra > 0) {
            out.push_back(replacement);
            break;
        }
        std::uint32_t value = 0;
        for (int i = 0; i <= extra; ++i) {
            if (i > 0)
                value <<= 6;
            value += static_cast<unsigned char>(bytes[pos++]);
        }
        // For C3 A9 the sum is 0x30C0 + 0xA9 = 0x3169, and less 0x3080 that leaves U+00E9.
        value -= sequenceOffsets[extra];
        if (value <= 0xFFFF) {
            out.push_back(static_cast<char16_t>(value));
        } else if (value > 0x10FFFF) {
            out.push_back(replacement);
        } else {
            // U+1F600 leaves 0xF600 here, which gives the pair D83D DE00.
            value -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (value >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (value & 0x3FF)));
        }
    }
    return out;
}

} // namespace engine
