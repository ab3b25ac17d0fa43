/*
 * Stores, publishes, draws and examines a named rectangle of a skin bitmap. The streams and the
 * published properties carry the name and rectangle only, so the image has to be set separately
 * before anything can be drawn or checked. The mask flags are a snapshot taken by checkMasked:
 * changing the image or rectangle, or loading from a stream, leaves them as they were until it is
 * called again, while assign copies them from the other link.
 */
#include "skin/graphics/BitmapLink.h"

#include "skin/graphics/Bitmap.h"
#include "skin/graphics/StreamString.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace skin {

const tk::ClassInfo& BitmapLink::staticClassInfo()
{
    // Built on the first call and kept for later ones, so it does not depend on the order in which
    // static objects of other files are set up. The creating function ignores the component it is
    // given and returns a link without an image.
    static const tk::ClassInfo info("TbsBitmapLink", &tk::Persistent::staticClassInfo(),
        {
            tk::property<BitmapLink>("Name", &BitmapLink::name, [](BitmapLink& link, std::string name) {
                link.setName(std::move(name));
            }),
            tk::property<BitmapLink>("Left", &BitmapLink::left, &BitmapLink::setLeft),
            tk::property<BitmapLink>("Top", &BitmapLink::top, &BitmapLink::setTop),
            tk::property<BitmapLink>("Right", &BitmapLink::right, &BitmapLink::setRight),
            tk::property<BitmapLink>("Bottom", &BitmapLink::bottom, &BitmapLink::setBottom),
        },
        [](tk::Component*) -> tk::Persistent* { return new BitmapLink; });
    return info;
}

bool BitmapLink::isAssigned() const
{
    return m_image && !m_rect.isEmpty();
}

void BitmapLink::assign(const tk::Persistent& source)
{
    const auto* link = dynamic_cast<const BitmapLink*>(&source);
    if (!link) {
        tk::Persistent::assign(source);
        return;
    }
    m_image = link->m_image;
    m_rect = link->m_rect;
    m_name = link->m_name;
    m_masked = link->m_masked;
    m_maskedBorder = link->m_maskedBorder;
    m_maskedAngles = link->m_maskedAngles;
}

void BitmapLink::loadFromStream(tk::Stream& stream)
{
    // Everything is read into locals first, so a read that throws leaves the old name and
    // rectangle in place.
    std::string name = readStreamString(stream);
    tk::Rect rect;
    rect.left = readStreamInt(stream);
    rect.top = readStreamInt(stream);
    rect.right = readStreamInt(stream);
    rect.bottom = readStreamInt(stream);
    m_name = std::move(name);
    m_rect = rect;
}

void BitmapLink::saveToStream(tk::Stream& stream) const
{
    writeStreamString(stream, m_name);
    writeStreamInt(stream, m_rect.left);
    writeStreamInt(stream, m_rect.top);
    writeStreamInt(stream, m_rect.right);
    writeStreamInt(stream, m_rect.bottom);
}

namespace {

bool isMasked(Color color)
{
    // The exempt colour has an alpha of 0x33, which is 51, and would count as masked by the last
    // test without the exception.
    return color != 0x33333333 && (color == KeyColor || alphaOf(color) < 255);
}

// A rectangle in 64 bits, so that sums of sides and margins cannot overflow.
struct Box {
    std::int64_t left, top, right, bottom;
    bool empty() const { return right <= left || bottom <= top; }
    bool contains(std::int64_t x, std::int64_t y) const { return x >= left && x < right && y >= top && y < bottom; }
    Box cut(const Box& o) const
    {
        // Boxes that do not overlap give a result with its sides crossed, which empty() reports
        // and which a loop from left to right never enters.
        return { std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom) };
    }
};

} // namespace

// Pixels outside the image are all masked, so a zone that reaches outside it is masked
// without visiting them; only the pixels inside the image are scanned.
void BitmapLink::checkMasked(const tk::Rect& margins)
{
    // The flags are cleared before the check, so a link without an image or area ends with all
    // three false.
    m_masked = m_maskedBorder = m_maskedAngles = false;
    if (!isAssigned())
        return;
    const Bitmap& image = *m_image;
    const Box part { m_rect.left, m_rect.top, m_rect.right, m_rect.bottom };
    const Box picture { 0, 0, image.width(), image.height() };
    const Box scanned = part.cut(picture);
    const std::int64_t w = part.right - part.left, h = part.bottom - part.top;
    const std::int64_t ml = margins.left, mt = margins.top, mr = margins.right, mb = margins.bottom;
    struct Zone {
        Box box;
        bool* flag;
    };
    std::vector<Zone> zones;
    if (ml == 0 && mt == 0 && mr == 0 && mb == 0) {
        zones.push_back({ { 0, 0, w, h }, &m_masked });
    } else {
        // Zones are relative to the part's top-left corner. In a 10 x 10 part with margins of 2
        // the corners are 2 x 2, the edges 6 long and the centre runs from 2 to 8. Margins wider
        // than the part make zones overlap: with 6 on the left and right, columns 4 and 5 belong
        // to both sides and the centre is empty.
        zones = {
            { { 0, 0, ml, mt }, &m_maskedAngles }, { { w - mr, 0, w, mt }, &m_maskedAngles },
            { { w - mr, h - mb, w, h }, &m_maskedAngles }, { { 0, h - mb, ml, h }, &m_maskedAngles },
            { { ml, 0, w - mr, mt }, &m_maskedBorder }, { { ml, h - mb, w - mr, h }, &m_maskedBorder },
            { { 0, mt, ml, h - mb }, &m_maskedBorder }, { { w - mr, mt, w, h - mb }, &m_maskedBorder },
            { { ml, mt, w - mr, h - mb }, &m_masked },
        };
    }
    for (Zone& zone : zones) {
        // The zone is first held within the part, then moved to image coordinates. A part from
        // column 90 to 110 in an image 100 wide, without margins, reaches 110 and sets Masked at
        // once.
        const Box area = zone.box.cut({ 0, 0, w, h });
        const Box inImage { area.left + part.left, area.top + part.top, area.right + part.left, area.bottom + part.top };
        if (!area.empty() && (inImage.left < 0 || inImage.top < 0 || inImage.right > picture.right
                              || inImage.bottom > picture.bottom))
            *zone.flag = true;
    }
    // The scanned box is already cut to the picture, so the narrowing to int loses nothing and
    // each pixel read lies in the image. Subtracting the part's corner leads back to zone
    // coordinates.
    for (std::int64_t x = scanned.left; x < scanned.right; ++x) {
        for (std::int64_t y = scanned.top; y < scanned.bottom; ++y) {
            if (!isMasked(image.pixel(static_cast<int>(x), static_cast<int>(y))))
                continue;
            for (const Zone& zone : zones)
                if (zone.box.contains(x - part.left, y - part.top))
                    *zone.flag = true;
        }
    }
}

bool BitmapLink::drawable() const
{
    // Asks for more than isAssigned: the image must also have pixels.
    return m_image && !m_image->empty() && m_rect.right > m_rect.left && m_rect.bottom > m_rect.top;
}

void BitmapLink::draw(Bitmap& target, int x, int y) const
{
    if (drawable())
        m_image->draw(target, x, y, m_rect);
}

#ifdef _WIN32
void BitmapLink::draw(tk::Canvas& canvas, int x, int y) const
{
    if (drawable())
        m_image->draw(canvas, x, y, m_rect);
}
#endif

} // namespace skin
