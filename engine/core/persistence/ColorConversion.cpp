/*
 * Unpacks integer colours into float vectors and packs them back, dropping alpha.
 */
#include "engine/core/persistence/ColorConversion.h"

#include <algorithm>
#include <cmath>

#ifdef _WIN32
#include <windows.h>
#endif

namespace engine {

std::uint32_t systemColorRgb(int index)
{
#ifdef _WIN32
    return GetSysColor(index);
#else
    (void)index;
    return 0;
#endif
}

Vector4f convertWinColorToVector(std::int32_t winColor, float alpha)
{
    // A negative value such as 0x8000000F looks up index 15.
    const std::uint32_t rgb = winColor >= 0 ? static_cast<std::uint32_t>(winColor) : systemColorRgb(winColor & 0xFF);
    constexpr long double scale = 1.0L / 255;
    return { float((rgb & 0xFF) * scale), float(((rgb >> 8) & 0xFF) * scale), float(((rgb >> 16) & 0xFF) * scale),
        alpha };
}

std::int32_t convertVectorToWinColor(const Vector4f& color)
{
    const auto channel = [](float value) {
        const float scaled = std::nearbyint(value * 255.0f);
        // NaN is replaced first, because clamp would pass it on and its cast to an integer is
        // undefined. For example, 0.5 scales to 127.5 and gives 128.
        return static_cast<std::int32_t>(std::clamp(std::isnan(scaled) ? 0.0f : scaled, 0.0f, 255.0f));
    };
    return channel(color.x) | (channel(color.y) << 8) | (channel(color.z) << 16);
}

} // namespace engine
