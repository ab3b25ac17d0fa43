/*
 * Shapes and paints a windowed control from a skin section cut into nine parts. applySkinRegion
 * turns the section's mask into a window region grown to the control's size, and paint chooses
 * between the buffered path of SkinControl and paintDirect, which puts four border strips and a
 * tiled or stretched centre straight onto the canvas. Both call calcSize before they read the
 * sized geometry.
 */
#include "skin/controls/SkinCustomControl.h"

#include "skin/controls/SkinControlNames.h"
#include "skin/graphics/MaskRegion.h"
#include "skin/graphics/ParentBackground.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/ComponentWatch.h"

namespace skin {

const tk::ClassInfo& SkinCustomControl::staticClassInfo()
{
    static const tk::ClassInfo info(std::string(controlNames::skinCustomControlClass), &SkinControl::staticClassInfo(),
        ninePartProperties<SkinCustomControl>());
    return info;
}

SkinCustomControl::SkinCustomControl(tk::Component* owner)
    : NinePartControl(owner)
{
}

tk::Rect SkinCustomControl::mapSkinRect(const tk::Rect& rect) const
{
    // The skin:: prefix reaches the free function; the bare name would find this member instead.
    return skin::mapSkinRect(m_section, m_resizeMode, width(), height(), rect);
}

void SkinCustomControl::setBounds(int left, int top, int w, int h)
{
    // OnResize may delete the control.
    const tk::ComponentWatch<SkinCustomControl> alive(this);
    NinePartControl::setBounds(left, top, w, h);
    // A stretched centre looks different at every size, so what is drawn over it must take its
    // background anew. A tiled centre starts at the client's top left corner and keeps its pixels
    // there.
    if (alive && m_index != -1 && m_stretch.centre)
        notifyParentBackgroundChanged(*this);
}

void SkinCustomControl::applySkinRegion()
{
    if (!parent() || !handleAllocated())
        return;
    if (!m_maskPicture || m_index == -1) {
        // The flag spares a window that has no shape a needless SetWindowRgn, which would redraw
        // it.
        if (m_hasRegion) {
            SetWindowRgn(handle(), nullptr, TRUE);
            m_hasRegion = false;
        }
        return;
    }
    int w = width();
    int h = height();
    calcSize(w, h);
    // The growth over the section's picture. For a section 100 wide and a control 300 wide dx is
    // 200, and a right corner point at x 90 moves to 290, so the right end keeps its form.
    const int dx = width() - m_section.skinRect.width();
    const int dy = height() - m_section.skinRect.height();
    const tk::Point lt = m_section.leftTop;
    HRGN region = nullptr;
    switch (m_resizeMode) {
    case ResizeMode::None:
        // A section without an image (an empty rectangle) shapes nothing, whatever its mask:
        // the null region takes an earlier shape away.
        break;
    case ResizeMode::Fixed:
        region = regionFromMask(*m_maskPicture);
        break;
    case ResizeMode::Both:
        region = createSkinRegion(*m_maskPicture, cut(), sizedCut(), width());
        break;
    case ResizeMode::Horizontal: {
        const tk::Point rt = m_section.rightTop;
        const tk::Point newRt { rt.x + dx, rt.y };
        // Only the width grows here, so the upper corner points stand in for the lower ones too;
        // the vertical case does the same with the left points.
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
    // Once set, the region and the one it replaces are the system's to free; a region the
    // window did not take is still the control's.
    if (SetWindowRgn(handle(), region, TRUE))
        m_hasRegion = region != nullptr;
    else if (region)
        DeleteObject(region);
}

void SkinCustomControl::paint()
{
    if (width() < 1 || height() < 1)
        return;
    getSkinData();
    int w = width();
    int h = height();
    calcSize(w, h);
    // The direct path needs a section that was found, the forceBackground setting and a section
    // that resizes both ways; otherwise the whole control goes through the buffer.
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
        // The client rectangle is relative to the section's part of the picture: with
        // skinRect.left 50 and clientRect.left 4 the tile is cut from x 54.
        const tk::Rect source { m_section.skinRect.left + m_section.clientRect.left,
            m_section.skinRect.top + m_section.clientRect.top, 0, 0 };
        m_picture->draw(tile, 0, 0, { source.left, source.top, source.left + w, source.top + h });
        // The clip set next must be gone before the border strips are drawn, since they lie
        // outside the client area and would be cut away.
        const int saved = SaveDC(dc);
        IntersectClipRect(dc, client.left, client.top, client.right, client.bottom);
        SetStretchBltMode(dc, COLORONCOLOR);
        const auto blit = [&](int x, int y, int bw, int bh) {
            StretchBlt(dc, x, y, bw, bh, tile.dc(), 0, 0, w, h, SRCCOPY);
        };
        if (!m_stretch.centre) {
            // One tile more than the whole ones covers the remainder: a client 100 wide with a
            // tile of 30 gives i from 0 to 3, which is 120 pixels, and the clip cuts off the last
            // 20.
            for (int i = 0; i <= client.width() / w; ++i)
                for (int j = 0; j <= client.height() / h; ++j)
                    blit(client.left + i * w, client.top + j * h, w, h);
        } else if (m_stretch.type == StretchType::Full) {
            blit(client.left, client.top, client.width(), client.height());
        } else if (m_stretch.type == StretchType::Horz) {
            // Horz repeats the tile across and stretches it down the height; the last case repeats
            // it downwards and stretches it across.
            for (int i = 0; i <= client.width() / w; ++i)
                blit(client.left + i * w, client.top, w, client.height());
        } else {
            for (int j = 0; j <= client.height() / h; ++j)
                blit(client.left, client.top + j * h, client.width(), h);
        }
        RestoreDC(dc, saved);
    }
    BitBlt(dc, 0, 0, top.width(), top.height(), top.dc(), 0, 0, SRCCOPY);
    // The side strips begin under the top strip, which spans the corners.
    BitBlt(dc, 0, top.height(), left.width(), left.height(), left.dc(), 0, 0, SRCCOPY);
    BitBlt(dc, width() - right.width(), top.height(), right.width(), right.height(), right.dc(), 0, 0, SRCCOPY);
    BitBlt(dc, 0, height() - bottom.height(), bottom.width(), bottom.height(), bottom.dc(), 0, 0, SRCCOPY);
}

} // namespace skin
