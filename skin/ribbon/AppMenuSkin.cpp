/*
 * Turns a skin's menu section into an AppMenuSkin whose cuts stay within the picture, or into
 * nothing, which the menu's painting takes as the sign to use the default look. appMenuSkinOf
 * finds the picture first, because heldToPicture needs its size to hold the rectangles and
 * offsets.
 */
#include "skin/ribbon/AppMenuSkin.h"

#include "skin/controls/SkinSection.h"
#include "skin/data/SkinData.h"
#include "skin/graphics/Bitmap.h"
#include "skin/ribbon/PictureBounds.h"

#include <algorithm>

namespace skin {
namespace {

AppMenuControlData heldToPicture(const AppMenuControlData& raw, const Bitmap& picture)
{
    // Works on a copy, so the section in the store keeps its raw values.
    AppMenuControlData s = raw;
    for (tk::Rect* rect : { &s.itemRect, &s.pageItemRect, &s.pageItemActiveRect, &s.gripperRect, &s.topLineRect,
             &s.backButtonRect, &s.backButtonActiveRect, &s.captionRect })
        *rect = cutToPicture(*rect, picture);
    holdSectionCut(s.skinRect, s.clientRect,
        { &s.leftTopPoint, &s.rightTopPoint, &s.leftBottomPoint, &s.rightBottomPoint }, picture);
    // The kept ends of an item or the top line are at most the picture's width.
    for (int* offset : { &s.itemOffset1, &s.itemOffset2, &s.pageItemOffset1, &s.pageItemOffset2, &s.topLineOffset1,
             &s.topLineOffset2 })
        *offset = std::clamp(*offset, 0, picture.width());
    return s;
}

} // namespace

std::optional<AppMenuSkin> appMenuSkinOf(const SkinData* store, const ControlData* section)
{
    // The cast gives null for a null section as well as for one of another kind.
    const auto* menu = dynamic_cast<const AppMenuControlData*>(section);
    if (!store || !menu)
        return std::nullopt;
    const Bitmap* picture = pictureAt(*store, menu->pictureIndex);
    if (!picture)
        return std::nullopt;
    AppMenuSkin skin { heldToPicture(*menu, *picture), picture };
    skin.background = pictureAt(*store, menu->bgPictureIndex);
    skin.pageBackground = pictureAt(*store, menu->bgPagePictureIndex);
    return skin;
}

} // namespace skin
