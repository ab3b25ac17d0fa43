#pragma once
// Conversions between Windows colours and colour vectors (red, green, blue, alpha in x, y, z,
// w, each nominally 0..1). A Windows colour holds red in bits 0-7, green in 8-15 and blue in
// 16-23 when it is not negative; a negative one names a system colour by its low byte.

#include "engine/core/math/Vector.h"

#include <cstdint>

namespace engine {

inline constexpr Vector4f transparentBlack { 0, 0, 0, 0 };
inline constexpr Vector4f opaqueBlack { 0, 0, 0, 1 };

// The RGB of a system colour index; 0 for an index the system does not know (and for every
// index outside Windows, which has no colour scheme).
std::uint32_t systemColorRgb(int index);

Vector4f convertWinColorToVector(std::int32_t winColor, float alpha);
// Each component is scaled to 0..255, rounded to nearest (ties to even) and clamped, so
// that out-of-range components give the nearest colour rather than wrapping around.
std::int32_t convertVectorToWinColor(const Vector4f& color);

inline std::uint8_t redByte(std::int32_t rgb) { return static_cast<std::uint8_t>(rgb & 0xFF); }
inline std::uint8_t greenByte(std::int32_t rgb) { return static_cast<std::uint8_t>((rgb >> 8) & 0xFF); }
inline std::uint8_t blueByte(std::int32_t rgb) { return static_cast<std::uint8_t>((rgb >> 16) & 0xFF); }

} // namespace engine
