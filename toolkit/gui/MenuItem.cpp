/*
 * Holds the tree of menu items and writes it out as entries of a Windows menu. Setters such as
 * setCaption() store their value and call changed(), which climbs to the menu at the root and has
 * it build itself again through appendTo(). A process-wide table leads from a command number back
 * to its item by way of findCommand(). A parent holds plain pointers to its items and deletes them
 * when it goes, while an item that goes first takes itself out of its parent.
 */
#include "toolkit/gui/MenuItem.h"

#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/Properties.h"
#include "toolkit/base/Unicode.h"
#include "toolkit/gui/Menu.h"

#include <algorithm>
#include <map>

namespace tk {

namespace {

// Made on first use, so the table is there for an item built during static initialisation too.
std::map<UINT, MenuItem*>& commands()
{
    static std::map<UINT, MenuItem*> map;
    return map;
}

UINT allocateCommand(MenuItem* item)
{
    // Command numbers stay below 0xF000, where the system menu's commands start.
    static UINT next = 100;
    // Numbers run from 100 to 0xEFFF and then start over. emplace() refuses a number that a living
    // item holds, so the search steps past it: with 100 and 101 taken after a wrap, the item gets
    // 102.
    for (UINT tries = 0; tries < 0xEF00; ++tries) {
        const UINT command = next;
        next = next >= 0xEFFF ? 100 : next + 1;
        if (commands().emplace(command, item).second)
            return command;
    }
    throw Exception("Too many menu items");
}

} // namespace

const ClassInfo& MenuItem::staticClassInfo()
{
    static const ClassInfo info("TMenuItem", &Component::staticClassInfo(),
        {
            property<MenuItem>(
                "Caption", [](const MenuItem& m) { return fromWide(m.caption()); },
                [](MenuItem& m, std::string text) { m.setCaption(toWide(text)); }),
            property<MenuItem>("Checked", &MenuItem::checked, &MenuItem::setChecked).defaultValue(false),
            property<MenuItem>("Enabled", &MenuItem::enabled, &MenuItem::setEnabled).defaultValue(true),
            property<MenuItem>("Visible", &MenuItem::visible, &MenuItem::setVisible).defaultValue(true),
            property<MenuItem>("Default", &MenuItem::isDefault, &MenuItem::setDefault).defaultValue(false),
            property<MenuItem>("RadioItem", &MenuItem::radioItem, &MenuItem::setRadioItem).defaultValue(false),
            property<MenuItem>("GroupIndex", &MenuItem::groupIndex, &MenuItem::setGroupIndex).defaultValue(0),
            property<MenuItem>("ImageIndex", &MenuItem::imageIndex, &MenuItem::setImageIndex).defaultValue(-1),
            objectProperty<MenuItem>("Bitmap", [](const MenuItem& m) { return &m.bitmap(); }),
            property<MenuItem>("ShortCut", &MenuItem::shortCut, &MenuItem::setShortCut).defaultValue(0),
            property<MenuItem>(
                "Hint", [](const MenuItem& m) { return fromWide(m.hint()); },
                [](MenuItem& m, std::string text) { m.setHint(toWide(text)); }),
            eventProperty<MenuItem>("OnClick", &MenuItem::onClick),
        },
        [](Component* owner) { return new MenuItem(owner); });
    return info;
}

MenuItem::MenuItem(Component* owner)
    : Component(owner)
    , m_command(allocateCommand(this))
{
    // A picture changed through bitmap() reports here, so the menu is rebuilt without a setter
    // being called.
    m_bitmap.onChange = [this](Graphic&) { changed(); };
}

MenuItem::~MenuItem()
{
    // Each deleted child calls remove() on this item, which shortens the list and so ends the
    // loop.
    while (!m_items.empty())
        delete m_items.back();
    if (m_parentItem)
        m_parentItem->remove(this);
    // Without this, findCommand() would go on answering with a deleted item.
    commands().erase(m_command);
}

MenuItem* MenuItem::findCommand(UINT command)
{
    const auto found = commands().find(command);
    return found == commands().end() ? nullptr : found->second;
}

void MenuItem::setCaption(const std::wstring& caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    changed();
}

void MenuItem::setChecked(bool checked)
{
    if (checked == m_checked)
        return;
    m_checked = checked;
    // The siblings' flags are cleared directly, not through setChecked(), so the single changed()
    // below covers the whole group. Checking an item of group 1 leaves the radio items of group 2
    // alone, and unchecking one checks no other.
    if (checked && m_radioItem && m_parentItem)
        for (MenuItem* sibling : m_parentItem->m_items)
            if (sibling != this && sibling->m_radioItem && sibling->m_groupIndex == m_groupIndex)
                sibling->m_checked = false;
    changed();
}

void MenuItem::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    changed();
}

void MenuItem::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    changed();
}

void MenuItem::setImageIndex(int index)
{
    if (index == m_imageIndex)
        return;
    m_imageIndex = index;
    changed();
}

void MenuItem::setShortCut(ShortCut shortCut)
{
    if (shortCut == m_shortCut)
        return;
    m_shortCut = shortCut;
    changed();
}

bool MenuItem::clickShortCut(ShortCut shortCut)
{
    // Goes depth first in menu order. A hidden or disabled item shuts off everything below it, and
    // an item with a sub-menu is not clicked itself, only searched. The walk ends right after a
    // click, whose handler may have changed the list.
    for (MenuItem* item : m_items) {
        if (!item->m_visible || !item->m_enabled)
            continue;
        if (item->m_shortCut == shortCut && item->m_items.empty()) {
            item->click();
            return true;
        }
        if (item->clickShortCut(shortCut))
            return true;
    }
    return false;
}

void MenuItem::add(MenuItem* item) { insert(count(), item); }

void MenuItem::insert(int index, MenuItem* item)
{
    if (!item || item == this)
        throw Exception("Invalid menu item");
    // Leaving the old parent comes before the clamp, as that parent may be this item and its list
    // is then shorter. Moving the first of three items to index 3 leaves two, so the index becomes
    // 2, the end.
    if (item->m_parentItem)
        item->m_parentItem->remove(item);
    index = std::clamp(index, 0, count());
    m_items.insert(m_items.begin() + index, item);
    item->m_parentItem = this;
    changed();
}

void MenuItem::remove(MenuItem* item)
{
    // The item is let go, not deleted. One that is not a direct child is ignored, and no rebuild
    // follows.
    const auto position = std::find(m_items.begin(), m_items.end(), item);
    if (position == m_items.end())
        return;
    m_items.erase(position);
    item->m_parentItem = nullptr;
    changed();
}

int MenuItem::indexOf(const MenuItem* item) const
{
    const auto position = std::find(m_items.begin(), m_items.end(), item);
    return position == m_items.end() ? -1 : static_cast<int>(position - m_items.begin());
}

Menu* MenuItem::parentMenu() const
{
    // Just the root item made by a menu has m_menu set, so the climb goes to the top; a tree
    // outside a menu gives null.
    const MenuItem* item = this;
    while (item->m_parentItem)
        item = item->m_parentItem;
    return item->m_menu;
}

void MenuItem::click()
{
    // Checking comes first, so OnClick sees the new state. A radio item already checked still runs
    // OnClick, and a plain item's check mark is left to the handler.
    if (m_radioItem) {
        // Checked, the item's menu is shown anew by its forms, whose window procedure a program
        // may have replaced with one that deletes the form and this item with it.
        const ComponentWatch<MenuItem> alive(this);
        setChecked(true);
        if (!alive)
            return;
    }
    onClick(this);
}

Component* MenuItem::parentComponent() const
{
    if (!m_parentItem)
        return nullptr;
    // The menu's root item is internal: its children name the menu itself as their parent, which
    // setParentComponent() undoes by adding to the menu's items().
    if (m_parentItem->m_menu)
        return m_parentItem->m_menu;
    return m_parentItem;
}

void MenuItem::setParentComponent(Component* parent)
{
    if (auto* menu = dynamic_cast<Menu*>(parent))
        menu->items().add(this);
    else if (auto* item = dynamic_cast<MenuItem*>(parent))
        item->add(this);
}

void MenuItem::getChildren(const std::function<void(Component*)>& proc, Component* root)
{
    // Items with another owner are passed over, along with whatever lies below them.
    for (MenuItem* item : m_items)
        if (item->owner() == root)
            proc(item);
}

void MenuItem::changed()
{
    if (Menu* menu = parentMenu())
        menu->menuChanged();
}

void MenuItem::appendTo(HMENU menu)
{
    for (MenuItem* item : m_items) {
        if (!item->m_visible)
            continue;
        if (item->isSeparator()) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        UINT flags = MF_STRING;
        if (!item->m_enabled)
            flags |= MF_GRAYED;
        if (item->m_checked)
            flags |= MF_CHECKED;
        UINT_PTR id = item->m_command;
        if (!item->m_items.empty()) {
            // The sub-menu is filled before it is attached, and its handle takes the place of the
            // command number. Once attached it belongs to the menu above, whose DestroyMenu()
            // destroys it too.
            HMENU sub = CreatePopupMenu();
            item->appendTo(sub);
            flags |= MF_POPUP;
            id = reinterpret_cast<UINT_PTR>(sub);
        }
        const std::wstring keys = shortCutToText(item->m_shortCut);
        // Windows sets the text after a tab in a column of its own.
        const std::wstring text = keys.empty() ? item->m_caption : item->m_caption + L"\t" + keys;
        AppendMenuW(menu, flags, id, text.c_str());
        if (item->m_checked && item->m_radioItem && item->m_items.empty()) {
            // The entry just appended is the last. The index in m_items would not do, since hidden
            // items are skipped. First, last and checked position are the same, so the bullet
            // replaces this entry's tick and no other entry changes.
            const int position = GetMenuItemCount(menu) - 1;
            CheckMenuRadioItem(menu, static_cast<UINT>(position), static_cast<UINT>(position), static_cast<UINT>(position),
                MF_BYPOSITION);
        }
        Menu* owner = parentMenu();
        // The menu records the bitmap and deletes it after the system menu showing it is gone; the
        // entry merely refers to it.
        if (HBITMAP bitmap = owner ? owner->itemBitmap(*item) : nullptr) {
            MENUITEMINFOW info {};
            info.cbSize = sizeof(MENUITEMINFOW);
            info.fMask = MIIM_BITMAP;
            info.hbmpItem = bitmap;
            // Found by position (TRUE), because an entry with a sub-menu was appended without its
            // command number.
            SetMenuItemInfoW(menu, static_cast<UINT>(GetMenuItemCount(menu) - 1), TRUE, &info);
        }
    }
}

} // namespace tk
