// Loads arbitrary bytes as an STL file, found through the format registry by its name, then
// writes what was read back out.

#include "engine/meshes/MeshFormatRegistry.h"
#include "engine/meshes/MeshObjectList.h"
#include "engine/meshes/MeshesClasses.h"
#include "engine/meshes/StlVectorFile.h"
#include "toolkit/base/MemoryStream.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    engine::registerMeshesClasses();
    engine::MeshObjectList list;
    const auto file = engine::meshFormatRegistry().findFromFileName("x.stl").create(&list);
    tk::MemoryStream stream(std::string_view(reinterpret_cast<const char*>(data), size));
    stream.setName("x.stl");
    try {
        file->loadFromStream(stream);
    } catch (const engine::StlFileError&) {
        if (list.count() != 0)
            std::abort(); // a failed read must leave the list as it was
        return 0;
    }
    if (list.count() != 1 || list.meshObject(0)->vertices().count() != list.meshObject(0)->normals().count())
        std::abort();
    tk::MemoryStream out;
    file->saveToStream(out);
    return 0;
}
