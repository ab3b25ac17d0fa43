#include "skin/graphics/MaskRegion.h"

#include "skin/graphics/Bitmap.h"

namespace skin {

namespace {

void putInt32(std::vector<std::uint8_t>& data, std::int64_t value)
{
    const auto bits = static_cast<std::uint32_t>(static_cast<std::int32_t>(value));
    for (int shift = 0; shift < 32; shift += 8)
        data.push_back(static_cast<std::uint8_t>(bits >> shift));
}

} // namespace

std::vector<tk::Rect> maskRuns(const Bitmap& mask, int x, int y)
{
    std::vector<tk::Rect> runs;
    for (int row = 0; row < mask.height(); ++row) {
        const Color* pixels = mask.scanLine(row);
        int column = 0;
        while (column < mask.width()) {
            if (!isMaskPixelInside(pixels[column])) {
                ++column;
                continue;
            }
            const int start = column;
            while (column < mask.width() && isMaskPixelInside(pixels[column]))
                ++column;
            runs.push_back({ start + x, row + y, column + x, row + y + 1 });
        }
    }
    return runs;
}

std::vector<std::uint8_t> regionDataFromMask(const Bitmap& mask, int x, int y)
{
    std::vector<std::uint8_t> data;
    if (mask.empty())
        return data;
    const std::vector<tk::Rect> runs = maskRuns(mask, x, y);
    data.reserve(32 + 16 * runs.size());
    putInt32(data, 32);
    putInt32(data, 1);
    putInt32(data, static_cast<std::int64_t>(runs.size()));
    putInt32(data, 0);
    for (const std::int64_t value : { std::int64_t(x), std::int64_t(y), std::int64_t(x) + mask.width(),
                                      std::int64_t(y) + mask.height() })
        putInt32(data, value);
    for (const tk::Rect& run : runs)
        for (const int value : { run.left, run.top, run.right, run.bottom })
            putInt32(data, value);
    return data;
}

std::optional<std::vector<tk::Rect>> skinRegionRects(const Bitmap& mask, const SkinCut& cut, const SkinCut& newCut,
                                                     int width)
{
    if (newCut.rightTop.x < newCut.leftTop.x || newCut.leftBottom.y < newCut.leftTop.y)
        return std::nullopt;
    const tk::Rect& client = newCut.client;
    if (client.isEmpty())
        return std::nullopt;
    Bitmap left, top, right, bottom;
    createMaskBorderImages({ left, top, right, bottom }, mask, cut, newCut, width);
    std::vector<tk::Rect> rects { client };
    const auto add = [&rects](const Bitmap& strip, int x, int y) {
        const std::vector<tk::Rect> runs = maskRuns(strip, x, y);
        rects.insert(rects.end(), runs.begin(), runs.end());
    };
    add(top, 0, 0);
    add(bottom, 0, client.bottom);
    add(left, 0, client.top);
    add(right, client.right, client.top);
    return rects;
}

} // namespace skin
