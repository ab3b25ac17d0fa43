// Loads arbitrary bytes as an STL file, found through the format registry by its name, then
// writes what was read back out. ASCII text is loaded a second time one byte a read, so that
// every line is read on its own: both loads must give the same triangles or the same error,
// whether a facet was scanned in one pass over a block or read line by line. (Binary files and
// text with a signature are not: their readers take the signature or a record in one read.)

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
    const bool comparable = !engine::isBinaryStl(whole) && !bytes.starts_with("\xEF\xBB\xBF")
        && !bytes.starts_with("\xFF\xFE") && !bytes.starts_with("\xFE\xFF");
    engine::MeshObjectList list;
    const std::optional<std::string> error = load(list, whole);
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
