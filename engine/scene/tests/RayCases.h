#pragma once
// Tables of rays cast at a scene object: where each one hits (or that it misses) and the
// normal reported there.

#include "engine/scene/BaseSceneObject.h"

#include <optional>
#include <vector>

namespace engine::test {

struct RayCase {
    const char* what;
    Vector4f start;
    Vector4f vector;
    std::optional<Vector4f> point;   // none: no hit
    std::optional<Vector4f> normal;  // checked when given
};

// Casts each ray, with and without the outputs, and compares within 1e-4.
void checkRays(const BaseSceneObject& object, const std::vector<RayCase>& cases);

inline Vector4f point(float x, float y, float z) { return { x, y, z, 1 }; }
inline Vector4f vector(float x, float y, float z) { return { x, y, z, 0 }; }

// Directions the tables cast their rays in.
inline constexpr Vector4f down { 0, -1, 0, 0 };
inline constexpr Vector4f up { 0, 1, 0, 0 };
inline constexpr Vector4f left { -1, 0, 0, 0 };

} // namespace engine::test
