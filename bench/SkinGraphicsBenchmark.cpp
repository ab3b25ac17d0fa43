// Times the skin bitmaps' hot loops beside well-known peers: alpha blending of rows of 16 to
// 4096 pixels and a nine-part stretch (corners copied, edges and centre stretched
// nearest-neighbour) against pixman, and the stack blur against OpenCV's box and Gaussian
// blurs. Both blenders take the same a8r8g8b8 pictures over the same opaque background: the
// skin its pixels with straight alpha, pixman the same pixels premultiplied, its only form
// (on an opaque background the two forms are the same pixels). The formulas differ in their
// rounding (the skin divides by 256, pixman by 255), which the largest difference shows.

#include "NineParts.h"
#include "Timing.h"
#include "skin/graphics/Bitmap.h"
#include "skin/graphics/Filters.h"
#include "skin/graphics/PixelRows.h"

#include <opencv2/imgproc.hpp>
#include <pixman.h>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

namespace {

// Every width that blending() times (16, 64, 256, 1024, 4096) divides this count, so the rows of a
// run cover the whole buffer: 65536 rows at 16 pixels, 256 rows at 4096. A width that does not
// divide it would leave a tail of pixels unblended.
constexpr int PixelsPerRun = 1 << 20;

// Skin pixels as they are drawn: a quarter fully transparent, a quarter opaque, the rest
// partly transparent.
std::vector<std::uint32_t> skinPixels(std::size_t count, std::uint32_t seed)
{
    // The generator's sequence is fixed by its seed, so a seed gives the same pixels on each run
    // and timings stay comparable.
    std::mt19937 random(seed);
    std::vector<std::uint32_t> pixels(count);
    for (std::uint32_t& pixel : pixels) {
        const std::uint32_t kind = random() % 4;
        // 1 + random() % 254 stays within 1 to 254, so a partly transparent pixel never falls into
        // the two special cases. Fully transparent pixels still get a random colour below.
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
        // Adding 127 rounds to the nearest value: c = 200 with a = 128 gives (25600 + 127) / 255 =
        // 100. The result cannot exceed a, since c = 255 gives exactly a, and so the pixel stays a
        // valid premultiplied one.
        const auto scale = [a](std::uint32_t c) { return (c * a + 127) / 255; };
        result[i] = (a << 24) | (scale((pixels[i] >> 16) & 0xFF) << 16) | (scale((pixels[i] >> 8) & 0xFF) << 8)
                  | scale(pixels[i] & 0xFF);
    }
    return result;
}

// The image borrows the vector's memory, so the vector must outlive it and must not reallocate
// meanwhile. The caller releases the image with pixman_image_unref.
pixman_image_t* pixmanImage(std::vector<std::uint32_t>& pixels, int width, int height, int stride)
{
    // The stride comes in as pixels, while pixman counts it in bytes, hence the factor 4.
    return pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, pixels.data(), stride * 4);
}

const char* instructionsName(skin::BlendInstructions instructions)
{
    switch (instructions) {
    case skin::BlendInstructions::Avx2: return "AVX2";
    case skin::BlendInstructions::Sse2: return "SSE2";
    case skin::BlendInstructions::Scalar: break;
    }
    return "scalar";
}

// The largest difference of a colour channel between two sets of opaque pixels.
int largestColourDifference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b)
{
    // The shifts 0, 8 and 16 leave out alpha, where the two blenders differ by design. b must hold
    // at least as many pixels as a, because only the size of a bounds the loop.
    int largest = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        for (int shift = 0; shift < 24; shift += 8)
            largest = std::max(largest, std::abs(int((a[i] >> shift) & 0xFF) - int((b[i] >> shift) & 0xFF)));
    return largest;
}

void blending()
{
    const skin::BlendInstructions widest = skin::widestBlendInstructions();
    std::printf("Alpha blending, %d pixels a run in rows of each width, microseconds a run. The skin runs\n"
                "%s (its widest here) and SSE2; pixman 0.42 runs its SSE2 path. ratio: skin time / pixman time.\n"
                "diff: largest colour difference after one pass over the same opaque background (the skin\n"
                "blends alpha as a fourth channel, pixman makes the result opaque).\n",
                PixelsPerRun, instructionsName(widest));
    std::printf("%-8s %10s %10s %10s %8s %10s %6s\n", "width", "skin", "skin SSE2", "pixman", "ratio", "SSE2 ratio",
                "diff");
    const std::vector<std::uint32_t> source = skinPixels(PixelsPerRun, 1);
    std::vector<std::uint32_t> background = skinPixels(PixelsPerRun, 2);
    // Setting alpha to 255 keeps the random colours and makes straight and premultiplied forms
    // identical, so one background can serve both sides without conversion.
    for (std::uint32_t& pixel : background)
        pixel |= 0xFF000000u;
    std::vector<std::uint32_t> pixmanSource = premultiplied(source);
    std::vector<std::uint32_t> target = background;
    std::vector<std::uint32_t> pixmanTarget = background;
    for (int width = 16; width <= 4096; width *= 4) {
        const int rows = PixelsPerRun / width;
        // Each row is a separate call, so narrow widths show the cost of starting a row and wide
        // ones the speed of the inner loop. The target is not restored between runs; each run
        // blends onto the result of the one before.
        const auto skinRun = [&](skin::BlendInstructions instructions) {
            for (int y = 0; y < rows; ++y) {
                const std::size_t offset = std::size_t(y) * width;
                skin::blendRowWidened(source.data() + offset, target.data() + offset, width, instructions);
            }
        };
        // pixman keeps coordinates in 16 bits: the run is composited in blocks of rows.
        const int blockRows = std::min(rows, 1024);
        // The images are created outside the timed code, so only compositing is measured. Width 16
        // gives 65536 / 1024 = 64 blocks, width 4096 a single block of 256 rows. Each block has
        // the full blockRows, so rows must be a multiple of it or the last image would reach past
        // the buffer.
        std::vector<std::pair<pixman_image_t*, pixman_image_t*>> blocks;
        for (int top = 0; top < rows; top += blockRows) {
            const std::size_t offset = std::size_t(top) * width;
            blocks.emplace_back(
                pixman_image_create_bits(PIXMAN_a8r8g8b8, width, blockRows, pixmanSource.data() + offset, width * 4),
                pixman_image_create_bits(PIXMAN_a8r8g8b8, width, blockRows, pixmanTarget.data() + offset, width * 4));
        }
        const auto pixmanRun = [&] {
            for (const auto& [from, onto] : blocks)
                pixman_image_composite32(PIXMAN_OP_OVER, from, nullptr, onto, 0, 0, 0, 0, 0, 0, width, blockRows);
        };
        // Both sides in turn, three rounds, the best of each.
        double skin = 1e300, sse2 = 1e300, pixman = 1e300;
        for (int round = 0; round < 3; ++round) {
            // With an item count of 1 the figure is nanoseconds for a whole run, which the
            // printing divides by 1e3 to get microseconds.
            skin = std::min(skin, bench::bestNanosecondsPerItem([&] { skinRun(widest); }, target.data(), 1));
            sse2 = std::min(sse2, bench::bestNanosecondsPerItem([&] { skinRun(skin::BlendInstructions::Sse2); },
                                                                target.data(), 1));
            pixman = std::min(pixman, bench::bestNanosecondsPerItem(pixmanRun, pixmanTarget.data(), 1));
        }
        // The timed runs have blended the source over its own results many times. Both targets go
        // back to the background so that the difference is taken after exactly one pass. The
        // blocks still point into pixmanTarget, so this assignment must keep its storage; the
        // sizes are equal, so no growth is needed.
        target = background;
        pixmanTarget = background;
        skinRun(widest);
        pixmanRun();
        // Releasing the images leaves the pixels alone, as the vectors own them, so the targets
        // can still be compared below.
        for (const auto& [from, onto] : blocks) {
            pixman_image_unref(from);
            pixman_image_unref(onto);
        }
        std::printf("%-8d %10.1f %10.1f %10.1f %8.2f %10.2f %6d\n", width, skin / 1e3, sse2 / 1e3, pixman / 1e3,
                    skin / pixman, sse2 / pixman, largestColourDifference(target, pixmanTarget));
    }
}

// The nine parts of a source with equal borders, and where they go on a target.
struct NinePart {
    // Each entry of parts pairs a target rectangle with the source rectangle that fills it, in
    // that order.
    skin::Bitmap source;
    bench::PartRects parts;

    NinePart(int sourceSide, int border, int width, int height)
    {
        // The size must be set first, since the copy below writes sourceSide * sourceSide pixels
        // straight into bits() as one unbroken block.
        source.setSize(sourceSide, sourceSide);
        const std::vector<std::uint32_t> pixels = skinPixels(std::size_t(sourceSide) * sourceSide, 3);
        std::copy(pixels.begin(), pixels.end(), source.bits());
        parts = bench::nineParts(sourceSide, sourceSide, border, width, height, true);
    }
};

// The share of equal pixels and the largest channel difference of two pictures.
std::pair<double, int> agreement(const std::uint32_t* a, const std::uint32_t* b, std::size_t count)
{
    std::size_t same = 0;
    int largest = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // A pixel counts as equal only when all four channels match. Alpha is included in the
        // largest difference too, because the pictures are copied and not blended. Three equal
        // pixels of four give 75.0; count must not be zero.
        same += a[i] == b[i];
        for (int shift = 0; shift < 32; shift += 8)
            largest = std::max(largest, std::abs(int((a[i] >> shift) & 0xFF) - int((b[i] >> shift) & 0xFF)));
    }
    return { 100.0 * double(same) / double(count), largest };
}

void nineParts()
{
    std::printf("\nNine-part stretch of a 48 x 48 picture with 12-pixel borders, copied, microseconds a picture.\n"
                "ratio: skin time / pixman time. Both copy the corners and stretch the rest nearest-neighbour;\n"
                "the stretched parts may pick neighbouring source positions (each side has its own rounding),\n"
                "which same px and max diff show.\n");
    std::printf("%-12s %10s %10s %8s %10s %8s\n", "target", "skin", "pixman", "ratio", "same px", "max diff");
    for (const auto& [width, height] : { std::pair { 120, 40 }, std::pair { 640, 480 }, std::pair { 1920, 1080 } }) {
        NinePart nine(48, 12, width, height);
        skin::Bitmap target;
        target.setSize(width, height);
        const std::size_t pixels = std::size_t(width) * height;
        const auto skinDraw = [&] {
            for (const auto& [to, from] : nine.parts)
                nine.source.draw(target, to, from);
        };
        std::vector<std::uint32_t> sourcePixels(nine.source.bits(), nine.source.bits() + 48 * 48);
        std::vector<std::uint32_t> targetPixels(pixels);
        pixman_image_t* onto = pixmanImage(targetPixels, width, height, width);
        const std::vector<pixman_image_t*> views = bench::stretchingPixmanViews(sourcePixels, 48, nine.parts);
        const auto pixmanDraw = [&] {
            // Views and parts run in step: view i supplies part i. Source coordinates therefore
            // stay 0, and only the target position and size come from the part.
            for (std::size_t i = 0; i < views.size(); ++i) {
                const tk::Rect& to = nine.parts[i].first;
                pixman_image_composite32(PIXMAN_OP_SRC, views[i], nullptr, onto, 0, 0, 0, 0, to.left, to.top,
                                         to.width(), to.height());
            }
        };
        // Small pictures are drawn many times a run, so that a run lasts long enough to time.
        const int repeats = int(std::max<std::size_t>(1, (1u << 20) / pixels));
        double skin = 1e300, pixman = 1e300;
        for (int round = 0; round < 3; ++round) {
            // Passing repeats as the item count turns the time of a run into time per picture. A
            // 120 x 40 target has 4800 pixels and is drawn 218 times, 640 x 480 three times, and
            // 1920 x 1080 once, where the division gives 0 and the lower limit applies.
            skin = std::min(skin, bench::bestNanosecondsPerItem([&] {
                for (int i = 0; i < repeats; ++i)
                    skinDraw();
            }, target.bits(), std::size_t(repeats)));
            pixman = std::min(pixman, bench::bestNanosecondsPerItem([&] {
                for (int i = 0; i < repeats; ++i)
                    pixmanDraw();
            }, targetPixels.data(), std::size_t(repeats)));
        }
        // No reset is needed here, unlike in blending(): copying replaces the target's pixels, so
        // repeated drawing ends in the same picture as drawing once.
        const auto [same, largest] = agreement(target.bits(), targetPixels.data(), pixels);
        for (pixman_image_t* view : views)
            pixman_image_unref(view);
        pixman_image_unref(onto);
        std::printf("%4d x %-5d %10.2f %10.2f %8.2f %9.1f%% %8d\n", width, height, skin / 1e3, pixman / 1e3,
                    skin / pixman, same, largest);
    }
}

void blurs()
{
    constexpr int Width = 1920, Height = 1080;
    std::printf("\nBlur of a %d x %d picture, milliseconds a picture (each side copies the picture in first).\n"
                "OpenCV 4.6 has no stack blur: its box blur and Gaussian blur over the same window are the\n"
                "nearest peers, so the filters differ; ratios: stack blur time / peer time; the mean channel\n"
                "difference from each peer's picture shows how near the filters come.\n", Width, Height);
    std::printf("%-8s %10s %10s %10s %9s %9s %9s %9s\n", "radius", "stack blur", "cv box", "cv Gauss", "box ratio",
                "G. ratio", "box diff", "G. diff");
    const std::vector<std::uint32_t> pixels = skinPixels(std::size_t(Width) * Height, 4);
    skin::Bitmap bitmap;
    bitmap.setSize(Width, Height);
    // A matrix that allocates its own pixels has no gaps between rows, which lets the source be
    // copied into it in one go.
    cv::Mat image(Height, Width, CV_8UC4);
    cv::Mat boxed, blurred;
    // This reads whatever bitmap holds at the time of the call, so it belongs after the stack blur
    // of the same radius. Bytes are compared in memory order, alpha included, which works because
    // both sides were filled from the same pixels.
    const auto meanDifference = [&](const cv::Mat& peer) {
        const auto* ours = reinterpret_cast<const std::uint8_t*>(bitmap.bits());
        double sum = 0;
        for (std::size_t i = 0; i < pixels.size() * 4; ++i)
            sum += std::abs(int(ours[i]) - int(peer.data[i]));
        return sum / double(pixels.size() * 4);
    };
    for (int radius : { 3, 6 }) {
        const double stack = bench::bestNanosecondsPerItem(
            [&] {
                // The stack blur works in place, so without a new copy each run would blur the
                // previous result further.
                std::copy(pixels.begin(), pixels.end(), bitmap.bits());
                skin::stackBlur(bitmap, radius);
            },
            bitmap.bits(), 1, 5);
        // A radius reaches that many pixels to each side of the centre: 3 gives a 7 x 7 window, 6
        // gives 13 x 13.
        const cv::Size window(2 * radius + 1, 2 * radius + 1);
        const double box = bench::bestNanosecondsPerItem(
            [&] {
                // OpenCV writes to a separate matrix and leaves image intact; the copy is repeated
                // so that both sides carry the same cost.
                std::copy(pixels.begin(), pixels.end(), reinterpret_cast<std::uint32_t*>(image.data));
                cv::blur(image, boxed, window);
            },
            boxed.data, 1, 5);
        const double gauss = bench::bestNanosecondsPerItem(
            [&] {
                std::copy(pixels.begin(), pixels.end(), reinterpret_cast<std::uint32_t*>(image.data));
                // With sigma 0 OpenCV derives it from the window size: 1.4 for 7 pixels, 2.3 for
                // 13.
                cv::GaussianBlur(image, blurred, window, 0);
            },
            blurred.data, 1, 5);
        std::printf("%-8d %10.2f %10.2f %10.2f %9.2f %9.2f %9.2f %9.2f\n", radius, stack / 1e6, box / 1e6, gauss / 1e6,
                    stack / box, stack / gauss, meanDifference(boxed), meanDifference(blurred));
    }
}

} // namespace

// Each part builds its own pictures from its own seeds, so they do not depend on this order. The
// differences are only printed; the exit code does not reflect them.
int main()
{
    blending();
    nineParts();
    blurs();
    return 0;
}
