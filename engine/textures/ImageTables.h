#pragma once
// Small numeric helpers of the image code: texture sizes and the square-root alpha table.

#include <array>
#include <cstdint>

namespace engine {

// The smallest power of two at or above n, from 1 (so 1 for every n <= 1).
std::int64_t roundUpToPowerOfTwo(int n);

// T[i] = trunc(sqrt(i / 255) x 255): an alpha ramp that rises faster near zero. Computed on
// first use.
const std::array<std::uint8_t, 256>& sqrtAlphaTable();

} // namespace engine
