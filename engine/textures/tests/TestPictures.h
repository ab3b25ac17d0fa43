#pragma once
// Pictures shared by the tests that draw textures on a real driver.

#include "toolkit/graphics/Bitmap.h"

#include <cstdint>

namespace engine::test {

// The backdrop's kind of picture: 1000 x 800, 8 bits per pixel, four palette colours, one per
// quarter (red top left, green top right, blue bottom left, white bottom right).
inline tk::Bitmap palettisedBackdrop()
{
    tk::Bitmap bitmap(1000, 800, tk::PixelFormat::Bit8);
    bitmap.setPalette({ { 0, 0, 255, 0 }, { 0, 255, 0, 0 }, { 255, 0, 0, 0 }, { 255, 255, 255, 0 } });
    for (int y = 0; y < 800; ++y) {
        std::uint8_t* row = bitmap.scanLine(y);
        for (int x = 0; x < 1000; ++x)
            row[x] = static_cast<std::uint8_t>((y < 400 ? 0 : 2) + (x < 500 ? 0 : 1));
    }
    return bitmap;
}

} // namespace engine::test
