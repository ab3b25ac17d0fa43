/*
 * Keeps the state of one item in a popup level and draws it in the default look. mouseEnter(),
 * mouseLeave() and mouseDown() update the state and leave the decisions to the engine's
 * itemAction(). Changes of look go through redraw(), which either draws at once or starts the
 * window's animation; animationTick() then moves m_morphKf or m_frame one step at a time. draw()
 * paints off screen, skinned when skinLook() finds usable data and through drawDefault()
 * otherwise. The menu item is held weakly, so the state queries test m_item first.
 */
#include "skin/forms/menus/SkinMenuItem.h"

#include "skin/controls/ButtonState.h"
#include "skin/data/ObjectData.h"
#include "skin/forms/FormsNames.h"
#include "skin/forms/menus/SkinMenu.h"
#include "skin/forms/menus/SkinPopupWindow.h"
#include "skin/graphics/Bitmap.h"
#include "skin/graphics/CaptionGlyphs.h"
#include "skin/graphics/DefaultLook.h"
#include "toolkit/base/Unicode.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/gui/ImageListComponent.h"
#include "toolkit/gui/ShortCut.h"
#include "toolkit/gui/Types.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace skin {

namespace {

// The hover highlight of the default look.
constexpr tk::Color highlightColor = 0xF3D4C1;

// The signs of the form controller's system and tray menu items, by item name.
using SignGlyph = void (*)(tk::Canvas&, int, int, tk::Color);
constexpr std::pair<std::string_view, SignGlyph> signs[] = {
    { systemMenuItems::close.name, drawCloseGlyph },
    { systemMenuItems::trayClose.name, drawCloseGlyph },
    { systemMenuItems::minimize.name, drawMinimizeGlyph },
    { systemMenuItems::maximize.name, drawMaximizeGlyph },
    { systemMenuItems::restore.name, drawRestoreGlyph },
    { systemMenuItems::trayRestore.name, drawRestoreGlyph },
    { systemMenuItems::rollUp.name, drawRollUpGlyph },
    { systemMenuItems::minimizeToTray.name, drawTrayGlyph },
};

SignGlyph signOf(const std::string& name)
{
    for (const auto& [signName, glyph] : signs)
        if (name == signName)
            return glyph;
    return nullptr;
}

// Text flags of the items: centred in a rectangle measured to the text, "&" underlining.
constexpr UINT textFlags = DT_CENTER | DT_VCENTER;

} // namespace

void drawSubmenuArrow(tk::Canvas& canvas, int x, int y, tk::Color color)
{
    canvas.pen().setColor(color);
    // Four vertical strokes, each two pixels shorter than the one before (spans of 7, 5, 3 and 1),
    // make a triangle pointing right.
    for (int i = 0; i < 4; ++i) {
        canvas.moveTo(x + i, y + i);
        canvas.lineTo(x + i, y + 7 - i);
    }
}

void drawRadioSign(tk::Canvas& canvas, int x, int y, tk::Color color)
{
    canvas.pen().setColor(color);
    canvas.brush().setStyle(tk::BrushStyle::Solid);
    canvas.brush().setColor(color);
    canvas.ellipse({ x, y, x + 6, y + 6 });
}

SkinMenuItem::SkinMenuItem(SkinPopupWindow& window, tk::MenuItem& item)
    : m_window(window)
    , m_item(&item)
{
}

bool SkinMenuItem::separator() const
{
    return m_item && m_item->isSeparator();
}

bool SkinMenuItem::header() const
{
    if (!m_item || m_item->enabled())
        return false;
    const std::wstring& caption = m_item->caption();
    // The minimum of two characters keeps a lone "-" from counting as a header and keeps the
    // substr() in drawDefault() from underflowing: "-File-" has 6 characters and shows the middle
    // 4.
    return caption.size() >= 2 && caption.front() == L'-' && caption.back() == L'-';
}

bool SkinMenuItem::hasSubmenu() const
{
    return m_item && m_item->count() > 0;
}

bool SkinMenuItem::selectable() const
{
    return m_item && m_item->enabled() && !m_item->isSeparator();
}

void SkinMenuItem::setDown(bool down)
{
    if (m_down == down)
        return;
    m_down = down;
    redraw();
}

void SkinMenuItem::mouseEnter(bool kb)
{
    m_active = true;
    // Each entry plays the frames from the start; animationTick() counts up from here.
    if (animationEnabled())
        m_frame = 0;
    // At most one item of a level stays down, so a sibling whose submenu was open loses its
    // pressed look. The field is set directly, since setDown() would do no more than this.
    for (int i = 0; i < m_window.itemCount(); ++i) {
        SkinMenuItem& other = m_window.item(i);
        if (&other != this && other.m_down) {
            other.m_down = false;
            other.redraw();
        }
    }
    // While m_waitCommand is set, the mouse entering only changes the look: itemAction() is not
    // called, so no deeper level closes and no submenu wait starts. The keyboard is not held back
    // by it.
    if (m_waitCommand && !kb) {
        redraw();
    } else if (m_down) {
        // A down item keeps the level after its own, and only that level's sublevels are told to
        // close; itemAction() would close the submenu itself as well. The bound also fails when
        // the window is no longer in the stack, as levelOf() then equals the level count.
        SkinMenu& menu = m_window.menu();
        if (menu.levelOf(m_window) + 1 < menu.levelCount())
            menu.level(menu.levelOf(m_window) + 1).closeSubLevels();
    } else {
        redraw();
        m_window.menu().itemAction(m_window, *this, false, kb);
    }
    // The level's hint is the item's, for the hint the application shows.
    if (m_item && m_window.hint() != m_item->hint())
        m_window.setHint(m_item->hint());
}

void SkinMenuItem::mouseLeave()
{
    m_active = false;
    // One past the last frame, so the animation can run backwards: with 5 frames it starts at 6
    // and counts down to 0. Without inactiveAnimation, redraw() sets it to 0 instead.
    if (animationEnabled())
        m_frame = skinLook()->frameCount + 1;
    m_waitCommand = false;
    // A down item still counts as lit without the mouse, so its look need not change.
    if (!m_down)
        redraw();
    SkinMenu& menu = m_window.menu();
    // Only its own wait is cancelled; another item may have started one in the meantime.
    if (menu.waitingItem() == this)
        menu.stopWaiting();
}

void SkinMenuItem::mouseDown()
{
    m_waitCommand = false;
    // A press on an item that is already down is ignored, so its submenu does not open a second
    // time.
    if (!m_down && m_item && m_item->enabled())
        m_window.menu().itemAction(m_window, *this, true, false);
}

// Null means the default look: either there is no item data, or its active picture is missing.
const MenuItemObjectData* SkinMenuItem::skinLook() const
{
    const MenuItemObjectData* data = m_window.itemData();
    return data && m_window.picture(data->activePictureIndex) ? data : nullptr;
}

bool SkinMenuItem::morphingEnabled() const
{
    const MenuItemObjectData* data = skinLook();
    return data && data->morphing && m_window.skinEffects();
}

// True implies that skinLook() is not null; mouseLeave(), redraw() and animationTick() dereference
// it on that strength.
bool SkinMenuItem::animationEnabled() const
{
    const MenuItemObjectData* data = skinLook();
    return data && !data->animateSkinRect.isEmpty() && data->frameCount > 0 && m_window.skinEffects();
}

void SkinMenuItem::setMorphFactor(double factor)
{
    // The clamp lets animationTick() step past either end and still land on exactly 0 or 1, the
    // values at which its tests stop the morph.
    m_morphKf = std::clamp(factor, 0.0, 1.0);
}

void SkinMenuItem::redraw()
{
    // Frame animation takes precedence over morphing. When either one starts, nothing is drawn
    // here; the ticks do the drawing.
    if (animationEnabled()) {
        const MenuItemObjectData& data = *skinLook();
        if (m_active || data.inactiveAnimation) {
            m_window.startAnimation(data.animateInterval);
            return;
        }
        m_frame = 0;
    } else if (morphingEnabled()) {
        m_window.startAnimation(morphInterval);
        return;
    }
    m_window.drawItem(*this);
}

// Takes one step and answers whether it drew one; false means that nothing is left to move.
bool SkinMenuItem::animationTick()
{
    const bool lit = m_active || m_down;
    if (morphingEnabled()) {
        if (!m_window.itemShown(*this)) {
            // Scrolled out of sight: it starts afresh when it shows again.
            if (m_morphKf != 0) {
                m_active = false;
                m_down = false;
                m_morphKf = 0;
            }
        } else if (lit ? m_morphKf < 1 : m_morphKf > 0) {
            setMorphFactor(m_morphKf + (lit ? morphStepSize : -morphStepSize));
            m_window.drawItem(*this);
            return true;
        }
    }
    if (!animationEnabled())
        return false;
    // With 3 frames an active item counts from 0 up to 4, one past the last, and an inactive one
    // back down to 0.
    if (m_active && m_frame <= skinLook()->frameCount)
        ++m_frame;
    else if (!m_active && m_frame > 0)
        --m_frame;
    else
        return false;
    m_window.drawItem(*this);
    return true;
}

void SkinMenuItem::draw(tk::Canvas& canvas, const tk::Rect& rect) const
{
    if (rect.isEmpty())
        return;
    // Painted into a bitmap first, so that the background and the text reach the window in one
    // copy. drawDefault() works from 0, 0 of this bitmap; only the final draw uses the item's
    // place in the window.
    Bitmap image;
    image.setSize(rect.width(), rect.height());
    if (skinLook())
        drawSkinned(image, rect);
    else
        drawDefault(image.canvas(), { rect.width(), rect.height() });
    image.draw(canvas, rect.left, rect.top);
}

void SkinMenuItem::drawDefault(tk::Canvas& canvas, tk::Size size) const
{
    const bool enabled = m_item && m_item->enabled();
    const bool lit = (m_active || m_down) && !separator();
    canvas.font().assign(m_window.menu().defaultItemFont());
    canvas.font().setCharset(m_window.charset());
    canvas.brush().setStyle(tk::BrushStyle::Solid);
    canvas.brush().setColor(lit ? highlightColor : tk::colors::Window);
    canvas.fillRect({ 0, 0, size.width, size.height });
    if (!m_item)
        return;
    if (separator()) {
        canvas.brush().setColor(tk::colors::BtnShadow);
        canvas.fillRect({ 0, size.height / 2, size.width, size.height / 2 + 1 });
        return;
    }
    const tk::Rect r { 2, 2, size.width - 2, size.height - 2 };
    if (header()) {
        canvas.brush().setColor(tk::colors::BtnShadow);
        canvas.fillRect({ 0, 0, size.width, size.height });
        canvas.brush().setStyle(tk::BrushStyle::Clear);
        canvas.font().setColor(tk::colors::BtnHighlight);
        const std::wstring& caption = m_item->caption();
        tk::Rect text = r;
        drawWideText(canvas, std::wstring_view(caption).substr(1, caption.size() - 2), text, textFlags);
        return;
    }
    // A lit item gets the normal text colour even when it is disabled; only an unlit disabled one
    // is greyed.
    canvas.font().setColor(lit || enabled ? tk::colors::WindowText : tk::colors::BtnShadow);
    const int glyphWidth = m_window.images() ? m_window.glyphWidth() : 19;
    const tk::Color color = canvas.font().color();
    // The right margin of 19 keeps the caption and the short cut clear of the submenu arrow, which
    // starts 7 pixels from the right edge.
    drawText(canvas, r, glyphWidth, 19);
    if (hasSubmenu())
        drawSubmenuArrow(canvas, r.right - 7, r.top + r.height() / 2 - 4, color);
    const int signY = r.top + r.height() / 2 - 4;
    // One sign at most goes in the left column: the item's picture first, then the sign for its
    // name, then the radio or check mark. An item with a picture shows its checked state through
    // the frame drawGlyph() adds.
    if (hasGlyph()) {
        drawGlyph(canvas, { r.left + 2, r.top + r.height() / 2 - glyphSize().height / 2 }, color);
        return;
    }
    if (drawNameSign(canvas, { r.left + 2, signY }, color) || !m_item->checked())
        return;
    if (m_item->radioItem())
        drawRadioSign(canvas, r.left + 3, signY, color);
    else
        drawCheckMark(canvas, r.left + 3, signY, color);
}

void SkinMenuItem::drawText(tk::Canvas& canvas, const tk::Rect& r, int glyphWidth, int margin, int raise) const
{
    canvas.brush().setStyle(tk::BrushStyle::Clear);
    const std::wstring& caption = m_item->caption();
    // Measured from top 0, so that bottom comes back as the text's height, and then moved to the
    // middle. In an area from 2 to 18 a text 13 high shifts by 2 + 8 - 6 = 4 and covers 4 to 17.
    tk::Rect text { r.left + glyphWidth, 0, r.right - margin, 0 };
    drawWideText(canvas, caption, text, textFlags | DT_CALCRECT);
    const int shift = r.top + r.height() / 2 - text.bottom / 2;
    text = text.translated(0, shift);
    text.right += 2;
    text.top -= raise;
    drawWideText(canvas, caption, text, textFlags);
    if (m_item->shortCut() != 0) {
        const std::wstring keys = tk::shortCutToText(m_item->shortCut());
        tk::Rect measured;
        drawWideText(canvas, keys, measured, textFlags | DT_CALCRECT);
        // Measured separately to align it right: with r.right 198, margin 19 and a width of 40 it
        // lies from 139 to 179.
        tk::Rect place { r.right - measured.width() - margin, text.top - raise, r.right - margin, text.bottom };
        drawWideText(canvas, keys, place, textFlags);
    }
}

// Must be true before glyphSize() or drawGlyph() is called: without a bitmap of its own, both use
// the image list without a null check. The item's own bitmap wins over the list, and an index
// outside the list counts as no picture.
bool SkinMenuItem::hasGlyph() const
{
    tk::ImageListComponent* images = m_window.images();
    return !m_item->bitmap().empty()
        || (images && m_item->imageIndex() >= 0 && m_item->imageIndex() < images->count());
}

tk::Size SkinMenuItem::glyphSize() const
{
    const tk::Bitmap& bitmap = m_item->bitmap();
    if (!bitmap.empty())
        return { bitmap.width(), bitmap.height() };
    tk::ImageListComponent* images = m_window.images();
    return { images->width(), images->height() };
}

void SkinMenuItem::drawGlyph(tk::Canvas& canvas, tk::Point at, tk::Color color) const
{
    const tk::Size glyph = glyphSize();
    if (m_item->checked()) {
        // A clear brush draws the outline alone. It lies one pixel outside the picture: for 16 by
        // 16 at 4, 4 the rectangle is 3, 3, 21, 21.
        canvas.brush().setStyle(tk::BrushStyle::Clear);
        canvas.pen().setColor(color);
        canvas.rectangle({ at.x - 1, at.y - 1, at.x + glyph.width + 1, at.y + glyph.height + 1 });
    }
    const tk::Bitmap& bitmap = m_item->bitmap();
    if (!bitmap.empty())
        canvas.draw(at.x, at.y, bitmap);
    else
        m_window.images()->list().draw(canvas, at.x, at.y, m_item->imageIndex(), m_item->enabled());
}

bool SkinMenuItem::drawNameSign(tk::Canvas& canvas, tk::Point at, tk::Color color) const
{
    // The answer tells drawDefault() whether the column is taken; a name without a sign leaves it
    // free for the check or radio mark.
    const SignGlyph glyph = signOf(m_item->name());
    if (glyph)
        glyph(canvas, at.x, at.y, color);
    return glyph != nullptr;
}

} // namespace skin
