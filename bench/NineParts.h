// A picture cut into nine parts with equal borders, and the parts as pixman images that
// stretch them, for the benchmarks that compare the skin's stretching with pixman's.
#pragma once

#include "toolkit/base/Rect.h"

#include <pixman.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace bench {

using PartRects = std::vector<std::pair<tk::Rect, tk::Rect>>; // destination, source

// The nine parts of a `pictureWidth` x `pictureHeight` picture with borders of `border` and
// where they go on a `width` x `height` target, row by row; the centre only when asked for.
inline PartRects nineParts(int pictureWidth, int pictureHeight, int border, int width, int height, bool withCentre)
{
    const int sx[] { 0, border, pictureWidth - border, pictureWidth };
    const int sy[] { 0, border, pictureHeight - border, pictureHeight };
    const int dx[] { 0, border, width - border, width };
    const int dy[] { 0, border, height - border, height };
    PartRects parts;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            if (withCentre || i != 1 || j != 1)
                parts.push_back({ { dx[i], dy[j], dx[i + 1], dy[j + 1] }, { sx[i], sy[j], sx[i + 1], sy[j + 1] } });
    return parts;
}

// Each part of a picture of `pictureWidth` 32-bit pixels a row as a
// pixman image that stretches it nearest-neighbour onto its destination's size; the caller
// releases them with pixman_image_unref.
inline std::vector<pixman_image_t*> stretchingPixmanViews(std::vector<std::uint32_t>& picture, int pictureWidth,
    const PartRects& parts)
{
    std::vector<pixman_image_t*> views;
    for (const auto& [to, from] : parts) {
        pixman_image_t* view = pixman_image_create_bits(PIXMAN_a8r8g8b8, from.width(), from.height(),
            picture.data() + from.top * pictureWidth + from.left, pictureWidth * 4);
        pixman_transform_t scale;
        pixman_transform_init_scale(&scale, pixman_double_to_fixed(double(from.width()) / to.width()),
            pixman_double_to_fixed(double(from.height()) / to.height()));
        pixman_image_set_transform(view, &scale);
        pixman_image_set_filter(view, PIXMAN_FILTER_NEAREST, nullptr, 0);
        views.push_back(view);
    }
    return views;
}

} // namespace bench
