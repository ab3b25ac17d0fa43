/*
 * Keeps the state of one menu row, passes entering, leaving and choosing on to the menu, and
 * paints the row. Entering and pressing can both end in the menu's itemAction, with a flag that
 * tells them apart; leaving stops a wait the menu holds for this row. draw picks the skinned or
 * the default painter, and both share drawText and drawSign. The menu item may be gone at any
 * time, so its pointer is tested first; drawText and drawSign rely on the painters for that.
 */
#include "skin/forms/SkinMenuItem.h"

#include "skin/data/ObjectData.h"
#include "skin/forms/FormsNames.h"
#include "skin/forms/SkinMenu.h"
#include "skin/forms/SkinPopupWindow.h"
#include "skin/graphics/Bitmap.h"
#include "skin/graphics/CaptionGlyphs.h"
#include "skin/graphics/DefaultLook.h"
#include "skin/graphics/NinePart.h"
#include "toolkit/base/Unicode.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/gui/ImageListComponent.h"
#include "toolkit/gui/ShortCut.h"
#include "toolkit/gui/Types.h"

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
    // No sign for the name: drawSign goes on to the check mark or radio dot.
    return nullptr;
}

// A right-pointing triangle 4 pixels wide and 7 tall.
void drawSubMenuArrow(tk::Canvas& canvas, int x, int y, tk::Color color)
{
    canvas.pen().setColor(color);
    // The end point of a line is not drawn, so the columns are 7, 5, 3 and 1 pixels tall.
    for (int i = 0; i < 4; ++i) {
        canvas.moveTo(x + i, y + i);
        canvas.lineTo(x + i, y + 7 - i);
    }
}

void drawRadioGlyph(tk::Canvas& canvas, int x, int y, tk::Color color)
{
    canvas.pen().setColor(color);
    canvas.brush().setStyle(tk::BrushStyle::Solid);
    canvas.brush().setColor(color);
    canvas.ellipse({ x, y, x + 6, y + 6 });
}

// Text flags of the items: centred in a rectangle measured to the text, "&" underlining.
constexpr UINT textFlags = DT_CENTER | DT_VCENTER;

} // namespace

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
    // The dashes must be two separate characters, hence the length test: a lone "-" is no header,
    // "-Tools-" is one.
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
    m_window.drawItem(*this);
}

void SkinMenuItem::mouseEnter(bool kb)
{
    m_active = true;
    // Entering a row releases the others that are down, and redraws just those.
    for (int i = 0; i < m_window.itemCount(); ++i) {
        SkinMenuItem& other = m_window.item(i);
        if (&other != this && other.m_down) {
            other.m_down = false;
            m_window.drawItem(other);
        }
    }
    // Under the mouse, a row that waits for its command only lights up and asks nothing of the
    // menu; the keyboard goes past this case.
    if (m_waitCommand && !kb) {
        m_window.drawItem(*this);
    } else if (m_down) {
        // The row is down already, so its submenu is not asked for again; the next level only
        // closes what is open below it, if there is such a level.
        SkinMenu& menu = m_window.menu();
        if (menu.levelOf(m_window) + 1 < menu.levelCount())
            menu.level(menu.levelOf(m_window) + 1).closeSubLevels();
    } else {
        m_window.drawItem(*this);
        m_window.menu().itemAction(m_window, *this, false, kb);
    }
}

void SkinMenuItem::mouseLeave()
{
    m_active = false;
    m_waitCommand = false;
    // A down row stays lit without the pointer, so leaving changes nothing in its look.
    if (!m_down)
        m_window.drawItem(*this);
    SkinMenu& menu = m_window.menu();
    if (menu.waitingItem() == this)
        menu.stopWaiting();
}

void SkinMenuItem::mouseDown()
{
    m_waitCommand = false;
    // A row that is already down is not opened twice. The true marks a press, where mouseEnter
    // passes false.
    if (!m_down && m_item && m_item->enabled())
        m_window.menu().itemAction(m_window, *this, true, false);
}

void SkinMenuItem::draw(tk::Canvas& canvas, const tk::Rect& rect) const
{
    if (rect.isEmpty())
        return;
    // The row is composed in a bitmap with its corner at 0, 0, so the painters need no offsets,
    // and reaches the canvas in one copy.
    Bitmap image;
    image.setSize(rect.width(), rect.height());
    tk::Canvas& target = image.canvas();
    const tk::Size size { rect.width(), rect.height() };
    // Skin data alone is not enough: without its picture the default look is drawn. drawSkinned
    // uses both without a test of its own.
    if (m_window.itemData() && m_window.picture(m_window.itemData()->activePictureIndex))
        drawSkinned(target, size);
    else
        drawDefault(target, size);
    image.draw(canvas, rect.left, rect.top);
}

void SkinMenuItem::drawDefault(tk::Canvas& canvas, tk::Size size) const
{
    const bool enabled = m_item && m_item->enabled();
    const bool lit = (m_active || m_down) && !separator();
    canvas.font().assign(m_window.menu().defaultItemFont());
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
        // The outer dashes are cut off: "-Tools-" shows as "Tools". header has made certain that
        // there are two characters to drop.
        drawWideText(canvas, std::wstring_view(caption).substr(1, caption.size() - 2), text, textFlags);
        return;
    }
    canvas.font().setColor(lit || enabled ? tk::colors::WindowText : tk::colors::BtnShadow);
    const int glyphWidth = m_window.images() ? m_window.glyphWidth() : 19;
    drawText(canvas, r, glyphWidth, 19);
    drawSign(canvas, r.left + 2, r.top + r.height() / 2 - 4, canvas.font().color());
}

void SkinMenuItem::drawText(tk::Canvas& canvas, const tk::Rect& r, int glyphWidth, int margin) const
{
    canvas.brush().setStyle(tk::BrushStyle::Clear);
    const std::wstring& caption = m_item->caption();
    tk::Rect text { r.left + glyphWidth, 0, r.right - margin, 0 };
    // This call only measures and sets the rectangle's size, which starts at height 0; the later
    // one draws.
    drawWideText(canvas, caption, text, textFlags | DT_CALCRECT);
    // Centres the measured text on r: with r from 2 to 20 and a text 14 tall, 2 + 9 - 7 moves it
    // to 4.
    const int shift = r.top + r.height() / 2 - text.bottom / 2;
    text = text.translated(0, shift);
    text.right += 2;
    drawWideText(canvas, caption, text, textFlags);
    if (m_item->shortCut() != 0) {
        const std::wstring keys = tk::shortCutToText(m_item->shortCut());
        tk::Rect measured;
        drawWideText(canvas, keys, measured, textFlags | DT_CALCRECT);
        // Right-aligned by its measured width: r.right 200, margin 19 and 40 pixels of text give
        // 141 to 181.
        tk::Rect place { r.right - measured.width() - margin, text.top, r.right - margin, text.bottom };
        drawWideText(canvas, keys, place, textFlags);
    }
    if (hasSubmenu())
        drawSubMenuArrow(canvas, r.right - 7, r.top + r.height() / 2 - 4, canvas.font().color());
}

void SkinMenuItem::drawSign(tk::Canvas& canvas, int x, int y, tk::Color color) const
{
    tk::ImageListComponent* images = m_window.images();
    const tk::Bitmap& bitmap = m_item->bitmap();
    // The first that applies wins: the item's own bitmap, its picture in the list, the sign of its
    // name, then the check mark or radio dot.
    const bool ownGlyph = !bitmap.empty();
    const bool listGlyph = !ownGlyph && images && m_item->imageIndex() >= 0 && m_item->imageIndex() < images->count();
    if (ownGlyph || listGlyph) {
        const tk::Size glyph = ownGlyph ? tk::Size { bitmap.width(), bitmap.height() }
                                        : tk::Size { images->width(), images->height() };
        // y is the top of an 8-pixel sign, so y + 4 is the middle: a 16-pixel glyph at y 6 starts
        // at 2.
        const int top = y + 4 - glyph.height / 2;
        // A picture takes the check mark's place, so a checked item gets a frame one pixel outside
        // it instead.
        if (m_item->checked()) {
            canvas.brush().setStyle(tk::BrushStyle::Clear);
            canvas.pen().setColor(color);
            canvas.rectangle({ x - 1, top - 1, x + glyph.width + 1, top + glyph.height + 1 });
        }
        if (ownGlyph)
            canvas.draw(x, top, bitmap);
        else
            images->list().draw(canvas, x, top, m_item->imageIndex(), m_item->enabled());
        return;
    }
    if (const SignGlyph glyph = signOf(m_item->name())) {
        glyph(canvas, x, y, color);
        return;
    }
    if (!m_item->checked())
        return;
    if (m_item->radioItem())
        drawRadioGlyph(canvas, x + 1, y, color);
    else
        drawCheckMark(canvas, x + 1, y, color);
}

void SkinMenuItem::drawSkinned(tk::Canvas& canvas, tk::Size size) const
{
    const MenuItemObjectData& data = *m_window.itemData();
    const Bitmap& picture = *m_window.picture(data.activePictureIndex);
    Bitmap strip;
    // A deleted item takes the divider's look and returns here, before m_item is used.
    if (!m_item || separator()) {
        createHorizontalSkinImage(strip, picture, data.dividerRect, data.dividerLeftOffset, data.dividerRightOffset,
            size.width, data.dividerStretchEffect);
        strip.draw(canvas, { 0, 0, size.width, size.height });
        return;
    }
    const bool lit = m_active || m_down;
    const tk::Rect& source = lit ? data.activeSkinRect : data.skinRect;
    // The strip is built for the row's width; drawing it into the whole rectangle then fits its
    // height.
    createHorizontalSkinImage(strip, picture, source, data.itemLeftOffset, data.itemRightOffset, size.width,
        lit ? data.stretchEffect : data.inactiveStretchEffect);
    strip.draw(canvas, { 0, 0, size.width, size.height });

    const MenuSettings& settings = m_window.menu().settings();
    canvas.font().assign(m_window.menu().defaultItemFont());
    if (settings.useSkinFont) {
        canvas.font().setName(tk::toWide(data.font.name));
        canvas.font().setHeight(data.font.height);
        canvas.font().setStyle(data.font.style);
    }
    canvas.font().setColor(lit ? data.activeFontColor : m_item->enabled() ? data.font.color : data.unenabledFontColor);
    // The text keeps its distance from the right and bottom edges of the skin's picture: 100 wide
    // with textRect.right at 90, drawn 150 wide, ends at 140.
    const tk::Rect r { data.textRect.left, data.textRect.top,
        size.width + data.textRect.right - data.skinRect.width(), size.height + data.textRect.bottom - data.skinRect.height() };
    const bool ownImagePlace = !data.imageRect.isEmpty();
    const int glyphWidth = ownImagePlace ? 0 : m_window.images() ? m_window.glyphWidth() : 16;
    drawText(canvas, r, glyphWidth, 16);
    const tk::Color signColor = data.useImageColor ? (lit ? data.activeImageColor : data.imageColor) : canvas.font().color();
    if (ownImagePlace)
        drawSign(canvas, data.imageRect.left + data.imageRect.width() / 2 - 4,
            data.imageRect.top + data.imageRect.height() / 2 - 4, signColor);
    else
        drawSign(canvas, r.left + 2, r.top + r.height() / 2 - 4, signColor);
}

} // namespace skin
