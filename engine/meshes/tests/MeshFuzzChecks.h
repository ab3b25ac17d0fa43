#pragma once
// What the mesh-file fuzz targets ask of every load into a free form: a failed load leaves
// the mesh empty, a complete one holds only indices that fit its lists, and what was read can
// be used and written out.

#include "engine/meshes/FreeForm.h"
#include "toolkit/base/MemoryStream.h"

#include <cmath>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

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

    // The OBJ text written loads again with the same triangles, where every coordinate is a
    // finite number (others have no OBJ text) and there are vertices (the text of a model
    // without any is comments alone, which is no OBJ model). Groups of one name may come back
    // in another order, so the triangles are compared as sets, each with its own winding.
    const auto sortedTriangles = [](const AffineVectorList& corners) {
        std::vector<std::array<float, 9>> list(static_cast<std::size_t>(corners.count() / 3));
        for (std::size_t t = 0; t < list.size(); ++t)
            for (int k = 0; k < 3; ++k) {
                const Vector3f v = corners.get(static_cast<int>(3 * t) + k);
                list[t][3 * k] = v.x;
                list[t][3 * k + 1] = v.y;
                list[t][3 * k + 2] = v.z;
            }
        std::sort(list.begin(), list.end());
        return list;
    };
    int vertices = 0;
    for (int i = 0; i < form.meshObjects().count(); ++i)
        vertices += form.meshObjects().meshObject(i)->vertices().count();
    if (vertices == 0)
        return;
    const auto before = sortedTriangles(*triangles);
    for (const auto& triangle : before)
        for (const float value : triangle)
            if (!std::isfinite(value))
                return;
    FreeForm reloaded;
    tk::MemoryStream saved(out.dataString());
    reloaded.loadFromStream("x.obj", saved);
    if (sortedTriangles(*reloaded.meshObjects().extractTriangles()) != before)
        std::abort();
}

} // namespace engine::test
