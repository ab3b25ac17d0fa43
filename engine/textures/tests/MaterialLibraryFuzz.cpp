// Material library streams never crash the reader: any input loads or throws a toolkit
// exception, and whatever loads saves to a stream that loads back to the same bytes. Adding
// the input to a loaded library behaves the same way.
#include "engine/textures/MaterialLibrary.h"
#include "engine/textures/TexturesClasses.h"

#include "toolkit/base/Exception.h"
#include "toolkit/base/MemoryStream.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

std::vector<unsigned char> saved(engine::MaterialLibrary& library)
{
    tk::MemoryStream stream;
    library.saveToStream(stream);
    return stream.bytes();
}

std::string_view view(const std::vector<unsigned char>& bytes)
{
    return { reinterpret_cast<const char*>(bytes.data()), bytes.size() };
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    engine::registerTexturesClasses();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    engine::MaterialLibrary loaded;
    try {
        tk::MemoryStream stream(input);
        loaded.loadFromStream(stream);
    } catch (const tk::Exception&) {
        return 0;
    }
    const std::vector<unsigned char> first = saved(loaded);
    engine::MaterialLibrary again;
    tk::MemoryStream firstStream(view(first));
    again.loadFromStream(firstStream);
    if (saved(again) != first)
        std::abort();
    try {
        tk::MemoryStream stream(input);
        again.addMaterialsFromStream(stream);
    } catch (const tk::Exception&) {
    }
    return 0;
}
