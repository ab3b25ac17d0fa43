#pragma once
// The four images of a layered border at a frame size: the frame picture (32-bit, its colours
// premultiplied by its alpha) cut at its corner points into a top band, a bottom band and two
// side bands. Each band keeps its ends and stretches its middle to the frame's width; the
// sides are stretched or tiled down between the bands. Portable, so the images can be checked
// as bitmaps: they are what the border windows are filled with.
//
// Live resizing asks for the images at every step. A band depends on the width (the bottom
// band on the height too once the frame is too low for it), a side only on its height: the
// images keep the parts a new size does not change.

#include "skin/forms/border/LayeredBorderGeometry.h"
#include "skin/graphics/Bitmap.h"

#include <array>
#include <memory>

namespace skin {

struct LayerFrameData;

class LayeredBorderImages {
public:
    LayeredBorderImages();
    ~LayeredBorderImages();
    LayeredBorderImages(const LayeredBorderImages&) = delete;
    LayeredBorderImages& operator=(const LayeredBorderImages&) = delete;

    // The images of `source` cut as `frame` says for a frame of width x height. The bottom band
    // loses rows from its top when both bands do not fit; the sides are absent where no rows
    // are left between the bands; a side is never wider than the picture, and a part too
    // large for a bitmap stays absent. Parts made for the same source at the same width or
    // height are kept.
    void build(const LayerFrameData& frame, const Bitmap& source, int width, int height);
    // Forgets what was made, so that the next build makes every part again.
    void invalidate();
    // Forgets the top band only (what is drawn onto it changed).
    void invalidateTop();

    // A part, or null when it is absent.
    const Bitmap* part(LayeredBorderSide side) const;
    Bitmap* part(LayeredBorderSide side);
    // A part's size; (0 x 0) when it is absent.
    tk::Size partSize(LayeredBorderSide side) const;
    // How many parts the last build made afresh (0 to 4).
    int partsMade() const { return m_partsMade; }

private:
    std::array<std::unique_ptr<Bitmap>, 4> m_parts;
    const Bitmap* m_source = nullptr;
    bool m_fullStretch = false;
    std::array<tk::Size, 4> m_madeFor {};
    int m_partsMade = 0;
};

// Where a part lies in a frame rectangle: the top band at its top-left corner, the bottom
// band at its foot, the sides below the top band at its left and right edges.
tk::Rect layeredPartRect(const LayeredBorderImages& images, LayeredBorderSide side, const tk::Rect& frameRect);

// The parts composited over target at their places in frameRect (target coordinates), as
// the compositor puts premultiplied pixels over what lies behind: each channel becomes the
// part's plus target's scaled by the part's transparency (rounded as x * y / 255).
void drawLayeredBorder(Bitmap& target, const LayeredBorderImages& images, const tk::Rect& frameRect);

} // namespace skin
