// Times the layered border's pictures beside pixman: a frame picture with per-pixel alpha cut
// into its nine parts, the eight border parts stretched nearest-neighbour to the frame's size
// (the centre is the form and not drawn) and composited with premultiplied OVER onto a
// background, as the compositor puts the four border windows over the desktop. The skin side
// makes the four border images and draws them (LayeredBorderImages, drawLayeredBorder); pixman
// composites each part through a scaling transform straight onto the background. The
// backgrounds are compared afterwards: the ends are copies on both sides, the stretched
// middles may pick neighbouring source positions (each side has its own rounding rule).
//
// A live resize asks for the images at every step; the images keep the parts a step leaves
// alone, which the "resize step" column shows (the width and the height changing in turn).

#include "NineParts.h"
#include "Timing.h"
#include "skin/data/ObjectData.h"
#include "skin/forms/border/LayeredBorderImages.h"
#include "skin/graphics/Bitmap.h"

#include <pixman.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

constexpr int PictureWidth = 160;
constexpr int PictureHeight = 140;
constexpr int Border = 30;

// A glow: opaque at the form's edge, fading outwards, premultiplied.
void makePicture(skin::Bitmap& picture)
{
    picture.setSize(PictureWidth, PictureHeight);
    std::mt19937 random(7);
    for (int y = 0; y < PictureHeight; ++y) {
        for (int x = 0; x < PictureWidth; ++x) {
            const int outside = std::max({ Border - x, x + 1 - (PictureWidth - Border), Border - y,
                y + 1 - (PictureHeight - Border), 0 });
            const std::uint32_t alpha = 255 - std::min(outside * 8, 255);
            const auto channel = [&] { return std::uint32_t(random() % 256) * alpha / 255; };
            picture.setPixel(x, y, alpha << 24 | channel() << 16 | channel() << 8 | channel());
        }
    }
}

void describe(skin::LayerFrameData& frame)
{
    frame.leftTopPoint = { Border, Border };
    frame.rightTopPoint = { PictureWidth - Border, Border };
    frame.leftBottomPoint = { Border, PictureHeight - Border };
    frame.rightBottomPoint = { PictureWidth - Border, PictureHeight - Border };
    frame.clientRect = { Border, Border, PictureWidth - Border, PictureHeight - Border };
    frame.fullStretch = true;
}

void fillBackground(std::uint32_t* pixels, std::size_t count)
{
    std::mt19937 random(11);
    for (std::size_t i = 0; i < count; ++i)
        pixels[i] = 0xFF000000 | (random() & 0xFFFFFF);
}

void pixmanDraw(const std::vector<pixman_image_t*>& views, const bench::PartRects& parts,
    pixman_image_t* onto)
{
    for (std::size_t i = 0; i < views.size(); ++i) {
        const tk::Rect& to = parts[i].first;
        pixman_image_composite32(PIXMAN_OP_OVER, views[i], nullptr, onto, 0, 0, 0, 0, to.left, to.top, to.width(),
            to.height());
    }
}

void run()
{
    std::printf("Layered border: a %d x %d picture with %d-pixel borders stretched to the frame and\n"
                "composited with premultiplied OVER, microseconds a frame. The skin column makes its four\n"
                "images in fresh memory each run, the resize-step column reuses them; pixman composites\n"
                "straight from the picture and has no images to make. ratio: skin time / pixman time (the\n"
                "step ratio for the resize step). same px / max diff: the backgrounds after one frame of\n"
                "each; the stretched middles may pick neighbouring source positions (own rounding rules).\n",
        PictureWidth, PictureHeight, Border);
    std::printf("%-12s %10s %12s %10s %8s %10s %10s %8s\n", "frame", "skin", "resize step", "pixman", "ratio",
        "step ratio", "same px", "max diff");
    skin::Bitmap picture;
    makePicture(picture);
    skin::LayerFrameData frame;
    describe(frame);
    for (const auto& size : { tk::Size { 420, 340 }, tk::Size { 800, 600 }, tk::Size { 1920, 1080 } }) {
        const int width = size.width;
        const int height = size.height;
        const std::size_t pixels = std::size_t(width) * height;
        const std::size_t borderPixels = pixels - std::size_t(width - 2 * Border) * (height - 2 * Border);
        skin::Bitmap target;
        target.setSize(width, height);
        fillBackground(target.bits(), pixels);
        const tk::Rect frameRect { 0, 0, width, height };
        skin::LayeredBorderImages images;
        const double skin = bench::bestNanosecondsPerItem(
            [&] {
                images.invalidate();
                images.build(frame, picture, width, height);
                skin::drawLayeredBorder(target, images, frameRect);
            },
            target.bits(), borderPixels);
        int step = 0;
        const double resize = bench::bestNanosecondsPerItem(
            [&] {
                // One step of a live resize: the width or the height grows by a pixel.
                ++step;
                images.build(frame, picture, width - (step & 1), height - ((step >> 1) & 1));
                skin::drawLayeredBorder(target, images, frameRect);
            },
            target.bits(), borderPixels);

        std::vector<std::uint32_t> source(picture.bits(), picture.bits() + PictureWidth * PictureHeight);
        std::vector<std::uint32_t> background(pixels);
        fillBackground(background.data(), pixels);
        pixman_image_t* onto = pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, background.data(), width * 4);
        const auto parts = bench::nineParts(PictureWidth, PictureHeight, Border, width, height, false);
        const std::vector<pixman_image_t*> views = bench::stretchingPixmanViews(source, PictureWidth, parts);
        const double pixman
            = bench::bestNanosecondsPerItem([&] { pixmanDraw(views, parts, onto); }, background.data(), borderPixels);
        pixman_image_unref(onto);

        // One composite of each over the same background, compared.
        fillBackground(target.bits(), pixels);
        images.invalidate();
        images.build(frame, picture, width, height);
        skin::drawLayeredBorder(target, images, frameRect);
        fillBackground(background.data(), pixels);
        onto = pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, background.data(), width * 4);
        pixmanDraw(views, parts, onto);
        for (pixman_image_t* view : views)
            pixman_image_unref(view);
        pixman_image_unref(onto);
        std::size_t same = 0;
        int maxDiff = 0;
        for (std::size_t i = 0; i < pixels; ++i) {
            const std::uint32_t a = target.bits()[i];
            const std::uint32_t b = background[i];
            same += a == b;
            for (int shift = 0; shift < 32; shift += 8)
                maxDiff = std::max(maxDiff, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
        }
        const double perFrame = double(borderPixels) / 1e3;
        std::printf("%4d x %-5d %10.1f %12.1f %10.1f %8.2f %10.2f %9.1f%% %8d\n", width, height, skin * perFrame,
            resize * perFrame, pixman * perFrame, skin / pixman, resize / pixman, 100.0 * double(same) / double(pixels),
            maxDiff);
    }
}

} // namespace

int main()
{
    run();
    return 0;
}
