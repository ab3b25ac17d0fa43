// Reads arbitrary bytes as triangles and queries, files the triangles in an octree over their
// extents and checks its answers against a search over every triangle: the same nearest ray
// hit, no triangle intersection that no filed triangle makes, every triangle that meets a box
// gathered once in ascending order, and the same sphere-sweep verdict as the single-leaf tree.
//
// Layout: one byte, the depth (0 to 3); then floats: the ray's start and direction (6), the
// sweep's velocity and radius (2), a query triangle (9), a box's centre and half-size (6), and
// the triangles to file, nine floats each.

#include "engine/core/math/BoundingBox.h"
#include "engine/core/math/RayIntersection.h"
#include "engine/core/math/VectorGeometry.h"
#include "engine/meshes/CollisionRoutines.h"
#include "engine/meshes/Octree.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

namespace {

using namespace engine;

struct Reader {
    const std::uint8_t* data;
    std::size_t size;
    // False once an input value is not zero nor a finite number of moderate size (products of
    // values near the float limits overflow or vanish): the answers are still asked for, but
    // not compared.
    bool comparable { true };

    float next()
    {
        float value = 0;
        if (size >= sizeof value) {
            std::memcpy(&value, data, sizeof value);
            data += sizeof value;
            size -= sizeof value;
        }
        if (value != 0 && !(std::fabs(value) < 1e6f && std::fabs(value) > 1e-6f))
            comparable = false;
        return value;
    }
    Vector3f point() { return { next(), next(), next() }; }
};

bool sameTriangle(const AffineVectorList& list, int i, const AffineVectorList& triangles, int k)
{
    return list.get(i) == triangles.get(k) && list.get(i + 1) == triangles.get(k + 1)
        && list.get(i + 2) == triangles.get(k + 2);
}

// Whether the triangle meets the box. The triangle-box test works from the box's centre and
// half-size, rounded, so it can find a triangle that lies an ulp outside the box meeting it;
// a triangle whose bounds, compared exactly, miss the box does not.
bool meetsBox(const Aabb& box, const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    Aabb bounds { a, a };
    includePointInAabb(bounds, b);
    includePointInAabb(bounds, c);
    return areAabbsOverlapping(box, bounds) && isTriangleIntersectingAabb(box, a, b, c);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const int depth = data[0] % 4;
    Reader in { data + 1, size - 1 };
    const Vector3f rayStart = in.point(), rayVector = in.point();
    const float velocity = in.next(), radius = in.next();
    const Vector3f q1 = in.point(), q2 = in.point(), q3 = in.point();
    const Vector3f boxCentre = in.point(), boxHalf = in.point();
    AffineVectorList triangles;
    constexpr float inf = std::numeric_limits<float>::infinity();
    Vector3f min { inf, inf, inf }, max { -inf, -inf, -inf };
    while (in.size >= 9 * sizeof(float) && triangles.count() < 600) {
        for (int corner = 0; corner < 3; ++corner) {
            const Vector3f p = in.point();
            for (int axis = 0; axis < 3; ++axis) {
                min[axis] = std::min(min[axis], p[axis]);
                max[axis] = std::max(max[axis], p[axis]);
            }
            triangles.add(p);
        }
    }
    Octree octree, single;
    octree.initializeTree(min, max, triangles, depth);
    single.initializeTree(min, max, triangles, 0);

    const Vector4f start = toPoint(rayStart), vector { rayVector.x, rayVector.y, rayVector.z, 0 };
    Vector4f point;
    const bool hit = octree.rayCastIntersect(start, vector, &point);
    const bool touches = octree.triangleIntersect(q1, q2, q3);
    const Aabb box { boxCentre - boxHalf, boxCentre + boxHalf };
    // A negative half-size makes an empty box, which no leaf overlaps; the triangle-box test
    // has no answer for one, so such boxes are queried but not compared.
    const bool boxIsEmpty = !(boxHalf.x >= 0 && boxHalf.y >= 0 && boxHalf.z >= 0);
    const auto gathered = octree.trianglesFromNodesIntersectingAabb(box);
    const bool swept = octree.sphereSweepIntersect(start, vector, velocity, radius);
    const bool sweptSingle = single.sphereSweepIntersect(start, vector, velocity, radius);
    if (!in.comparable)
        return 0;

    float best = inf;
    bool touchesAny = false;
    int next = 0;
    for (int k = 0; k + 2 < triangles.count(); k += 3) {
        const Vector3f& a = triangles.get(k);
        const Vector3f& b = triangles.get(k + 1);
        const Vector3f& c = triangles.get(k + 2);
        Vector4f p;
        if (intersectRayWithTriangle(start, vector, a, b, c, &p))
            best = std::min(best, squaredNorm(p.xyz() - rayStart));
        touchesAny = touchesAny || trianglesIntersect(q1, q2, q3, a, b, c);
        if (next < gathered->count() && sameTriangle(*gathered, next, triangles, k))
            next += 3;
        else if (!boxIsEmpty && meetsBox(box, a, b, c))
            std::abort(); // a triangle that meets the box is missing from the gathering
    }
    if (hit != (best < inf) || (hit && squaredNorm(point.xyz() - rayStart) != best))
        std::abort();
    if (touches && !touchesAny)
        std::abort();
    if (swept != sweptSingle)
        std::abort();
    return 0;
}
