/*
 * Maps file extensions and class names to graphic classes, and creates empty graphics from the
 * match. All lookups scan one shared list from the front, so for a duplicate extension the earlier
 * entry wins.
 */
#include "toolkit/graphics/PictureFormats.h"

#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/StringUtils.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/JpegImage.h"
#include "toolkit/graphics/PngImage.h"

namespace tk {

std::unique_ptr<Graphic> PictureFormat::create() const
{
    // The cast is unchecked: graphicClass must be set and must describe a class derived from
    // Graphic. The caller owns the new object.
    return std::unique_ptr<Graphic>(static_cast<Graphic*>(graphicClass->create(nullptr)));
}

std::vector<PictureFormat>& PictureFormats::registry()
{
    // Built on the first call, so formats can be added from other static initialisers too. Two
    // entries share the JPEG class, one for each spelling of the extension.
    static std::vector<PictureFormat> formats{
        {"bmp", "Bitmaps", &Bitmap::staticClassInfo()},
        {"jpg", "JPEG Image File", &JpegImage::staticClassInfo()},
        {"jpeg", "JPEG Image File", &JpegImage::staticClassInfo()},
        {"png", "Portable Network Graphics", &PngImage::staticClassInfo()},
    };
    return formats;
}

void PictureFormats::add(PictureFormat format)
{
    format.extension = lowerCase(format.extension);
    // Growing the vector can move its entries, so format pointers from an earlier find call must
    // not be kept across an add.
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
    // ".JPG" loses its dot and becomes "jpg". An empty extension matches nothing, even if a format
    // was registered with an empty one.
    const std::string wanted = lowerCase(extension);
    for (const auto& format : registry())
        if (!wanted.empty() && format.extension == wanted)
            return &format;
    return nullptr;
}

const PictureFormat* PictureFormats::findByClassName(std::string_view className)
{
    for (const auto& format : registry())
        if (format.graphicClass->name() == className)
            return &format;
    return nullptr;
}

} // namespace tk
