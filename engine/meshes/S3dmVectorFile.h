#pragma once
// The engine's native mesh file: the stream image of the owner's mesh-object list, with no
// signature. Reading replaces the list's objects.

#include "engine/meshes/VectorFile.h"

namespace engine {

class S3dmVectorFile : public VectorFile {
public:
    using VectorFile::VectorFile;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    static DataFileCapabilities classCapabilities() { return { true, true }; }
    DataFileCapabilities capabilities() const override { return classCapabilities(); }

    void loadFromStream(tk::Stream& stream) override;
    void saveToStream(tk::Stream& stream) override;
};

} // namespace engine
