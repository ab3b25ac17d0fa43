#pragma once
// 3DS mesh and project files read into mesh objects: a File3DSMeshObject per triangle mesh
// (vertices as stored, normals from the faces and smoothing groups, a face group per
// material group) and per key-framer node without mesh, and an object per omni light, spot
// light and camera, which make their scene objects below the loading mesh. Materials go into
// the mesh's material library, self-illumination maps into its lightmap library. The load
// follows the switches of import3DSOptions() and useFileMaterialGroups().
//
// Damaged files raise Error3DS naming the file; a map that cannot be read raises
// File3DSError unless the mesh ignores missing textures.

#include "engine/meshes/VectorFile.h"

namespace engine {

class VectorFile3DS : public VectorFile {
public:
    using VectorFile::VectorFile;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    static DataFileCapabilities classCapabilities() { return { true, false }; }
    DataFileCapabilities capabilities() const override { return classCapabilities(); }

    // Appends to the owner's mesh objects.
    void loadFromStream(tk::Stream& stream) override;
};

} // namespace engine
