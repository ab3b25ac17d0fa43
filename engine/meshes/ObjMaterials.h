#pragma once
// The materials of an OBJ load: a "usemtl" name becomes a library material of the loading
// mesh, filled from the block of that name in the material library file. Each library file
// is read once per load; a name that the library already holds is used as it is.

#include "engine/meshes/MtlFile.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class BaseMesh;
class LibMaterial;

class ObjMaterialResolver {
public:
    // `mesh` may be null: then no material is made.
    explicit ObjMaterialResolver(BaseMesh* mesh) : m_mesh(mesh) {}

    // The name of the library material that faces using a material carry: the first of the
    // readings of its name (at least one) that the mesh's library holds or the library file
    // defines, else the last; empty when the mesh has no material library. A name the library
    // does not hold becomes a new material, filled from the library file, or with its
    // defaults when the file cannot be opened or does not define it. A texture that cannot be
    // read throws, unless the mesh ignores missing textures.
    std::string resolve(const std::string& libraryFileName, const std::vector<std::string>& readings);

private:
    // The library file, read on first use; null when it cannot be opened.
    const MtlFile* libraryFile(const std::string& fileName);
    void fill(LibMaterial& item, const MtlFile& file, const std::string& materialName);
    // Loads the texture's picture, unless it is missing and the mesh ignores that.
    void loadTexture(LibMaterial& item, const std::string& fileName);

    BaseMesh* m_mesh;
    std::unordered_map<std::string, std::unique_ptr<MtlFile>> m_files;
};

} // namespace engine
