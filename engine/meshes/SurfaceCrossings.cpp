/*
 * Keeps a signed count of crossings along a ray that starts short of the point and restarts just
 * past each hit; a positive total means inside.
 */
#include "engine/meshes/SurfaceCrossings.h"

#include "engine/core/math/VectorGeometry.h"

namespace engine {

bool pointInsideByCrossings(const Vector4f& point, const Vector4f& direction, float length,
                            const SurfaceRayCast& castRay)
{
    Vector4f start = combineVectors(point, direction, -length);
    int crossings = 0;
    for (int step = 0; step < maxSurfaceCrossingSteps; ++step) {
        Vector4f hit, normal;
        if (!castRay(start, direction, hit, normal))
            return false;
        // A hit beyond the point ends the walk before it is counted; one exactly at the point
        // gives 0 here and still counts.
        if (dotProduct(point - hit, direction) < 0)
            break;
        const float facing = dotProduct(normal, direction);
        if (facing < 0)
            ++crossings;
        else if (facing > 0)
            --crossings;
        start = combineVectors(hit, direction, length / 10000);
    }
    return crossings > 0;
}

} // namespace engine
