#pragma once
// Integer arithmetic on values read from skin files, which may be anything: results are held
// within the int range instead of overflowing.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace skin {

inline int saturatedInt(std::int64_t value)
{
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

inline int nonNegativeInt(std::int64_t value) { return saturatedInt(std::max<std::int64_t>(value, 0)); }

} // namespace skin
