/*
 * Keeps what a button draws beside its caption and paints it. The setters store a value and
 * invalidate the control, so painting reads the current state. A button draws through
 * drawImagesMenuChoice, which reports whether it drew, or through drawGlyphOrImage, which decides
 * between list image and glyph strip. The image list and images menu are linked but not owned:
 * contentNotification has to hear of their removal, or the pointers would dangle.
 */
#include "skin/controls/ButtonContent.h"

#include "skin/controls/ButtonState.h"
#include "skin/controls/SkinImagesMenu.h"
#include "toolkit/base/Unicode.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/gui/ComponentReference.h"
#include "toolkit/gui/Control.h"
#include "toolkit/gui/ImageListComponent.h"

#include <algorithm>

namespace skin {

void selectSectionFont(tk::Font& font, const SkinFont& section)
{
    font.setName(tk::toWide(section.name));
    font.setHeight(section.height);
    font.setStyle(section.style);
}

void selectSectionFont(tk::Canvas& canvas, const SkinFont& font) { selectSectionFont(canvas.font(), font); }

ButtonContent::ButtonContent(tk::Control& control, int imageIndex)
    : m_control(control)
    , m_glyph(std::make_unique<tk::Bitmap>())
    , m_imageIndex(imageIndex)
{
    // Covers edits made in place through glyph(), which never pass setGlyph.
    m_glyph->onChange = [this](tk::Graphic&) { m_control.invalidate(); };
}

ButtonContent::~ButtonContent()
{
    // This handler and the menu's repaint callback capture this, so both are taken back before the
    // object goes.
    m_glyph->onChange = {};
    unlinkImagesMenu();
}

template <typename T>
void ButtonContent::change(T& member, T value)
{
    if (member == value)
        return;
    member = value;
    m_control.invalidate();
}

void ButtonContent::setGlyph(const tk::Bitmap& glyph)
{
    m_glyph->assign(glyph);
    m_control.invalidate();
}

void ButtonContent::setNumGlyphs(int count)
{
    // Out-of-range counts are pulled to the nearest bound rather than refused: 0 is stored as 1,
    // and 9 as 4.
    m_numGlyphs = std::clamp(count, minGlyphs, maxGlyphs);
    m_control.invalidate();
}

void ButtonContent::setMargin(int margin)
{
    if (margin >= -1)
        change(m_margin, margin);
}

void ButtonContent::setSpacing(int spacing) { change(m_spacing, spacing); }

void ButtonContent::setLayout(ButtonLayout layout) { change(m_layout, layout); }

void ButtonContent::setImageList(tk::ImageListComponent* list)
{
    // The old list is released first; setting the same list again therefore ends with the
    // notification registered.
    if (m_imageList)
        m_imageList->removeFreeNotification(&m_control);
    m_imageList = list;
    if (list)
        list->freeNotification(&m_control);
    m_control.invalidate();
}

void ButtonContent::setImageIndex(int index) { change(m_imageIndex, index); }

void ButtonContent::setSkinImagesMenu(SkinImagesMenu* menu)
{
    // Relinking the same menu must stop here: unlinking would also drop the close callback, which
    // this setter does not put back.
    if (menu == m_imagesMenu)
        return;
    unlinkImagesMenu();
    tk::replaceReference(m_control, m_imagesMenu, menu);
    if (menu)
        menu->onInternalChange.set(&m_control, [this] { m_control.invalidate(); });
    m_control.invalidate();
}

void ButtonContent::unlinkImagesMenu()
{
    if (!m_imagesMenu)
        return;
    // Both callbacks are cleared while m_imagesMenu still points at the old menu; after the
    // reference is replaced there is no way to reach them.
    m_imagesMenu->onInternalChange.clearFor(&m_control);
    m_imagesMenu->onInternalMenuClose.clearFor(&m_control);
    tk::replaceReference<SkinImagesMenu>(m_control, m_imagesMenu, nullptr);
}

void ButtonContent::setUseImagesMenuImage(bool use) { change(m_useImagesMenuImage, use); }

void ButtonContent::setUseImagesMenuCaption(bool use) { change(m_useImagesMenuCaption, use); }

void ButtonContent::whenImagesMenuCloses(std::function<void()> closed)
{
    // Without a linked menu the callback is dropped, not kept for later, so link the menu first
    // and call this again after changing it.
    if (m_imagesMenu)
        m_imagesMenu->onInternalMenuClose.set(&m_control, std::move(closed));
}

void ButtonContent::contentNotification(tk::Component* component, tk::Operation operation)
{
    if (operation != tk::Operation::Remove)
        return;
    if (component == m_imageList)
        m_imageList = nullptr;
    // A menu that goes takes its callbacks with it.
    if (component == m_imagesMenu)
        m_imagesMenu = nullptr;
}

bool ButtonContent::drawImagesMenuChoice(tk::Canvas& canvas, const tk::Rect& rect, std::wstring_view caption,
    bool captionShown) const
{
    const ImagesMenuItem* item = m_imagesMenu ? m_imagesMenu->selectedItem() : nullptr;
    if (!item || !m_useImagesMenuImage)
        return false;
    // With caption "Open" and an item captioned "Red", this gives "Red" when the menu's caption is
    // used, "Open" when not, and empty text whenever captionShown is false.
    const std::wstring_view shown = !captionShown ? std::wstring_view() : m_useImagesMenuCaption ? item->caption : caption;
    drawListImage(canvas, rect, shown, item->imageIndex, m_imagesMenu->imageList());
    return true;
}

ButtonFace ButtonContent::face() const
{
    ButtonFace face;
    face.margin = m_margin;
    face.spacing = m_spacing;
    face.layout = m_layout;
    face.enabled = m_control.enabled();
    return face;
}

void ButtonContent::drawGlyphOrImage(tk::Canvas& canvas, const tk::Rect& rect, std::wstring_view caption, bool down,
    bool active, ImageFirst first) const
{
    // For a list of 3 images, indices 0 to 2 pass; -1 or 3 falls through to the glyph path, even
    // when the list was to come first.
    const bool listImage = m_imageList && m_imageIndex >= 0 && m_imageIndex < m_imageList->list().count();
    if (listImage && (first == ImageFirst::ListImage || m_glyph->empty())) {
        drawListImage(canvas, rect, caption, m_imageIndex, &m_imageList->list());
        return;
    }
    canvas.brush().setStyle(tk::BrushStyle::Clear);
    const bool enabled = m_control.enabled();
    drawGlyphAndText(canvas, rect, face(), caption, m_glyph.get(), m_numGlyphs,
        glyphNumber(down, active, enabled, m_numGlyphs));
}

void ButtonContent::drawListImage(tk::Canvas& canvas, const tk::Rect& rect, std::wstring_view caption, int index,
    const tk::ImageList* images) const
{
    canvas.brush().setStyle(tk::BrushStyle::Clear);
    drawImageAndText(canvas, rect, face(), caption, index, images, false);
}

} // namespace skin
