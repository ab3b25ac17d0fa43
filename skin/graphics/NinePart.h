#pragma once
// Images of skin elements at any size from a rectangle of a skin picture: corners copied,
// sides and centre tiled or stretched (three-part strips, the nine-part image, the four
// frame strips), and the four border strips of a window mask for a new size.

#include "toolkit/base/Rect.h"

#include <algorithm>
#include <cstdint>

namespace skin {

class Bitmap;

// How a nine-part image fills its middle: both ways, or across or down only.
enum class StretchType { Full, Horz, Vert };

// The cut of a skin element, in the coordinates of its rectangle (top-left (0, 0)): the top
// side runs from leftTop.x to rightTop.x, the bottom side from leftBottom.x to rightBottom.x,
// the left side from leftTop.y to leftBottom.y, the right side from rightTop.y to
// rightBottom.y; client is the centre, its edges giving the border widths.
struct SkinCut {
    tk::Point leftTop;
    tk::Point rightTop;
    tk::Point leftBottom;
    tk::Point rightBottom;
    tk::Rect client;
};

struct SkinStretch {
    bool left = false;
    bool top = false;
    bool right = false;
    bool bottom = false;
    // The centre is stretched (by type) instead of tiled.
    bool centre = false;
    StretchType type = StretchType::Full;
};

// The pieces that tile a span: a source piece of length `length` repeats from start to end,
// piece k at start + k * length; the last piece is cut at end (taking the beginning of the
// source). visit(offset, size) gets each piece's offset from start and its length. A length
// of 0 or less, or an empty span, visits nothing. A template, not a std::function: painting
// calls it for every column of tiles, and a visitor that captures several references would
// otherwise take a block of the heap for each call.
template <typename Visit>
void forEachTilePiece(int start, int end, int length, Visit&& visit)
{
    if (length <= 0)
        return;
    const std::int64_t total = std::int64_t(end) - start;
    for (std::int64_t at = 0; at < total; at += length)
        visit(static_cast<int>(at), static_cast<int>(std::min<std::int64_t>(length, total - at)));
}

// A strip AW wide and as high as source part `part` of `picture`: leftWidth columns copied to
// the left, rightWidth to the right, the middle stretched or tiled between them.
void createHorizontalSkinImage(Bitmap& image, const Bitmap& picture, const tk::Rect& part, int leftWidth,
                               int rightWidth, int width, bool stretch);
// The same along the rows: as wide as the part, AH high.
void createVerticalSkinImage(Bitmap& image, const Bitmap& picture, const tk::Rect& part, int topHeight,
                             int bottomHeight, int height, bool stretch);

// The nine-part image of `part` of `picture` at width x height, cut by `cut` and placed by
// `newCut`. Sizes the image first; nothing more when the cut has no extent or the picture
// is empty. Without drawClient the centre keeps what the image held.
void createSkinImage(Bitmap& image, const Bitmap& picture, const tk::Rect& part, const SkinCut& cut,
                     const SkinCut& newCut, int width, int height, bool drawClient, const SkinStretch& stretch);
// The nine-part image at the image's current size, every part stretched, the corner points
// taken from the corners of the client rectangle.
void createStretchImage(Bitmap& image, const Bitmap& picture, const tk::Rect& part, const tk::Rect& client,
                        bool drawClient);

struct BorderImages {
    Bitmap& left;
    Bitmap& top;
    Bitmap& right;
    Bitmap& bottom;
};

// The four frame strips of a window or panel of width x height. A strip whose size or source
// is empty is left as it was.
void createSkinBorderImages(const BorderImages& borders, const Bitmap& picture, const tk::Rect& part,
                            const SkinCut& cut, const SkinCut& newCut, int width, int height,
                            const SkinStretch& stretch);
// The four border strips of a mask (always tiled) for the new cut and width.
void createMaskBorderImages(const BorderImages& borders, const Bitmap& mask, const SkinCut& cut,
                            const SkinCut& newCut, int width);

} // namespace skin
