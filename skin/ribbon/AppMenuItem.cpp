/*
 * Holds one entry of the application menu: its caption, picture index, state and optional page.
 * Setters ignore a value that is already set and otherwise report the change to the collection,
 * through which the menu learns of it. Assigning a page that already belongs to a menu also shows
 * it there at once, which runs handlers that may delete the item.
 */
#include "skin/ribbon/AppMenuItem.h"

#include "skin/ribbon/AppMenu.h"
#include "skin/ribbon/AppMenuPage.h"
#include "skin/ribbon/RibbonNames.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"
#include "toolkit/base/Unicode.h"

namespace skin {

namespace {

std::wstring defaultCaption(int index)
{
    const std::string_view prefix = ribbonNames::appMenuItemCaptionPrefix;
    // Widens the prefix one character at a time, which is right for plain ASCII text.
    std::wstring caption(prefix.begin(), prefix.end());
    caption.append(std::to_wstring(index));
    return caption;
}

} // namespace

AppMenuItem::AppMenuItem(tk::Collection* collection)
    : tk::CollectionItem(nullptr)
    , m_caption(defaultCaption(collection ? collection->count() : 0))
{
    // It joins the collection only once it is whole: joining lays the menu's items out again.
    setCollection(collection);
}

AppMenuItem::~AppMenuItem() = default;

const tk::ClassInfo& AppMenuItem::staticClassInfo()
{
    using I = AppMenuItem;
    // The caption is wide text in the item and is converted both ways for the property. Unlike the
    // menu's class information, this passes no function that creates an object.
    static const tk::ClassInfo info(std::string(ribbonNames::appMenuItemClass), &tk::CollectionItem::staticClassInfo(),
        {
            tk::property<I>(
                "Caption", [](const I& item) { return tk::fromWide(item.caption()); },
                [](I& item, const std::string& caption) { item.setCaption(tk::toWide(caption)); }),
            tk::property<I>("ImageIndex", &I::imageIndex, &I::setImageIndex).defaultValue(-1),
            tk::property<I>("Enabled", &I::enabled, &I::setEnabled).defaultValue(true),
            tk::property<I>("Visible", &I::visible, &I::setVisible).defaultValue(true),
            tk::componentProperty<I>("Page", &I::page, &I::setPage),
            tk::eventProperty<I>("OnClick", &I::onClick),
        });
    return info;
}

// Null for an item outside a collection, or in one whose owner is not an AppMenu.
AppMenu* AppMenuItem::menu() const { return collection() ? dynamic_cast<AppMenu*>(collection()->owner()) : nullptr; }

void AppMenuItem::setCaption(const std::wstring& caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    changed(false);
}

void AppMenuItem::setImageIndex(int index)
{
    if (index == m_imageIndex)
        return;
    m_imageIndex = index;
    changed(false);
}

void AppMenuItem::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    changed(false);
}

void AppMenuItem::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    changed(false);
}

void AppMenuItem::setPage(AppMenuPage* page)
{
    if (page == m_page.get())
        return;
    m_page.reset(page);
    // Showing the page runs the page-change handler, which may delete this item or its menu.
    const tk::ComponentWatch<AppMenu> owner(menu());
    // A page learns its menu when the menu places or loads it. One that no menu has placed yet is
    // only remembered here and shows when its item is selected.
    if (page && page->appMenu())
        page->appMenu()->setActivePage(page);
    // Both the menu and the item must have survived before a member is used again. An item without
    // a menu reports nothing.
    if (owner && owner->holdsItem(this))
        changed(false);
}

void AppMenuItem::assign(const tk::Persistent& source)
{
    const auto* other = dynamic_cast<const AppMenuItem*>(&source);
    // Another kind of source is left to the base class.
    if (!other) {
        tk::CollectionItem::assign(source);
        return;
    }
    // The copy refers to the same page as the source; no second page is made. Going through the
    // setters means equal values are skipped and changed ones are reported.
    setPage(other->page());
    setCaption(other->caption());
    setImageIndex(other->imageIndex());
    setVisible(other->visible());
    setEnabled(other->enabled());
}

} // namespace skin
