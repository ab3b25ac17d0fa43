// The ribbon's default look: the tab row composed in the ribbon's buffer over a
// clBtnShadow band, the selected tab a clBtnFace block reaching down to the page, the other
// captions in clBtnHighlight, the quick buttons' faces, images, arrows and captions, and the
// MDI buttons' glyphs.

#include "skin/controls/ButtonContent.h"
#include "skin/graphics/CaptionGlyphs.h"
#include "skin/graphics/DefaultLook.h"
#include "skin/ribbon/Ribbon.h"
#include "skin/ribbon/RibbonPage.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/gui/ControlFont.h"
#include "toolkit/gui/ImageListComponent.h"

namespace skin {

namespace {

// Serves hot buttons as well as pressed ones.
constexpr tk::Color pressedGlyphColor = 0x000000;
constexpr tk::Color enabledGlyphColor = 0xFFFFFF;
constexpr tk::Color disabledGlyphColor = 0xC0C0C0;

} // namespace

// Guards quickButtonLook, which dereferences the image list without a test: quick buttons may be
// drawn only when this is true.
bool Ribbon::quickButtonsShown() const { return !m_buttons.empty() && m_buttonsImageList; }

void Ribbon::paintDefault(Bitmap& bitmap)
{
    tk::Canvas& canvas = bitmap.canvas();
    fillSolid(canvas, { 0, 0, bitmap.width(), bitmap.height() }, tk::colors::BtnShadow);
    // With tabs the page area keeps the shadow colour here; without any it takes the face colour.
    if (m_tabs.empty())
        fillSolid(canvas, pageRect(), tk::colors::BtnFace);
    // The font goes in before calcTabRects, which is handed this canvas, and the rectangles must
    // be worked out before drawDefaultTab reads them.
    canvas.font().assign(font());
    calcTabRects(canvas, nullptr);
    for (int i = 0; i < tabCount(); ++i)
        if (tab(i).visible)
            drawDefaultTab(canvas, i);
    if (quickButtonsShown())
        for (int i = 0; i < buttonCount(); ++i)
            drawDefaultQuickButton(canvas, i);
    for (const RibbonButton* button : m_mdiButtons)
        drawDefaultMdiButton(canvas, *button);
}

void Ribbon::drawDefaultTab(tk::Canvas& canvas, int index)
{
    const RibbonTab& item = tab(index);
    const tk::Rect& r = item.itemRect;
    const std::wstring caption = item.page ? item.page->caption() : std::wstring();
    if (index == m_tabIndex) {
        // The selected tab: a face-coloured block from the top of the tab down to the page.
        Bitmap image;
        // Two rows more than the tab: a tab 24 pixels high gives a block of 26, which covers the
        // first two rows below it.
        image.setSize(r.width(), r.height() + 2);
        tk::Canvas& tabCanvas = image.canvas();
        fillSolid(tabCanvas, { 0, 0, image.width(), image.height() }, tk::colors::BtnFace);
        // The new bitmap's canvas needs its own copy of the font; bold and the text colour are set
        // on that copy, so the other tabs keep the normal style.
        tabCanvas.font().assign(canvas.font());
        tabCanvas.font().setColor(tk::colors::BtnText);
        if (m_tabBoldStyle)
            tabCanvas.font().setStyle(tabCanvas.font().style() | tk::FontStyles { tk::FontStyle::Bold });
        tabCanvas.brush().setStyle(tk::BrushStyle::Clear);
        if (item.page)
            drawRibbonTabCaption(tabCanvas, caption, { 3, 0, image.width() - 3, image.height() - 1 }, r.width());
        image.draw(canvas, r.left, r.top);
        return;
    }
    canvas.brush().setStyle(tk::BrushStyle::Clear);
    canvas.font().setColor(tk::colors::BtnHighlight);
    if (item.page)
        drawRibbonTabCaption(canvas, caption, { r.left + 3, r.top, r.right - 3, r.bottom }, r.width());
    // The selected tab has returned above, so it draws no divider at its own right edge. A tab
    // without a page still gets one.
    if (m_showDivider) {
        canvas.pen().setColor(tk::colors::DarkShadow3D);
        canvas.moveTo(r.right, r.top);
        canvas.lineTo(r.right, r.bottom + 1);
    }
}

RibbonQuickButtonLook Ribbon::quickButtonLook(int index) const
{
    const RibbonButton& item = button(index);
    // A button held down looks pressed only while the mouse is over it. The one whose menu is open
    // stays pressed by its index, because the mouse leaves it for the menu. The image list must be
    // set, as quickButtonsShown checks.
    return { .rect = item.itemRect, .images = &m_buttonsImageList->list(), .imageIndex = item.imageIndex(),
        .enabled = item.enabled(), .hot = item.active, .pressed = (item.active && item.down) || index == m_popupButton,
        .hasPopup = item.popupMenu() != nullptr, .caption = item.caption() };
}

void Ribbon::drawDefaultQuickButton(tk::Canvas& canvas, int index)
{
    if (!button(index).visible())
        return;
    const RibbonQuickButtonLook look = quickButtonLook(index);
    // Pressed is tested first because a button held under the mouse is hot too. In any other state
    // there is no face and the band shows through.
    if (look.pressed)
        fillSolid(canvas, look.rect, tk::colors::DarkShadow3D);
    else if (look.hot)
        fillSolid(canvas, look.rect, tk::colors::BtnFace);
    drawRibbonQuickButtonImage(canvas, look);
    // Pressed or hot decides before enabled does, since the dark glyph belongs to those two
    // states.
    const tk::Color color = look.pressed || look.hot ? pressedGlyphColor
        : look.enabled                               ? enabledGlyphColor
                                                     : disabledGlyphColor;
    // The arrow gets 6 pixels: with the button's right edge at 100 it lies from 93 to 99.
    drawRibbonQuickButtonText(canvas, look, { 7, 1 }, color);
}

void Ribbon::drawDefaultMdiButton(tk::Canvas& canvas, const RibbonButton& item)
{
    const tk::Rect& r = item.itemRect;
    const tk::Color color = item.active || item.down ? tk::colors::BtnHighlight : tk::colors::BtnText;
    // The glyph's corner is 5 pixels left of the centre and 4 above it: a button 20 by 18 at (100,
    // 0) gives (105, 5).
    const int x = r.left + r.width() / 2 - 5;
    const int y = r.top + r.height() / 2 - 4;
    switch (item.code()) {
    case RibbonButtonCode::Close:
        drawCloseGlyph(canvas, x, y, color);
        break;
    case RibbonButtonCode::Restore:
        drawRestoreGlyph(canvas, x, y, color);
        break;
    case RibbonButtonCode::Minimize:
        drawMinimizeGlyph(canvas, x, y, color);
        break;
    case RibbonButtonCode::None:
        break;
    }
}

} // namespace skin
