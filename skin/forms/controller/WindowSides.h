#pragma once
// The range of a window's sides in the portable layouts: GDI takes coordinates in 16 bits,
// and sizes worked out in 64 bits from a hostile skin are held within it.

#include <algorithm>
#include <cstdint>

namespace skin {

inline constexpr std::int64_t maxWindowSide = 32767;

inline int windowSide(std::int64_t value)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, maxWindowSide));
}

} // namespace skin
