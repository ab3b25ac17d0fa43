/*
 * Encodes the four default slider images as BMP files in memory and writes them to a folder, so
 * that the list can also be used without touching the disk.
 */
#include "tools/skinbitmaps/SkinBitmaps.h"

#include "skin/controls/SliderImages.h"
#include "toolkit/graphics/BmpCodec.h"

#include <fstream>
#include <stdexcept>

namespace tools {

std::vector<SkinBitmapFile> skinBitmaps()
{
    using skin::SliderImage;
    const auto slider = [](std::string fileName, SliderImage image) {
        return SkinBitmapFile { std::move(fileName), tk::encodeBmp(skin::defaultSliderPixels(image)) };
    };
    return {
        slider("slider-hthumb.bmp", SliderImage::HorizontalThumb),
        slider("slider-hruler.bmp", SliderImage::HorizontalRuler),
        slider("slider-vthumb.bmp", SliderImage::VerticalThumb),
        slider("slider-vruler.bmp", SliderImage::VerticalRuler),
    };
}

void writeSkinBitmaps(const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder);
    for (const SkinBitmapFile& bitmap : skinBitmaps()) {
        const std::filesystem::path path = folder / bitmap.fileName;
        // Binary mode keeps the bytes unchanged on Windows, where text mode would expand every
        // line feed.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bitmap.bytes.data()), static_cast<std::streamsize>(bitmap.bytes.size()));
        // One test covers a failed open as well as a failed write. The exception ends the loop,
        // and files written before it stay in the folder.
        if (!out)
            throw std::runtime_error("cannot write " + path.string());
    }
}

} // namespace tools
