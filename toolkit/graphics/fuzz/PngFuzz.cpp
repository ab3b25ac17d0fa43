#include "toolkit/graphics/PngImage.h"

#include "toolkit/graphics/GraphicError.h"

#include <cstddef>
#include <cstdint>

// Any input must either load or raise InvalidGraphic; a loaded picture must convert.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    tk::PngImage picture;
    try {
        picture.loadFromBytes({data, size}, "fuzz");
    } catch (const tk::InvalidGraphic&) {
        return 0;
    }
    (void)picture.toPixels();
    return 0;
}
