#pragma once
// glm's ray/triangle test over every ray, written once for both glm configurations of the math
// benchmark: each translation unit includes glm as it is configured there and instantiates this
// with its own vector types. Flattened, so that glm's test is inlined in both whatever the
// compiler's inlining budget for the caller: left to itself, clang calls it out of line in one
// configuration and not in the other.

#include "GlmIntrinsics.h"

#include <cstddef>

template <class Vec3, class Vec2>
[[gnu::flatten]] void intersectRaysWithGlm(const glm_intrinsics::Ray* rays, glm_intrinsics::RayHit* hits, std::size_t count,
                          bool withPoint)
{
    const auto toGlm = [](const engine::Vector3f& v) { return Vec3(v.x, v.y, v.z); };
    for (std::size_t i = 0; i < count; ++i) {
        const glm_intrinsics::Ray& r = rays[i];
        glm_intrinsics::RayHit& h = hits[i];
        const Vec3 start = toGlm(r.start.xyz()), direction = toGlm(r.direction.xyz());
        Vec2 bary;
        h.hit = glm::intersectRayTriangle(start, direction, toGlm(r.p1), toGlm(r.p2), toGlm(r.p3), bary, h.distance);
        h.u = bary.x;
        h.v = bary.y;
        if (withPoint && h.hit) {
            const Vec3 point = start + h.distance * direction;
            h.point = {point.x, point.y, point.z};
        }
    }
}
