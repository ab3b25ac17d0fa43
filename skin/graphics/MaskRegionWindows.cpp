#include "skin/graphics/MaskRegion.h"

namespace skin {

HRGN regionFromMask(const Bitmap& mask)
{
    const std::vector<std::uint8_t> data = regionDataFromMask(mask, 0, 0);
    if (data.empty())
        return nullptr;
    return ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()), reinterpret_cast<const RGNDATA*>(data.data()));
}

HRGN createSkinRegion(const Bitmap& mask, const SkinCut& cut, const SkinCut& newCut, int width)
{
    const auto rects = skinRegionRects(mask, cut, newCut, width);
    if (!rects)
        return nullptr;
    // Each rectangle joined one by one, so that overlapping ones unite whatever the system's
    // region builder makes of overlaps within one block.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    for (const tk::Rect& rect : *rects) {
        HRGN part = CreateRectRgn(rect.left, rect.top, rect.right, rect.bottom);
        CombineRgn(region, region, part, RGN_OR);
        DeleteObject(part);
    }
    return region;
}

} // namespace skin
