// Clipboard bitmaps come from any program: reading one must end in a picture or an exception.

#include "toolkit/base/Exception.h"
#include "toolkit/document/Dib.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        tk::doc::pictureFromDib(std::span(data, size), "fuzz input", 96.0);
    } catch (const tk::Exception&) {
    }
    return 0;
}
