#pragma once
// A nine-part section drawn at another size than its own: its geometry and stretch flags as
// the skin describes them, its corner points and client rectangle as they are and as they
// move when the image grows, and the image of one of its state rectangles at a new size.

#include "skin/controls/SkinGeometry.h"
#include "skin/graphics/NinePart.h"
#include "toolkit/base/Rect.h"

#include <memory>

namespace skin {

class Bitmap;
struct CustomControlData;

SectionGeometry geometryOf(const CustomControlData& section);
SkinStretch stretchOf(const CustomControlData& section);
// The section's corner points and client rectangle as they are.
SkinCut cutOf(const SectionGeometry& section);
// The same in an image of width x height: the right points, the bottom points and the client
// rectangle's right and bottom edges move by the growth over the section's size.
SkinCut grownCut(const SectionGeometry& section, int width, int height);
// Draws state rectangle `part` of the picture as the section's nine parts at width x height
// into image (which createSkinImage sizes).
void drawSectionImage(Bitmap& image, const Bitmap& picture, const tk::Rect& part, const SectionGeometry& section,
    const SkinStretch& stretch, int width, int height);
// The image of state rectangle `part` at width x height for a button's body or track part:
// every part stretched around the section's client rectangle (stretch), or the section's nine
// parts with its corner points moved by the growth.
std::unique_ptr<Bitmap> buildPartImage(const Bitmap& picture, const tk::Rect& part, const SectionGeometry& section,
    const SkinStretch& stretchFlags, bool stretch, int width, int height);
// Repeats part `source` of the picture (cut to the picture) over destination: tiled, or
// stretched by type (over the whole rectangle, or to its height or width and repeated along
// the other way). Stretched pieces repeat from the top-left corner and the last one may reach
// past the destination's right or bottom edge; an empty source draws nothing.
void fillFromPicture(Bitmap& target, const Bitmap& picture, tk::Rect source, const tk::Rect& destination, bool stretch,
    StretchType type);

} // namespace skin
