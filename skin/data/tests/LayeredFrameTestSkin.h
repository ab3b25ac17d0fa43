#pragma once
// The frame test skin with a layer frame: a 100 x 80 picture whose client rectangle
// (10, 30)-(90, 70) lies on the form, the 10 pixels around it a border whose sizing areas
// reach 8 pixels beyond the form, and alpha that falls off outwards. The pixels tell their
// place (red from the column, green from the row) and their alpha comes from the mask, so a
// band cut, stretched or tiled the wrong way shows. The active frame is opaque where its mask
// is, the inactive one at 200.

#include "FrameTestSkin.h"

namespace skin::test::layerskin {

inline constexpr tk::Size picture { 100, 80 };
inline constexpr tk::Rect client { 10, 30, 90, 70 };
inline constexpr tk::Point leftTop { 20, 30 };
inline constexpr tk::Point rightTop { 80, 30 };
inline constexpr tk::Point leftBottom { 20, 70 };
inline constexpr tk::Point rightBottom { 80, 70 };
inline constexpr tk::Rect borderRect { 2, 22, 98, 78 };
inline constexpr int hitTestSize = 4;
inline constexpr int inactiveAlpha = 200;

// The picture's colour at (x, y) and its mask's alpha there.
Color layerPixel(int x, int y);
int layerAlpha(int x, int y);

// The frame test skin with the layer frame; fullBorder marks it a full border.
void makeLayeredFrameTestSkin(tk::MemIniFile& ini, MemorySkinFiles& files, bool fullBorder = false);
void loadLayeredFrameTestSkin(SkinData& store, bool fullBorder = false, Telling telling = Telling::NoForm);

} // namespace skin::test::layerskin
