/*
 * Works out how a section stretches and does the arithmetic for it. resizeModeOf picks a mode from
 * the corner points that are set, and calcSize and mapSkinRect take that mode as an argument. Both
 * use dx and dy, the control's size minus the section's: what lies beyond a right or lower corner
 * point moves by the difference, and what spans the middle grows by it. No state is kept between
 * calls.
 */
#include "skin/controls/SkinGeometry.h"

namespace skin {

ResizeMode resizeModeOf(const SectionGeometry& section)
{
    if (section.skinRect.isEmpty())
        return ResizeMode::None;
    // Both coordinates must be non-zero: a rightBottom of (90, 0) does not count, and the choice
    // falls to the tests below. This test comes first because a nine-part section may have
    // rightTop and leftBottom set as well.
    if (section.rightBottom.x != 0 && section.rightBottom.y != 0)
        return ResizeMode::Both;
    if (section.rightTop != tk::Point {})
        return ResizeMode::Horizontal;
    if (section.leftBottom != tk::Point {})
        return ResizeMode::Vertical;
    return ResizeMode::Fixed;
}

void calcSize(const SectionGeometry& section, ResizeMode mode, int& width, int& height, SizedGeometry& sized)
{
    // Taken before any case rewrites width or height. For a section 100 wide and a proposed width
    // of 160, dx is 60, so a rightTop.x of 90 becomes 150; a smaller control gives a negative dx.
    const int dx = width - section.skinRect.width();
    const int dy = height - section.skinRect.height();
    switch (mode) {
    case ResizeMode::None:
        return;
    case ResizeMode::Fixed:
        // Only the client rectangle is written here; the corner points in sized keep what they
        // held before.
        sized.clientRect = section.clientRect;
        width = section.skinRect.width();
        height = section.skinRect.height();
        return;
    case ResizeMode::Both:
        sized.leftTop = section.leftTop;
        sized.rightTop = { section.rightTop.x + dx, section.rightTop.y };
        sized.leftBottom = { section.leftBottom.x, section.leftBottom.y + dy };
        sized.rightBottom = { section.rightBottom.x + dx, section.rightBottom.y + dy };
        sized.clientRect = section.clientRect;
        sized.clientRect.right += dx;
        sized.clientRect.bottom += dy;
        return;
    case ResizeMode::Horizontal:
        sized.leftTop = section.leftTop;
        sized.rightTop = { section.rightTop.x + dx, section.rightTop.y };
        sized.clientRect = section.clientRect;
        sized.clientRect.right += dx;
        // The proposed height is dropped, so dy plays no part in this mode. The two bottom corner
        // points of sized are left untouched.
        height = section.skinRect.height();
        return;
    case ResizeMode::Vertical:
        sized.leftTop = section.leftTop;
        sized.leftBottom = { section.leftBottom.x, section.leftBottom.y + dy };
        sized.clientRect = section.clientRect;
        sized.clientRect.bottom += dy;
        width = section.skinRect.width();
        return;
    }
}

tk::Rect mapSkinRect(const SectionGeometry& section, ResizeMode mode, int width, int height, tk::Rect r)
{
    const int sectionWidth = section.skinRect.width();
    const int sectionHeight = section.skinRect.height();
    const int dx = width - sectionWidth;
    const int dy = height - sectionHeight;
    switch (mode) {
    case ResizeMode::Both: {
        // The four corner zones, in section coordinates. Each reaches from a corner of the section
        // to the nearest corner point.
        const tk::Rect lt { 0, 0, section.leftTop.x, section.leftTop.y };
        const tk::Rect lb { 0, section.leftBottom.y, section.leftBottom.x, sectionHeight };
        const tk::Rect rt { section.rightTop.x, 0, sectionWidth, section.rightTop.y };
        const tk::Rect rb { section.rightBottom.x, section.rightBottom.y, sectionWidth, sectionHeight };
        const tk::Point topLeft { r.left, r.top };
        const tk::Point bottomRight { r.right, r.bottom };
        const auto inside = [&](const tk::Rect& zone) { return zone.contains(topLeft) && zone.contains(bottomRight); };
        // A rectangle wholly within one corner keeps its size and follows that corner. These tests
        // precede the spanning ones, which look at the two end points separately.
        if (inside(lt))
            return r;
        if (inside(rt))
            return r.translated(dx, 0);
        if (inside(lb))
            return r.translated(0, dy);
        if (inside(rb))
            return r.translated(dx, dy);
        if (lt.contains(topLeft) && rb.contains(bottomRight))
            return { r.left, r.top, r.right + dx, r.bottom + dy };
        if (lt.contains(topLeft) && rt.contains(bottomRight))
            return { r.left, r.top, r.right + dx, r.bottom };
        // Along the bottom edge the rectangle grows by dx and then moves down by dy, keeping its
        // height.
        if (lb.contains(topLeft) && rb.contains(bottomRight))
            return tk::Rect { r.left, r.top, r.right + dx, r.bottom }.translated(0, dy);
        if (lt.contains(topLeft) && lb.contains(bottomRight))
            return { r.left, r.top, r.right, r.bottom + dy };
        if (rt.contains(topLeft) && rb.contains(bottomRight)) {
            tk::Rect result = r.translated(dx, 0);
            result.bottom += dy;
            return result;
        }
        return r;
    }
    case ResizeMode::Horizontal:
        // With corner points at 10 and 90 and dx = 60, a rectangle from 5 to 95 becomes 5 to 155,
        // and one from 92 to 98 moves to 152 to 158. One from 20 to 40 meets neither test and
        // stays.
        if (r.left <= section.leftTop.x && r.right >= section.rightTop.x)
            return { r.left, r.top, r.right + dx, r.bottom };
        if (r.left >= section.rightTop.x && r.right > section.rightTop.x)
            return r.translated(dx, 0);
        return r;
    case ResizeMode::Vertical:
        if (r.top <= section.leftTop.y && r.bottom >= section.leftBottom.y)
            return { r.left, r.top, r.right, r.bottom + dy };
        if (r.top >= section.leftBottom.y && r.bottom > section.leftBottom.y)
            return r.translated(0, dy);
        return r;
    case ResizeMode::Fixed:
    case ResizeMode::None:
        return r;
    }
    return r;
}

} // namespace skin
