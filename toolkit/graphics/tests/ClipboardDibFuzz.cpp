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

// A few bytes of run-length data may describe a picture of hundreds of megabytes, which the
// decoder rightly accepts; reading, saving and reading back such pictures takes about a second
// each, so they are left out of this target to keep its runs fast. The decoder's own size limit
// is tested elsewhere.
constexpr std::int64_t pixelBudget = std::int64_t{1} << 22;

std::int64_t declaredPixels(const std::uint8_t* data, std::size_t size)
{
    auto little = [&](std::size_t at, std::size_t bytes) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < bytes; ++i)
            value |= std::uint32_t{data[at + i]} << (8 * i);
        return value;
    };
    if (size < 12)
        return 0;
    if (little(0, 4) == 12)
        return std::int64_t{little(4, 2)} * little(6, 2);
    const auto width = static_cast<std::int32_t>(little(4, 4));
    const auto height = static_cast<std::int32_t>(little(8, 4));
    return std::abs(std::int64_t{width}) * std::abs(std::int64_t{height});
}

bool samePixels(const tk::PixelBuffer& a, const tk::PixelBuffer& b)
{
    return a.width() == b.width() && a.height() == b.height() && a.format() == b.format() &&
           a.palette() == b.palette() && std::equal(a.bits(), a.bits() + a.byteSize(), b.bits(), b.bits() + b.byteSize());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (declaredPixels(data, size) > pixelBudget)
        return 0;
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
