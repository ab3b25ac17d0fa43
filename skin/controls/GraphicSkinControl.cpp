#include "skin/controls/GraphicSkinControl.h"

#include "skin/controls/SkinControlNames.h"
#include "skin/graphics/ControlData.h"
#include "skin/graphics/SkinData.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"
#include "toolkit/base/Unicode.h"

namespace skin {

const tk::ClassInfo& GraphicSkinControl::staticClassInfo()
{
    using C = GraphicSkinControl;
    static const tk::ClassInfo info(std::string(controlNames::graphicSkinControlClass),
        &tk::GraphicControl::staticClassInfo(),
        {
            tk::property<C>(
                "HintTitle", [](const C& c) { return tk::fromWide(c.hintTitle()); },
                [](C& c, std::string text) { c.setHintTitle(tk::toWide(text)); })
                .defaultValue(std::string()),
            tk::property<C>("HintImageIndex", &C::hintImageIndex, &C::setHintImageIndex).defaultValue(0),
            tk::componentProperty<C>("SkinData", &C::skinData, &C::setSkinData),
            tk::property<C>("SkinDataName", &C::skinDataName, &C::setSkinDataName).defaultValue(std::string()),
            tk::eventProperty<C>("OnMouseEnter", &C::onMouseEnter),
            tk::eventProperty<C>("OnMouseLeave", &C::onMouseLeave),
        });
    return info;
}

GraphicSkinControl::GraphicSkinControl(tk::Component* owner)
    : tk::GraphicControl(owner)
{
    // The control covers its rectangle whole; a transparent one clears this.
    setStyle(tk::ControlStyle::Opaque, true);
}

void GraphicSkinControl::setSkinData(SkinData* skinData)
{
    if (m_skinData)
        m_skinData->removeFreeNotification(this);
    m_skinData = skinData;
    if (!m_skinData)
        return;
    m_skinData->freeNotification(this);
    if (!m_skinData->empty() && !hasState(tk::ComponentState::Designing))
        changeSkinData();
}

void GraphicSkinControl::getSkinData()
{
    m_index = m_skinData && !m_skinData->empty() ? m_skinData->controlIndex(m_skinDataName) : -1;
}

void GraphicSkinControl::changeSkinData()
{
    getSkinData();
    repaint();
}

void GraphicSkinControl::paint()
{
    if (width() <= 0 || height() <= 0)
        return;
    getSkinData();
    paintBuffered([this](Bitmap& buffer) {
        if (m_index == -1)
            paintDefault(buffer);
        else
            paintSkinned(buffer);
    });
}

void GraphicSkinControl::paintBuffered(const std::function<void(Bitmap&)>& render)
{
    Bitmap buffer;
    buffer.setSize(width(), height());
    render(buffer);
    // A render may resize the buffer (a fixed section draws at its own size).
    BitBlt(canvas().handle(), 0, 0, buffer.width(), buffer.height(), buffer.dc(), 0, 0, SRCCOPY);
}

void GraphicSkinControl::notification(tk::Component* component, tk::Operation operation)
{
    tk::GraphicControl::notification(component, operation);
    if (operation == tk::Operation::Remove && component == m_skinData)
        m_skinData = nullptr;
}

void GraphicSkinControl::cmMouseEnter(tk::Message& message)
{
    tk::GraphicControl::cmMouseEnter(message);
    if (!hasState(tk::ComponentState::Designing))
        onMouseEnter(this);
}

void GraphicSkinControl::cmMouseLeave(tk::Message& message)
{
    tk::GraphicControl::cmMouseLeave(message);
    if (!hasState(tk::ComponentState::Designing))
        onMouseLeave(this);
}

// GraphicSkinCustomControl -------------------------------------------------------------------

const tk::ClassInfo& GraphicSkinCustomControl::staticClassInfo()
{
    using C = GraphicSkinCustomControl;
    static const tk::ClassInfo info(std::string(controlNames::graphicSkinCustomControlClass),
        &GraphicSkinControl::staticClassInfo(),
        {
            tk::objectProperty<C>("DefaultFont", [](const C& c) { return &c.defaultFont(); }),
            tk::property<C>("DefaultWidth", &C::defaultWidth, &C::setDefaultWidth).defaultValue(0),
            tk::property<C>("DefaultHeight", &C::defaultHeight, &C::setDefaultHeight).defaultValue(0),
            tk::property<C>("UseSkinFont", &C::useSkinFont, &C::setUseSkinFont).defaultValue(true),
        });
    return info;
}

GraphicSkinCustomControl::GraphicSkinCustomControl(tk::Component* owner)
    : GraphicSkinControl(owner)
    , m_defaultFont(std::make_unique<tk::ControlFont>())
{
    m_defaultFont->setName(L"Tahoma");
    m_defaultFont->setHeight(13);
    m_defaultFont->onChange = [this](tk::GdiObject&) {
        defaultFontChanged();
        if (m_index == -1)
            repaint();
    };
}

GraphicSkinCustomControl::~GraphicSkinCustomControl() { m_defaultFont->onChange = {}; }

void GraphicSkinCustomControl::setDefaultWidth(int width)
{
    m_defaultWidth = width;
    if (m_index == -1 && width > 0)
        setWidth(width);
}

void GraphicSkinCustomControl::setDefaultHeight(int height)
{
    m_defaultHeight = height;
    if (m_index == -1 && height > 0)
        setHeight(height);
}

void GraphicSkinCustomControl::setDefaultFont(const tk::Font& font)
{
    m_defaultFont->assign(font);
    defaultFontChanged();
}

void GraphicSkinCustomControl::getSkinData()
{
    GraphicSkinControl::getSkinData();
    if (m_index == -1)
        return;
    const auto* nine = dynamic_cast<const CustomControlData*>(skinData()->controls()[static_cast<size_t>(m_index)].get());
    m_picture = nullptr;
    if (!nine) {
        // A section without nine-part geometry has nothing to draw or size from.
        m_resizeMode = ResizeMode::None;
        return;
    }
    m_section = { nine->leftTopPoint, nine->rightTopPoint, nine->leftBottomPoint, nine->rightBottomPoint,
        nine->skinRect, nine->clientRect };
    m_stretch = { nine->leftStretch, nine->topStretch, nine->rightStretch, nine->bottomStretch, nine->stretchEffect,
        nine->stretchType };
    const auto& pictures = skinData()->pictures();
    const int index = nine->pictureIndex;
    if (index >= 0 && index < static_cast<int>(pictures.size()) && !pictures[static_cast<size_t>(index)]->empty())
        m_picture = pictures[static_cast<size_t>(index)].get();
    // Without a picture the section draws nothing and imposes no size.
    m_resizeMode = m_picture ? resizeModeOf(m_section) : ResizeMode::None;
}

void GraphicSkinCustomControl::calcSize(int& width, int& height)
{
    if (m_index == -1)
        return;
    skin::calcSize(m_section, m_resizeMode, width, height, m_sized);
}

void GraphicSkinCustomControl::changeSkinData()
{
    getSkinData();
    bool resized = false;
    if (m_index == -1) {
        if (m_defaultWidth > 0)
            setWidth(m_defaultWidth);
        if (m_defaultHeight > 0)
            setHeight(m_defaultHeight);
    } else {
        int w = width();
        int h = height();
        calcSize(w, h);
        if (w != width() || h != height()) {
            resized = true;
            setBounds(left(), top(), w, h);
        }
    }
    if (!resized)
        repaint();
}

void GraphicSkinCustomControl::setBounds(int left, int top, int w, int h)
{
    getSkinData();
    const bool skinRelevant = m_index != -1 && (w != width() || h != height());
    if (skinRelevant) {
        calcSize(w, h);
        if (m_resizeMode == ResizeMode::Fixed)
            m_sized.clientRect = m_section.clientRect;
    }
    GraphicSkinControl::setBounds(left, top, w, h);
    if (skinRelevant)
        repaint();
}

void GraphicSkinCustomControl::paintDefault(Bitmap& bitmap)
{
    bitmap.fillRect({ 0, 0, bitmap.width(), bitmap.height() }, colorRefToColor(GetSysColor(COLOR_BTNFACE)));
}

void GraphicSkinCustomControl::paintSkinned(Bitmap& bitmap) { createControlImage(bitmap, m_picture, m_section.skinRect); }

void GraphicSkinCustomControl::createControlImage(Bitmap& bitmap, const Bitmap* picture, const tk::Rect& rect)
{
    // Nothing is drawn from a missing picture.
    if (!picture)
        return;
    const SkinCut cut { m_section.leftTop, m_section.rightTop, m_section.leftBottom, m_section.rightBottom,
        m_section.clientRect };
    const SkinCut sized { m_sized.leftTop, m_sized.rightTop, m_sized.leftBottom, m_sized.rightBottom, m_sized.clientRect };
    switch (m_resizeMode) {
    case ResizeMode::None:
        return;
    case ResizeMode::Fixed:
        bitmap.setSize(rect.width(), rect.height());
        picture->draw(bitmap, 0, 0, rect);
        return;
    case ResizeMode::Both:
        createSkinImage(bitmap, *picture, rect, cut, sized, width(), height(), true, m_stretch);
        return;
    case ResizeMode::Horizontal:
        createHorizontalSkinImage(bitmap, *picture, rect, m_section.leftTop.x, m_section.skinRect.width() - m_section.rightTop.x,
            width(), m_stretch.centre);
        return;
    case ResizeMode::Vertical:
        createVerticalSkinImage(bitmap, *picture, rect, m_section.leftTop.y, m_section.skinRect.height() - m_section.leftBottom.y,
            height(), m_stretch.centre);
        return;
    }
}

} // namespace skin
