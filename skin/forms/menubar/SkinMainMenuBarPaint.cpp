// The main menu bar's painting: the background, the items laid out for the bar's width (those
// that do not fit hidden), the objects and the scroll marker, all into the one buffer of the
// bar; and the redrawing of a single object straight onto the window.

#include "skin/forms/menubar/SkinMainMenuBar.h"

#include "skin/controls/SectionImage.h"
#include "skin/controls/SectionWatch.h"
#include "skin/controls/SkinControlNames.h"
#include "skin/controls/SkinSection.h"
#include "skin/data/ControlData.h"
#include "skin/data/SkinData.h"
#include "skin/forms/menubar/MenuBarObjects.h"
#include "skin/graphics/DefaultLook.h"
#include "skin/graphics/NinePart.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/graphics/Canvas.h"

namespace skin {

// The default geometry, returned without skin support or a section, makes the layout functions
// measure for the default look; the leading true marks a skinned bar.
MenuBarGeometry SkinMainMenuBar::geometry() const
{
    const MainMenuBarControlData* section = barSection();
    if (!m_skinSupport || !section)
        return {};
    return { true, section->skinRect, section->itemsRect, m_useSkinSize };
}

void SkinMainMenuBar::calcItemsRect()
{
    m_itemsRect = menuBarItemsRect(geometry(), { width(), height() });
    // The buttons are placed only for a maximized MDI child and once the full set exists. The
    // casts below rely on the buttons being the first objects, ahead of the items.
    if (!m_mdiChildMax || m_buttonsCount != menuBarButtonCount)
        return;
    MenuBarButtonSizes sizes {};
    for (int i = 0; i < menuBarButtonCount; ++i)
        sizes[static_cast<size_t>(i)] = static_cast<MenuBarButton&>(object(i)).skinSize();
    const MenuBarButtonRects places = placeMenuBarButtons(m_itemsRect, sizes, { width(), height() });
    for (int i = 0; i < menuBarButtonCount; ++i)
        object(i).setRect(places[static_cast<size_t>(i)]);
}

void SkinMainMenuBar::wmSize(tk::Message& message)
{
    // OnResize may delete the bar.
    const tk::ComponentWatch<SkinMainMenuBar> alive(this);
    SkinControl::wmSize(message);
    // Only the rectangles that follow from the size are renewed here. The items are laid out again
    // by the next paint.
    if (alive)
        calcItemsRect();
}

void SkinMainMenuBar::wmMove(tk::Message& message)
{
    // A move that finds a new size runs OnResize, which may delete the bar.
    const tk::ComponentWatch<SkinMainMenuBar> alive(this);
    SkinControl::wmMove(message);
    // A transparent bar shows its parent's picture, which differs at the new position, so the old
    // pixels cannot be kept.
    if (alive && m_skinSupport && skinData() && skinData()->frame.mainMenuBarTransparent && align() == tk::Align::None)
        repaint();
}

// Gathers the size of each item, lets layoutMenuBarItems place them all, and writes the places
// back. The one look passed on is that of the last item, or the default when there are no items.
void SkinMainMenuBar::layoutItems()
{
    std::vector<MenuBarItemRequest> requests;
    MenuBarItemLook look;
    for (int i = m_buttonsCount; i < objectCount(); ++i) {
        MenuBarItem& menuItem = *item(i);
        look = menuItem.look();
        requests.push_back({ menuItem.captionWidth(), menuItem.imageWidth(), menuItem.drawable(), menuItem.rect() });
    }
    const MenuBarLayout layout = layoutMenuBarItems(m_itemsRect, look, requests, m_scrollMenu);
    m_scroll = layout.scroll;
    for (int i = m_buttonsCount; i < objectCount(); ++i) {
        // The layout holds items only, so its indexes start after the buttons: with 3 buttons,
        // object 3 takes entry 0.
        const MenuBarItemPlace& place = layout.items[static_cast<size_t>(i - m_buttonsCount)];
        item(i)->setRect(place.rect);
        item(i)->setShown(place.shown);
    }
}

void SkinMainMenuBar::layOut()
{
    // This order matters: layoutItems fits the items into the m_itemsRect set here.
    calcItemsRect();
    layoutItems();
}

void SkinMainMenuBar::paintObjects(Bitmap& bitmap)
{
    // The layout runs at each paint and before any drawing, since it sets the shown flags tested
    // below and the m_scroll that decides on the marker.
    layOut();
    for (const auto& object : m_objects)
        if (object->shown())
            object->draw(bitmap, { 0, 0 });
    drawScrollMarker(bitmap);
}

void SkinMainMenuBar::drawScrollMarker(Bitmap& bitmap)
{
    if (!m_scroll || !m_scrollMenu)
        return;
    const MainMenuBarControlData* section = m_skinSupport ? barSection() : nullptr;
    tk::Color color = m_markerActive ? tk::colors::BtnText : tk::colors::BtnShadow;
    if (section)
        color = m_markerActive ? section->trackMarkActiveColor : section->trackMarkColor;
    drawArrowImage(bitmap.canvas(), menuBarScrollMarker(m_itemsRect), color, ArrowKind::Right);
}

void SkinMainMenuBar::paintDefault(Bitmap& bitmap)
{
    fillFace(bitmap, { 0, 0, width(), height() });
    paintObjects(bitmap);
}

// Needs a bar section, which paintSkinned checks. False means the parent's background could not be
// painted or the bar or its store went meanwhile; the caller must then draw nothing more.
bool SkinMainMenuBar::paintBackground(Bitmap& bitmap)
{
    const MainMenuBarControlData& section = *barSection();
    if (skinData()->frame.mainMenuBarTransparent) {
        // The parent's paint handlers may delete the bar or its store.
        const SectionWatch watch(*this, skinData());
        return paintParentBackground(*this, bitmap.canvas()) && watch.intact();
    }
    fillFace(bitmap, { 0, 0, width(), height() });
    // A tool bar that does not take the skin's size borrows the panel's picture. If the skin has
    // none, the face filled above remains.
    if (!m_useSkinSize && m_toolBarMode) {
        paintToolPanel(bitmap);
        return true;
    }
    if (!m_picture)
        return true;
    const tk::Rect& skin = section.skinRect;
    Bitmap image;
    // At the skin's own size only the width is stretched, between the left and right margins of
    // the items' rectangle. Otherwise the height varies too, and the inner part runs from a
    // quarter to three quarters of the picture: a height of 22 gives 5 to 17.
    if (m_useSkinSize) {
        createHorizontalSkinImage(image, *m_picture, skin, section.itemsRect.left,
            skin.width() - section.itemsRect.right, width(), section.stretchEffect);
    } else {
        const int h = skin.height();
        image.setSize(width(), height());
        createStretchImage(image, *m_picture, skin, { section.itemsRect.left, h / 4, section.itemsRect.right, h - h / 4 },
            true);
    }
    image.draw(bitmap, 0, 0);
    return true;
}

void SkinMainMenuBar::paintToolPanel(Bitmap& bitmap)
{
    const SkinData& store = *skinData();
    const auto* panel = namedSectionAs<CustomControlData>(store, controlNames::sections::resizeToolPanel);
    if (!panel)
        panel = namedSectionAs<CustomControlData>(store, controlNames::sections::panel);
    const Bitmap* picture = panel ? sectionPicture(*panel) : nullptr;
    if (!picture)
        return;
    Bitmap image;
    drawSectionImage(image, *picture, panel->skinRect, geometryOf(*panel), stretchOf(*panel), width(), height());
    image.draw(bitmap, 0, 0);
}

void SkinMainMenuBar::paintSkinned(Bitmap& bitmap)
{
    if (!barSection()) {
        paintDefault(bitmap);
        return;
    }
    if (paintBackground(bitmap))
        paintObjects(bitmap);
}

void SkinMainMenuBar::drawObject(MenuBarObject& object)
{
    // A transparent item has no background of its own to draw, so the whole bar is repainted to
    // bring back what lies behind it.
    if (dynamic_cast<MenuBarItem*>(&object) && itemTransparent()) {
        repaint();
        return;
    }
    if (!object.shown() || !handleAllocated() || object.rect().isEmpty())
        return;
    const tk::Rect r = object.rect();
    Bitmap piece;
    piece.setSize(r.width(), r.height());
    // The object's corner is passed as the origin, so it lands at the top left of a buffer just
    // its size. paintObjects passes { 0, 0 } because its buffer covers the whole bar.
    object.draw(piece, { r.left, r.top });
    HDC dc = GetDC(handle());
    piece.draw(dc, r.left, r.top);
    ReleaseDC(handle(), dc);
}

void SkinMainMenuBar::wmEraseBackground(tk::Message& message) { paintIntoEraseDc(message); }

void SkinMainMenuBar::checkParentBackground()
{
    if (m_skinSupport && skinData() && skinData()->frame.mainMenuBarTransparent)
        repaint();
}

} // namespace skin
