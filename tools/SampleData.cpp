/*
 * Produces the sample database first and then four STL files, each by flattening a mesh's
 * triangles into one vertex list for the engine's writer. An exception passes to the caller and
 * skips the closing rename; what was written by then stays in the partial folder until the next
 * run clears it.
 */
#include "tools/SampleData.h"

#include "tools/SampleDatabase.h"
#include "tools/SampleModels.h"

#include "engine/meshes/MeshObjectList.h"
#include "engine/meshes/StlVectorFile.h"

#include <stdexcept>

namespace tools {

namespace {

constexpr const char* databaseFile = "DB_Brelvanox.mdb";
constexpr const char* inputModelFile = "3D_Data.STL";
constexpr const char* resultModelFile = "3D_Result.STL";
constexpr const char* frontMountFile = "418270-3304021.STL";
constexpr const char* rearMountFile = "317053-3304021.STL";

// Writes the model as the program's STL writer does, as one triangle mesh object.
void writeModel(const std::filesystem::path& path, const Mesh& model)
{
    engine::MeshObjectList objects;
    auto* object = new engine::MeshObject(&objects);
    engine::AffineVectorList& vertices = object->vertices();
    // Three vertices per triangle, without an index: a box of 12 triangles takes 36.
    vertices.setCapacity(static_cast<int>(model.triangles().size() * 3));
    for (const Triangle& triangle : model.triangles())
        for (const Point& corner : triangle)
            vertices.add(corner.x, corner.y, corner.z);
    engine::StlVectorFile(&objects).saveToFile(path.string());
}

} // namespace

void makeSampleData(const std::filesystem::path& folder, DatabaseRows rows)
{
    if (std::filesystem::exists(folder))
        throw std::runtime_error("Cannot make \"" + folder.string() + "\": it exists");
    // For example "Data" gives "Data.partial" beside it, so the final rename only changes a name.
    std::filesystem::path partial = folder;
    partial += ".partial";
    // Leftovers of a failed run go first; with none there, this does nothing.
    std::filesystem::remove_all(partial);
    std::filesystem::create_directories(partial);

    makeSampleDatabase((partial / databaseFile).string(), rows);
    writeModel(partial / inputModelFile, powerUnit());
    writeModel(partial / resultModelFile, powerUnitWithBrackets());
    writeModel(partial / frontMountFile, frontMount());
    writeModel(partial / rearMountFile, rearMount());

    std::filesystem::rename(partial, folder);
}

} // namespace tools
