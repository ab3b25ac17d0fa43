#pragma once
// The cut of a skin's popup-window picture (its corner points and items area), as it is and
// moved to a window of another size: shared by the menu levels and the images menu's grid.

#include "skin/data/ObjectData.h"
#include "skin/graphics/NinePart.h"

namespace skin {

inline SkinCut popupWindowCut(const PopupWindowData& data)
{
    return { data.leftTopPoint, data.rightTopPoint, data.leftBottomPoint, data.rightBottomPoint, data.itemsRect };
}

// The cut moved to a window of the given size, its items area at itemsArea.
inline SkinCut movedPopupWindowCut(const PopupWindowData& data, tk::Size picture, tk::Size window,
    const tk::Rect& itemsArea)
{
    const int dx = window.width - picture.width;
    const int dy = window.height - picture.height;
    return { data.leftTopPoint, { data.rightTopPoint.x + dx, data.rightTopPoint.y },
        { data.leftBottomPoint.x, data.leftBottomPoint.y + dy },
        { data.rightBottomPoint.x + dx, data.rightBottomPoint.y + dy }, itemsArea };
}

} // namespace skin
