#include "skin/graphics/Bitmap.h"
#include "skin/graphics/BitmapLink.h"
#include "skin/graphics/RectText.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/MemoryStream.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// The readers of stored skin pictures. Any input must either load or raise ReadError, and
// what loaded must write back and read again to the same thing.
namespace {

[[maybe_unused]] void bitmapStream(tk::MemoryStream& stream)
{
    skin::Bitmap bitmap;
    bitmap.loadFromStream(stream);
    tk::MemoryStream copy;
    bitmap.saveToStream(copy);
    copy.setPosition(0);
    skin::Bitmap again;
    again.loadFromStream(copy);
    if (again.width() != bitmap.width() || again.height() != bitmap.height())
        __builtin_trap();
}

[[maybe_unused]] void pcx(tk::MemoryStream& stream)
{
    skin::Bitmap bitmap;
    bitmap.loadFromPcxStream(stream);
    bitmap.checkAlphaBlend();
    if (bitmap.alphaBlend())
        __builtin_trap();
}

// A link and a rectangle text; the link is checked against a small picture.
[[maybe_unused]] void link(tk::MemoryStream& stream)
{
    skin::BitmapLink link;
    link.loadFromStream(stream);
    skin::Bitmap image;
    image.setSize(7, 5);
    image.setPixel(3, 2, skin::KeyColor);
    link.setImage(&image);
    link.checkMasked();
    link.checkMasked({ 1, 2, 3, 1 });
    (void)skin::parseRect(link.name());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    tk::MemoryStream stream(std::string_view(reinterpret_cast<const char*>(data), size));
    try {
        FUZZED_READER(stream);
    } catch (const tk::ReadError&) {
    }
    return 0;
}
