/*
 * Cuts the four border strips of a skin frame once, in the constructor, for one page rectangle,
 * and later copies them onto a target bitmap as often as asked. The strips' own sizes decide where
 * they land, so the sides start where the top strip ends.
 */
#include "skin/ribbon/PageFrame.h"

#include "skin/controls/SectionImage.h"
#include "skin/graphics/SaturatedInt.h"
#include "skin/ribbon/PictureBounds.h"

namespace skin {

PageFrame::PageFrame(const Bitmap& picture, const SectionGeometry& section, const SkinStretch& stretch,
    const tk::Rect& pageRect)
{
    using Wide = std::int64_t;
    const tk::Rect& client = section.clientRect;
    const int skinWidth = section.skinRect.width();
    const int skinHeight = section.skinRect.height();
    // Each edge keeps the section's margin: with a section 100 wide and its client from 4 to 94, a
    // page from 10 to 210 gets a frame from 6 to 216. The sums are 64-bit and saturate, as large
    // inputs would overflow an int.
    m_frame = { saturatedInt(Wide(pageRect.left) - client.left), saturatedInt(Wide(pageRect.top) - client.top),
        saturatedInt(Wide(pageRect.right) + skinWidth - client.right),
        saturatedInt(Wide(pageRect.bottom) + skinHeight - client.bottom) };
    const Wide frameWidth = m_frame.wideWidth();
    const Wide frameHeight = m_frame.wideHeight();
    // Every strip is as long as the frame and at most as thick as the section.
    if (!bitmapFits(frameWidth, frameHeight) || !bitmapFits(frameWidth, skinHeight)
        || !bitmapFits(skinWidth, frameHeight))
        return;
    const int w = static_cast<int>(frameWidth);
    const int h = static_cast<int>(frameHeight);
    createSkinBorderImages({ m_left, m_top, m_right, m_bottom }, picture, section.skinRect, cutOf(section),
        grownCut(section, w, h), w, h, stretch);
}

void PageFrame::drawSides(Bitmap& target) const
{
    using Wide = std::int64_t;
    const int sidesTop = saturatedInt(Wide(m_frame.top) + m_top.height());
    m_left.draw(target, m_frame.left, sidesTop);
    m_right.draw(target, saturatedInt(Wide(m_frame.right) - m_right.width()), sidesTop);
    m_bottom.draw(target, m_frame.left, saturatedInt(Wide(m_frame.bottom) - m_bottom.height()));
}

void PageFrame::drawOnto(Bitmap& target) const
{
    m_top.draw(target, m_frame.left, m_frame.top);
    drawSides(target);
}

} // namespace skin
