#pragma once
// The colours the application's pictures share, so that the splash, the drawings and the
// glyphs show the power unit, the mounts and the loads alike.

#include "toolkit/graphics/Color.h"

namespace tools::colors {

// Glyphs and strips are drawn on this colour, which the controls treat as transparent.
constexpr tk::Color Transparent = tk::rgb(255, 0, 255);

constexpr tk::Color Engine = tk::rgb(51, 51, 196);
constexpr tk::Color EngineLight = tk::rgb(110, 110, 230);
constexpr tk::Color EngineDark = tk::rgb(28, 28, 120);
constexpr tk::Color Mount = tk::rgb(0, 120, 0);
constexpr tk::Color MountLight = tk::rgb(60, 175, 60);
constexpr tk::Color Rubber = tk::rgb(45, 45, 48);
constexpr tk::Color RubberLight = tk::rgb(95, 95, 100);
constexpr tk::Color Steel = tk::rgb(150, 155, 160);
constexpr tk::Color SteelLight = tk::rgb(205, 208, 212);
constexpr tk::Color SteelDark = tk::rgb(85, 88, 92);
constexpr tk::Color Load = tk::rgb(220, 0, 0);
constexpr tk::Color Ink = tk::rgb(20, 20, 24);
constexpr tk::Color Paper = tk::rgb(252, 252, 250);
constexpr tk::Color Sky = tk::rgb(200, 222, 242);
constexpr tk::Color SkyLight = tk::rgb(244, 248, 252);
constexpr tk::Color Plus = tk::rgb(0, 160, 40);
constexpr tk::Color Cross = tk::rgb(210, 20, 20);
constexpr tk::Color Table = tk::rgb(40, 90, 170);

} // namespace tools::colors
