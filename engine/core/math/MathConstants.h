#pragma once

namespace engine {

// Guards matrix inversion. It is a denormal, so the engine must never be built with
// flush-to-zero or fast-math.
inline constexpr float inversionEpsilon = 1e-40f;
// Guards quaternion, ray and euler-angle computations.
inline constexpr float epsilon = 1e-30f;

// Angle factors, rounded to float as the routines that use them expect.
inline constexpr float degreesToRadians = 0.0174532924f;
inline constexpr float twoPi = 6.28318548f;
inline constexpr float inverseTwoPi = 0.159154937f;
inline constexpr float inverse360 = 1.0f / 360.0f;

} // namespace engine
