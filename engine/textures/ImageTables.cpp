/*
 * Doubles its way up to a power of two in 64 bits, so an n above 2^30 reaches 2^31 without
 * overflow, and keeps the square-root table in a function-local static.
 */
#include "engine/textures/ImageTables.h"

#include <cmath>

namespace engine {

std::int64_t roundUpToPowerOfTwo(int n)
{
    std::int64_t power = 1;
    while (power < n)
        power <<= 1;
    return power;
}

const std::array<std::uint8_t, 256>& sqrtAlphaTable()
{
    static const auto table = [] {
        std::array<std::uint8_t, 256> values {};
        for (int i = 0; i < 256; ++i)
            values[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(std::sqrt(i * (1.0 / 255)) * 255);
        return values;
    }();
    return table;
}

} // namespace engine
