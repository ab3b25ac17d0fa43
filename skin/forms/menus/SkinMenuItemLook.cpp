// The skinned look of a menu item: its strip from the skin's menu-item description (or an
// animation frame of it, or a blend while it morphs), the header band from the skin's label,
// and the text, glyph and signs over it, from the skin's sign images where it has them.

#include "skin/forms/menus/SkinMenuItem.h"

#include "skin/controls/SkinMenuSpeedButton.h"
#include "skin/data/ControlData.h"
#include "skin/data/ObjectData.h"
#include "skin/data/SkinData.h"
#include "skin/forms/objects/MorphLooks.h"
#include "skin/forms/menus/SkinMenu.h"
#include "skin/forms/menus/SkinPopupWindow.h"
#include "skin/graphics/Bitmap.h"
#include "skin/graphics/Color.h"
#include "skin/graphics/DefaultLook.h"
#include "skin/graphics/NinePart.h"
#include "toolkit/base/Unicode.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/gui/ImageListComponent.h"

#include <algorithm>
#include <string_view>

namespace skin {

namespace {

constexpr UINT itemTextFlags = DT_CENTER | DT_VCENTER;

// One pixel higher for fonts of an odd height, which the centring would otherwise set low.
int oddHeightRaise(const tk::Font& font)
{
    return font.height() % 2 != 0 ? 1 : 0;
}

// Frame `frame` (1-based) of the item's animation strip: one below the other when the strip
// is taller than one look, else side by side.
tk::Rect menuFrameRect(const MenuItemObjectData& data, int frame)
{
    // frameCount is at least 1 here, as drawSkinned passes a frame on only while 0 < m_frame <=
    // frameCount; the divisions below rely on it. With a strip 60 tall, a look 20 tall and 3
    // frames, h is 20 and frame 2 covers 20 to 40 below the strip's top.
    const tk::Rect& strip = data.animateSkinRect;
    if (strip.height() > data.skinRect.height()) {
        const int h = strip.height() / data.frameCount;
        return { strip.left, strip.top + h * (frame - 1), strip.right, strip.top + h * frame };
    }
    const int w = strip.width() / data.frameCount;
    return { strip.left + w * (frame - 1), strip.top, strip.left + w * frame, strip.bottom };
}

// A sign image of the skin: centred in place but never left of or above its corner, the
// colour of the part's bottom-left pixel left out. A part that is not wholly inside the
// picture draws nothing.
void drawSignImage(Bitmap& image, const Bitmap& picture, const tk::Rect& part, const tk::Rect& place)
{
    if (part.isEmpty() || part.left < 0 || part.top < 0 || part.right > picture.width()
        || part.bottom > picture.height())
        return;
    const Color key = picture.pixel(part.left, part.bottom - 1);
    // The place grows to the part's size at the right and the bottom only: a part 12 wide in a
    // place from 10 to 16 gets 10 to 22, so it keeps its left edge and its full width.
    const tk::Rect fitted { place.left, place.top, std::max(place.right, place.left + part.width()),
        std::max(place.bottom, place.top + part.height()) };
    const auto keyColor = static_cast<tk::Color>(RGB(redOf(key), greenOf(key), blueOf(key)));
    drawMarkerImage(image, fitted, picture, part, keyColor);
}

// The label description the header items are drawn with: the skin's "menuheader", else its
// "label"; null when the skin has neither as a label.
const LabelControlData* headerLabel(const SkinData& skin)
{
    for (std::string_view name : { "menuheader", "label" })
        if (const ControlData* control = skin.control(name))
            return dynamic_cast<const LabelControlData*>(control);
    return nullptr;
}

} // namespace

// Picks one of four ways to draw: the divider, an animation frame, a blend of two looks, or one
// still look. The caller must know that the item has a skinned look, since skinLook() is read
// straight away.
void SkinMenuItem::drawSkinned(Bitmap& image, const tk::Rect& rect) const
{
    const MenuItemObjectData& data = *skinLook();
    // A deleted item ends here with the separators, since the helpers below read m_item's caption
    // and state without asking whether it still lives.
    if (!m_item || separator()) {
        Bitmap strip;
        createHorizontalSkinImage(strip, *m_window.picture(data.activePictureIndex), data.dividerRect,
            data.dividerLeftOffset, data.dividerRightOffset, image.width(), data.dividerStretchEffect);
        strip.draw(image, tk::Rect { 0, 0, image.width(), image.height() });
        return;
    }
    const bool lit = m_active || m_down;
    if (animationEnabled() && m_frame > 0 && m_frame <= data.frameCount) {
        drawSkinnedLook(image, rect, lit, m_frame);
        return;
    }
    // A blend is needed only on the way: at 1 for a lit item and at 0 for an unlit one the single
    // look below is enough. At 0.4 both kinds blend, the lit item still rising and the unlit one
    // still falling.
    if (morphingEnabled() && (lit ? m_morphKf < 1 : m_morphKf > 0)) {
        drawSkinnedLook(image, rect, false, 0);
        Bitmap active;
        active.setSize(image.width(), image.height());
        drawSkinnedLook(active, rect, true, 0);
        morphLook(image, active, m_morphKf, data.morphKind);
        return;
    }
    drawSkinnedLook(image, rect, lit, 0);
}

void SkinMenuItem::drawSkinnedLook(Bitmap& image, const tk::Rect& rect, bool lit, int frame) const
{
    drawSkinnedBackground(image, rect, lit, frame);
    if (header())
        drawHeaderBand(image);
    else
        drawSkinnedContent(image, lit);
}

void SkinMenuItem::drawSkinnedBackground(Bitmap& image, const tk::Rect& rect, bool lit, int frame) const
{
    const MenuItemObjectData& data = *skinLook();
    const Bitmap& picture = *m_window.picture(data.activePictureIndex);
    // rect is the item's place in the window, so the piece copied is the window background that
    // lies under this row. While there is no paint buffer the normal strip is drawn instead.
    if (!lit && data.inactiveTransparent) {
        if (const Bitmap* buffer = m_window.paintBuffer()) {
            buffer->draw(image, 0, 0, rect);
            return;
        }
    }
    tk::Rect source = lit ? data.activeSkinRect : data.skinRect;
    bool stretch = lit ? data.stretchEffect : data.inactiveStretchEffect;
    if (frame > 0) {
        source = menuFrameRect(data, frame);
        stretch = stretch || data.stretchEffect;
    }
    if (!m_window.menu().settings().useSkinSize) {
        // Stretched in nine parts to the default item height.
        const int h = source.height();
        // The third and fourth numbers are edges, not margins, hence the subtractions. For a
        // source 22 tall, h / 4 is 5 and the middle part runs from 5 to 17.
        createStretchImage(image, picture, source,
            { data.itemLeftOffset, h / 4, source.width() - data.itemRightOffset, h - h / 4 }, true);
        return;
    }
    Bitmap strip;
    createHorizontalSkinImage(strip, picture, source, data.itemLeftOffset, data.itemRightOffset, image.width(), stretch);
    strip.draw(image, 0, 0);
}

void SkinMenuItem::drawHeaderBand(Bitmap& image) const
{
    const SkinData* skin = m_window.skinData();
    const LabelControlData* label = skin ? headerLabel(*skin) : nullptr;
    const Bitmap* picture = label ? m_window.picture(label->pictureIndex) : nullptr;
    if (!picture)
        return;
    const tk::Rect& part = label->skinRect;
    const tk::Rect& client = label->clientRect;
    const std::wstring& caption = m_item->caption();
    // Drops the dash at each end, so "-File-" shows as File. The view points into caption, which
    // must therefore outlive it.
    const std::wstring_view text = std::wstring_view(caption).substr(1, caption.size() - 2);
    const bool skinSize = m_window.menu().settings().useSkinSize;
    Bitmap band;
    // createHorizontalSkinImage takes the width of the right end, createStretchImage the position
    // where that end starts. For a part 100 wide with rightTopPoint.x at 90, the first gets 10 and
    // the second 90.
    if (skinSize) {
        createHorizontalSkinImage(band, *picture, part, label->leftTopPoint.x, part.width() - label->rightTopPoint.x,
            image.width(), label->stretchEffect);
    } else {
        const int h = part.height();
        band.setSize(image.width(), image.height());
        createStretchImage(band, *picture, part, { label->leftTopPoint.x, h / 4, label->rightTopPoint.x, h - h / 4 },
            true);
    }
    if (band.empty())
        return;
    tk::Canvas& canvas = band.canvas();
    canvas.font().assign(m_window.menu().defaultItemFont());
    if (skinSize) {
        canvas.font().setName(tk::toWide(label->font.name));
        canvas.font().setHeight(label->font.height);
        canvas.font().setStyle(label->font.style);
    }
    canvas.font().setColor(label->font.color);
    canvas.brush().setStyle(tk::BrushStyle::Clear);
    // Keeps the label's margins at the new size: with a part 100 wide and client.right at 95, a
    // band 180 wide ends its text at 175.
    tk::Rect place { client.left, client.top, band.width() + client.right - part.width(),
        skinSize ? band.height() : band.height() + client.bottom - part.height() };
    place.top -= oddHeightRaise(canvas.font());
    if (!skinSize) {
        // Narrowed to the text's own height, centred where it was.
        tk::Rect measured = place;
        drawWideText(canvas, text, measured, itemTextFlags | DT_CALCRECT);
        place.top += (place.height() - measured.height()) / 2;
        place.bottom = place.top + measured.height();
    }
    drawWideText(canvas, text, place, itemTextFlags);
    // A band of the skin's own height is centred in the row; when it is taller than the row the
    // offset is negative, and it loses about as much at the top as at the bottom.
    band.draw(image, 0, skinSize ? (image.height() - band.height()) / 2 : 0);
}

// Draws the text first, then the submenu arrow, then at most one image beside the text: the glyph,
// else the sign of the item's name, else the check or radio sign.
void SkinMenuItem::drawSkinnedContent(Bitmap& image, bool lit) const
{
    const MenuItemObjectData& data = *skinLook();
    const Bitmap& picture = *m_window.picture(data.activePictureIndex);
    tk::Canvas& canvas = image.canvas();
    canvas.font().assign(m_window.menu().defaultItemFont());
    if (m_window.menu().settings().useSkinFont) {
        canvas.font().setName(tk::toWide(data.font.name));
        canvas.font().setHeight(data.font.height);
        canvas.font().setStyle(data.font.style);
    }
    // Set after the skin's font, so that it holds for either font. SkinPopupWindow::measure sets
    // up its font in the same steps; a change here must be made there too, or the texts no longer
    // fit the measured width.
    canvas.font().setCharset(m_window.charset());
    canvas.font().setColor(lit ? data.activeFontColor : m_item->enabled() ? data.font.color : data.unenabledFontColor);
    // textRect is given for a row of skinRect's size, and its right and bottom margins are carried
    // over to the real row. With skinRect 120 wide and textRect.right at 110, a row 200 wide ends
    // its text at 190.
    const tk::Rect r { data.textRect.left, data.textRect.top, image.width() + data.textRect.right - data.skinRect.width(),
        image.height() + data.textRect.bottom - data.skinRect.height() };
    const bool ownPlace = !data.imageRect.isEmpty();
    const int glyphWidth = ownPlace ? 0 : m_window.images() ? m_window.glyphWidth() : 16;
    drawText(canvas, r, glyphWidth, 16, oddHeightRaise(canvas.font()));
    if (hasSubmenu()) {
        if (data.arrowImageRect.isEmpty())
            drawSubmenuArrow(canvas, r.right - 7, r.top + r.height() / 2 - 4, canvas.font().color());
        else
            drawSignImage(image, picture, lit ? data.activeArrowImageRect : data.arrowImageRect,
                { r.right - data.arrowImageRect.width() - 5, r.top, r.right, r.bottom });
    }
    const tk::Color color = data.useImageColor ? (lit ? data.activeImageColor : data.imageColor) : canvas.font().color();
    tk::Rect imagePlace = data.imageRect;
    if (hasGlyph()) {
        const tk::Size glyph = glyphSize();
        tk::Point at { r.left + 2, r.top + r.height() / 2 - glyph.height / 2 };
        if (ownPlace) {
            // Only an image-list picture has its place grow with the row; an item's own bitmap is
            // centred in imageRect just as the skin gives it.
            if (m_item->bitmap().empty())
                imagePlace.bottom = image.height() + data.imageRect.bottom - data.skinRect.height();
            at = { imagePlace.left + (imagePlace.width() - glyph.width) / 2,
                imagePlace.top + (imagePlace.height() - glyph.height) / 2 };
        }
        drawGlyph(canvas, at, color);
        return;
    }
    const tk::Point signAt = ownPlace
        ? tk::Point { imagePlace.left + imagePlace.width() / 2 - 4, imagePlace.top + imagePlace.height() / 2 - 4 }
        : tk::Point { r.left + 2, r.top + r.height() / 2 - 4 };
    // drawNameSign is called for its drawing as well as its answer: a name with a sign gets that
    // sign and no check or radio sign, even when the item is checked.
    if (drawNameSign(canvas, signAt, color) || !m_item->checked())
        return;
    const tk::Rect signPlace = ownPlace
        ? imagePlace
        : tk::Rect { data.textRect.left + 2, data.textRect.top, data.textRect.left + 16, data.textRect.bottom };
    if (m_item->radioItem()) {
        if (data.radioImageRect.isEmpty())
            drawRadioSign(canvas, signAt.x, signAt.y + 1, color);
        else
            drawSignImage(image, picture, lit ? data.activeRadioImageRect : data.radioImageRect, signPlace);
    } else if (data.checkImageRect.isEmpty()) {
        drawCheckMark(canvas, signAt.x, signAt.y, color);
    } else {
        drawSignImage(image, picture, lit ? data.activeCheckImageRect : data.checkImageRect, signPlace);
    }
}

} // namespace skin
