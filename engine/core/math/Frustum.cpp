/*
 * Derives the six planes of a view volume from a matrix and measures spheres against them.
 */
#include "engine/core/math/Frustum.h"

#include "engine/core/math/VectorGeometry.h"

#include <cmath>
#include <initializer_list>

namespace engine {

Frustum extractFrustumFromMatrix(const Matrix4f& m)
{
    // With points as row vectors, each column yields one clip coordinate. A point inside satisfies
    // -w <= x <= w, so c3 + c0 is the left plane.
    const Vector4f c0{m.x.x, m.y.x, m.z.x, m.w.x};
    const Vector4f c1{m.x.y, m.y.y, m.z.y, m.w.y};
    const Vector4f c2{m.x.z, m.y.z, m.z.z, m.w.z};
    const Vector4f c3{m.x.w, m.y.w, m.z.w, m.w.w};
    Frustum f{c3 + c0, c3 - c1, c3 - c0, c3 + c1, c3 + c2, c3 - c2};
    for (Vector4f* plane : {&f.leftPlane, &f.topPlane, &f.rightPlane, &f.bottomPlane, &f.nearPlane, &f.farPlane})
        normalizePlaneInPlace(*plane);
    return f;
}

// Needs unit normals, as distances are compared with radius. A sphere beyond a corner may be
// outside no single plane and yields false.
bool isSphereOutsideFrustum(const Vector3f& center, const Frustum& frustum, float radius)
{
    for (const Vector4f* plane : {&frustum.leftPlane, &frustum.topPlane, &frustum.rightPlane, &frustum.bottomPlane,
                                  &frustum.nearPlane, &frustum.farPlane}) {
        const double d = double(plane->x) * center.x + double(plane->y) * center.y + double(plane->z) * center.z + plane->w;
        // A NaN distance compares unordered and counts as outside.
        if (!(d >= -radius))
            return true;
    }
    return false;
}

float computeSphereOutlineRadius(float distance, float radius)
{
    // distance must exceed radius: 5 and 3 give 15 / 4 = 3.75.
    return float(double(radius) * distance / std::sqrt(double(distance) * distance - double(radius) * radius));
}

} // namespace engine
