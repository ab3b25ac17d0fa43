#pragma once
// The materials of an OBJ load: a "usemtl" name becomes a library material of the loading
// mesh, filled from the block of that name in the material library files that the latest
// "mtllib" names; the first of those files that defines the name fills it. Each library file is
// read once per load; a name that the library already holds is used as it is.

#include "engine/meshes/MtlFile.h"
#include "engine/meshes/ObjMaterialNameReadings.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class BaseMesh;
class LibMaterial;
class LibMaterials;

// The file names of an "mtllib" statement's text, in order: the text is cut at each blank that
// follows ".mtl" (in any letter case), so that names with blanks inside stay whole; each name
// is trimmed, and an empty one left out.
std::vector<std::string> objLibraryFileNames(std::string_view text);

class ObjMaterialResolver {
public:
    // `mesh` may be null: then no material is made.
    explicit ObjMaterialResolver(BaseMesh* mesh) : m_mesh(mesh) {}

    // The library files that the names after it are looked up in.
    void setLibraryFileNames(std::vector<std::string> names);

    // The name of the library material that faces using a material carry: the first of the
    // readings of the written text (ObjMaterialNameReadings.h) that the mesh's library holds
    // or a library file defines, else the whole text; empty when the mesh has no material
    // library. A name the library does not hold becomes a new material, filled from the
    // first library file that defines it, or with the defaults of the first file that opens
    // when none does, or with its own defaults when no file can be opened. A texture that
    // cannot be read throws, unless the mesh ignores missing textures.
    std::string resolve(std::string_view written);
    // The characters of the names looked up so far in the mesh's library and the library
    // files: the work of finding names, which grows with the text of the lines alone.
    std::size_t lookedUpCharacters() const { return m_lookedUpCharacters; }

private:
    // The library files named, read on first use, without those that cannot be opened and
    // without repeats.
    const std::vector<const MtlFile*>& libraryFiles();
    // The file, read on first use; null when it cannot be opened.
    const MtlFile* libraryFile(const std::string& fileName);
    // The name as the library holds it or as a file defines it, added; nothing when neither has it.
    std::optional<std::string> lookUp(std::string_view name);
    // Notes the keys of the names the library holds, once.
    void noteLibraryNames(const LibMaterials& materials);
    // A new material of that name in the mesh's library.
    LibMaterial& addMaterial(const std::string& name);
    // The name, given to a new material filled from the file when there is one.
    std::string added(const std::string& name, const MtlFile* file);
    void fill(LibMaterial& item, const MtlFile& file, const std::string& materialName);
    // Loads the texture's picture, unless it is missing and the mesh ignores that.
    void loadTexture(LibMaterial& item, const std::string& fileName);

    BaseMesh* m_mesh;
    std::unordered_map<std::string, std::unique_ptr<MtlFile>> m_files;
    std::vector<std::string> m_fileNames;
    std::vector<const MtlFile*> m_namedFiles;
    bool m_namedFilesRead { false };
    // The keys of the names the library holds, once a line had shorter readings, and of those
    // added since: a reading of another key is not looked up in the library, so that a line
    // of many " #" costs about its length.
    std::unordered_set<MaterialNameKey, MaterialNameKeyHash> m_libraryKeys;
    bool m_libraryNamesKnown { false };
    std::size_t m_lookedUpCharacters { 0 };
    // The readings that resolve() looks up besides the whole text, kept between calls so that a
    // file of many "usemtl" lines does not allocate a list for each.
    std::vector<std::string_view> m_candidates;
};

} // namespace engine
