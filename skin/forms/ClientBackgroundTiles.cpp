/*
 * Checks for empty sizes before looking at the stretch type: a 100 x 20 picture over a 300 x 200
 * area gives 100 x 200 for Horz, 300 x 20 for Vert.
 */
#include "skin/forms/ClientBackgroundTiles.h"

namespace skin {

tk::Size backgroundTileSize(tk::Size picture, tk::Size area, bool stretch, StretchType type)
{
    if (picture.width <= 0 || picture.height <= 0 || area.width <= 0 || area.height <= 0)
        return {};
    if (!stretch)
        return picture;
    switch (type) {
    case StretchType::Horz:
        return { picture.width, area.height };
    case StretchType::Vert:
        return { area.width, picture.height };
    case StretchType::Full:
        break;
    }
    return area;
}

} // namespace skin
