#pragma once
// The materials of an OBJ load: a "usemtl" name becomes a library material of the loading
// mesh, filled from the block of that name in the material library file. Each library file
// is read once per load; a name that the library already holds is used as it is.

#include "engine/meshes/MtlFile.h"
#include "engine/meshes/ObjMaterialNameReadings.h"

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace engine {

class BaseMesh;
class LibMaterial;
class LibMaterials;

class ObjMaterialResolver {
public:
    // `mesh` may be null: then no material is made.
    explicit ObjMaterialResolver(BaseMesh* mesh) : m_mesh(mesh) {}

    // The name of the library material that faces using a material carry: the first of the
    // readings of its name that the mesh's library holds or the library file defines, else
    // the whole name; empty when the mesh has no material library. A name the library does
    // not hold becomes a new material, filled from the library file, or with its defaults
    // when the file cannot be opened or does not define it. A texture that cannot be read
    // throws, unless the mesh ignores missing textures.
    std::string resolve(const std::string& libraryFileName, ObjMaterialNameReadings readings);

private:
    // The library file, read on first use; null when it cannot be opened.
    const MtlFile* libraryFile(const std::string& fileName);
    // Adds the lengths of the names the library holds to the known ones, once.
    void noteLibraryNameLengths(const LibMaterials& materials);
    // A new material of that name in the mesh's library.
    LibMaterial& addMaterial(const std::string& name);
    // The name, given to a new material filled from the file when there is one.
    std::string added(const std::string& name, const MtlFile* file);
    void fill(LibMaterial& item, const MtlFile& file, const std::string& materialName);
    // Loads the texture's picture, unless it is missing and the mesh ignores that.
    void loadTexture(LibMaterial& item, const std::string& fileName);

    BaseMesh* m_mesh;
    std::unordered_map<std::string, std::unique_ptr<MtlFile>> m_files;
    // The lengths of the names that the library files read so far define and, once a name
    // had shorter readings, of those the mesh's library holds: a reading of another length
    // is looked up nowhere, so that a line of many " #" costs about its length.
    std::unordered_set<std::size_t> m_knownNameLengths;
    bool m_libraryNamesKnown { false };
};

} // namespace engine
