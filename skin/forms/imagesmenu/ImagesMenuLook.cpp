/*
 * Draws the parts of an images menu's grid, each from a skin section when there is one and in
 * fixed colours or the window's font otherwise. The constructor looks the sections up once, and
 * the drawing methods choose their branch by which of those pointers are set. The object holds
 * references to the menu and the window font and bare pointers into the skin, so it must not
 * outlive them or a skin change; the grid window builds a new one for each paint.
 */
#include "skin/forms/imagesmenu/ImagesMenuLook.h"

#include "skin/controls/SectionImage.h"
#include "skin/controls/SkinImagesMenu.h"
#include "skin/controls/SkinSection.h"
#include "skin/data/ControlData.h"
#include "skin/data/ObjectData.h"
#include "skin/data/ResourceStrings.h"
#include "skin/data/SkinData.h"
#include "skin/graphics/Bitmap.h"
#include "skin/graphics/DefaultLook.h"
#include "skin/graphics/NinePart.h"
#include "toolkit/base/Unicode.h"
#include "toolkit/graphics/Canvas.h"

#include <string_view>

namespace skin {

namespace {

constexpr tk::Color cellFrame = RGB(59, 107, 183);
constexpr tk::Color cellPressed = RGB(162, 188, 228);
constexpr tk::Color cellHot = RGB(193, 212, 243);
constexpr UINT gridTextFlags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;

// The first of the names the skin has as a section of type T.
template <typename T, typename Find>
const T* firstOf(std::initializer_list<std::string_view> names, Find find)
{
    // The search stops at the first name found: if that section is of another type the result is
    // null, and later names are not tried.
    for (std::string_view name : names)
        if (const auto* found = find(name))
            return dynamic_cast<const T*>(found);
    return nullptr;
}

// Colour and charset are left alone, so callers set them separately.
void setSkinFont(tk::Font& font, const SkinFont& skinFont)
{
    font.setName(tk::toWide(skinFont.name));
    font.setHeight(skinFont.height);
    font.setStyle(skinFont.style);
}

} // namespace

ImagesMenuLook::ImagesMenuLook(const SkinImagesMenu& menu, const SkinData* skin, bool skinned, const tk::Font& windowFont)
    : m_menu(menu)
    , m_skin(skin)
    , m_windowFont(windowFont)
{
    if (!skin)
        return;
    const auto control = [skin](std::string_view name) { return skin->control(name); };
    // Looked up even when the grid itself is not skinned. The label is kept only if its picture
    // exists, which lets drawHeader dereference that picture without a test.
    m_label = firstOf<LabelControlData>({ "label" }, control);
    if (!m_label || !pictureAt(*skin, m_label->pictureIndex))
        m_label = nullptr;
    if (!skinned)
        return;
    m_button = firstOf<ButtonControlData>({ "menuitembutton", "resizebutton" }, control);
    m_item = firstOf<MenuItemObjectData>({ "menuitem", "MENUITEM" }, [skin](std::string_view name) { return skin->object(name); });
}

void ImagesMenuLook::drawCell(tk::Canvas& canvas, const tk::Rect& r, bool pressed) const
{
    // Unlike the label, the button section may be held without a picture; the default colours are
    // then drawn. Testing m_button first also keeps a null m_skin from being dereferenced.
    if (const Bitmap* picture = m_button ? pictureAt(*m_skin, m_button->pictureIndex) : nullptr) {
        tk::Rect part = pressed && !m_button->downSkinRect.isEmpty() ? m_button->downSkinRect : m_button->activeSkinRect;
        // The active part stands in for a missing pressed part, and the normal part for a missing
        // active one.
        if (part.isEmpty())
            part = m_button->skinRect;
        Bitmap image;
        drawSectionImage(image, *picture, part, geometryOf(*m_button), stretchOf(*m_button), r.width(), r.height());
        if (!image.empty())
            image.draw(canvas, r.left, r.top);
        return;
    }
    canvas.brush().setStyle(tk::BrushStyle::Solid);
    canvas.brush().setColor(pressed ? cellPressed : cellHot);
    canvas.fillRect(r);
    canvas.brush().setColor(cellFrame);
    canvas.frameRect(r);
}

void ImagesMenuLook::drawHeader(tk::Canvas& canvas, const tk::Rect& r, const std::wstring& text) const
{
    if (!m_label) {
        canvas.font().assign(m_windowFont);
        canvas.brush().setStyle(tk::BrushStyle::Clear);
        tk::Rect place = r;
        drawWideText(canvas, text, place, gridTextFlags | DT_CENTER);
        return;
    }
    const tk::Rect& part = m_label->skinRect;
    Bitmap band;
    // The last fixed width is counted from the right edge: a part 100 wide with rightTopPoint.x at
    // 90 keeps 10 pixels at that end.
    createHorizontalSkinImage(band, *pictureAt(*m_skin, m_label->pictureIndex), part, m_label->leftTopPoint.x,
        part.width() - m_label->rightTopPoint.x, r.width(), m_label->stretchEffect);
    // Without a band neither the background nor the caption is drawn.
    if (band.empty())
        return;
    tk::Font& font = band.canvas().font();
    setSkinFont(font, m_label->font);
    font.setColor(m_label->font.color);
    font.setCharset(canvas.font().charset());
    band.canvas().brush().setStyle(tk::BrushStyle::Clear);
    const tk::Rect& client = m_label->clientRect;
    // The client area's right edge moves with the stretching: client.right 95 in a part 100 wide
    // becomes 195 in a band 200 wide. Vertically the text is centred between client.top and the
    // band's full height.
    tk::Rect place { client.left, client.top, band.width() + client.right - part.width(), band.height() };
    drawWideText(band.canvas(), text, place, gridTextFlags | DT_CENTER);
    band.draw(canvas, r.left, r.top);
}

void ImagesMenuLook::drawButtonText(tk::Canvas& canvas, const std::wstring& text, const tk::Rect& r, bool down,
    bool hot) const
{
    tk::Font& font = canvas.font();
    font.assign(m_menu.defaultFont());
    font.setColor(tk::colors::WindowText);
    if (m_button && m_item) {
        if (m_menu.useSkinFont)
            setSkinFont(font, m_button->font);
        // The skin's charset applies whether or not useSkinFont took the section's font.
        if (const ResourceStrings* strings = m_skin->resourceStrData())
            font.setCharset(strings->charset());
        // Pressed wins over hot, and hot over the menu item's normal colour.
        font.setColor(down ? m_button->downFontColor : hot ? m_button->activeFontColor : m_item->font.color);
    }
    canvas.brush().setStyle(tk::BrushStyle::Clear);
    tk::Rect measured;
    drawWideText(canvas, text, measured, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    tk::Rect place = r;
    // Centring a text wider than its cell would cut off both ends; aligned left, it keeps its
    // beginning visible.
    drawWideText(canvas, text, place, gridTextFlags | (measured.width() > r.width() ? DT_LEFT : DT_CENTER));
}

} // namespace skin
