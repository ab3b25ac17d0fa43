/*
 * Holds the entries and settings of a drop-down image grid and runs its opening and closing.
 * popupFromRect closes any earlier grid, lets onMenuPopup prepare the menu, notes the current
 * itemIndex and asks the menus' service for a grid, which the menu then owns through m_popup.
 * closePopup gives that grid up and fires the events, comparing itemIndex with the noted value to
 * tell a change. As handlers may delete the menu, a ComponentWatch is tested after each event
 * before a member is touched again.
 */
#include "skin/controls/SkinImagesMenu.h"

#include "skin/controls/SkinControlNames.h"
#include "skin/controls/SkinMenusSeam.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"
#include "toolkit/base/Unicode.h"
#include "toolkit/gui/ImageListComponent.h"

namespace skin {

namespace {

// A text property kept as UTF-16 and stored as UTF-8.
template <typename C>
auto textProperty(std::string name, std::wstring C::*member)
{
    return tk::property<C>(
        std::move(name), [member](const C& c) { return tk::fromWide(c.*member); },
        [member](C& c, std::string text) { c.*member = tk::toWide(text); });
}

// A plain member stored with a default.
template <typename C, typename T>
auto memberProperty(std::string name, T C::*member, T fallback)
{
    // The fallback is only the property's declared default and is not assigned to the member. The
    // starting value comes from the initializer in the class, so the two must be changed together.
    return tk::property<C>(
        std::move(name), [member](const C& c) { return c.*member; }, [member](C& c, T value) { c.*member = value; })
        .defaultValue(fallback);
}

} // namespace

ImagesMenuItem::ImagesMenuItem(tk::Collection* collection)
    : tk::CollectionItem(collection)
{
}

const tk::ClassInfo& ImagesMenuItem::staticClassInfo()
{
    using C = ImagesMenuItem;
    // Built on the first call and shared by all later ones.
    static const tk::ClassInfo info(std::string(controlNames::imagesMenuItemClass),
        &tk::CollectionItem::staticClassInfo(),
        {
            memberProperty<C>("ImageIndex", &C::imageIndex, -1),
            textProperty<C>("Caption", &C::caption),
            tk::eventProperty<C>("OnClick", &C::onClick),
            memberProperty<C>("Button", &C::button, false),
            memberProperty<C>("Header", &C::header, false),
            textProperty<C>("Hint", &C::hint),
        });
    return info;
}

void ImagesMenuItem::assign(const tk::Persistent& source)
{
    // The cast gives null for a source of another kind, which is then left to the base class.
    const auto* other = dynamic_cast<const ImagesMenuItem*>(&source);
    if (!other) {
        tk::CollectionItem::assign(source);
        return;
    }
    imageIndex = other->imageIndex;
    caption = other->caption;
    button = other->button;
    hint = other->hint;
}

// The factory makes the collection create ImagesMenuItem objects, which the static_cast in addItem
// relies on.
ImagesMenuItems::ImagesMenuItems(tk::Persistent* owner)
    : tk::Collection(factoryOf<ImagesMenuItem>(), owner)
{
    setPropertyName("ImagesItems");
}

const tk::ClassInfo& ImagesMenuItems::staticClassInfo()
{
    static const tk::ClassInfo info(std::string(controlNames::imagesMenuItemsClass), &tk::Collection::staticClassInfo(), {});
    return info;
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
    using C = SkinImagesMenu;
    // ImagesItems and DefaultFont expose objects that are members of the menu, so they have
    // getters but no setters. The last argument creates a menu for a given owner.
    static const tk::ClassInfo info(std::string(controlNames::skinImagesMenuClass), &tk::Component::staticClassInfo(),
        {
            tk::componentProperty<C>("Images", &C::images, &C::setImages),
            tk::objectProperty<C>("ImagesItems", [](const C& c) { return &c.items(); }),
            memberProperty<C>("ItemIndex", &C::itemIndex, -1),
            tk::property<C>("ColumnsCount", &C::columnsCount, &C::setColumnsCount).defaultValue(1),
            tk::eventProperty<C>("OnItemClick", &C::onItemClick),
            tk::componentProperty<C>("SkinData", &C::skinData, &C::setSkinData),
            memberProperty<C>("ShowSelectedItem", &C::showSelectedItem, true),
            tk::eventProperty<C>("OnChange", &C::onChange),
            memberProperty<C>("AlphaBlend", &C::alphaBlend, false),
            memberProperty<C>("AlphaBlendAnimation", &C::alphaBlendAnimation, false),
            memberProperty<C>("AlphaBlendValue", &C::alphaBlendValue, 200),
            tk::eventProperty<C>("OnMenuClose", &C::onMenuClose),
            tk::eventProperty<C>("OnMenuPopup", &C::onMenuPopup),
            tk::objectProperty<C>("DefaultFont", [](const C& c) { return &c.m_defaultFont; }),
            memberProperty<C>("UseSkinFont", &C::useSkinFont, true),
            tk::componentProperty<C>("SkinHint", &C::skinHint, &C::setSkinHint),
            memberProperty<C>("ShowHints", &C::showHints, true),
        },
        [](tk::Component* owner) { return new SkinImagesMenu(owner); });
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
    // itemIndex is a public member that nothing checks when it is set, and entries may go after it
    // was, so the range is tested at each use. With three entries, 0 to 2 give an item; -1 and 3
    // give null.
    if (itemIndex < 0 || itemIndex >= m_items.count())
        return nullptr;
    return &m_items.at(itemIndex);
}

bool SkinImagesMenu::popupFromRect(const tk::Rect& screenRect)
{
    // The close of an open grid and OnMenuPopup may delete the menu.
    tk::ComponentWatch<SkinImagesMenu> self(this);
    // The earlier grid's close events run here, before onMenuPopup.
    hide();
    if (!self)
        return false;
    // Fired before the images and entries are checked, so a handler can still fill the menu.
    onMenuPopup(this);
    // A grid without entries has nothing to size itself by: it does not open.
    if (!self || !m_images || m_images->count() == 0 || m_items.count() == 0)
        return false;
    // Noted after onMenuPopup, so an index set by its handler counts as the old one: if the
    // handler sets 2 and the user picks 2, onChange does not fire.
    m_oldItemIndex = itemIndex;
    return skinMenus().popupImagesMenu(*this, screenRect);
}

void SkinImagesMenu::hide()
{
    if (m_popup)
        closePopup(false);
}

// Takes ownership of the grid. One that is still open is closed first, with its close events but
// without a choice.
void SkinImagesMenu::setPopup(std::unique_ptr<ImagesMenuPopup> popup)
{
    hide();
    m_popup = std::move(popup);
}

// For a choice, itemIndex must already hold the picked entry when this is called, as it is only
// read here.
void SkinImagesMenu::closePopup(bool processEvents)
{
    ImagesMenuPopup* grid = m_popup.get();
    if (!grid)
        return;
    // The raw pointer was taken above because the move empties m_popup. From here on isOpen() is
    // false, so a handler that calls hide() does not close the grid a second time.
    grid->dispose(std::move(m_popup));
    // Every handler may delete the menu.
    tk::ComponentWatch<SkinImagesMenu> self(this);
    onInternalMenuClose();
    if (self)
        onMenuClose(this);
    if (!self || !processEvents || itemIndex == -1)
        return;
    // An index outside the entries skips only the entry's own click; onItemClick below still
    // fires.
    if (const ImagesMenuItem* chosen = selectedItem()) {
        // A copy: the handler may delete the entry with the menu.
        const tk::NotifyEvent click = chosen->onClick;
        click(this);
    }
    if (self)
        onItemClick(this);
    // Picking the same entry again, say 3 when the grid opened with 3, has fired the click events
    // but ends before the change events.
    if (!self || itemIndex == m_oldItemIndex)
        return;
    // The linked button only marks itself for repainting: the menu is still there for OnChange.
    onInternalChange();
    onChange(this);
}

} // namespace skin
