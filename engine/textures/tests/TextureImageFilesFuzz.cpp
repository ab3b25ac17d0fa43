// The three small files of the texture image sources never crash their readers: the
// blank-image reader gives sizes within the limits or a conversion error, the picture
// reference names a file only for short text without NUL, and the cube-map reader gives
// six faces or an exception.
#include "engine/textures/TextureImageFiles.h"

#include "toolkit/base/Exception.h"
#include "toolkit/base/MemoryStream.h"
#include "toolkit/graphics/Bitmap.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    try {
        const engine::BlankImageSize blank = engine::readBlankImageFile(bytes);
        if (blank.width < 1 || blank.height < 1 || blank.depth < 0 || blank.width > engine::maxBlankImageExtent
            || blank.height > engine::maxBlankImageExtent || blank.depth > engine::maxBlankImageExtent)
            std::abort();
    } catch (const tk::Exception&) {
    }
    const auto name = engine::pictureReferenceName(bytes);
    if (name && (name->size() >= engine::pictureReferenceLimit || name->find('\0') != std::string::npos))
        std::abort();
    try {
        tk::MemoryStream stream(bytes);
        const engine::CubeMapFaces faces = engine::readCubeMapFile(stream);
        for (const auto& face : faces)
            if (!face)
                std::abort();
    } catch (const tk::Exception&) {
    }
    return 0;
}
