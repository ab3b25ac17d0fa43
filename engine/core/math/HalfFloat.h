#pragma once

#include <cstdint>

namespace engine {

// IEEE 754 binary16 <-> binary32. halfToSingle is exact. singleToHalf rounds half-up on the
// magnitude, gives infinity above 65504, flushes values below the smallest subnormal half (and
// negative zero) to positive zero, and keeps every NaN a NaN.
float halfToSingle(std::uint16_t half);
std::uint16_t singleToHalf(float value);

} // namespace engine
