#include "skin/controls/SkinImagesMenu.h"

#include "skin/controls/SkinMenus.h"
#include "toolkit/graphics/ImageList.h"

namespace skin {

const ImagesMenuItem* SkinImagesMenu::selectedItem() const
{
    if (itemIndex < 0 || itemIndex >= static_cast<int>(items.size()))
        return nullptr;
    return &items[static_cast<size_t>(itemIndex)];
}

bool SkinImagesMenu::popupFromRect(const tk::Rect& screenRect)
{
    if (onMenuPopup)
        onMenuPopup();
    if (!images || images->count() == 0)
        return false;
    return skinMenus().popupImagesMenu(*this, screenRect);
}

} // namespace skin
