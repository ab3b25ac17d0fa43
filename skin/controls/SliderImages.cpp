/*
 * Paints the default images pixel by pixel onto a key-coloured background, and reads and writes
 * the one-byte flags. Each shape is built by blank and then fillRow or setPixel, so pixels not
 * drawn keep the key colour.
 */
#include "skin/controls/SliderImages.h"

#include "toolkit/base/Stream.h"

namespace skin {

namespace {

struct Span {
    int from;
    int to; // inclusive
};

void fillRow(tk::PixelBuffer& pixels, int y, Span span, tk::Color color)
{
    for (int x = span.from; x <= span.to; ++x)
        pixels.setPixel(x, y, color);
}

tk::PixelBuffer blank(int width, int height)
{
    tk::PixelBuffer pixels(width, height, tk::PixelFormat::Bit24);
    for (int y = 0; y < height; ++y)
        fillRow(pixels, y, { 0, width - 1 }, sliderKeyColor);
    return pixels;
}

// Two 5-px states side by side, a point downwards.
tk::PixelBuffer horizontalThumb()
{
    // Row 0 stays in the key colour, and the point narrows from 5 to 3 to 1 pixels. The
    // bottom-left pixel must stay undrawn, as it carries the key colour.
    tk::PixelBuffer pixels = blank(10, 15);
    for (int state = 0; state < 2; ++state) {
        const int left = state * 5;
        const tk::Color color = state == 0 ? sliderGreyA : sliderGreyB;
        for (int y = 1; y <= 12; ++y)
            fillRow(pixels, y, { left, left + 4 }, color);
        fillRow(pixels, 13, { left + 1, left + 3 }, color);
        fillRow(pixels, 14, { left + 2, left + 2 }, color);
    }
    return pixels;
}

// Two states side by side (15 and 16 px wide), a point to the right.
tk::PixelBuffer verticalThumb()
{
    tk::PixelBuffer pixels = blank(31, 7);
    // Last column of each row in the first state; the second lies 15 columns further right. The
    // middle row fills 1-14 and 16-29, leaving columns 0, 15 and 30 in the key colour.
    const int ends[] = { 12, 13, 14, 13, 12 };
    for (int row = 0; row < 5; ++row) {
        fillRow(pixels, row + 1, { 1, ends[row] }, sliderGreyA);
        fillRow(pixels, row + 1, { 16, ends[row] + 15 }, sliderGreyB);
    }
    return pixels;
}

} // namespace

tk::PixelBuffer defaultSliderPixels(SliderImage image)
{
    switch (image) {
    case SliderImage::HorizontalThumb:
        return horizontalThumb();
    case SliderImage::HorizontalRuler: {
        tk::PixelBuffer pixels = blank(10, 7);
        fillRow(pixels, 3, { 0, 9 }, sliderGreyA);
        return pixels;
    }
    case SliderImage::VerticalThumb:
        return verticalThumb();
    case SliderImage::VerticalRuler: {
        tk::PixelBuffer pixels = blank(7, 10);
        for (int y = 0; y < 10; ++y)
            pixels.setPixel(3, y, sliderGreyA);
        return pixels;
    }
    }
    return {};
}

SliderImageFlags readUserImages(tk::Stream& stream)
{
    std::uint8_t flags = 0;
    stream.readBuffer(&flags, 1);
    // Keeps the low four bits: a stored 21 becomes 5, the horizontal and vertical thumbs.
    return static_cast<SliderImageFlags>(flags & ((1u << sliderImageCount) - 1));
}

void writeUserImages(tk::Stream& stream, SliderImageFlags flags)
{
    stream.writeBuffer(&flags, 1);
}

} // namespace skin
