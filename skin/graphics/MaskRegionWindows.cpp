#include "skin/graphics/MaskRegion.h"

namespace skin {

namespace {

HRGN regionOf(const std::vector<std::uint8_t>& data)
{
    return ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()), reinterpret_cast<const RGNDATA*>(data.data()));
}

} // namespace

HRGN regionFromMask(const Bitmap& mask)
{
    const std::vector<std::uint8_t> data = regionDataFromMask(mask, 0, 0);
    return data.empty() ? nullptr : regionOf(data);
}

HRGN createSkinRegion(const Bitmap& mask, const SkinCut& cut, const SkinCut& newCut, int width)
{
    const auto parts = skinRegionParts(mask, cut, newCut, width);
    if (!parts)
        return nullptr;
    // One region per part, whose rectangles do not overlap; the parts may overlap each other
    // and are joined one by one.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    for (const RegionPart& part : *parts) {
        HRGN piece = regionOf(regionData(part));
        CombineRgn(region, region, piece, RGN_OR);
        DeleteObject(piece);
    }
    return region;
}

} // namespace skin
