#pragma once

#include "engine/core/math/Vector.h"

namespace engine {

// A texture coordinate, packed as two 4-byte floats.
struct TexPoint {
    float s{};
    float t{};

    constexpr bool operator==(const TexPoint&) const = default;
};

static_assert(isPackedRecord<TexPoint> && sizeof(TexPoint) == 8 && offsetof(TexPoint, t) == 4);

} // namespace engine
