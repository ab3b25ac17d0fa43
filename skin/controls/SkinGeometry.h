#pragma once
// The nine-part geometry of a skinned control's section adapted to the control's size: the
// resize mode derived from the corner points, the corner points and client rectangle for a
// proposed size (and the size the section allows), and section rectangles mapped into
// control coordinates. Portable, so that the arithmetic is tested without windows.

#include "toolkit/base/Rect.h"

namespace skin {

// How a section follows the control's size.
enum class ResizeMode {
    None = -1,      // no geometry: nothing drawn, sized or clipped by the section
    Fixed = 0,      // the control always has the section's size
    Both = 1,       // stretches both ways (nine parts)
    Horizontal = 2, // width only (left, middle, right); the height stays the section's
    Vertical = 3,   // height only (top, middle, bottom); the width stays the section's
};

// The section's corner points and client rectangle, relative to the top-left of skinRect.
struct SectionGeometry {
    tk::Point leftTop;
    tk::Point rightTop;
    tk::Point leftBottom;
    tk::Point rightBottom;
    tk::Rect skinRect;
    tk::Rect clientRect;
};

// The corner points and client rectangle for the control's current size.
struct SizedGeometry {
    tk::Point leftTop;
    tk::Point rightTop;
    tk::Point leftBottom;
    tk::Point rightBottom;
    tk::Rect clientRect;
};

ResizeMode resizeModeOf(const SectionGeometry& section);

// The geometry for a proposed width x height under mode, and the size the section allows
// (written back into width and height). With ResizeMode::None the size and `sized` are left
// as they are.
void calcSize(const SectionGeometry& section, ResizeMode mode, int& width, int& height, SizedGeometry& sized);

// A rectangle in section coordinates moved or stretched to the control's width x height.
tk::Rect mapSkinRect(const SectionGeometry& section, ResizeMode mode, int width, int height, tk::Rect rect);

} // namespace skin
