#pragma once

#include "engine/core/math/Vector.h"

namespace engine {

// A quaternion, packed as its imaginary part x, y, z then its real part w. A unit quaternion
// for a turn by angle a about the unit axis n is (n sin(a/2), cos(a/2)).
struct Quaternion {
    Vector3f imagPart;
    float realPart{};

    constexpr bool operator==(const Quaternion&) const = default;

    static constexpr Quaternion identity() { return {{0, 0, 0}, 1}; }
};

static_assert(isPackedRecord<Quaternion> && sizeof(Quaternion) == 16 && offsetof(Quaternion, realPart) == 12);

} // namespace engine
