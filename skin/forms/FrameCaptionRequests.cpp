// What the skinned caption asks of the form: its text drawn with the skin's font, colours
// and effects, and its quick buttons' faces, images, hints, menus and clicks.

#include "skin/forms/FrameObjectHost.h"

#include "skin/controls/SkinMenus.h"
#include "skin/controls/SkinPopupMenu.h"
#include "skin/data/ResourceStrings.h"
#include "skin/data/SkinData.h"
#include "skin/forms/CaptionObject.h"
#include "skin/forms/FormController.h"
#include "skin/forms/FramePainter.h"
#include "skin/forms/QuickButtons.h"
#include "skin/forms/SkinHint.h"
#include "skin/graphics/Bitmap.h"
#include "skin/graphics/DefaultLook.h"
#include "skin/graphics/NinePart.h"
#include "skin/graphics/TextEffects.h"
#include "toolkit/base/Unicode.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/gui/ImageListComponent.h"
#include "toolkit/gui/PopupMenu.h"

#include <algorithm>
#include <cstdint>

namespace skin {

namespace {

// DT_NOPREFIX keeps an ampersand in a window title as a visible character instead of turning it
// into an underline.
constexpr UINT captionTextFlags = DT_VCENTER | DT_NOPREFIX;

// The skin's quick-button section: "officequickbutton", else "resizetoolbutton".
const ButtonControlData* quickButtonSection(const SkinData* store, bool forMeasure)
{
    if (!store || store->empty())
        return nullptr;
    // Measuring passes over the office section, so widths come from the other section's font. An
    // entry of another data type makes the cast null and counts as absent.
    if (!forMeasure) {
        if (const auto* office = dynamic_cast<const ButtonControlData*>(store->control("officequickbutton")))
            return office;
    }
    return dynamic_cast<const ButtonControlData*>(store->control("resizetoolbutton"));
}

void useSkinFont(tk::Font& font, const SkinFont& skinFont, tk::Color color)
{
    font.setName(tk::toWide(skinFont.name));
    font.setHeight(skinFont.height);
    font.setStyle(skinFont.style);
    font.setColor(color);
}

int clampedSide(std::int64_t value)
{
    // Positions are computed in 64 bits from skin and window values; limiting them to four times
    // the largest object side, either way, keeps the narrowing to int from overflowing.
    return static_cast<int>(std::clamp<std::int64_t>(value, -maxObjectSide * 4, maxObjectSide * 4));
}

} // namespace

// The frame image behind the caption's text: across the caption less a gap at each end, or
// around the text; none when the skin's rectangles give it no width or an oversized one.
void FrameObjectHost::drawTextFrame(Bitmap& target, const CaptionTextRequest& request, tk::Size extent, tk::Point at)
{
    const CaptionObjectData& style = *request.style;
    // An active caption uses its own frame image only when the skin defines one, otherwise the
    // normal image serves both states.
    const tk::Rect& source = request.active && !style.activeFrameRect.isEmpty() ? style.activeFrameRect : style.frameRect;
    const std::int64_t offset = m_controller.skinData()->frame.buttonsOffset;
    const std::int64_t across = request.objectRect.wideWidth() - 2 * offset;
    const bool full = style.fullFrame && across > 0;
    // Around the text, the frame adds the margins its image has outside the text rectangle: a text
    // 100 wide, an image 60 wide and a text rectangle 40 wide give 120. Across the caption, a
    // width of 400 with an offset of 10 gives 380. If the offsets use up the whole caption, the
    // width around the text is taken instead.
    const std::int64_t width
        = full ? across : std::int64_t(extent.width) + source.wideWidth() - style.frameTextRect.wideWidth();
    if (width <= 0 || width > maxObjectSide || !fitsObjectBitmap(source))
        return;
    Bitmap frame;
    createHorizontalSkinImage(frame, *request.picture, source, style.frameLeftOffset, style.frameRightOffset,
        static_cast<int>(width), false);
    // Around the text, the frame starts left of the text by the text rectangle's left inset, so
    // the text lands inside that rectangle.
    const std::int64_t x = full ? request.origin.x + offset : std::int64_t(at.x) - style.frameTextRect.left;
    frame.draw(target, clampedSide(x), clampedSide(std::int64_t(at.y) - style.frameTextRect.top));
}

void FrameObjectHost::drawCaptionText(Bitmap& target, const CaptionTextRequest& request)
{
    // Works in a fixed order: font, then a caption handler that may take over, then fitting and
    // placing the text, the frame image, the light and shadow copies and at last the text itself
    // with at most one effect. Each layer is painted over the one before, so moving a step changes
    // what stays visible.
    const CaptionObjectData& style = *request.style;
    tk::Canvas& canvas = target.canvas();
    if (m_controller.useSkinFontInCaption())
        useSkinFont(canvas.font(), style.font, request.color);
    else
        canvas.font().assign(m_controller.captionFont());
    // Assigning the controller's caption font also brings that font's colour, so the requested one
    // is set again for both branches.
    canvas.font().setColor(request.color);
    if (const ResourceStrings* strings = m_controller.skinData() ? m_controller.skinData()->resourceStrData() : nullptr)
        canvas.font().setCharset(strings->charset());
    // The handler replaces all drawing below. Its rectangle is the object's, shifted so that its
    // corner falls on the request's origin: a left of 30 with an origin of 5 moves by -25.
    if (m_controller.onCaptionPaint) {
        m_controller.onCaptionPaint(canvas, request.objectRect.translated(request.origin.x - request.objectRect.left,
                                                request.origin.y - request.objectRect.top),
            request.active);
        return;
    }
    std::wstring text = m_controller.painter().captionText();
    if (text.empty() || request.area.isEmpty())
        return;
    // The text is shortened before it is measured, so alignment, frame and effects work with the
    // width that is really drawn.
    text = fitTextToWidth(canvas, text, request.area.width());
    const tk::Size extent { calcTextWidth(canvas, text), calcTextHeight(canvas, text) };
    const tk::Point at = captionTextOrigin(request.area, extent, style.alignment, request.centred, style.font.height);
    // With a clear brush the text background is not filled, and the frame image or caption behind
    // it shows through.
    canvas.brush().setStyle(tk::BrushStyle::Clear);

    if (!style.frameRect.isEmpty() && request.picture)
        drawTextFrame(target, request, extent, at);
    const auto plain = [&](int x, int y, tk::Color color) {
        canvas.font().setColor(color);
        tk::Rect rect { x, y, x + extent.width, y + extent.height };
        drawWideText(canvas, text, rect, captionTextFlags);
    };
    // The light copy lies one pixel up and left, the shadow one pixel down and right. Both come
    // before the main text, which covers all but their edges.
    if (style.light)
        plain(at.x - 1, at.y - 1, request.active ? style.activeLightColor : style.lightColor);
    if (style.shadow)
        plain(at.x + 1, at.y + 1, request.active ? style.activeShadowColor : style.shadowColor);
    // The light and shadow copies leave their own colour in the font, and the effect calls below
    // are given only the effect's colour, so the text colour must be restored first.
    canvas.font().setColor(request.color);
    const tk::Rect rect { at.x, at.y, at.x + extent.width, at.y + extent.height };
    const TextFlags flags(captionTextFlags);
    // The first match wins: reflection, wide glow, blurred glow, plain text. An inactive caption
    // needs the matching inactive flag for either glow; one with the wide glow but without its
    // inactive flag can still get the blurred glow if that one allows it.
    if (style.reflectionEffect) {
        drawTextWithReflection(canvas, rect, text,
            EffectColor(request.active ? style.reflectionActiveColor : style.reflectionColor),
            EffectOffset(style.reflectionOffset), flags);
    } else if (style.vistaGlowEffect && (request.active || style.vistaGlowInactiveEffect)) {
        drawTextWithWideGlow(canvas, rect, text, EffectColor(request.active ? style.glowActiveColor : style.glowColor),
            flags);
    } else if (style.glowEffect && (request.active || style.glowInactiveEffect)) {
        drawTextWithShadow(canvas, rect, text, BlurRadius(style.glowSize),
            EffectColor(request.active ? style.glowActiveColor : style.glowColor), EffectOffset(style.glowOffset), flags);
    } else {
        plain(at.x, at.y, request.color);
    }
}

void FrameObjectHost::repaintFrame()
{
    m_controller.painter().update();
}

void FrameObjectHost::releaseObjectCapture()
{
    m_captureObject = -1;
}

bool FrameObjectHost::isModernSkin() const
{
    const SkinData* store = m_controller.skinData();
    // The skin counts as modern when its frame's client area starts exactly one pixel from the
    // left; an absent or empty skin does not.
    return store && !store->empty() && store->frame.clientRect.left == 1;
}

QuickButtonItems* FrameObjectHost::quickButtons()
{
    return &m_controller.quickButtons();
}

tk::Size FrameObjectHost::quickImageSize() const
{
    const tk::ImageListComponent* images = m_controller.quickImageList();
    return images ? tk::Size { images->width(), images->height() } : tk::Size {};
}

bool FrameObjectHost::quickButtonsShowDivider() const
{
    return m_controller.quickButtonsShowDivider();
}

int FrameObjectHost::quickCaptionWidth(const std::string& text)
{
    const ButtonControlData* section = quickButtonSection(m_controller.skinData(), true);
    if (!section)
        return 0;
    // The one-pixel bitmap only supplies a canvas on which the font can be selected and measured.
    Bitmap measure;
    measure.setSize(1, 1);
    useSkinFont(measure.canvas().font(), section->font, 0);
    return calcTextWidth(measure.canvas(), tk::toWide(text));
}

void FrameObjectHost::drawQuickButton(Bitmap& target, const QuickButtonItem& item, bool pressed, int, int dx, int dy)
{
    const tk::Rect place = item.itemRect.translated(dx, dy);
    if (!fitsObjectBitmap(place))
        return;
    const SkinData* store = m_controller.skinData();
    const ButtonControlData* section = quickButtonSection(store, false);
    const CaptionObject* caption = findCaption();
    // The text colour is settled in steps, later ones overriding earlier: the caption's active
    // colour, its normal font colour for a disabled item, then the section's colour when the
    // button is pressed or active. Without a caption it starts at 0.
    tk::Color textColor = caption ? caption->textStyle().activeFontColor : 0;
    if (caption && !item.enabled())
        textColor = caption->textStyle().font.color;
    if (section) {
        const tk::Rect& face = pressed ? section->downSkinRect : section->activeSkinRect;
        const auto& pictures = store->pictures();
        const int index = section->pictureIndex;
        // A button at rest gets no face, so the caption shows behind it. The index comes from skin
        // data and is checked against the picture list, whose entries may also be null.
        if ((pressed || item.active) && !face.isEmpty() && index >= 0 && static_cast<size_t>(index) < pictures.size()
            && pictures[static_cast<size_t>(index)]) {
            Bitmap look;
            look.setSize(place.width(), place.height());
            createStretchImage(look, *pictures[static_cast<size_t>(index)], face, section->clientRect, true);
            look.draw(target, place.left, place.top);
        }
        if (pressed)
            textColor = section->downFontColor;
        else if (item.active)
            textColor = section->activeFontColor;
    }
    tk::Canvas& canvas = target.canvas();
    const tk::ImageListComponent* images = m_controller.quickImageList();
    const tk::Size image = quickImageSize();
    // The image is centred, and moved 3 pixels left to make room for a menu arrow: a button at
    // 100, 24 wide, with a 16 pixel image puts it at 104, or at 101 with a menu.
    int x = place.left + place.width() / 2 - image.width / 2 - (item.popupMenu() ? 3 : 0);
    // With a caption the image moves to the left edge instead. The text below starts 6 pixels plus
    // the image width in, so a 16 pixel image at 103 is followed by text at 122.
    if (!item.caption().empty())
        x = place.left + 3;
    if (images)
        images->list().draw(canvas, x, place.top + place.height() / 2 - image.height / 2, item.imageIndex(), item.enabled());
    if (item.popupMenu())
        drawSmallArrowImage(canvas, { place.right - 8, place.top, place.right - 1, place.bottom }, textColor,
            ArrowKind::Down);
    if (!item.caption().empty() && section) {
        useSkinFont(canvas.font(), section->font, textColor);
        canvas.brush().setStyle(tk::BrushStyle::Clear);
        drawSingleLineText(canvas, tk::toWide(item.caption()),
            { place.left + image.width + 6, place.top, place.right, place.bottom });
    }
}

void FrameObjectHost::showQuickButtonHint(const std::string& hint)
{
    if (SkinHint* skinHint = m_controller.skinHint(); skinHint && m_controller.quickButtonsShowHint())
        skinHint->activateHint2(tk::toWide(hint));
}

void FrameObjectHost::hideQuickButtonHint()
{
    if (SkinHint* skinHint = m_controller.skinHint(); skinHint && m_controller.quickButtonsShowHint())
        skinHint->hideHint();
}

bool FrameObjectHost::popupQuickButtonMenu(QuickButtonItem& item, const tk::Rect& screen)
{
    tk::PopupMenu* menu = item.popupMenu();
    if (!menu || !m_controller.form())
        return false;
    hideObjectLayer(false);
    hideObjectLayer(true);
    // A skinned popup menu opens itself; a plain one lends its items to the installed skin menus,
    // which show them for this form. False means that no menu opened, as when the item has none.
    if (auto* skinned = dynamic_cast<SkinPopupMenu*>(menu))
        return skinned->popupFromRect(screen, false);
    return skinMenus().popupFromRect(m_controller.form(), menu->items(), nullptr, screen, false);
}

void FrameObjectHost::clickQuickButton(QuickButtonItem& item)
{
    item.onClick(&m_controller);
}

} // namespace skin
