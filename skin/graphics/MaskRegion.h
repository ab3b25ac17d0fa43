#pragma once
// Window regions from skin masks: the black pixels of a mask (red + green + blue = 0) belong
// to the window, all others do not.

#include "skin/graphics/NinePart.h"
#include "toolkit/base/Rect.h"

#include <cstdint>
#include <optional>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace skin {

class Bitmap;

inline bool isMaskPixelInside(std::uint32_t pixel) { return (pixel & 0xFFFFFF) == 0; }

// The runs of black pixels, row by row and left to right, each as a one-row rectangle
// moved by (x, y). The list grows as the mask needs; there is no limit on the run count.
std::vector<tk::Rect> maskRuns(const Bitmap& mask, int x, int y);

// Rectangles that do not overlap within their bounds, as one region-data block takes them.
struct RegionPart {
    tk::Rect bounds;
    std::vector<tk::Rect> rects;
};

// A part as a region-data block (RGNDATA): a 32-byte header (size 32, type 1 for rectangles,
// the count, 0, and the bounds) then four signed 32-bit integers per rectangle, little-endian.
std::vector<std::uint8_t> regionData(const RegionPart& part);
// The runs of a mask at (x, y) as a region-data block with the mask's rectangle there as its
// bounds. Empty for an empty mask.
std::vector<std::uint8_t> regionDataFromMask(const Bitmap& mask, int x, int y);

// The window region of a skinned element of width x height in parts whose union is the
// region: the new client rectangle, then the black pixels of each of the mask's four border
// strips for the new cut (top at (0, 0), bottom at (0, new client bottom), left at (0, new
// client top), right at (new client right, new client top)). No region (nullopt) when the new
// points are crossed or the new client rectangle is empty.
std::optional<std::vector<RegionPart>> skinRegionParts(const Bitmap& mask, const SkinCut& cut, const SkinCut& newCut,
                                                       int width);
// The rectangles of all those parts.
std::optional<std::vector<tk::Rect>> skinRegionRects(const Bitmap& mask, const SkinCut& cut, const SkinCut& newCut,
                                                     int width);

#ifdef _WIN32
// The region of a mask's black pixels at (0, 0); null for an empty mask. The caller owns it.
HRGN regionFromMask(const Bitmap& mask);
// The window region of skinRegionRects; null for no region. The caller owns it.
HRGN createSkinRegion(const Bitmap& mask, const SkinCut& cut, const SkinCut& newCut, int width);
#endif

} // namespace skin
