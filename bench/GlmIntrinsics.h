#pragma once
// glm with its SIMD intrinsics and aligned types (GLM_FORCE_INTRINSICS,
// GLM_FORCE_DEFAULT_ALIGNED_GENTYPES), as its users build it for speed. It is compiled in a
// target of its own, so that the scalar glm of the math benchmark stays scalar; each routine runs
// over all cases, reading and writing the engine's records (glm's columns are the engine's rows).
// The arrays of matrices, vectors and quaternions must be 16-byte aligned. The streaming routines
// run their loop at the given placement (CaseLoop.h).

#include "engine/core/math/Matrix.h"
#include "engine/core/math/Quaternion.h"

#include <cstddef>

namespace glm_intrinsics {

// The instruction sets glm was compiled for, as glm names them.
const char* instructionSets();

// product[i] := a[i] x b[i] (glm's b[i] * a[i]).
void multiply(const engine::Matrix4f* a, const engine::Matrix4f* b, engine::Matrix4f* product, std::size_t count,
              int placement);
void inverse(const engine::Matrix4f* matrices, engine::Matrix4f* inverses, std::size_t count, int placement);
// transformed[i] := points[i] x m (glm's m * points[i]).
void transform(const engine::Matrix4f& m, const engine::Vector4f* points, engine::Vector4f* transformed,
               std::size_t count, int placement);
// transformed[i] := (points[i], 1) x m, keeping x, y, z (glm's vec3(m * vec4(points[i], 1))). The
// points stay packed as the engine's (glm's packed vec3); glm's aligned vec3 of 16 bytes measured
// the same. Any alignment.
void transformPoints(const engine::Matrix4f& m, const engine::Vector3f* points, engine::Vector3f* transformed,
                     std::size_t count, int placement);
void slerp(const engine::Quaternion* q1, const engine::Quaternion* q2, const float* t, engine::Quaternion* result,
           std::size_t count, bool normalised);

struct Ray {
    engine::Vector4f start, direction;
    engine::Vector3f p1, p2, p3;
};
struct RayHit {
    bool hit;
    float u, v, distance;
    engine::Vector3f point;
};
// glm's ray/triangle test on every ray; with withPoint the hit point from the distance as well.
void intersectRays(const Ray* rays, RayHit* hits, std::size_t count, bool withPoint);

} // namespace glm_intrinsics
