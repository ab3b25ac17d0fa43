// Loads arbitrary bytes as a native mesh file, found through the format registry by its
// name, then uses what was read the way a mesh does: triangles, extents, tangent space,
// saving, and drawing (with and without buffers) into a recording GL.

#include "engine/core/RenderContextInfo.h"
#include "engine/core/testing/FakeContext.h"
#include "engine/meshes/MeshFormatRegistry.h"
#include "engine/meshes/MeshObjectList.h"
#include "engine/meshes/MeshesClasses.h"
#include "toolkit/base/MemoryStream.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

// A context over the recording driver, current for the whole run.
struct Drawing {
    Drawing()
    {
        context.createContext(nullptr);
        context.activate();
        rci.glStates = &context.glStates();
    }
    engine::testing::RecordingGl driver;
    engine::testing::FakeContext context;
    engine::RenderContextInfo rci;
};

void draw(engine::MeshObjectList& list)
{
    static Drawing drawing;
    for (const bool buffered : { true, false }) {
        list.setUseVbo(buffered);
        try {
            for (int i = 0; i < list.count(); ++i)
                list.meshObject(i)->buildList(drawing.rci);
        } catch (const tk::Exception&) {
            // Drawing refuses some groups by assertion (quads with separate indices).
        }
        drawing.driver.clear();
    }
}

} // namespace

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
    draw(list);
    return 0;
}
