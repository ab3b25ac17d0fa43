// A packed device-independent bitmap as another program leaves it on the clipboard, read the
// way the clipboard reads it into a bitmap. Any input must give a picture or raise an
// exception; a picture placed back on the clipboard (its BMP file without the file header)
// must read back to the same pixels.

#include "toolkit/base/Exception.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/BmpCodec.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

namespace {

constexpr std::size_t fileHeaderSize = 14;

bool samePixels(const tk::PixelBuffer& a, const tk::PixelBuffer& b)
{
    return a.width() == b.width() && a.height() == b.height() && a.format() == b.format() &&
           a.palette() == b.palette() && std::equal(a.bits(), a.bits() + a.byteSize(), b.bits(), b.bits() + b.byteSize());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    tk::Bitmap bitmap;
    try {
        bitmap.setPixels(tk::decodeDib(std::span(data, size), "clipboard"));
    } catch (const tk::Exception&) {
        return 0;
    }
    if (bitmap.empty())
        return 0;
    const std::vector<std::uint8_t> file = bitmap.saveToBytes();
    if (file.size() <= fileHeaderSize)
        std::abort();
    const tk::PixelBuffer placed = tk::decodeDib(std::span(file).subspan(fileHeaderSize), "clipboard");
    if (!samePixels(placed, bitmap.toPixels()))
        std::abort();
    return 0;
}
