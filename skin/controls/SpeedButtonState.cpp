/*
 * Picks a speed button's face and places its menu part from plain arguments, without keeping
 * state.
 */
#include "skin/controls/SpeedButtonState.h"

namespace skin {

bool showsDownLook(const SpeedButtonLook& look, bool skinned)
{
    return (skinned && look.menuTracked) || (look.down && (look.mouseIn || look.grouped));
}

// The order ranks the looks: down beats hover, and hover beats flat. An ungrouped down button
// without the mouse falls through to its idle face.
SpeedFace speedFace(const SpeedButtonLook& look)
{
    // Passing false leaves menuTracked without effect here.
    if (showsDownLook(look, false))
        return SpeedFace::Down;
    if (look.mouseIn)
        return SpeedFace::Active;
    if (!look.flat)
        return SpeedFace::Normal;
    return look.transparent ? SpeedFace::None : SpeedFace::FlatOpaque;
}

tk::Rect trackPart(int width, int height, bool bottom)
{
    if (bottom)
        return { 0, height - trackPartSize, width, height };
    return { width - trackPartSize, 0, width, height };
}

bool inTrackArea(int x, int y, bool hasMenu, bool trackButtonMode, const tk::Rect& track)
{
    if (!hasMenu)
        return false;
    if (!trackButtonMode)
        return true;
    return x >= track.left && x <= track.right && y >= track.top && y <= track.bottom;
}

// Only modes 2 and 3 move the rectangle, and its size stays the same; other modes return it
// unchanged.
tk::Rect sizedTrackRect(const tk::Rect& trackRect, int resizeMode, int widthGrowth, int heightGrowth)
{
    tk::Rect r = trackRect;
    if (resizeMode == 2) {
        r.left += widthGrowth;
        r.right += widthGrowth;
    } else if (resizeMode == 3) {
        r.top += heightGrowth;
        r.bottom += heightGrowth;
    }
    return r;
}

} // namespace skin
