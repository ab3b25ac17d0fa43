#pragma once
// The materials of a 3DS import: a material group's 3DS material becomes a library material
// of the loading mesh, named like it and shared by every group, mesh and later load that
// uses the name; its self-illumination map becomes a material of the mesh's lightmap library.
//
// Map files are looked for only in the model's own folder and in the material library's
// texture folders; a name that could reach elsewhere (isRefusedMapFileName) is refused like a
// missing file. A map that cannot be read is skipped when the mesh ignores missing textures;
// otherwise the load ends with File3DSError.

#include "toolkit/base/Exception.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace engine {

class BaseMesh;
class File3DS;
class LibMaterial;
class MaterialLibrary;
class Texture;
struct Bitmap3DS;
struct Material3DS;

class File3DSError : public tk::Exception {
    using tk::Exception::Exception;
};

class MaterialImport3DS {
public:
    // `mesh` may be null: then no material is made. `modelFileName` places the model's folder.
    MaterialImport3DS(File3DS& file, BaseMesh* mesh, const std::string& modelFileName);

    // The library material's name for faces of the 3DS material; empty without a library.
    // A name the file does not define raises Error3DS "Assertion failure", naming the file.
    std::string faceGroupMaterial(const std::string& name);
    // The index of the lightmap material for the 3DS material; -1 without lightmap library or
    // self-illumination map. A name the file does not define raises Error3DS as above.
    int lightmapIndex(const std::string& name);

    // Where a map's file is read from: the first existing file among the model's folder and
    // the texture folders; empty when none exists or the name is refused.
    std::string findMapFile(const std::string& name, const MaterialLibrary& library) const;

private:
    // The file's material of the name, ignoring letter case.
    const Material3DS& definedMaterial(const std::string& name);
    // lightmapIndex() for a name not met before in this load.
    int newLightmapIndex(const std::string& name);
    void fillMaterial(LibMaterial& item, const Material3DS& material, MaterialLibrary& library);
    void addDiffuseMap(LibMaterial& item, const Bitmap3DS& map, MaterialLibrary& library);
    void addOpacityMap(LibMaterial& item, const Bitmap3DS& map, MaterialLibrary& library);
    void addBumpMap(LibMaterial& item, const Bitmap3DS& map, MaterialLibrary& library);
    // A library material of its own holding the map's picture (opacity or bump); null when
    // the map was skipped.
    LibMaterial* addMapMaterial(const Bitmap3DS& map, MaterialLibrary& library, const char* kind);
    // Reads the picture into the texture; false when it failed and the mesh ignores that.
    bool loadMap(Texture& texture, const std::string& name, MaterialLibrary& library, const char* kind);

    File3DS& m_file;
    BaseMesh* m_mesh;
    std::string m_modelFolder;
    // What the load has looked up, so that each material group of a large file costs no
    // search: the first of the file's materials of each name folded to upper case (of those
    // read so far), the names whose library material is there, and the lightmap index of
    // each name.
    std::unordered_map<std::string, const Material3DS*> m_materialsByName;
    int m_materialsIndexed { 0 };
    std::unordered_set<std::string> m_libraryNames;
    std::unordered_map<std::string, int> m_lightmapIndexes;
};

} // namespace engine
