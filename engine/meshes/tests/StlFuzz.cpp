// Loads arbitrary bytes as an STL file, found through the format registry by its name, then
// writes what was read back out. ASCII text is loaded a second time one byte a read, so that
// every line is read on its own: both loads must give the same triangles or the same error,
// whether a facet was scanned in one pass over a block or read line by line. (Binary files and
// text with a signature are not: their readers take the signature or a record in one read.)
// A binary file's facets are checked against its records: the corners in their order or
// reversed, as the unit normal of the corners decides against the file normal.

#include "engine/core/math/VectorGeometry.h"
#include "engine/meshes/MeshFormatRegistry.h"
#include "engine/meshes/MeshObjectList.h"
#include "engine/meshes/MeshesClasses.h"
#include "engine/meshes/StlVectorFile.h"
#include "toolkit/base/MemoryStream.h"
#include "TricklingStream.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

// The load's error, if any; the list holds what was read.
std::optional<std::string> load(engine::MeshObjectList& list, tk::Stream& stream)
{
    const auto file = engine::meshFormatRegistry().findFromFileName("x.stl").create(&list);
    stream.setName("x.stl");
    try {
        file->loadFromStream(stream);
    } catch (const engine::StlFileError& error) {
        if (list.count() != 0)
            std::abort(); // a failed read must leave the list as it was
        return error.message();
    }
    if (list.count() != 1 || list.meshObject(0)->vertices().count() != list.meshObject(0)->normals().count())
        std::abort();
    return std::nullopt;
}

engine::Vector3f pointAt(std::string_view bytes, std::size_t offset)
{
    float xyz[3];
    std::memcpy(xyz, bytes.data() + offset, sizeof xyz);
    return { xyz[0], xyz[1], xyz[2] };
}

// Aborts unless every facet read from a binary file holds its record's corners and normal.
void checkBinaryFacets(std::string_view bytes, const engine::MeshObject& mesh)
{
    const engine::Vector3f* corners = mesh.vertices().list();
    const engine::Vector3f* normals = mesh.normals().list();
    for (int facet = 0; facet < mesh.vertices().count() / 3; ++facet) {
        const std::size_t record = 84 + 50 * std::size_t(facet);
        const engine::Vector3f normal = pointAt(bytes, record);
        const engine::Vector3f v1 = pointAt(bytes, record + 12), v2 = pointAt(bytes, record + 24),
                               v3 = pointAt(bytes, record + 36);
        const float agreement = engine::dotProduct(engine::triangleNormal(v1, v2, v3), normal);
        const bool keep = agreement > 0 || agreement != agreement;
        const engine::Vector3f expected[] = { keep ? v1 : v3, v2, keep ? v3 : v1, normal, normal, normal };
        const engine::Vector3f* read[] = { corners, corners + 1, corners + 2, normals, normals + 1, normals + 2 };
        for (int i = 0; i < 6; ++i)
            if (std::memcmp(read[i] + 3 * facet, &expected[i], sizeof expected[i]) != 0)
                std::abort();
    }
}

bool sameItems(const engine::AffineVectorList& a, const engine::AffineVectorList& b)
{
    return a.count() == b.count()
        && (a.count() == 0
            || std::memcmp(a.list(), b.list(), sizeof(engine::Vector3f) * static_cast<std::size_t>(a.count())) == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    engine::registerMeshesClasses();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    tk::MemoryStream whole(bytes);
    const bool binary = engine::isBinaryStl(whole);
    const bool comparable = !binary && !bytes.starts_with("\xEF\xBB\xBF")
        && !bytes.starts_with("\xFF\xFE") && !bytes.starts_with("\xFE\xFF");
    engine::MeshObjectList list;
    const std::optional<std::string> error = load(list, whole);
    if (!error && binary)
        checkBinaryFacets(bytes, *list.meshObject(0));
    if (!error) {
        tk::MemoryStream out;
        engine::meshFormatRegistry().findFromFileName("x.stl").create(&list)->saveToStream(out);
    }
    if (!comparable)
        return 0;
    engine::MeshObjectList lineByLine;
    engine::TricklingStream trickled(bytes, 1);
    if (load(lineByLine, trickled) != error)
        std::abort();
    if (!error
        && (!sameItems(list.meshObject(0)->vertices(), lineByLine.meshObject(0)->vertices())
            || !sameItems(list.meshObject(0)->normals(), lineByLine.meshObject(0)->normals())))
        std::abort();
    return 0;
}
