#include "toolkit/gui/Menu.h"

#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"
#include "toolkit/gui/ComponentReference.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/gui/ImageListComponent.h"

#include <utility>

namespace tk {

namespace {

// A screen-compatible bitmap with image `index` of the list on the menu colour.
HBITMAP imageBitmap(const ImageList& list, int index)
{
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, list.width(), list.height());
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    {
        Canvas canvas(dc);
        canvas.brush().setColor(colors::Menu);
        canvas.fillRect({ 0, 0, list.width(), list.height() });
        list.draw(canvas, 0, 0, index);
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    return bitmap;
}

} // namespace

const ClassInfo& Menu::staticClassInfo()
{
    static const ClassInfo info("TMenu", &Component::staticClassInfo(),
        {
            componentProperty<Menu>("Images", &Menu::images, &Menu::setImages),
        });
    return info;
}

Menu::Menu(Component* owner)
    : Component(owner)
    , m_items(std::make_unique<MenuItem>(nullptr))
{
    m_items->m_menu = this;
}

Menu::~Menu()
{
    // The items go first, each telling the menu it changed: the system menu, which only the
    // derived menu could build, is not built again for them.
    HMENU handle = std::exchange(m_handle, nullptr);
    m_items.reset();
    if (handle)
        DestroyMenu(handle);
    releaseBitmaps(m_bitmaps);
}

HMENU Menu::handle()
{
    if (!m_handle) {
        m_handle = createHandle();
        m_items->appendTo(m_handle);
    }
    return m_handle;
}

void Menu::setImages(ImageListComponent* images)
{
    if (replaceReference(*this, m_images, images))
        menuChanged();
}

void Menu::notification(Component* component, Operation operation)
{
    Component::notification(component, operation);
    if (operation == Operation::Remove && component == m_images) {
        m_images = nullptr;
        menuChanged();
    }
}

void Menu::loaded()
{
    Component::loaded();
    // The image list is resolved by name only after the items were read.
    menuChanged();
}

void Menu::menuChanged()
{
    if (!m_handle)
        return;
    HMENU old = m_handle;
    std::vector<HBITMAP> oldBitmaps = std::move(m_bitmaps);
    m_bitmaps.clear();
    m_handle = nullptr;
    handle();
    DestroyMenu(old);
    releaseBitmaps(oldBitmaps);
}

HBITMAP Menu::itemBitmap(MenuItem& item)
{
    HBITMAP bitmap = nullptr;
    // A copy, since the item's bitmap stays selected into its own device context.
    if (!item.bitmap().empty())
        bitmap = static_cast<HBITMAP>(CopyImage(item.bitmap().handle(), IMAGE_BITMAP, 0, 0, 0));
    else if (m_images && item.imageIndex() >= 0 && item.imageIndex() < m_images->count())
        bitmap = imageBitmap(m_images->list(), item.imageIndex());
    if (bitmap)
        m_bitmaps.push_back(bitmap);
    return bitmap;
}

void Menu::releaseBitmaps(std::vector<HBITMAP>& bitmaps)
{
    for (HBITMAP bitmap : bitmaps)
        DeleteObject(bitmap);
    bitmaps.clear();
}

void Menu::getChildren(const std::function<void(Component*)>& proc, Component* root) { m_items->getChildren(proc, root); }

} // namespace tk
