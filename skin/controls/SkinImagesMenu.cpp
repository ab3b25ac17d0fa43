#include "skin/controls/SkinImagesMenu.h"

#include "skin/controls/SkinControlNames.h"
#include "skin/controls/SkinMenus.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/graphics/ImageList.h"

namespace skin {

SkinImagesMenu::SkinImagesMenu(tk::Component* owner)
    : tk::Component(owner)
{
}

const tk::ClassInfo& SkinImagesMenu::staticClassInfo()
{
    static const tk::ClassInfo info(std::string(controlNames::skinImagesMenuClass), &tk::Component::staticClassInfo(),
        {}, [](tk::Component* owner) { return new SkinImagesMenu(owner); });
    return info;
}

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
