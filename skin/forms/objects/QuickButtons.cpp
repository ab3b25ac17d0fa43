/*
 * Holds the quick buttons' data, the rule that one button of a group is down at a time, and the
 * geometry of their row. Setters report through the collection, whose update calls onChange; a
 * menu change goes through onMenuChange instead. layoutQuickButtons writes each visible item's
 * itemRect, which drawing and mouse handling read afterwards, so it has to run again after a
 * change that affects the widths.
 */
#include "skin/forms/objects/QuickButtons.h"

#include "skin/forms/FormsNames.h"
#include "skin/graphics/SaturatedInt.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"

#include <algorithm>
#include <cstdint>

namespace skin {

QuickButtonItem::QuickButtonItem(tk::Collection* collection)
    : tk::CollectionItem(nullptr)
{
    // It joins the collection only once it is whole: joining reports a change, on which the
    // frame is repainted from every item.
    setCollection(collection);
}

const tk::ClassInfo& QuickButtonItem::staticClassInfo()
{
    using C = QuickButtonItem;
    // The two default values equal the initial values of m_groupIndex and m_imageIndex and belong
    // with them. The menu and the mouse flags are not among the properties.
    static const tk::ClassInfo info("TbsQuickButtonItem", &tk::CollectionItem::staticClassInfo(),
        {
            tk::property<C>("AllowAllUp", &C::allowAllUp, &C::setAllowAllUp),
            tk::property<C>("Down", &C::down, &C::setDown),
            tk::property<C>("GroupIndex", &C::groupIndex, &C::setGroupIndex).defaultValue(0),
            tk::property<C>("ImageIndex", &C::imageIndex, &C::setImageIndex).defaultValue(-1),
            tk::property<C>("Hint", &C::hint, &C::setHint),
            tk::property<C>("Enabled", &C::enabled, &C::setEnabled),
            tk::property<C>("Visible", &C::visible, &C::setVisible),
            tk::property<C>("Caption", &C::caption, &C::setCaption),
            tk::eventProperty<C>("OnClick", &C::onClick),
            tk::enumProperty<C>("Position", &C::position, &C::setPosition, formsNames().quickButtonPosition),
        });
    return info;
}

// With A down in group 1, B.setDown(true) puts A up and reports one change for both. An item
// outside a QuickButtonItems collection changes only itself.
void QuickButtonItem::setDown(bool down)
{
    if (m_down == down)
        return;
    m_down = down;
    if (auto* items = dynamic_cast<QuickButtonItems*>(collection())) {
        for (int i = 0; i < items->count(); ++i) {
            QuickButtonItem* other = items->at(i);
            // The field is written directly: calling setDown on the other item would run this same
            // loop from there and put this item up again.
            if (other != this && other->m_groupIndex == m_groupIndex)
                other->m_down = false;
        }
    }
    changed(false);
}

// Reports a change even for the same index, as setEnabled and setVisible do; setCaption and
// setPosition compare first.
void QuickButtonItem::setImageIndex(int index)
{
    m_imageIndex = index;
    changed(false);
}

void QuickButtonItem::setEnabled(bool enabled)
{
    m_enabled = enabled;
    changed(false);
}

void QuickButtonItem::setVisible(bool visible)
{
    m_visible = visible;
    changed(false);
}

void QuickButtonItem::setCaption(std::string caption)
{
    if (m_caption == caption)
        return;
    m_caption = std::move(caption);
    changed(false);
}

void QuickButtonItem::setPosition(QuickButtonPosition position)
{
    if (m_position == position)
        return;
    m_position = position;
    changed(false);
}

// The new menu is stored before the callback, so a handler that reads the item sees it. Either
// menu passed on may be null.
void QuickButtonItem::setPopupMenu(tk::PopupMenu* menu)
{
    if (m_popupMenu == menu)
        return;
    tk::PopupMenu* old = m_popupMenu;
    m_popupMenu = menu;
    if (auto* items = dynamic_cast<QuickButtonItems*>(collection()); items && items->onMenuChange)
        items->onMenuChange(old, menu);
}

// Fields are set directly so that one change is reported at the end, when the item is consistent.
// The menu goes through setPopupMenu, because whoever watches menus must learn of the new one.
void QuickButtonItem::assign(const tk::Persistent& source)
{
    const auto* other = dynamic_cast<const QuickButtonItem*>(&source);
    if (!other) {
        tk::CollectionItem::assign(source);
        return;
    }
    m_imageIndex = other->m_imageIndex;
    m_hint = other->m_hint;
    m_enabled = other->m_enabled;
    m_visible = other->m_visible;
    setPopupMenu(other->m_popupMenu);
    m_caption = other->m_caption;
    m_position = other->m_position;
    m_groupIndex = other->m_groupIndex;
    m_allowAllUp = other->m_allowAllUp;
    changed(false);
}

QuickButtonItems::QuickButtonItems(tk::Persistent* owner)
    : tk::Collection(factoryOf<QuickButtonItem>(), owner)
{
    setPropertyName("QuickButtons");
}

const tk::ClassInfo& QuickButtonItems::staticClassInfo()
{
    static const tk::ClassInfo info("TbsQuickButtonItems", &tk::Collection::staticClassInfo(), {});
    return info;
}

int QuickButtonItems::indexOf(const QuickButtonItem* item) const
{
    for (int i = 0; i < count(); ++i) {
        if (at(i) == item)
            return i;
    }
    return -1;
}

// The item is ignored: a change to one button can move its neighbours, so the listener is told
// about the row as a whole.
void QuickButtonItems::update(tk::CollectionItem*)
{
    if (onChange)
        onChange();
}

// Works in 64 bits and narrows at the edges. For a 16 by 16 image and a caption 25 high at top 0
// with padding 4, middle is 12 - 8 = 4, so the buttons lie at y 2 and are 20 high.
int layoutQuickButtons(QuickButtonItems& items, const QuickButtonLayoutInput& input, int& textLeft, int& textRight)
{
    const tk::Rect& o = input.caption;
    const int padding = !input.layered && input.modernTall ? 12 : 4;
    const int arrow = !input.layered && padding == 12 ? 3 : 7;
    const std::int64_t middle = std::int64_t(o.top) + o.wideHeight() / 2 - input.image.height / 2;
    const std::int64_t y = input.layered ? middle - 2 : middle - padding / 2;
    const std::int64_t height = std::int64_t(input.image.height) + padding;
    // An image 16 wide with padding 4, a menu arrow of 7 and a caption measuring 30 makes 16 + 4 +
    // 7 + 30 + 6 = 63.
    const auto widthOf = [&](const QuickButtonItem& item) {
        std::int64_t width = std::int64_t(input.image.width) + padding;
        if (item.popupMenu())
            width += arrow;
        if (!item.caption().empty() && input.captionWidth)
            width += std::int64_t(input.captionWidth(item.caption())) + 6;
        return width;
    };
    // The text area's edges move by at most the frame's width: the sums stay in the int range.
    const auto grow = [](int& edge, std::int64_t by) {
        edge = saturatedInt(edge + by);
    };

    // Without a divider the first left button starts 10 from the caption's edge; with one 12 wide
    // it starts at 18.
    std::int64_t x = std::int64_t(o.left) + (input.dividerWidth > 0 ? input.dividerWidth + 6 : 10);
    bool any = false;
    for (int i = 0; i < items.count(); ++i) {
        QuickButtonItem& item = *items.at(i);
        // A skipped item keeps its old itemRect, so code that tests a point has to ask visible()
        // as well.
        if (!item.visible() || item.position() != QuickButtonPosition::Left)
            continue;
        const std::int64_t width = widthOf(item);
        item.itemRect = tk::Rect::sized(x, y, width, height);
        x += width;
        grow(textLeft, width);
        any = true;
    }
    // The gap before the text is added once, and only when a button was placed, so a caption
    // without left buttons keeps its text where it was.
    if (any)
        grow(textLeft, input.layered ? 5 : 7);

    // The right side is filled from the edge inwards, so the first item lies outermost. With
    // o.right 300 on a normal frame and buttons 20 wide, they span 275 to 295, then 255 to 275.
    x = std::int64_t(o.right) - (input.layered ? 2 : 5);
    any = false;
    for (int i = 0; i < items.count(); ++i) {
        QuickButtonItem& item = *items.at(i);
        if (!item.visible() || item.position() != QuickButtonPosition::Right)
            continue;
        const std::int64_t width = widthOf(item);
        item.itemRect = tk::Rect::sized(x - width, y, width, height);
        x -= width;
        grow(textRight, -width);
        any = true;
    }
    if (any)
        grow(textRight, input.layered ? -5 : -7);
    return padding;
}

} // namespace skin
