#pragma once
// The 10-byte x87 double-extended float of stored data (64-bit significand with an explicit
// integer bit, 15-bit exponent biased by 16383, sign), converted bit by bit in software so
// that the stored form does not depend on the compiler's long double.

#include <array>
#include <cstdint>

namespace engine {

using ExtendedBytes = std::array<std::uint8_t, 10>;

ExtendedBytes encodeExtended(long double value);
long double decodeExtended(const ExtendedBytes& bytes);

} // namespace engine
