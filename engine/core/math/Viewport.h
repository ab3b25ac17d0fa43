#pragma once

#include "engine/core/math/Vector.h"

namespace engine {

// A window rectangle in pixels, as projection and picking use it.
struct Viewport {
    std::int32_t left{};
    std::int32_t top{};
    std::int32_t width{};
    std::int32_t height{};

    constexpr bool operator==(const Viewport&) const = default;
};

static_assert(isPackedRecord<Viewport> && sizeof(Viewport) == 16 && offsetof(Viewport, height) == 12);

} // namespace engine
