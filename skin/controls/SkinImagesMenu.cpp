#include "skin/controls/SkinImagesMenu.h"

#include "skin/controls/SkinControlNames.h"
#include "skin/controls/SkinMenus.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/gui/ImageListComponent.h"

namespace skin {

void ImagesMenuItem::assign(const ImagesMenuItem& other)
{
    imageIndex = other.imageIndex;
    caption = other.caption;
    button = other.button;
    hint = other.hint;
}

SkinImagesMenu::SkinImagesMenu(tk::Component* owner)
    : tk::Component(owner)
{
    m_defaultFont.setName(L"Tahoma");
    m_defaultFont.setHeight(13);
}

SkinImagesMenu::~SkinImagesMenu()
{
    // The grid gives back the application's messages and the mouse; nothing is told.
    if (ImagesMenuPopup* grid = m_popup.get())
        grid->dispose(std::move(m_popup));
}

const tk::ClassInfo& SkinImagesMenu::staticClassInfo()
{
    static const tk::ClassInfo info(std::string(controlNames::skinImagesMenuClass), &tk::Component::staticClassInfo(),
        {}, [](tk::Component* owner) { return new SkinImagesMenu(owner); });
    return info;
}

void SkinImagesMenu::setColumnsCount(int count)
{
    if (count >= 1 && count <= 50)
        m_columnsCount = count;
}

void SkinImagesMenu::setImages(tk::ImageListComponent* images) { m_images.reset(images); }

const tk::ImageList* SkinImagesMenu::imageList() const
{
    return m_images ? &m_images->list() : nullptr;
}

const ImagesMenuItem* SkinImagesMenu::selectedItem() const
{
    if (itemIndex < 0 || itemIndex >= static_cast<int>(items.size()))
        return nullptr;
    return &items[static_cast<size_t>(itemIndex)];
}

bool SkinImagesMenu::popupFromRect(const tk::Rect& screenRect)
{
    hide();
    tk::ComponentWatch<SkinImagesMenu> self(this);
    if (onMenuPopup)
        onMenuPopup();
    // A grid without entries has nothing to size itself by: it does not open.
    if (!self || !m_images || m_images->count() == 0 || items.empty())
        return false;
    m_oldItemIndex = itemIndex;
    return skinMenus().popupImagesMenu(*this, screenRect);
}

void SkinImagesMenu::hide()
{
    if (m_popup)
        closePopup(false);
}

void SkinImagesMenu::setPopup(std::unique_ptr<ImagesMenuPopup> popup)
{
    hide();
    m_popup = std::move(popup);
}

void SkinImagesMenu::closePopup(bool processEvents)
{
    ImagesMenuPopup* grid = m_popup.get();
    if (!grid)
        return;
    grid->dispose(std::move(m_popup));
    // Every handler may delete the menu.
    tk::ComponentWatch<SkinImagesMenu> self(this);
    onInternalMenuClose();
    if (self && onMenuClose)
        onMenuClose();
    if (!self || !processEvents || itemIndex == -1)
        return;
    if (const ImagesMenuItem* chosen = selectedItem(); chosen && chosen->onClick) {
        const std::function<void()> click = chosen->onClick;
        click();
    }
    if (self && onItemClick)
        onItemClick();
    if (!self || itemIndex == m_oldItemIndex)
        return;
    onInternalChange();
    if (self && onChange)
        onChange();
}

} // namespace skin
