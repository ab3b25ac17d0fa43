#include "skin/controls/SkinCustomControl.h"

#include "skin/controls/SkinControlNames.h"
#include "skin/graphics/ControlData.h"
#include "skin/graphics/MaskRegion.h"
#include "skin/graphics/ParentBackground.h"
#include "skin/graphics/SkinData.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"

namespace skin {

namespace {

const Bitmap* pictureAt(const SkinData& store, int index)
{
    const auto& pictures = store.pictures();
    if (index < 0 || index >= static_cast<int>(pictures.size()) || pictures[static_cast<size_t>(index)]->empty())
        return nullptr;
    return pictures[static_cast<size_t>(index)].get();
}

} // namespace

const tk::ClassInfo& SkinCustomControl::staticClassInfo()
{
    static const tk::ClassInfo info(std::string(controlNames::skinCustomControlClass), &SkinControl::staticClassInfo(),
        {
            tk::objectProperty<SkinCustomControl>("DefaultFont", [](const SkinCustomControl& c) { return &c.defaultFont(); }),
            tk::property<SkinCustomControl>("DefaultWidth", &SkinCustomControl::defaultWidth,
                &SkinCustomControl::setDefaultWidth).defaultValue(0),
            tk::property<SkinCustomControl>("DefaultHeight", &SkinCustomControl::defaultHeight,
                &SkinCustomControl::setDefaultHeight).defaultValue(0),
            tk::property<SkinCustomControl>("UseSkinFont", &SkinCustomControl::useSkinFont,
                &SkinCustomControl::setUseSkinFont).defaultValue(true),
        });
    return info;
}

SkinCustomControl::SkinCustomControl(tk::Component* owner)
    : SkinControl(owner)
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

SkinCustomControl::~SkinCustomControl()
{
    if (m_region)
        DeleteObject(m_region);
}

void SkinCustomControl::setDefaultWidth(int width)
{
    m_defaultWidth = width;
    if (m_index == -1 && width > 0)
        setWidth(width);
}

void SkinCustomControl::setDefaultHeight(int height)
{
    m_defaultHeight = height;
    if (m_index == -1 && height > 0)
        setHeight(height);
}

void SkinCustomControl::setDefaultFont(const tk::Font& font)
{
    m_defaultFont->assign(font);
    defaultFontChanged();
}

void SkinCustomControl::getSkinData()
{
    SkinControl::getSkinData();
    if (m_index == -1)
        return;
    const ControlData& data = *skinData()->controls()[static_cast<size_t>(m_index)];
    const auto* nine = dynamic_cast<const CustomControlData*>(&data);
    if (!nine) {
        // A section without nine-part geometry has nothing to draw or size from.
        m_resizeMode = ResizeMode::None;
        m_picture = m_maskPicture = nullptr;
        return;
    }
    m_section = { nine->leftTopPoint, nine->rightTopPoint, nine->leftBottomPoint, nine->rightBottomPoint,
        nine->skinRect, nine->clientRect };
    m_stretch = { nine->leftStretch, nine->topStretch, nine->rightStretch, nine->bottomStretch, nine->stretchEffect,
        nine->stretchType };
    m_picture = pictureAt(*skinData(), nine->pictureIndex);
    m_maskPicture = pictureAt(*skinData(), nine->maskPictureIndex);
    // Without a picture the section draws nothing and imposes no size.
    m_resizeMode = m_picture ? resizeModeOf(m_section) : ResizeMode::None;
}

void SkinCustomControl::calcSize(int& width, int& height)
{
    if (m_index == -1)
        return;
    skin::calcSize(m_section, m_resizeMode, width, height, m_sized);
}

tk::Rect SkinCustomControl::mapSkinRect(const tk::Rect& rect) const
{
    return skin::mapSkinRect(m_section, m_resizeMode, width(), height(), rect);
}

void SkinCustomControl::changeSkinData()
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
    if (!resized) {
        applySkinRegion();
        repaint();
    }
}

void SkinCustomControl::setBounds(int left, int top, int w, int h)
{
    getSkinData();
    const bool skinRelevant = m_index != -1 && (w != width() || h != height());
    if (skinRelevant) {
        calcSize(w, h);
        if (m_resizeMode == ResizeMode::Fixed)
            m_sized.clientRect = m_section.clientRect;
    }
    SkinControl::setBounds(left, top, w, h);
    if (skinRelevant) {
        applySkinRegion();
        repaint();
    }
    if (m_index != -1 && m_stretch.centre)
        notifyParentBackgroundChanged(*this);
}

SkinCut SkinCustomControl::cut() const
{
    return { m_section.leftTop, m_section.rightTop, m_section.leftBottom, m_section.rightBottom, m_section.clientRect };
}

SkinCut SkinCustomControl::sizedCut() const
{
    return { m_sized.leftTop, m_sized.rightTop, m_sized.leftBottom, m_sized.rightBottom, m_sized.clientRect };
}

void SkinCustomControl::applySkinRegion()
{
    if (!parent() || !handleAllocated())
        return;
    if (!m_maskPicture || m_index == -1) {
        if (m_region) {
            SetWindowRgn(handle(), nullptr, TRUE);
            DeleteObject(m_region);
            m_region = nullptr;
        }
        return;
    }
    int w = width();
    int h = height();
    calcSize(w, h);
    const int dx = width() - m_section.skinRect.width();
    const int dy = height() - m_section.skinRect.height();
    const tk::Point lt = m_section.leftTop;
    HRGN region = nullptr;
    switch (m_resizeMode) {
    case ResizeMode::None:
        return;
    case ResizeMode::Fixed:
        region = regionFromMask(*m_maskPicture);
        break;
    case ResizeMode::Both:
        region = createSkinRegion(*m_maskPicture, cut(), sizedCut(), width());
        break;
    case ResizeMode::Horizontal: {
        const tk::Point rt = m_section.rightTop;
        const tk::Point newRt { rt.x + dx, rt.y };
        region = createSkinRegion(*m_maskPicture, { lt, rt, lt, rt, m_section.clientRect },
            { lt, newRt, lt, newRt, m_sized.clientRect }, width());
        break;
    }
    case ResizeMode::Vertical: {
        const tk::Point lb = m_section.leftBottom;
        const tk::Point newLb { lb.x, lb.y + dy };
        region = createSkinRegion(*m_maskPicture, { lt, lt, lb, lb, m_section.clientRect },
            { lt, lt, newLb, newLb, m_sized.clientRect }, width());
        break;
    }
    }
    SetWindowRgn(handle(), region, TRUE);
    if (m_region)
        DeleteObject(m_region);
    m_region = region;
}

void SkinCustomControl::paint()
{
    if (width() < 1 || height() < 1)
        return;
    getSkinData();
    int w = width();
    int h = height();
    calcSize(w, h);
    if (m_index == -1 || !m_forceBackground || m_resizeMode != ResizeMode::Both)
        SkinControl::paint();
    else
        paintDirect();
}

void SkinCustomControl::paintDirect()
{
    Bitmap left, top, right, bottom;
    createSkinBorderImages({ left, top, right, bottom }, *m_picture, m_section.skinRect, cut(), sizedCut(), width(),
        height(), m_stretch);
    paintSkinned(top);
    const HDC dc = canvas().handle();
    const tk::Rect client = m_sized.clientRect;
    const int w = m_section.clientRect.width();
    const int h = m_section.clientRect.height();
    // An empty client part has no tile to repeat: the client area stays undrawn.
    if (m_drawBackground && w > 0 && h > 0 && !client.isEmpty()) {
        Bitmap tile;
        tile.setSize(w, h);
        const tk::Rect source { m_section.skinRect.left + m_section.clientRect.left,
            m_section.skinRect.top + m_section.clientRect.top, 0, 0 };
        m_picture->draw(tile, 0, 0, { source.left, source.top, source.left + w, source.top + h });
        const int saved = SaveDC(dc);
        IntersectClipRect(dc, client.left, client.top, client.right, client.bottom);
        SetStretchBltMode(dc, COLORONCOLOR);
        const auto blit = [&](int x, int y, int bw, int bh) {
            StretchBlt(dc, x, y, bw, bh, tile.dc(), 0, 0, w, h, SRCCOPY);
        };
        if (!m_stretch.centre) {
            for (int i = 0; i <= client.width() / w; ++i)
                for (int j = 0; j <= client.height() / h; ++j)
                    blit(client.left + i * w, client.top + j * h, w, h);
        } else if (m_stretch.type == StretchType::Full) {
            blit(client.left, client.top, client.width(), client.height());
        } else if (m_stretch.type == StretchType::Horz) {
            for (int i = 0; i <= client.width() / w; ++i)
                blit(client.left + i * w, client.top, w, client.height());
        } else {
            for (int j = 0; j <= client.height() / h; ++j)
                blit(client.left, client.top + j * h, client.width(), h);
        }
        RestoreDC(dc, saved);
    }
    BitBlt(dc, 0, 0, top.width(), top.height(), top.dc(), 0, 0, SRCCOPY);
    BitBlt(dc, 0, top.height(), left.width(), left.height(), left.dc(), 0, 0, SRCCOPY);
    BitBlt(dc, width() - right.width(), top.height(), right.width(), right.height(), right.dc(), 0, 0, SRCCOPY);
    BitBlt(dc, 0, height() - bottom.height(), bottom.width(), bottom.height(), bottom.dc(), 0, 0, SRCCOPY);
}

void SkinCustomControl::paintDefault(Bitmap& bitmap)
{
    bitmap.fillRect({ 0, 0, bitmap.width(), bitmap.height() }, colorRefToColor(GetSysColor(COLOR_BTNFACE)));
}

void SkinCustomControl::paintSkinned(Bitmap& bitmap) { createControlImage(bitmap, m_picture, m_section.skinRect); }

void SkinCustomControl::createControlImage(Bitmap& bitmap, const Bitmap* picture, const tk::Rect& rect)
{
    // Nothing is drawn from a missing picture.
    if (!picture)
        return;
    switch (m_resizeMode) {
    case ResizeMode::None:
        return;
    case ResizeMode::Fixed:
        bitmap.setSize(rect.width(), rect.height());
        picture->draw(bitmap, 0, 0, rect);
        return;
    case ResizeMode::Both:
        if (!m_forceBackground)
            createSkinImage(bitmap, *picture, rect, cut(), sizedCut(), width(), height(), true, m_stretch);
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
