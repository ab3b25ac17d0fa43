#pragma once
// The application's pictures, each drawn from nothing but code.

#include "tools/pictures/Raster.h"

namespace tools {

// The splash window's picture (486 x 300): the power unit on its mounts on the frame,
// with the loads as arrows.
Raster drawSplash();
// The mount catalogue's two drawings (265 x 201): a rubber mount in section, and one
// fitted between the unit's bracket and the frame.
Raster drawMountSection();
Raster drawFittedMount();
// The about page's picture (289 x 281): a bus with its power unit at the rear.
Raster drawAboutPicture();
// The backdrop of the 3D view (1000 x 800, 256 colours): a sky over a ruled floor.
tk::PixelBuffer drawSceneBackground();

// Speed-button glyphs on the transparent colour. The mount and input-set buttons show their
// object with a mark for what they do to it.
enum class GlyphMark { Add, Delete, Redraw };
Raster drawConnectGlyph();
Raster drawMountGlyph(GlyphMark mark);
Raster drawInputSetGlyph(GlyphMark mark);
Raster drawSaveInputSetGlyph();
Raster drawCalculateGlyph();

// The page tabs' and main menu's five 16 x 16 images side by side, on the transparent
// colour: mount, calculation, information, window picture, document.
Raster drawImageStrip();

// The popup menu's 16 x 16 bitmaps, opaque tiles: the headings of its groups and the two
// animation switches.
enum class MenuImage { Animation, AnimationOn, AnimationOff, Colors, InputTable, Results, Inputs };
Raster drawMenuImage(MenuImage image);

} // namespace tools
