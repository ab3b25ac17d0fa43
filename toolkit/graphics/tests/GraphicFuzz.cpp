#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/GraphicError.h"
#include "toolkit/graphics/JpegImage.h"
#include "toolkit/graphics/PngImage.h"

#include <cstddef>
#include <cstdint>

// Built once per picture class (FUZZED_GRAPHIC): any input must either load or raise
// InvalidGraphic, and a loaded picture must convert to pixels.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FUZZED_GRAPHIC picture;
    try {
        picture.loadFromBytes({data, size}, "fuzz");
    } catch (const tk::InvalidGraphic&) {
        return 0;
    }
    (void)picture.toPixels();
    return 0;
}
