#pragma once
// Whether a point lies inside a closed surface, by counting the surface's crossings along a ray
// through it: each hit that enters the surface counts one up, each that leaves one down.

#include "engine/core/math/Vector.h"

#include <functional>

namespace engine {

// Casts a ray; on a hit gives the nearest point met in front of the start and the surface's
// normal there.
using SurfaceRayCast = std::function<bool(const Vector4f& rayStart, const Vector4f& rayVector, Vector4f& point,
                                          Vector4f& normal)>;

// The walk takes at most this many steps.
inline constexpr int maxSurfaceCrossingSteps = 20000;

// Walks from point - length * direction along direction, from hit to hit, each time stepping
// length / 10000 past the hit, until a hit lies beyond the point (then: inside when more
// crossings entered than left) or nothing is hit (outside). A walk that cannot advance (a length
// of 0, or steps lost to rounding far from the origin) stops after maxSurfaceCrossingSteps
// with the crossings counted so far.
bool pointInsideByCrossings(const Vector4f& point, const Vector4f& direction, float length,
                            const SurfaceRayCast& castRay);

} // namespace engine
