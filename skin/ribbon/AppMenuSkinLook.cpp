/*
 * Draws the pieces of the skinned application menu onto a bitmap the caller supplies. The menu
 * calls them from back to front: backgrounds, page frame, back button, items, top line and
 * gripper. Items can be scrolled up under the back button, so a KeptBand saves that strip before
 * the items are drawn and puts it back afterwards. A highlighted item is composed in a bitmap of
 * its own and then copied over, while a plain one is drawn straight onto the target.
 */
#include "skin/ribbon/AppMenuSkinLook.h"

#include "skin/controls/SectionImage.h"
#include "skin/controls/SkinMenuSpeedButton.h"
#include "skin/graphics/DefaultLook.h"
#include "skin/graphics/NinePart.h"
#include "skin/ribbon/PageFrame.h"
#include "skin/ribbon/PictureBounds.h"
#include "toolkit/base/Unicode.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/ImageList.h"

#include <algorithm>
#include <cstdint>

namespace skin {
namespace {

using Wide = std::int64_t;

// -1, the index an item starts with, counts as no image, as does an index past the list's end.
bool validImage(const tk::ImageList* images, int index) { return images && index >= 0 && index < images->count(); }

// The item's font: the menu's, with the section's name and style when the skin's font is
// used, at the given height and colour.
void selectItemFont(tk::Canvas& canvas, const AppMenuSkin& skin, const AppMenuSkinItemLook& item, int height,
    tk::Color color)
{
    tk::Font& font = canvas.font();
    // Assigning replaces the whole font, so it comes before the skin's name and style; height and
    // colour follow last and apply with either font.
    if (item.font)
        font.assign(*item.font);
    if (item.useSkinFont) {
        font.setName(tk::toWide(skin.section.font.name));
        font.setStyle(skin.section.font.style);
    }
    font.setHeight(height);
    font.setColor(color);
    canvas.brush().setStyle(tk::BrushStyle::Clear);
}

// The caption and image in rect. When both kinds of item look alike, an image moves the
// caption's start back by its width and 3 (not past the item's left edge), so that the image
// stands where the inset would put the caption.
void drawSkinItemContent(tk::Canvas& canvas, const AppMenuSkin& skin, const AppMenuSkinItemLook& item,
    tk::Rect rect, const tk::ImageList* images)
{
    // With a 16-pixel image and a left edge of 23, the rectangle starts at 23 - 16 - 3 = 4,
    // leaving the 19 pixels before 23 to the image and its spacing. A 32-pixel image would give
    // -12, which is held at 0.
    if (validImage(images, item.imageIndex) && skin.sameItemLook())
        rect.left = static_cast<int>(std::max<Wide>(0, Wide(rect.left) - images->width() - 3));
    drawAppMenuItemCaption(canvas, rect, item.caption, images, item.imageIndex, item.state.enabled, 3);
}

// A highlighted item over its own image of piece `part`, ends kept and middle stretched to
// the item's width, drawn at the item's top-left corner; the caption over textHeight rows.
void drawHighlightedItem(Bitmap& target, const AppMenuSkin& skin, const AppMenuSkinItemLook& item,
    const tk::Rect& part, int leftEnd, int rightEnd, int textHeight, int fontHeight, tk::Color color)
{
    const tk::Rect& r = item.state.rect;
    // The 64-bit width is tested before the int one is used to make the image; an item too large
    // for a bitmap is left undrawn.
    if (!bitmapFits(r.wideWidth(), part.height()))
        return;
    Bitmap image;
    createHorizontalSkinImage(image, *skin.picture, part, leftEnd, rightEnd, r.width(), true);
    tk::Canvas& canvas = image.canvas();
    selectItemFont(canvas, skin, item, fontHeight, color);
    const int inset = appMenuSkinTextInset(item.state.hasPage, skin.sameItemLook(), item.itemImages != nullptr);
    drawSkinItemContent(canvas, skin, item, { inset, 0, image.width(), textHeight }, item.itemImages);
    image.draw(target, r.left, r.top);
}

} // namespace

void drawAppMenuItemCaption(tk::Canvas& canvas, const tk::Rect& rect, std::wstring_view caption,
    const tk::ImageList* images, int imageIndex, bool enabled, int spacing)
{
    canvas.brush().setStyle(tk::BrushStyle::Clear);
    if (validImage(images, imageIndex)) {
        const ButtonFace face { .margin = 0, .spacing = spacing, .layout = ButtonLayout::GlyphLeft, .enabled = enabled };
        drawImageAndText(canvas, rect, face, caption, imageIndex, images, false);
    } else {
        drawCaptionText(canvas, caption, rect);
    }
}

void paintAppMenuBackgrounds(Bitmap& target, const AppMenuSkin& skin, int itemWidth)
{
    const AppMenuControlData& s = skin.section;
    const int width = target.width();
    const int height = target.height();
    // The background spreads over the whole menu unless the page area has a picture too: with a
    // 100-pixel column in a menu 400 wide, they cover 0 to 100 and 100 to 400. With just a page
    // picture the column keeps what the caller filled it with.
    if (skin.background) {
        const tk::Rect area = skin.pageBackground ? tk::Rect { 0, 0, itemWidth, height } : boundsOf(target);
        fillFromPicture(target, *skin.background, boundsOf(*skin.background), area, s.bgStretchEffect,
            StretchType::Full);
    }
    if (skin.pageBackground)
        fillFromPicture(target, *skin.pageBackground, boundsOf(*skin.pageBackground), { itemWidth, 0, width, height },
            s.bgPageStretchEffect, StretchType::Full);
}

void paintAppMenuPageFrame(Bitmap& target, const AppMenuSkin& skin, const tk::Rect& pageRect)
{
    if (pageRect.isEmpty())
        return;
    PageFrame(*skin.picture, geometryOf(skin.section), stretchOf(skin.section), pageRect).drawOnto(target);
}

void paintAppMenuBackButton(Bitmap& target, const AppMenuSkin& skin, const AppMenuBackButtonLook& button)
{
    const tk::Rect& r = button.rect;
    if (r.isEmpty())
        return;
    // An unusable hover image falls back to the normal one. With no usable image at all the button
    // is cut from the skin's picture, where an empty active piece falls back the same way.
    const int image = button.hot && validImage(button.images, button.hotImageIndex) ? button.hotImageIndex
                                                                                   : button.imageIndex;
    if (validImage(button.images, image)) {
        button.images->draw(target.canvas(), r.left, r.top, image);
        return;
    }
    const AppMenuControlData& s = skin.section;
    const tk::Rect& piece = button.hot && !s.backButtonActiveRect.isEmpty() ? s.backButtonActiveRect : s.backButtonRect;
    skin.picture->draw(target, r, piece);
}

KeptBand::KeptBand(Bitmap& target, const tk::Rect& band)
    : m_target(target)
    , m_band(band.intersected(boundsOf(target)))
{
    if (m_band.isEmpty())
        return;
    m_saved.setSize(m_band.width(), m_band.height());
    for (int y = 0; y < m_band.height(); ++y)
        std::copy_n(target.pixelPtr(m_band.left, m_band.top + y), m_band.width(), m_saved.scanLine(y));
}

// Puts the saved rows back, undoing whatever was drawn there meanwhile. The target must still
// exist at its old size, and anything meant to stay visible in the band has to be drawn after this
// runs.
KeptBand::~KeptBand()
{
    for (int y = 0; y < m_saved.height(); ++y)
        std::copy_n(m_saved.scanLine(y), m_band.width(), m_target.pixelPtr(m_band.left, m_band.top + y));
}

tk::Rect appMenuBackButtonBand(int itemWidth, const tk::Rect& backButton)
{
    // A button at top 3 and 30 high ends at 33, so the band covers rows 0 to 34. A first command
    // starts at 30 + 5 + 7 = 42 when unscrolled; scrolled by 10 it starts at 32 and loses its top
    // 3 rows.
    return { 0, 0, itemWidth, static_cast<int>(std::min<Wide>(Wide(backButton.bottom) + 2, INT32_MAX)) };
}

void drawAppMenuSkinItem(Bitmap& target, const AppMenuSkin& skin, const AppMenuSkinItemLook& item,
    const tk::Rect& activePage)
{
    const AppMenuControlData& s = skin.section;
    const AppMenuItemState& state = item.state;
    if (appMenuSkinHighlighted(state, activePage)) {
        // The text height comes from pageItemRect for either piece, so the caption's rectangle
        // stays the same when the active piece has another height.
        if (state.hasPage)
            drawHighlightedItem(target, skin, item, state.pageShown ? s.pageItemActiveRect : s.pageItemRect,
                s.pageItemOffset1, s.pageItemOffset2, s.pageItemRect.height(), s.fontPageHeight, s.activeFontPageColor);
        else
            drawHighlightedItem(target, skin, item, s.itemRect, s.itemOffset1, s.itemOffset2, state.rect.height(),
                s.font.height, s.activeFontColor);
        return;
    }
    tk::Canvas& canvas = target.canvas();
    const tk::Color color = !state.enabled ? s.disabledFontColor : state.hasPage ? s.fontPageColor : s.font.color;
    selectItemFont(canvas, skin, item, state.hasPage ? s.fontPageHeight : s.font.height, color);
    const int inset = appMenuSkinTextInset(state.hasPage, skin.sameItemLook(), item.itemImages != nullptr);
    drawSkinItemContent(canvas, skin, item, appMenuTextRect(state.rect, inset),
        state.hasPage ? item.pageItemImages : item.itemImages);
}

void paintAppMenuTopLine(Bitmap& target, const AppMenuSkin& skin)
{
    const AppMenuControlData& s = skin.section;
    if (s.topLineRect.isEmpty() || !bitmapFits(target.width(), s.topLineRect.height()))
        return;
    Bitmap line;
    createHorizontalSkinImage(line, *skin.picture, s.topLineRect, s.topLineOffset1, s.topLineOffset2, target.width(),
        true);
    line.draw(target, 0, 0);
}

void paintAppMenuGripper(Bitmap& target, const AppMenuSkin& skin)
{
    const tk::Rect& part = skin.section.gripperRect;
    if (part.isEmpty())
        return;
    // The piece keeps its own size in the bottom-right corner: 10 by 10 in a menu of 400 by 300
    // starts at 390, 290.
    drawMarkerImage(target,
        tk::Rect::sized(Wide(target.width()) - part.width(), Wide(target.height()) - part.height(), part.width(),
            part.height()),
        *skin.picture, part, skin.section.gripperTransparentColor);
}

} // namespace skin
