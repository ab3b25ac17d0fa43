#include "toolkit/graphics/PictureFormats.h"

#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/GraphicsNames.h"
#include "toolkit/graphics/JpegImage.h"
#include "toolkit/graphics/PngImage.h"

#include <algorithm>

namespace tk {

namespace {

template <typename T> std::function<std::unique_ptr<Graphic>()> factory()
{
    return [] { return std::make_unique<T>(); };
}

std::string lowerCase(std::string_view text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    return result;
}

} // namespace

std::vector<PictureFormat>& PictureFormats::registry()
{
    static std::vector<PictureFormat> formats{
        {"bmp", "Bitmaps", std::string(names::BitmapClass), factory<Bitmap>()},
        {"jpg", "JPEG Image File", std::string(names::JpegClass), factory<JpegImage>()},
        {"jpeg", "JPEG Image File", std::string(names::JpegClass), factory<JpegImage>()},
        {"png", "Portable Network Graphics", std::string(names::PngClass), factory<PngImage>()},
    };
    return formats;
}

void PictureFormats::add(PictureFormat format)
{
    format.extension = lowerCase(format.extension);
    registry().push_back(std::move(format));
}

const std::vector<PictureFormat>& PictureFormats::all()
{
    return registry();
}

const PictureFormat* PictureFormats::findByExtension(std::string_view extension)
{
    if (!extension.empty() && extension.front() == '.')
        extension.remove_prefix(1);
    const std::string wanted = lowerCase(extension);
    for (const auto& format : registry())
        if (!wanted.empty() && format.extension == wanted)
            return &format;
    return nullptr;
}

const PictureFormat* PictureFormats::findByClassName(std::string_view className)
{
    for (const auto& format : registry())
        if (format.className == className)
            return &format;
    return nullptr;
}

} // namespace tk
