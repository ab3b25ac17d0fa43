/*
 * Gives a skinned control its size and image from a nine-part section, and a default size and
 * button-face fill without one. getSkinData copies the section's geometry and pictures into
 * members; calcSize turns a proposed size into an allowed one and leaves the matching geometry in
 * m_sized; painting then reads both. Sizing therefore has to come before painting, and setBounds
 * and changeSkinData reload the section before they size. An m_index of -1 stands for no section.
 */
#include "skin/controls/NinePartControl.h"

#include "skin/controls/GraphicSkinControl.h"
#include "skin/controls/SectionImage.h"
#include "skin/controls/SkinCustomControl.h"
#include "skin/data/ControlData.h"
#include "skin/data/SkinData.h"
#include "toolkit/base/Properties.h"
#include "toolkit/base/ComponentWatch.h"

namespace skin {

template <typename Base>
NinePartControl<Base>::NinePartControl(tk::Component* owner)
    : Base(owner)
    , m_defaultFont(std::make_unique<tk::ControlFont>())
{
    m_defaultFont->setName(L"Tahoma");
    m_defaultFont->setHeight(13);
    m_defaultFont->onChange = [this](tk::GdiObject&) {
        defaultFontChanged();
        if (this->m_index == -1)
            this->repaint();
    };
}

template <typename Base>
NinePartControl<Base>::~NinePartControl()
{
    // The handler captures this, so it is detached while the control's members still exist.
    m_defaultFont->onChange = {};
}

template <typename Base>
template <typename C>
std::vector<std::shared_ptr<const tk::PropertyInfo>> NinePartControl<Base>::ninePartProperties()
{
    return {
        tk::objectProperty<C>("DefaultFont", [](const C& c) { return &c.defaultFont(); }),
        tk::property<C>("DefaultWidth", &C::defaultWidth, &C::setDefaultWidth).defaultValue(0),
        tk::property<C>("DefaultHeight", &C::defaultHeight, &C::setDefaultHeight).defaultValue(0),
        tk::property<C>("UseSkinFont", &C::useSkinFont, &C::setUseSkinFont).defaultValue(true),
    };
}

template <typename Base>
void NinePartControl<Base>::setDefaultWidth(int width)
{
    m_defaultWidth = width;
    // With a section the width is only stored, and changeSkinData applies it once the section is
    // gone. Zero or less leaves the control's width alone.
    if (this->m_index == -1 && width > 0)
        this->setWidth(width);
}

template <typename Base>
void NinePartControl<Base>::setDefaultHeight(int height)
{
    m_defaultHeight = height;
    if (this->m_index == -1 && height > 0)
        this->setHeight(height);
}

template <typename Base>
void NinePartControl<Base>::setDefaultFont(const tk::Font& font)
{
    m_defaultFont->assign(font);
    defaultFontChanged();
}

template <typename Base>
void NinePartControl<Base>::getSkinData()
{
    Base::getSkinData();
    if (this->m_index == -1) {
        // Null pictures keep createControlImage from drawing anything left from an earlier
        // section.
        m_picture = m_maskPicture = nullptr;
        return;
    }
    const SkinData& store = *this->skinData();
    const auto* nine = this->template sectionAs<CustomControlData>();
    if (!nine) {
        // A section without nine-part geometry has nothing to draw or size from.
        m_resizeMode = ResizeMode::None;
        m_picture = m_maskPicture = nullptr;
        return;
    }
    m_section = geometryOf(*nine);
    m_stretch = stretchOf(*nine);
    m_picture = pictureAt(store, nine->pictureIndex);
    m_maskPicture = pictureAt(store, nine->maskPictureIndex);
    // Without a picture the section draws nothing and imposes no size.
    m_resizeMode = m_picture ? resizeModeOf(m_section) : ResizeMode::None;
}

template <typename Base>
void NinePartControl<Base>::calcSize(int& width, int& height)
{
    if (this->m_index == -1)
        return;
    skin::calcSize(m_section, m_resizeMode, width, height, m_sized);
}

template <typename Base>
void NinePartControl<Base>::calcFreeSize(int& width, int& height, bool skinSize)
{
    if (this->m_index == -1 || skinSize || m_resizeMode == ResizeMode::Both) {
        // The qualified call names this class's calcSize, so an override of calcSize can call
        // calcFreeSize without recursing.
        NinePartControl::calcSize(width, height);
        return;
    }
    // Only the right and bottom edges move, by the difference from the skin's own size: with a
    // skin 100 wide, a client rectangle from 10 to 90 and a control 150 wide, right becomes 90 +
    // 50 = 140. A control smaller than the skin pulls them in the same way.
    m_sized.clientRect = m_section.clientRect;
    m_sized.clientRect.right += width - m_section.skinRect.width();
    m_sized.clientRect.bottom += height - m_section.skinRect.height();
}

template <typename Base>
void NinePartControl<Base>::changeSkinData()
{
    getSkinData();
    bool resized = false;
    // OnResize may delete the control.
    const tk::ComponentWatch<tk::Component> alive(this);
    if (this->m_index == -1) {
        if (m_defaultWidth > 0)
            this->setWidth(m_defaultWidth);
        if (alive && m_defaultHeight > 0)
            this->setHeight(m_defaultHeight);
    } else {
        int w = this->width();
        int h = this->height();
        calcSize(w, h);
        if (w != this->width() || h != this->height()) {
            // setBounds reshapes and repaints on a changed size, so the flag keeps the code below
            // from doing both again; at an unchanged size setBounds does neither.
            resized = true;
            setBounds(this->left(), this->top(), w, h);
        }
    }
    if (alive && !resized) {
        applySkinRegion();
        this->repaint();
    }
}

template <typename Base>
void NinePartControl<Base>::setBounds(int left, int top, int w, int h)
{
    getSkinData();
    // A move at the same size needs no new geometry, region or repaint.
    const bool skinRelevant = this->m_index != -1 && (w != this->width() || h != this->height());
    if (skinRelevant) {
        // Corrects w and h before the base sees them, so that the control is given a size the
        // section allows.
        calcSize(w, h);
        if (m_resizeMode == ResizeMode::Fixed)
            m_sized.clientRect = m_section.clientRect;
    }
    // OnResize may delete the control.
    const tk::ComponentWatch<tk::Component> alive(this);
    Base::setBounds(left, top, w, h);
    if (alive && skinRelevant) {
        applySkinRegion();
        this->repaint();
    }
}

template <typename Base>
SkinCut NinePartControl<Base>::cut() const
{
    return cutOf(m_section);
}

template <typename Base>
SkinCut NinePartControl<Base>::sizedCut() const
{
    return { m_sized.leftTop, m_sized.rightTop, m_sized.leftBottom, m_sized.rightBottom, m_sized.clientRect };
}

template <typename Base>
void NinePartControl<Base>::paintDefault(Bitmap& bitmap)
{
    bitmap.fillRect({ 0, 0, bitmap.width(), bitmap.height() }, colorRefToColor(GetSysColor(COLOR_BTNFACE)));
}

template <typename Base>
void NinePartControl<Base>::paintSkinned(Bitmap& bitmap)
{
    createControlImage(bitmap, m_picture, m_section.skinRect);
}

template <typename Base>
void NinePartControl<Base>::createControlImage(Bitmap& bitmap, const Bitmap* picture, const tk::Rect& rect)
{
    // Nothing is drawn from a missing picture.
    if (!picture)
        return;
    const int width = this->width();
    const int height = this->height();
    switch (m_resizeMode) {
    case ResizeMode::None:
        return;
    case ResizeMode::Fixed:
        // The bitmap takes the part's size, whatever the control's is, so the picture is copied
        // unscaled.
        bitmap.setSize(rect.width(), rect.height());
        picture->draw(bitmap, 0, 0, rect);
        return;
    case ResizeMode::Both:
        if (!paintsStretchDirect())
            createSkinImage(bitmap, *picture, rect, cut(), sizedCut(), width, height, true, m_stretch);
        return;
    case ResizeMode::Horizontal:
        // The two end pieces are passed as widths: with a skin 100 wide, leftTop.x 10 and
        // rightTop.x 80, the left end is 10 and the right end 100 - 80 = 20.
        createHorizontalSkinImage(bitmap, *picture, rect, m_section.leftTop.x,
            m_section.skinRect.width() - m_section.rightTop.x, width, m_stretch.centre);
        return;
    case ResizeMode::Vertical:
        createVerticalSkinImage(bitmap, *picture, rect, m_section.leftTop.y,
            m_section.skinRect.height() - m_section.leftBottom.y, height, m_stretch.centre);
        return;
    }
}

// The member templates are defined in this source, so each base has to be instantiated here; a
// further base needs its own line.
template class NinePartControl<SkinControl>;
template class NinePartControl<GraphicSkinControl>;
// Instantiating the class does not cover its member templates, so ninePartProperties is named
// separately for each control class.
template std::vector<std::shared_ptr<const tk::PropertyInfo>>
NinePartControl<SkinControl>::ninePartProperties<SkinCustomControl>();
template std::vector<std::shared_ptr<const tk::PropertyInfo>>
NinePartControl<GraphicSkinControl>::ninePartProperties<GraphicSkinCustomControl>();

} // namespace skin
