// The "Data" property of a picture (a length-prefixed class name, then the graphic's data) and
// of a bitmap, JPEG or PNG graphic (size-prefixed or not, as the class stores it), as a layout
// holds them. The first byte picks the reader; the rest is the property's bytes. Any input must
// load or raise an exception; what loads must store and load again to the same picture.

#include "toolkit/base/Exception.h"
#include "toolkit/base/MemoryStream.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/JpegImage.h"
#include "toolkit/graphics/Picture.h"
#include "toolkit/graphics/PngImage.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <type_traits>

namespace {

template <typename Stored>
bool load(Stored& stored, std::string_view bytes)
{
    tk::MemoryStream stream(bytes);
    try {
        stored.readData(stream);
    } catch (const tk::Exception&) {
        return false;
    }
    return true;
}

std::string_view contents(const tk::MemoryStream& stream)
{
    return { reinterpret_cast<const char*>(stream.data()), stream.bytes().size() };
}

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void checkSame(const tk::Graphic* first, const tk::Graphic* second)
{
    check((first == nullptr) == (second == nullptr));
    if (!first)
        return;
    check(first->className() == second->className());
    check(first->width() == second->width() && first->height() == second->height());
    check(first->saveToBytes() == second->saveToBytes());
}

template <typename Stored>
void roundTrip(std::string_view bytes)
{
    Stored stored;
    if (!load(stored, bytes))
        return;
    tk::MemoryStream written;
    stored.writeData(written);
    Stored reloaded;
    check(load(reloaded, contents(written)));
    if constexpr (std::is_same_v<Stored, tk::Picture>)
        checkSame(stored.graphic(), reloaded.graphic());
    else
        checkSame(&stored, &reloaded);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 4) {
    case 0: roundTrip<tk::Picture>(bytes); break;
    case 1: roundTrip<tk::Bitmap>(bytes); break;
    case 2: roundTrip<tk::JpegImage>(bytes); break;
    default: roundTrip<tk::PngImage>(bytes); break;
    }
    return 0;
}
