#pragma once

#include "engine/core/math/Vector.h"

#include <array>

namespace engine {

inline constexpr int lightCount = 16;
inline constexpr int shaderLightCount = 8;

// The fixed-function parameters of a number of lights, one array per parameter; a shader reads
// the block as it is laid out here.
template <int count>
struct LightSources {
    using Values = std::array<Vector4f, count>;
    Values position {};
    Values ambient {};
    Values diffuse {};
    Values specular {};
    Values spotDirection {};
    // Cosine of the cutoff angle in x, the spot exponent in y.
    Values spotCosCutoffExponent {};
    // Constant, linear and quadratic attenuation in x, y and z.
    Values attenuation {};
};

using LightSourceState = LightSources<lightCount>;
using ShaderLightSourceState = LightSources<shaderLightCount>;

static_assert(sizeof(ShaderLightSourceState) == 7 * shaderLightCount * sizeof(Vector4f));

} // namespace engine
