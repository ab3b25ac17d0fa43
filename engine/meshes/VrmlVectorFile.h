#pragma once
// VRML 1.0 files, read only.
//
// Each Coordinate3 node starts a mesh object whose vertices are carried by the transforms in
// effect; each IndexedFaceSet becomes a face group of the latest one, its polygons cut into
// triangles, with the material, normals and texture coordinates in effect (VRML materials
// become materials of the owning mesh's material library). A separator gives back the
// transform, material, normals, texture coordinates and crease angle it found; a group passes
// its own on, up to a material or crease angle that a sibling after the group sets.
// Normal and TextureCoordinate2 nodes hold wherever they stand, and again wherever USE names
// them (USE names the node that the latest DEF of its name before it gave it; a material only
// when that node was one, or when the file gave no node that name); a face set without normals or texture coordinates in effect, or that indexes past
// those in effect, goes without them. Every object is finally rebuilt with one index per
// distinct corner; corners without a file normal get one smoothed across faces that meet
// within the crease angle in effect at the object's latest face set. A damaged or hostile file
// throws VrmlFileError, naming the file and the problem, and leaves the list as it was.

#include "engine/meshes/VectorFile.h"
#include "toolkit/base/Exception.h"

namespace engine {

class VrmlFileError : public tk::Exception {
    using tk::Exception::Exception;
};

class VrmlVectorFile : public VectorFile {
public:
    using VectorFile::VectorFile;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    static DataFileCapabilities classCapabilities() { return { true, false }; }
    DataFileCapabilities capabilities() const override { return classCapabilities(); }

    // Reads from the stream's position to its end.
    void loadFromStream(tk::Stream& stream) override;
};

} // namespace engine
