#pragma once
// The state arithmetic of the windowless tool-bar buttons: which face a speed button shows,
// and where the drop-down part of a menu speed button lies and whether a press opens its
// menu. Portable, so that it is tested without windows.

#include "toolkit/base/Rect.h"

namespace skin {

struct SpeedButtonLook {
    bool down = false;        // the button is down
    bool mouseIn = false;     // the mouse is over it
    bool grouped = false;     // its group index is not 0
    bool menuTracked = false; // its drop-down menu is open
    bool flat = false;        // flat (and not being designed)
    bool transparent = false; // clear of csOpaque
};

enum class SpeedFace {
    Down,       // frame and fill of a pressed button
    Active,     // frame and fill of a hovered button
    Normal,     // the plain framed button
    FlatOpaque, // a flat button's face fill without a frame
    None,       // a flat transparent idle button: only its content over the parent
};

// The down look shows while a menu is tracked (in the skin look only), or when the button is
// down and either hovered or grouped: an ungrouped down button looks down only under the mouse.
bool showsDownLook(const SpeedButtonLook& look, bool skinned);

// The face of the default look.
SpeedFace speedFace(const SpeedButtonLook& look);

// The width of a menu speed button's drop-down part.
inline constexpr int trackPartSize = 15;

// The drop-down part of a width x height button: its right strip, or its bottom strip.
tk::Rect trackPart(int width, int height, bool bottom);

// Whether a press at (x, y) opens the menu: never without a linked menu, always outside
// track-button mode, else only inside the track rectangle (its edges included).
bool inTrackArea(int x, int y, bool hasMenu, bool trackButtonMode, const tk::Rect& track);

// The section's track rectangle at the button's size: moved right by the growth of a
// width-only section, down by that of a height-only one.
tk::Rect sizedTrackRect(const tk::Rect& trackRect, int resizeMode, int widthGrowth, int heightGrowth);

} // namespace skin
