// Times the skin bitmaps' hot loops beside well-known peers: alpha blending of rows of 16 to
// 4096 pixels and a nine-part stretch (corners copied, edges and centre stretched
// nearest-neighbour) against pixman, and the stack blur against OpenCV's box and Gaussian
// blurs. The formulas differ (straight alpha divided by 256 against pixman's premultiplied
// OVER; nearest positions picked differently), so only the speed compares. The goal for
// blending and stretching is at least 0.8 of pixman's throughput.

#include "NineParts.h"
#include "Timing.h"
#include "skin/graphics/Bitmap.h"
#include "skin/graphics/Filters.h"
#include "skin/graphics/PixelRows.h"

#include <opencv2/imgproc.hpp>
#include <pixman.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr int PixelsPerRun = 1 << 20;

// Skin pixels as they are drawn: a quarter fully transparent, a quarter opaque, the rest
// partly transparent.
std::vector<std::uint32_t> skinPixels(std::size_t count, std::uint32_t seed)
{
    std::mt19937 random(seed);
    std::vector<std::uint32_t> pixels(count);
    for (std::uint32_t& pixel : pixels) {
        const std::uint32_t kind = random() % 4;
        const std::uint32_t alpha = kind == 0 ? 0 : kind == 1 ? 255 : 1 + random() % 254;
        pixel = (alpha << 24) | (random() & 0xFFFFFF);
    }
    return pixels;
}

// The same pixels premultiplied, as pixman takes them.
std::vector<std::uint32_t> premultiplied(const std::vector<std::uint32_t>& pixels)
{
    std::vector<std::uint32_t> result(pixels.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const std::uint32_t a = pixels[i] >> 24;
        const auto scale = [a](std::uint32_t c) { return (c * a + 127) / 255; };
        result[i] = (a << 24) | (scale((pixels[i] >> 16) & 0xFF) << 16) | (scale((pixels[i] >> 8) & 0xFF) << 8)
                  | scale(pixels[i] & 0xFF);
    }
    return result;
}

pixman_image_t* pixmanImage(std::vector<std::uint32_t>& pixels, int width, int height, int stride)
{
    return pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, pixels.data(), stride * 4);
}

void blending()
{
    std::printf("Alpha blending, %d pixels a run, rows of each width (Mpixel/s)\n", PixelsPerRun);
    std::printf("%-8s %12s %12s %8s\n", "width", "skin", "pixman", "ratio");
    const std::vector<std::uint32_t> source = skinPixels(PixelsPerRun, 1);
    const std::vector<std::uint32_t> background = skinPixels(PixelsPerRun, 2);
    std::vector<std::uint32_t> pixmanSource = premultiplied(source);
    std::vector<std::uint32_t> target = background;
    std::vector<std::uint32_t> pixmanTarget = premultiplied(background);
    for (int width = 16; width <= 4096; width *= 4) {
        const int rows = PixelsPerRun / width;
        const double skin = bench::bestNanosecondsPerItem(
            [&] {
                for (int y = 0; y < rows; ++y)
                    skin::blendRow(source.data() + std::size_t(y) * width, target.data() + std::size_t(y) * width, width);
            },
            target.data(), PixelsPerRun);
        // pixman keeps coordinates in 16 bits: the run is composited in blocks of rows.
        const int blockRows = std::min(rows, 1024);
        std::vector<std::pair<pixman_image_t*, pixman_image_t*>> blocks;
        for (int top = 0; top < rows; top += blockRows) {
            const std::size_t offset = std::size_t(top) * width;
            blocks.emplace_back(
                pixman_image_create_bits(PIXMAN_a8r8g8b8, width, blockRows, pixmanSource.data() + offset, width * 4),
                pixman_image_create_bits(PIXMAN_a8r8g8b8, width, blockRows, pixmanTarget.data() + offset, width * 4));
        }
        const double pixman = bench::bestNanosecondsPerItem(
            [&] {
                for (const auto& [from, onto] : blocks)
                    pixman_image_composite32(PIXMAN_OP_OVER, from, nullptr, onto, 0, 0, 0, 0, 0, 0, width, blockRows);
            },
            pixmanTarget.data(), PixelsPerRun);
        for (const auto& [from, onto] : blocks) {
            pixman_image_unref(from);
            pixman_image_unref(onto);
        }
        std::printf("%-8d %12.0f %12.0f %8.2f\n", width, 1e3 / skin, 1e3 / pixman, pixman / skin);
    }
}

// The nine parts of a source with equal borders, and where they go on a target.
struct NinePart {
    skin::Bitmap source;
    bench::PartRects parts;

    NinePart(int sourceSide, int border, int width, int height)
    {
        source.setSize(sourceSide, sourceSide);
        const std::vector<std::uint32_t> pixels = skinPixels(std::size_t(sourceSide) * sourceSide, 3);
        std::copy(pixels.begin(), pixels.end(), source.bits());
        parts = bench::nineParts(sourceSide, sourceSide, border, width, height, true);
    }
};

void nineParts()
{
    std::printf("\nNine-part stretch of a 48 x 48 picture with 12-pixel borders, copied (Mpixel/s)\n");
    std::printf("%-12s %12s %12s %8s\n", "target", "skin", "pixman", "ratio");
    for (const auto& [width, height] : { std::pair { 120, 40 }, std::pair { 640, 480 }, std::pair { 1920, 1080 } }) {
        NinePart nine(48, 12, width, height);
        skin::Bitmap target;
        target.setSize(width, height);
        const std::size_t pixels = std::size_t(width) * height;
        const double skin = bench::bestNanosecondsPerItem(
            [&] {
                for (const auto& [to, from] : nine.parts)
                    nine.source.draw(target, to, from);
            },
            target.bits(), pixels);

        std::vector<std::uint32_t> sourcePixels(nine.source.bits(), nine.source.bits() + 48 * 48);
        std::vector<std::uint32_t> targetPixels(pixels);
        pixman_image_t* onto = pixmanImage(targetPixels, width, height, width);
        const std::vector<pixman_image_t*> views = bench::stretchingPixmanViews(sourcePixels, 48, nine.parts);
        const double pixman = bench::bestNanosecondsPerItem(
            [&] {
                for (std::size_t i = 0; i < views.size(); ++i) {
                    const tk::Rect& to = nine.parts[i].first;
                    pixman_image_composite32(PIXMAN_OP_SRC, views[i], nullptr, onto, 0, 0, 0, 0, to.left, to.top,
                                             to.width(), to.height());
                }
            },
            targetPixels.data(), pixels);
        for (pixman_image_t* view : views)
            pixman_image_unref(view);
        pixman_image_unref(onto);
        std::printf("%4d x %-5d %12.0f %12.0f %8.2f\n", width, height, 1e3 / skin, 1e3 / pixman, pixman / skin);
    }
}

void blurs()
{
    constexpr int Width = 1920, Height = 1080;
    std::printf("\nBlur of a %d x %d picture (Mpixel/s). OpenCV 4.6 has no stack blur: its box blur and\n"
                "Gaussian blur over the same window are the nearest peers.\n", Width, Height);
    std::printf("%-8s %12s %12s %12s\n", "radius", "stack blur", "cv box", "cv Gaussian");
    const std::vector<std::uint32_t> pixels = skinPixels(std::size_t(Width) * Height, 4);
    skin::Bitmap bitmap;
    bitmap.setSize(Width, Height);
    cv::Mat image(Height, Width, CV_8UC4);
    cv::Mat blurred;
    for (int radius : { 3, 6 }) {
        const double stack = bench::bestNanosecondsPerItem(
            [&] {
                std::copy(pixels.begin(), pixels.end(), bitmap.bits());
                skin::stackBlur(bitmap, radius);
            },
            bitmap.bits(), pixels.size(), 5);
        const cv::Size window(2 * radius + 1, 2 * radius + 1);
        const double box = bench::bestNanosecondsPerItem(
            [&] {
                std::copy(pixels.begin(), pixels.end(), reinterpret_cast<std::uint32_t*>(image.data));
                cv::blur(image, blurred, window);
            },
            blurred.data, pixels.size(), 5);
        const double gauss = bench::bestNanosecondsPerItem(
            [&] {
                std::copy(pixels.begin(), pixels.end(), reinterpret_cast<std::uint32_t*>(image.data));
                cv::GaussianBlur(image, blurred, window, 0);
            },
            blurred.data, pixels.size(), 5);
        std::printf("%-8d %12.0f %12.0f %12.0f\n", radius, 1e3 / stack, 1e3 / box, 1e3 / gauss);
    }
}

} // namespace

int main()
{
    blending();
    nineParts();
    blurs();
    return 0;
}
