#pragma once
// Stereolithography (STL) files: binary and ASCII are read, binary is written.
//
// Reading appends one triangle mesh object to the owner's list: three vertices and three
// copies of the file's facet normal per facet, the corners ordered so that the winding agrees
// with a non-zero file normal. The facets of every solid of an ASCII file go into that one
// object. A damaged file throws StlFileError, naming the file and the
// problem, and leaves the list as it was.
//
// Writing stores the triangles of the owner's visible mesh objects, each with the unit normal
// of its corners, under a fixed 80-byte header.

#include "engine/meshes/VectorFile.h"
#include "toolkit/base/Exception.h"

namespace engine {

class StlFileError : public tk::Exception {
    using tk::Exception::Exception;
};

class StlVectorFile : public VectorFile {
public:
    using VectorFile::VectorFile;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    static DataFileCapabilities classCapabilities() { return { true, true }; }
    DataFileCapabilities capabilities() const override { return classCapabilities(); }

    // Reads from the stream's position to its end.
    void loadFromStream(tk::Stream& stream) override;
    void saveToStream(tk::Stream& stream) override;
};

// Whether the bytes from the stream's position hold a binary STL; the position is kept.
// Binary when the size is exactly the 84 bytes of header and count plus 50 per announced
// facet, or else when none of the first 79 bytes is a control character (1 to 31).
bool isBinaryStl(tk::Stream& stream);

} // namespace engine
