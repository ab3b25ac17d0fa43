/*
 * Chooses how much of a picture to show and at what size, so that repeating this one tile covers
 * the area.
 */
#include "skin/forms/mdi/ClientBackgroundTiles.h"

#include <algorithm>

namespace skin {

BackgroundTile backgroundTile(tk::Size picture, tk::Size area, bool stretch, StretchType type)
{
    if (picture.width <= 0 || picture.height <= 0 || area.width <= 0 || area.height <= 0)
        return {};
    if (!stretch)
        return { picture, picture };
    switch (type) {
    case StretchType::Horz: {
        // A 1000 x 50 picture over 400 x 300 shows its left 400 pixels, stretched to 300 high.
        const int width = std::min(picture.width, area.width);
        return { { width, picture.height }, { width, area.height } };
    }
    case StretchType::Vert: {
        const int height = std::min(picture.height, area.height);
        return { { picture.width, height }, { area.width, height } };
    }
    case StretchType::Full:
        break;
    }
    return { picture, area };
}

} // namespace skin
