/*
 * Draws the ribbon from a skin's pictures. ribbonSkinOf comes first: it joins the store, the tab
 * section and the quick buttons' section into a RibbonSkin, with the tab section's rectangles
 * already cut to its picture, and the drawing functions build on that. RibbonSkinFrame then
 * composes a strip of tab band and frame top, and tabs, quick buttons and MDI buttons are drawn on
 * a strip bitmap. Where a section leaves a state's rectangle empty, tabs and MDI buttons fall back
 * to a simpler look. Scroll buttons look up their own section in the store and report whether they
 * could draw.
 */
#include "skin/ribbon/RibbonSkinLook.h"

#include "skin/controls/ButtonContent.h"
#include "skin/controls/SectionImage.h"
#include "skin/controls/SkinMenuSpeedButton.h"
#include "skin/controls/SkinSection.h"
#include "skin/data/SkinData.h"
#include "skin/graphics/DefaultLook.h"
#include "skin/graphics/NinePart.h"
#include "skin/ribbon/PictureBounds.h"
#include "skin/ribbon/RibbonNames.h"
#include "toolkit/graphics/Canvas.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace skin {
namespace {

using Wide = std::int64_t;

// The section with every picture rectangle cut to the picture, and its points, client
// rectangle and tab offsets held within its own rectangle.
TabControlData heldToPicture(const TabControlData& raw, const Bitmap& picture)
{
    // Works on a copy, so the section in the store keeps the values it was loaded with.
    TabControlData s = raw;
    for (tk::Rect* rect : { &s.tabRect, &s.activeTabRect, &s.focusTabRect, &s.mouseInTabRect, &s.tabsBgRect,
             &s.dividerRect, &s.mdiCloseRect, &s.mdiCloseActiveRect, &s.mdiCloseDownRect, &s.mdiRestoreRect,
             &s.mdiRestoreActiveRect, &s.mdiRestoreDownRect, &s.mdiMinRect, &s.mdiMinActiveRect, &s.mdiMinDownRect })
        *rect = cutToPicture(*rect, picture);
    holdSectionCut(s.skinRect, s.clientRect, { &s.leftTopPoint, &s.rightTopPoint, &s.leftBottomPoint, &s.rightBottomPoint },
        picture);
    // The picture's width is the limit: with a picture 200 wide, -5 becomes 0 and 250 becomes 200.
    s.tabLeftOffset = std::clamp(s.tabLeftOffset, 0, picture.width());
    s.tabRightOffset = std::clamp(s.tabRightOffset, 0, picture.width());
    return s;
}

const ButtonControlData* quickButtonSection(const SkinData& store)
{
    if (const auto* section = namedSectionAs<ButtonControlData>(store, ribbonNames::sections::quickButton))
        return section;
    return namedSectionAs<ButtonControlData>(store, ribbonNames::sections::quickButtonFallback);
}

// A tab drawn from its own image of state rectangle part: the part's ends kept, its middle
// stretched or tiled to the tab's width; the caption in colour, 3 pixels in from each side and
// captionInset above the bottom.
void drawTabImage(Bitmap& strip, const RibbonSkin& skin, const RibbonTabLook& tab, const tk::Rect& part,
    tk::Color color, bool bold, int captionInset)
{
    const TabControlData& s = skin.section;
    const int width = tab.rect.width();
    // A size no bitmap can take leaves the whole tab undrawn, caption included.
    if (!bitmapFits(width, part.height()))
        return;
    Bitmap image;
    createHorizontalSkinImage(image, *skin.picture, part, s.tabLeftOffset, s.tabRightOffset, width, s.tabStretchEffect);
    tk::Canvas& canvas = image.canvas();
    // The image's canvas starts without the strip's font. Colour and bold are set on the copy, so
    // they do not carry over to the next tab.
    canvas.font().assign(strip.canvas().font());
    canvas.font().setColor(color);
    if (bold)
        canvas.font().setStyle(canvas.font().style() | tk::FontStyle::Bold);
    drawRibbonTabCaption(canvas, tab.caption, { 3, 0, width - 3, image.height() - captionInset }, width);
    image.draw(strip, tab.rect.left, tab.rect.top);
}

// An unselected tab without an image of its own: its caption on the strip and, when the tabs
// were narrowed, the divider at its right edge.
void drawPlainTab(Bitmap& strip, const RibbonSkin& skin, const RibbonTabLook& tab)
{
    const TabControlData& s = skin.section;
    const tk::Rect& r = tab.rect;
    tk::Canvas& canvas = strip.canvas();
    // Here the strip's own font is recoloured. Each tab sets its colour before drawing, so a hot
    // tab's colour does not stay on its neighbours.
    canvas.font().setColor(tab.hot ? s.mouseInFontColor : s.font.color);
    drawRibbonTabCaption(canvas, tab.caption, { r.left + 3, r.top, r.right - 3, r.bottom }, r.width());
    if (!tab.showDivider)
        return;
    // Without a divider picture a plain line in the skin's shadow colour stands in.
    if (s.dividerRect.isEmpty()) {
        canvas.pen().setColor(skin.shadowColor);
        canvas.moveTo(r.right, r.top);
        canvas.lineTo(r.right, r.bottom);
        return;
    }
    // The divider sits in the tab's lower right corner: a 2 by 20 piece in a tab ending at (100,
    // 24) goes to (98, 4). The subtraction is done in 64 bits so that extreme coordinates cannot
    // overflow.
    const tk::Rect place = tk::Rect::sized(Wide(r.right) - s.dividerRect.width(), Wide(r.bottom) - s.dividerRect.height(),
        s.dividerRect.width(), s.dividerRect.height());
    if (s.dividerTransparent)
        drawMarkerImage(strip, place, *skin.picture, s.dividerRect, s.dividerTransparentColor);
    else
        skin.picture->draw(strip, place.left, place.top, s.dividerRect);
}

// One MDI button's picture pieces by state. Active and down may be empty, and
// drawRibbonSkinMdiButton fills them in.
struct MdiLooks {
    tk::Rect normal;
    tk::Rect active;
    tk::Rect down;
};

std::optional<MdiLooks> mdiLooksOf(const TabControlData& s, int code)
{
    // 1 is close, 2 restore and 3 minimize; for other codes nothing is drawn.
    switch (code) {
    case 1:
        return MdiLooks { s.mdiCloseRect, s.mdiCloseActiveRect, s.mdiCloseDownRect };
    case 2:
        return MdiLooks { s.mdiRestoreRect, s.mdiRestoreActiveRect, s.mdiRestoreDownRect };
    case 3:
        return MdiLooks { s.mdiMinRect, s.mdiMinActiveRect, s.mdiMinDownRect };
    default:
        return std::nullopt;
    }
}

// Expects the section as ribbonSkinOf holds it, with points and client rectangle inside the
// picture.
PageFrame pageFrameOf(const RibbonSkin& skin, const tk::Rect& pageRect)
{
    const TabControlData& s = skin.section;
    return PageFrame(*skin.picture,
        { s.leftTopPoint, s.rightTopPoint, s.leftBottomPoint, s.rightBottomPoint, s.skinRect, s.clientRect },
        { s.leftStretch, s.topStretch, s.rightStretch, s.bottomStretch, s.stretchEffect, s.stretchType }, pageRect);
}

} // namespace

std::optional<RibbonSkin> ribbonSkinOf(const SkinData* store, const ControlData* section)
{
    // The cast gives null both for a missing section and for one of another kind, so either ends
    // without a skin.
    const auto* tab = dynamic_cast<const TabControlData*>(section);
    if (!store || !tab)
        return std::nullopt;
    const Bitmap* picture = pictureAt(*store, tab->pictureIndex);
    if (!picture)
        return std::nullopt;
    // The result holds bare pointers to the store and to pictures, so it must not be used after
    // they are gone.
    RibbonSkin skin { heldToPicture(*tab, *picture), picture, store->skinColors.btnShadow };
    skin.store = store;
    skin.quickButton = quickButtonSection(*store);
    // A button section without a usable picture is kept all the same: its fonts and colours still
    // serve the captions, and only the faces are left out.
    if (skin.quickButton)
        skin.quickButtonPicture = pictureAt(*store, skin.quickButton->pictureIndex);
    return skin;
}

RibbonSkinFrame::RibbonSkinFrame(const RibbonSkin& skin, int ribbonWidth, const tk::Rect& pageRect, int tabsHeight)
    : m_frame(pageFrameOf(skin, pageRect))
{
    const TabControlData& s = skin.section;
    const Bitmap& top = m_frame.top();
    // The frame is built first because its top piece sets the strip's height. The sum is made in
    // 64 bits, so it cannot wrap before the check; when it does not fit, the strip is never given
    // a size.
    if (!bitmapFits(ribbonWidth, Wide(top.height()) + tabsHeight))
        return;
    // With tabs 25 pixels high and a frame top of 10, the strip is 35 high: the band fills rows 0
    // to 24 and the frame top rows 25 to 34.
    m_strip.setSize(ribbonWidth, top.height() + tabsHeight);
    const tk::Rect band { 0, 0, ribbonWidth, std::max(tabsHeight, 0) };
    if (s.tabsBgRect.isEmpty())
        fillSolid(m_strip.canvas(), band, skin.shadowColor);
    else
        skin.picture->draw(m_strip, band, s.tabsBgRect);
    top.draw(m_strip, 0, tabsHeight);
}

void RibbonSkinFrame::drawOnto(Bitmap& target) const
{
    // The sides go first, so the strip covers them wherever the two overlap.
    m_frame.drawSides(target);
    m_strip.draw(target, 0, 0);
}

void drawRibbonSkinTab(Bitmap& strip, const RibbonSkin& skin, const RibbonTabLook& tab)
{
    const TabControlData& s = skin.section;
    // While the application menu is shown, the selected tab is drawn like an unselected one.
    const bool selectedLook = tab.selected && !tab.appMenuShown;
    // The first look with a picture wins: a focused tab without a focus piece takes the active
    // one, and a selected tab without either goes on to the hot or plain look. The hot look is
    // never bold and its caption reaches the image's bottom, while the selected looks leave one
    // row free.
    if (selectedLook && tab.focused && !s.focusTabRect.isEmpty())
        drawTabImage(strip, skin, tab, s.focusTabRect, s.focusFontColor, tab.bold, 1);
    else if (selectedLook && !s.activeTabRect.isEmpty())
        drawTabImage(strip, skin, tab, s.activeTabRect, s.activeFontColor, tab.bold, 1);
    else if (!tab.hot || s.mouseInTabRect.isEmpty())
        drawPlainTab(strip, skin, tab);
    else
        drawTabImage(strip, skin, tab, s.mouseInTabRect, s.mouseInFontColor, false, 0);
}

void drawRibbonSkinQuickButton(Bitmap& strip, const RibbonSkin& skin, const RibbonQuickButtonLook& button)
{
    const ButtonControlData* section = skin.quickButton;
    const Bitmap* picture = skin.quickButtonPicture;
    const tk::Rect& r = button.rect;
    // Only a pressed or hot button has a face. When it cannot be drawn, the image and the caption
    // still follow.
    if (section && picture && (button.pressed || button.hot) && bitmapFits(r.wideWidth(), r.wideHeight())) {
        // The button section is not cut to its picture in ribbonSkinOf, so its piece is cut here,
        // and the client rectangle is then limited to the size of what remains.
        const tk::Rect part = (button.pressed ? section->downSkinRect : section->activeSkinRect).intersected(boundsOf(*picture));
        if (!part.isEmpty()) {
            Bitmap image;
            image.setSize(r.width(), r.height());
            createStretchImage(image, *picture, part, section->clientRect.clampedTo({ 0, 0, part.width(), part.height() }), true);
            image.draw(strip, r.left, r.top);
        }
    }
    tk::Canvas& canvas = strip.canvas();
    drawRibbonQuickButtonImage(canvas, button);
    // Without a section there is neither font nor colour for the text, so the button shows its
    // image but no arrow or caption.
    if (!section)
        return;
    // Pressed comes before hot, and both before enabled; a disabled button that is neither takes
    // the shadow colour.
    const tk::Color color = button.pressed ? section->downFontColor
        : button.hot                       ? section->activeFontColor
        : button.enabled                   ? skin.section.font.color
                                           : skin.shadowColor;
    // The caption takes the button section's font; the strip keeps the tab font.
    tk::Font tabFont;
    tabFont.assign(canvas.font());
    selectSectionFont(canvas, section->font);
    // The arrow gets 5 pixels here: with the right edge at 100 it lies from 92 to 97.
    drawRibbonQuickButtonText(canvas, button, { 8, 3 }, color);
    canvas.font().assign(tabFont);
}

void drawRibbonSkinMdiButton(Bitmap& strip, const RibbonSkin& skin, int code, const tk::Rect& rect, bool hot, bool down)
{
    std::optional<MdiLooks> looks = mdiLooksOf(skin.section, code);
    if (!looks)
        return;
    // Active must be filled in before down: when both are empty, down then ends up with the normal
    // piece.
    if (looks->active.isEmpty())
        looks->active = looks->normal;
    if (looks->down.isEmpty())
        looks->down = looks->active;
    // A button held down shows as down only under the mouse; with the mouse moved off it looks
    // normal.
    const tk::Rect& part = hot && down ? looks->down : hot ? looks->active : looks->normal;
    if (part.isEmpty())
        return;
    const TabControlData& s = skin.section;
    if (s.mdiButtonsTransparent)
        drawMarkerImage(strip, tk::Rect::sized(rect.left, rect.top, part.width(), part.height()), *skin.picture, part,
            s.mdiButtonsTransparentColor);
    else
        skin.picture->draw(strip, rect.left, rect.top, part);
}

bool drawSkinScrollButton(Bitmap& image, const SkinData& store, const RibbonScrollButtonLook& button)
{
    // Looked up in the store at each call, since RibbonSkin does not carry this section. The
    // caller must have sized the image; on false it is untouched.
    const auto* section = namedSectionAs<ButtonControlData>(store, ribbonNames::sections::scrollButton);
    const Bitmap* picture = section ? pictureAt(store, section->pictureIndex) : nullptr;
    if (!picture)
        return false;
    tk::Rect part = section->skinRect;
    tk::Color color = section->font.color;
    // A disabled button takes the disabled colour even without a picture of its own. Pressed and
    // hot change the colour only together with their picture, and a pressed button without one can
    // still take the hot look.
    if (!button.enabled) {
        if (!section->disabledSkinRect.isEmpty())
            part = section->disabledSkinRect;
        color = section->disabledFontColor;
    } else if (button.pressed && !section->downSkinRect.isEmpty()) {
        part = section->downSkinRect;
        color = section->downFontColor;
    } else if (button.hot && !section->activeSkinRect.isEmpty()) {
        part = section->activeSkinRect;
        color = section->activeFontColor;
    }
    // If nothing of the piece lies within the picture, the background is skipped and the arrow is
    // still drawn.
    part = part.intersected(boundsOf(*picture));
    SectionGeometry geometry = geometryOf(*section);
    holdSectionCut(geometry.skinRect, geometry.clientRect,
        { &geometry.leftTop, &geometry.rightTop, &geometry.leftBottom, &geometry.rightBottom }, *picture);
    if (!part.isEmpty())
        drawSectionImage(image, *picture, part, geometry, stretchOf(*section), image.width(), image.height());
    drawArrowImage(image.canvas(), boundsOf(image), color, button.arrow);
    return true;
}

void paintRibbonEmptyPage(Bitmap& target, const RibbonSkin& skin, const tk::Rect& pageRect)
{
    // Only the part of the page inside the target gets a bitmap, which bounds its size by the
    // target's.
    const tk::Rect area = pageRect.intersected(boundsOf(target));
    if (area.isEmpty())
        return;
    const TabControlData& s = skin.section;
    const Bitmap* picture = skin.picture;
    // The client rectangle is relative to the section's own: a section at (10, 20) with its client
    // at (5, 5) is read from (15, 25).
    tk::Rect source = s.clientRect.translated(s.skinRect.left, s.skinRect.top);
    // A background picture number that names no picture leaves the client piece.
    if (const Bitmap* background = s.bgPictureIndex == -1 ? nullptr : pictureAt(*skin.store, s.bgPictureIndex)) {
        picture = background;
        source = boundsOf(*background);
    }
    // Tiles and stretches start at the page's corner; a page larger than any bitmap starts at
    // the visible part's.
    const tk::Rect page = bitmapFits(pageRect.wideWidth(), pageRect.wideHeight()) ? pageRect : area;
    Bitmap image;
    image.setSize(area.width(), area.height());
    // The page is moved into the image's coordinates so that the pattern keeps its start: a page
    // beginning at -20 has its visible part at 0, and the fill starts 20 pixels left of the image.
    fillFromPicture(image, *picture, source, page.translated(-Wide(area.left), -Wide(area.top)), s.stretchEffect,
        s.stretchType);
    image.draw(target, area.left, area.top);
}

} // namespace skin
