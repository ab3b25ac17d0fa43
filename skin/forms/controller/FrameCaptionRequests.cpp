// What the skinned caption asks of the form: its text drawn with the skin's font, colours
// and effects, and its quick buttons' faces, images, hints, menus and clicks.

#include "skin/forms/controller/FrameObjectHost.h"

#include "skin/controls/SkinMenusSeam.h"
#include "skin/controls/SkinPopupMenu.h"
#include "skin/data/ResourceStrings.h"
#include "skin/data/SkinData.h"
#include "skin/forms/objects/CaptionObject.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/controller/FramePainter.h"
#include "skin/forms/border/LayeredBorder.h"
#include "skin/forms/border/LayeredText.h"
#include "skin/forms/objects/QuickButtons.h"
#include "skin/forms/hints/SkinHint.h"
#include "skin/graphics/Bitmap.h"
#include "skin/graphics/DefaultLook.h"
#include "skin/graphics/Filters.h"
#include "skin/graphics/NinePart.h"
#include "skin/graphics/TextEffects.h"
#include "toolkit/base/Unicode.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/gui/ImageListComponent.h"
#include "toolkit/gui/PopupMenu.h"

#include <algorithm>
#include <cstdint>
#include <functional>

namespace skin {

namespace {

// DT_NOPREFIX draws an ampersand in a caption as it stands instead of underlining the next letter.
constexpr UINT captionTextFlags = DT_VCENTER | DT_NOPREFIX;
// The room a glow on a layered frame takes around its text.
constexpr int glowMargin = 6;

// The skin's quick-button section: "officequickbutton", else "resizetoolbutton".
const ButtonControlData* quickButtonSection(const SkinData* store, bool forMeasure)
{
    if (!store || store->empty())
        return nullptr;
    // Measuring skips the office section and goes by "resizetoolbutton" alone. The casts turn a
    // missing control, or one of another kind, into null, so callers need only one test.
    if (!forMeasure) {
        if (const auto* office = dynamic_cast<const ButtonControlData*>(store->control("officequickbutton")))
            return office;
    }
    return dynamic_cast<const ButtonControlData*>(store->control("resizetoolbutton"));
}

// Sets name, height, style and colour but not the charset, which drawCaptionText sets afterwards
// from the skin's resource strings.
void useSkinFont(tk::Font& font, const SkinFont& skinFont, tk::Color color)
{
    font.setName(tk::toWide(skinFont.name));
    font.setHeight(skinFont.height);
    font.setStyle(skinFont.style);
    font.setColor(color);
}

// Brings a 64-bit coordinate back to int. Sums of skin values and positions are made wide and
// limited here to four times maxObjectSide either way, so the narrowing cannot overflow.
int clampedSide(std::int64_t value)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, -maxObjectSide * 4, maxObjectSide * 4));
}

// A quick button's text colour: the section's when pressed or hot, else the caption's for an
// enabled or a disabled button.
tk::Color quickButtonTextColor(const CaptionObject* caption, const ButtonControlData* section,
    const QuickButtonItem& item, bool pressed, bool hot)
{
    // Pressed is tested before hot, so a button that is both gets the pressed colour. Without a
    // section both tests fall through to the caption's colours.
    if (section && pressed)
        return section->downFontColor;
    if (section && hot)
        return section->activeFontColor;
    if (!caption)
        return 0;
    return item.enabled() ? caption->textStyle().activeFontColor : caption->textStyle().font.color;
}

// The skin picture of an index, or null.
const Bitmap* skinPicture(const SkinData& store, int index)
{
    const auto& pictures = store.pictures();
    // The sign is tested before the cast, because -1 as size_t would be a huge index. An entry in
    // range may still be null, so callers test the result in either case.
    return index >= 0 && static_cast<size_t>(index) < pictures.size() ? pictures[static_cast<size_t>(index)].get()
                                                                         : nullptr;
}

// The small down arrow of a layered quick button with a menu: 5 x 3 pixels of the colour,
// its lower corners clear and its edges faint, premultiplied.
void makeLayeredMenuArrow(Bitmap& arrow, tk::Color color)
{
    // One row of alphas per line of the arrow. The last row, 0, 40, 255, 40, 0, leaves only the
    // tip solid, with a faint pixel on each side.
    static constexpr std::uint8_t alphas[3][5] = { { 255, 255, 255, 255, 255 }, { 40, 255, 255, 255, 40 },
        { 0, 40, 255, 40, 0 } };
    arrow.setSize(5, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x)
            arrow.setPixel(x, y, toolkitColorToColor(color, alphas[y][x]));
    }
    arrow.premultiplyAlpha();
    arrow.setAlphaBlend(true);
}

} // namespace

// The frame image behind the caption's text: across the caption less a gap at each end, or
// around the text; none when the skin's rectangles give it no width or an oversized one.
void FrameObjectHost::drawTextFrame(Bitmap& target, const CaptionTextRequest& request, tk::Size extent, tk::Point at)
{
    const CaptionObjectData& style = *request.style;
    // An active caption uses its own frame rectangle only when the skin has one, else the common
    // one. The style, the picture and the controller's skin data must all be there, as they are
    // dereferenced directly.
    const tk::Rect& source = request.active && !style.activeFrameRect.isEmpty() ? style.activeFrameRect : style.frameRect;
    const std::int64_t offset = m_controller.skinData()->frame.buttonsOffset;
    const std::int64_t across = request.objectRect.wideWidth() - 2 * offset;
    const bool full = style.fullFrame && across > 0;
    // The image grows by what the frame has outside its text area. A text 120 wide, a source 60
    // wide and a text area of 40 give 120 + 60 - 40 = 140. A full frame in a caption 300 wide with
    // an offset of 10 takes 280; if the offsets leave nothing, the text-sized width is used
    // instead.
    const std::int64_t width
        = full ? across : std::int64_t(extent.width) + source.wideWidth() - style.frameTextRect.wideWidth();
    // The size is checked before the bitmap is made, so odd skin rectangles cost no allocation.
    if (width <= 0 || width > maxObjectSide || !fitsObjectBitmap(source))
        return;
    Bitmap frame;
    createHorizontalSkinImage(frame, *request.picture, source, style.frameLeftOffset, style.frameRightOffset,
        static_cast<int>(width), false);
    // The frame is placed so that its text area falls on the text: text at 50 with a text area
    // starting at 10 puts the frame at 40.
    const std::int64_t x = full ? request.origin.x + offset : std::int64_t(at.x) - style.frameTextRect.left;
    frame.draw(target, clampedSide(x), clampedSide(std::int64_t(at.y) - style.frameTextRect.top));
}

void FrameObjectHost::drawCaptionText(Bitmap& target, const CaptionTextRequest& request)
{
    const CaptionObjectData& style = *request.style;
    tk::Canvas& canvas = target.canvas();
    if (m_controller.useSkinFontInCaption())
        useSkinFont(canvas.font(), style.font, request.color);
    else
        canvas.font().assign(m_controller.captionFont());
    // Needed after assign, which brings the caption font's own colour along. The charset follows
    // for the same reason: set before assign, it would be overwritten.
    canvas.font().setColor(request.color);
    if (const ResourceStrings* strings = m_controller.skinData() ? m_controller.skinData()->resourceStrData() : nullptr)
        canvas.font().setCharset(strings->charset());
    // A paint handler replaces the text, its frame image and its effects. It gets the canvas with
    // font and colour already set, and the object's rectangle moved so that its top left corner
    // lies at the request's origin.
    if (m_controller.onCaptionPaint) {
        m_controller.onCaptionPaint(canvas, request.objectRect.translated(request.origin.x - request.objectRect.left,
                                                request.origin.y - request.objectRect.top),
            request.active);
        return;
    }
    std::wstring text = m_controller.painter().captionText();
    if (text.empty() || request.area.isEmpty())
        return;
    // The text is shortened before it is measured, so alignment, frame image and effects all
    // follow the text that is really drawn.
    text = fitTextToWidth(canvas, text, request.area.width());
    const tk::Size extent { calcTextWidth(canvas, text), calcTextHeight(canvas, text) };
    const tk::Point at = captionTextOrigin(request.area, extent, style.alignment, request.centred, style.font.height);
    canvas.brush().setStyle(tk::BrushStyle::Clear);

    // Drawn before any text, so that it lies behind. Text on a layered frame gets no frame image.
    if (!request.layered && !style.frameRect.isEmpty() && request.picture)
        drawTextFrame(target, request, extent, at);
    // Each text goes straight onto the frame, or alpha-correct onto a layered frame's image
    // within its rectangle grown by the effect's reach.
    const auto put = [&](const tk::Rect& rect, const tk::Rect& reach,
                         const std::function<void(tk::Canvas&, const tk::Rect&, bool)>& draw) {
        if (!request.layered) {
            draw(canvas, rect, false);
            return;
        }
        // The scratch canvas has a font and brush of its own, so both are set up again here. The
        // drawing is shifted by the offset the helper passes, and the white flag goes on to the
        // callback, which picks its colours by it.
        drawAlphaCorrectText(target, reach, [&](tk::Canvas& scratch, int dx, int dy, bool white) {
            scratch.font().assign(canvas.font());
            scratch.brush().setStyle(tk::BrushStyle::Clear);
            draw(scratch, rect.translated(dx, dy), white);
        });
    };
    // Whenever the helper asks for white, the text and effect colours passed through here give way
    // to it.
    const auto colourOf = [](tk::Color color, bool white) { return white ? tk::Color(0xFFFFFF) : color; };
    const auto plain = [&](int x, int y, tk::Color color) {
        const tk::Rect rect { x, y, x + extent.width, y + extent.height };
        put(rect, rect, [&](tk::Canvas& on, const tk::Rect& r, bool white) {
            on.font().setColor(colourOf(color, white));
            tk::Rect bounds = r;
            drawWideText(on, text, bounds, captionTextFlags);
        });
    };
    // The light and shadow copies go first, one pixel up and left and one pixel down and right, so
    // that the real text covers their middle. With the text at (10, 5) they lie at (9, 4) and (11,
    // 6).
    if (style.light)
        plain(at.x - 1, at.y - 1, request.active ? style.activeLightColor : style.lightColor);
    if (style.shadow)
        plain(at.x + 1, at.y + 1, request.active ? style.activeShadowColor : style.shadowColor);
    // The copies above may have left their own colour in the canvas font.
    canvas.font().setColor(request.color);
    const tk::Rect rect { at.x, at.y, at.x + extent.width, at.y + extent.height };
    // A text from 10 to 110 across reaches from 4 to 116 with its glow; without this room the
    // layered path would work on the bare text rectangle.
    const tk::Rect glowReach = rect.inflated(glowMargin, glowMargin);
    const TextFlags flags(captionTextFlags);
    const auto textIn = [&](tk::Canvas& on, bool white) { on.font().setColor(colourOf(request.color, white)); };
    const tk::Color glow = request.active ? style.glowActiveColor : style.glowColor;
    // At most one effect is drawn: reflection comes before the vista glow, and that before the
    // plain glow. On an inactive caption the glows need the style's inactive option, except on a
    // layered frame, where they are drawn in either state.
    if (style.reflectionEffect) {
        const tk::Color reflection = request.active ? style.reflectionActiveColor : style.reflectionColor;
        // The reach goes down by another text height plus the offset. A text from 5 to 20 with an
        // offset of 2 reaches to 20 + 15 + 2 = 37. A negative offset counts as 0, so it cannot
        // shorten the reach.
        const tk::Rect reach { rect.left, rect.top, rect.right,
            clampedSide(std::int64_t(rect.bottom) + extent.height + std::max(style.reflectionOffset, 0)) };
        put(rect, reach, [&](tk::Canvas& on, const tk::Rect& r, bool white) {
            textIn(on, white);
            drawTextWithReflection(on, r, text, EffectColor(colourOf(reflection, white)),
                EffectOffset(style.reflectionOffset), flags);
        });
    } else if (style.vistaGlowEffect && (request.layered || request.active || style.vistaGlowInactiveEffect)) {
        put(rect, glowReach, [&](tk::Canvas& on, const tk::Rect& r, bool white) {
            textIn(on, white);
            if (request.layered)
                drawTextWithGlow(on, r, text, EffectColor(colourOf(glow, white)), flags);
            else
                drawTextWithWideGlow(on, r, text, EffectColor(glow), flags);
        });
    } else if (style.glowEffect && (request.layered || request.active || style.glowInactiveEffect)) {
        put(rect, glowReach, [&](tk::Canvas& on, const tk::Rect& r, bool white) {
            textIn(on, white);
            drawTextWithShadow(on, r, text, BlurRadius(style.glowSize), EffectColor(colourOf(glow, white)),
                EffectOffset(style.glowOffset), flags);
        });
    } else {
        // Also reached when a glow is set but held back on an inactive caption, so the text itself
        // is drawn in every case.
        plain(at.x, at.y, request.color);
    }
}

void FrameObjectHost::repaintFrame()
{
    m_controller.painter().update();
}

void FrameObjectHost::releaseObjectCapture()
{
    // -1 stands for no object, as object indexes start at 0.
    m_captureObject = -1;
}

bool FrameObjectHost::canDrawAppMenuCaption() const
{
    // A full layered border rules the picture out, whatever the ribbon answers.
    return m_controller.ribbon().canDrawAppMenuCaption() && !m_controller.layeredBorder().fullBorder();
}

int FrameObjectHost::appMenuCaptionOffset() const { return m_controller.ribbon().appMenuCaptionOffset(); }

bool FrameObjectHost::officeCaption() const
{
    const CaptionObject* caption = findCaption();
    // All three are needed: a ribbon, a caption object and an office background rectangle in it.
    // An ordinary caption leaves the last one empty.
    return m_controller.ribbon().present() && caption && !caption->officeBgRect().isEmpty();
}

bool FrameObjectHost::isModernSkin() const
{
    const SkinData* store = m_controller.skinData();
    // The skin is told by its frame geometry alone: a client area that starts exactly one pixel
    // from the left.
    return store && !store->empty() && store->frame.clientRect.left == 1;
}

QuickButtonItems* FrameObjectHost::quickButtons()
{
    return &m_controller.quickButtons();
}

tk::Size FrameObjectHost::quickImageSize() const
{
    const tk::ImageListComponent* images = m_controller.quickImageList();
    // Without an image list the size is empty, so the centring sums in the drawing methods simply
    // subtract nothing.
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
    Bitmap measure;
    // The bitmap is never shown; it only provides a canvas on which the font can be measured. The
    // colour 0 passed next has no effect on the width.
    measure.setSize(1, 1);
    useSkinFont(measure.canvas().font(), section->font, 0);
    return calcTextWidth(measure.canvas(), tk::toWide(text));
}

// Paints from back to front: the face when pressed or hot, then the image, the menu arrow and the
// caption. The unnamed int is not used. dx and dy move the button from its own coordinates to
// those of the target.
void FrameObjectHost::drawQuickButton(Bitmap& target, const QuickButtonItem& item, bool pressed, int, int dx, int dy)
{
    const tk::Rect place = item.itemRect.translated(dx, dy);
    if (!fitsObjectBitmap(place))
        return;
    const SkinData* store = m_controller.skinData();
    const ButtonControlData* section = quickButtonSection(store, false);
    const tk::Color textColor = quickButtonTextColor(findCaption(), section, item, pressed, item.active);
    if (section && (pressed || item.active)) {
        const tk::Rect& face = pressed ? section->downSkinRect : section->activeSkinRect;
        // A section exists only when there is skin data, so store can be dereferenced here.
        // Without a picture or a face rectangle the button is drawn without a background.
        if (const Bitmap* picture = skinPicture(*store, section->pictureIndex); picture && !face.isEmpty()) {
            Bitmap look;
            look.setSize(place.width(), place.height());
            createStretchImage(look, *picture, face, section->clientRect, true);
            look.draw(target, place.left, place.top);
        }
    }
    tk::Canvas& canvas = target.canvas();
    const tk::ImageListComponent* images = m_controller.quickImageList();
    const tk::Size image = quickImageSize();
    // Centres the image and moves it 3 pixels left to make room for a menu arrow. At left 100, 30
    // wide, a 16 pixel image starts at 100 + 15 - 8 = 107, or at 104 with a menu. A button with a
    // caption starts its image 3 pixels from the left instead.
    int x = place.left + place.width() / 2 - image.width / 2 - (item.popupMenu() ? 3 : 0);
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
        // The 6 pixels are the 3 before the image and 3 more after it: with a 16 pixel image the
        // text starts 22 pixels into the button.
        drawSingleLineText(canvas, tk::toWide(item.caption()),
            { place.left + image.width + 6, place.top, place.right, place.bottom });
    }
}

// Counterpart of drawQuickButton for a target with an alpha channel: the same parts in the same
// order, each given correct alpha before it reaches the target. It works out the pressed state
// from the item itself instead of being told.
void FrameObjectHost::drawQuickButtonAlpha(Bitmap& target, const QuickButtonItem& item, int dx, int dy)
{
    const tk::Rect place = item.itemRect.translated(dx, dy);
    const SkinData* store = m_controller.skinData();
    if (!fitsObjectBitmap(place) || !store)
        return;
    const ButtonControlData* section = quickButtonSection(store, false);
    const CaptionObject* caption = findCaption();
    // A button held down but no longer active does not count as pressed, and gets no face either.
    const bool pressed = item.active && item.down();
    const tk::Rect face = !section ? tk::Rect {} : (pressed ? section->downSkinRect : section->activeSkinRect);
    const Bitmap* facePicture = section ? skinPicture(*store, section->pictureIndex) : nullptr;
    if (item.active && !face.isEmpty() && facePicture) {
        // The face is opaque unless the caption's mask picture, stretched alike, gives its alpha.
        Bitmap look;
        look.setSize(place.width(), place.height());
        createStretchImage(look, *facePicture, face, section->clientRect, true);
        look.setAlpha(255);
        // -1 means no mask. An index without a picture ends as null too, and the face then stays
        // fully opaque.
        const int maskIndex = caption ? caption->textStyle().quickButtonAlphaMaskPictureIndex : -1;
        if (const Bitmap* maskPicture = maskIndex != -1 ? skinPicture(*store, maskIndex) : nullptr) {
            Bitmap mask;
            mask.setSize(place.width(), place.height());
            createStretchImage(mask, *maskPicture, face, section->clientRect, true);
            setAlphaFromMaskPremultiplied(look, mask);
        }
        look.setAlphaBlend(true);
        look.draw(target, place.left, place.top);
    }
    const tk::Color textColor = quickButtonTextColor(caption, section, item, pressed, item.active);
    const tk::ImageListComponent* images = m_controller.quickImageList();
    const tk::Size image = quickImageSize();
    int x = place.left + place.width() / 2 - image.width / 2 - (item.popupMenu() ? 3 : 0);
    if (!item.caption().empty())
        x = place.left + 3;
    const int middle = place.top + place.height() / 2;
    if (images && fitsObjectBitmap({ 0, 0, image.width, image.height })) {
        // The image list draws with GDI, which knows no alpha: it goes over the key colour,
        // and what it covers becomes opaque.
        Bitmap glyph;
        glyph.setSize(image.width, image.height);
        glyph.clear(KeyColor);
        images->list().draw(glyph.canvas(), 0, 0, item.imageIndex(), item.enabled());
        // The order matters: setting the alpha after checkTransparent would make the key-coloured
        // background opaque again.
        glyph.setAlpha(255);
        glyph.checkTransparent(KeyColor);
        glyph.draw(target, x, middle - image.height / 2);
    }
    if (item.popupMenu()) {
        Bitmap arrow;
        makeLayeredMenuArrow(arrow, textColor);
        // The arrow is 5 pixels wide, so starting 7 from the right leaves 2 free; its 3 rows lie
        // around the middle line.
        arrow.draw(target, place.right - 7, middle - 1);
    }
    if (!item.caption().empty() && section) {
        tk::Canvas& canvas = target.canvas();
        useSkinFont(canvas.font(), section->font, textColor);
        const std::wstring text = tk::toWide(item.caption());
        const int height = calcTextHeight(canvas, text);
        // The text is centred by hand and raised by one pixel: with the middle at 12 and a height
        // of 13 it runs from 12 - 6 - 1 = 5 to 18.
        const tk::Rect rect { place.left + image.width + 6, middle - height / 2 - 1, place.right, middle - height / 2 - 1 + height };
        drawAlphaCorrectText(target, rect, [&](tk::Canvas& on, int ox, int oy, bool white) {
            // The font set above was for measuring on the target; the canvas handed in here needs
            // its own, in white when asked.
            useSkinFont(on.font(), section->font, white ? tk::Color(0xFFFFFF) : textColor);
            on.brush().setStyle(tk::BrushStyle::Clear);
            drawSingleLineText(on, text, rect.translated(ox, oy));
        });
    }
}

bool FrameObjectHost::showsFullLayeredBorder() const
{
    const LayeredBorder& border = m_controller.layeredBorder();
    return border.visible() && border.fullBorder();
}

void FrameObjectHost::showQuickButtonHint(const std::string& hint)
{
    // Showing and hiding test the same two things, a hint component and the option, so with the
    // option off neither call touches the hint.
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
    // Both kinds of object layer, one for each value of the flag, are hidden before the menu
    // opens.
    hideObjectLayer(false);
    hideObjectLayer(true);
    // A skinned popup menu shows itself. Any other menu hands its items to the installed skin
    // menus, with no control to tell; both open from the button's screen rectangle with popupUp
    // off.
    if (auto* skinned = dynamic_cast<SkinPopupMenu*>(menu))
        return skinned->popupFromRect(screen, false);
    return skinMenus().popupFromRect(m_controller.form(), menu->items(), nullptr, screen, false);
}

void FrameObjectHost::clickQuickButton(QuickButtonItem& item)
{
    // The click reports the controller as its sender, not this host.
    item.onClick(&m_controller);
}

} // namespace skin
