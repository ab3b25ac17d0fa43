#pragma once
// The skin's frame around a page area, as the ribbon and the application menu draw it: the
// section's border is cut for the rectangle that puts the section's client rectangle over the
// page, with its corner points and client rectangle moved by the growth over the section's
// size. A frame larger than any bitmap can be draws nothing.

#include "skin/controls/SkinGeometry.h"
#include "skin/graphics/Bitmap.h"
#include "skin/graphics/NinePart.h"
#include "toolkit/base/Rect.h"

namespace skin {

class PageFrame {
public:
    // The section's rectangle, client rectangle and points must lie within the picture (see
    // holdSectionCut).
    PageFrame(const Bitmap& picture, const SectionGeometry& section, const SkinStretch& stretch,
        const tk::Rect& pageRect);

    const tk::Rect& rect() const { return m_frame; }
    const Bitmap& top() const { return m_top; }
    // The left side below the top, the right side at the right edge below the top, the bottom
    // at the bottom edge.
    void drawSides(Bitmap& target) const;
    // The top at the frame's top-left corner, then the sides.
    void drawOnto(Bitmap& target) const;

private:
    tk::Rect m_frame;
    Bitmap m_left;
    Bitmap m_top;
    Bitmap m_right;
    Bitmap m_bottom;
};

} // namespace skin
