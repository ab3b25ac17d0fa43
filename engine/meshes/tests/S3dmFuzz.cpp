// Loads arbitrary bytes as a native mesh file, found through the format registry by its
// name, then uses what was read the way a mesh does.

#include "engine/meshes/MeshFormatRegistry.h"
#include "engine/meshes/MeshObjectList.h"
#include "engine/meshes/MeshesClasses.h"
#include "toolkit/base/MemoryStream.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    engine::registerMeshesClasses();
    engine::MeshObjectList list;
    const auto file = engine::meshFormatRegistry().findFromFileName("x.s3dm").create(&list);
    tk::MemoryStream stream(std::string_view(reinterpret_cast<const char*>(data), size));
    stream.setName("x.s3dm");
    try {
        file->loadFromStream(stream);
    } catch (const tk::Exception&) {
        return 0;
    }
    engine::AffineVectorList texCoords, normals;
    list.extractTriangles(&texCoords, &normals);
    engine::Vector3f min, max;
    list.getExtents(min, max);
    list.buildTangentSpace();
    list.saveToString();
    return 0;
}
