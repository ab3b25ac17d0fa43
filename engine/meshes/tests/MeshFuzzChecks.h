#pragma once
// What the mesh-file fuzz targets ask of every load into a free form: a failed load leaves
// the mesh empty, a complete one holds only indices that fit its lists, and what was read can
// be used and written out.

#include "engine/meshes/FreeForm.h"
#include "toolkit/base/MemoryStream.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace engine::test {

inline void loadAndUse(FreeForm& form, const std::string& fileName, std::string_view bytes)
{
    tk::MemoryStream stream(bytes);
    try {
        form.loadFromStream(fileName, stream);
    } catch (const tk::Exception&) {
        if (form.meshObjects().count() != 0)
            std::abort();
        return;
    }
    for (int i = 0; i < form.meshObjects().count(); ++i)
        if (!form.meshObjects().meshObject(i)->faceGroupIndexError().empty())
            std::abort();
    AffineVectorList texCoords, normals;
    const auto triangles = form.meshObjects().extractTriangles(&texCoords, &normals);
    if (texCoords.count() != triangles->count() || normals.count() != triangles->count())
        std::abort();
    form.meshObjects().buildTangentSpace();
    tk::MemoryStream out;
    form.saveToStream("x.obj", out);
    form.meshObjects().saveToString();
}

} // namespace engine::test
