#pragma once
// The test skin with a form frame: a 64 x 48 frame picture whose pixels tell their place (so a
// strip tiled or stretched the wrong way shows), a mask with the four corners cut off, a
// caption with a hot look of its own, close, maximize and minimize buttons of solid looks in
// the caption's row, and an animation of three frames in the bottom-left corner. The frame
// turns grey while the form is inactive; no layered border. Made by code on the project's test
// skin.

#include "skin/data/SkinData.h"
#include "skin/graphics/Color.h"
#include "toolkit/base/IniFile.h"
#include "toolkit/base/Rect.h"

#include "TestSkin.h"

namespace skin::test::frameskin {

inline constexpr tk::Size picture { 64, 48 };
inline constexpr tk::Rect client { 4, 24, 60, 44 };
inline constexpr tk::Rect caption { 4, 4, 60, 20 };
inline constexpr tk::Rect maskRectArea { 4, 3, 61, 45 };
// Rows of the mask whose two leftmost pixels are cut off: a notch in the window's left edge
// that repeats down the side.
inline constexpr int notchTop = 28;
inline constexpr int notchBottom = 40;
inline constexpr int buttonSize = 14;
inline constexpr int buttonsOffset = 2;
inline constexpr int borderWidth = 3;
// The caption's hot look (picture 1) and the animation's frames (picture 2).
inline constexpr tk::Rect hotCaptionLook { 0, 0, 56, 16 };
inline constexpr tk::Rect animation { 4, 44, 10, 47 };
inline constexpr int animationFrames = 3;

// The pixel of the frame picture at (x, y): its band in blue, its place in red and green.
Color framePixel(int x, int y);
// The looks of the buttons picture (number 0), 14 x 14 blocks side by side.
inline constexpr Color closeColor = 0xFFC00000;
inline constexpr Color closeHotColor = 0xFF00C000;
inline constexpr Color closeDownColor = 0xFF0000C0;
inline constexpr Color maxColor = 0xFFC0C000;
inline constexpr Color maxHotColor = 0xFF00C0C0;
inline constexpr Color minColor = 0xFFC000C0;
inline constexpr Color minHotColor = 0xFF808080;
// The caption's hot look: its middle, and the 8 columns at each end that stay as they are.
inline constexpr Color hotCaptionColor = 0xFF2050A0;
inline constexpr Color hotCaptionEdgeColor = 0xFF2050C0;
// The animation's frames, one colour each.
inline constexpr Color animationColors[animationFrames] { 0xFF103050, 0xFF305070, 0xFF507090 };
// The caption text's colours, active and inactive.
inline constexpr tk::Color activeTextColor = 0xFFFFFF; // white
inline constexpr tk::Color inactiveTextColor = 0x404040;

// Whether the mask keeps a pixel: all but a 3-pixel triangle in each corner and the notch.
bool maskKeeps(int x, int y);

void makeFrameTestSkin(tk::MemIniFile& ini, MemorySkinFiles& files);
// Loads it into store, telling no form unless told to; throws when it does not load.
void loadFrameTestSkin(SkinData& store, Telling telling = Telling::NoForm);

} // namespace skin::test::frameskin
