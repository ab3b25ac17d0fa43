#pragma once
// The base of the mesh-file classes: a data file that reads into, or writes from, the mesh
// objects of its owner, which is the mesh's object list. A reader overrides
// classCapabilities(), capabilities() and loadFromStream(); a writer also saveToStream().

#include "engine/core/objects/DataFile.h"

#include <memory>
#include <string>

namespace engine {

class MeshObjectList;

enum class MeshNormalsOrientation { Default, Invert };

class VectorFile : public DataFile {
public:
    explicit VectorFile(tk::Persistent* owner = nullptr) : DataFile(owner) {}

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    // The owner as the mesh objects to fill or write; asserts that it is one.
    MeshObjectList& meshObjects() const;

    // How messages name the file being read: the stream's name, else the resource name.
    std::string sourceName(const tk::Stream& stream) const;

    // What the owning mesh asks the reader to do with the normals.
    MeshNormalsOrientation normalsOrientation() const { return m_normalsOrientation; }
    virtual void setNormalsOrientation(MeshNormalsOrientation orientation) { m_normalsOrientation = orientation; }

private:
    MeshNormalsOrientation m_normalsOrientation { MeshNormalsOrientation::Default };
};

// A class of mesh files as the format registry keeps it: its stored class, what it can do
// and how to make one, all without an instance.
struct VectorFileClass {
    const tk::ClassInfo* info;
    DataFileCapabilities capabilities;
    std::unique_ptr<VectorFile> (*create)(tk::Persistent* owner);
};

// Whether readers of formats that group a mesh's faces by material make a face group per
// file group (on at start); off, all faces of a mesh go into one face group.
void setUseFileMaterialGroups(bool use);
bool useFileMaterialGroups();

template <class File>
const VectorFileClass& vectorFileClassOf()
{
    static const VectorFileClass fileClass { &File::staticClassInfo(), File::classCapabilities(),
        [](tk::Persistent* owner) -> std::unique_ptr<VectorFile> { return std::make_unique<File>(owner); } };
    return fileClass;
}

} // namespace engine
