#pragma once

#include "toolkit/graphics/PixelBuffer.h"

#include <cstdlib>

// A colour gradient: smooth enough for JPEG to keep close to it.
inline tk::PixelBuffer gradient(int width, int height, tk::PixelFormat format = tk::PixelFormat::Bit24)
{
    tk::PixelBuffer pixels(width, height, format);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.setPixel(x, y, tk::rgb(static_cast<std::uint8_t>(x * 255 / width), static_cast<std::uint8_t>(y * 255 / height), 128));
    return pixels;
}

// The largest difference of one channel between two pictures of the same size.
inline int largestDifference(const tk::PixelBuffer& a, const tk::PixelBuffer& b)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const tk::Color p = a.pixel(x, y), q = b.pixel(x, y);
            for (int shift : {0, 8, 16})
                worst = std::max(worst, std::abs(((p >> shift) & 0xFF) - ((q >> shift) & 0xFF)));
        }
    return worst;
}
