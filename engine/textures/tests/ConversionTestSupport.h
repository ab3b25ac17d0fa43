#pragma once
// Helpers of the image tests: the message an image routine throws, and pixel comparison.

#include "engine/textures/FloatPixel.h"

#include <functional>
#include <ostream>
#include <string>

namespace engine {

inline bool operator==(const FloatPixel& a, const FloatPixel& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

inline std::ostream& operator<<(std::ostream& out, const FloatPixel& p)
{
    return out << '(' << p.r << ", " << p.g << ", " << p.b << ", " << p.a << ')';
}

} // namespace engine

// The message of the ImageConversionError that `action` throws, or "" when it throws none.
inline std::string conversionError(const std::function<void()>& action)
{
    try {
        action();
    } catch (const engine::ImageConversionError& error) {
        return error.what();
    }
    return {};
}
