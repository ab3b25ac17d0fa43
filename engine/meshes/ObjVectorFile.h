#pragma once
// Wavefront OBJ files, read and written.
//
// Reading appends one mesh object holding every vertex, texture coordinate and normal of the
// file, with an OBJ face group per run of faces (per group name and material), the groups
// sorted by material. Corners without a normal get the normal of their corner of the
// polygon. Materials named by "usemtl" come from the material library files named by the
// latest "mtllib" (read in order: the first that defines a name fills its material), into the
// owning mesh's material library; a "usemtl" name is taken whole, unless the material library
// or a library file has the text before one of its " #" and not all of it (a comment after a
// name): then the longest such text. A library file's "newmtl" names are read the same way,
// so that "newmtl red # body" defines "red" too. Line and point statements are
// skipped, and so are blanks before a command and comments ("#" at the start or after a
// blank). A damaged file, a face line without corners or a file without vertices throws ObjFileError,
// naming the file, the line and the problem, and leaves the list as it was.
//
// Writing stores every mesh object's vertices, normals and texture coordinates and then the
// faces of each object, group by group, as text lines ended by CR LF.

#include "engine/meshes/VectorFile.h"
#include "toolkit/base/Exception.h"

#include <string>

namespace engine {

class ObjFileError : public tk::Exception {
public:
    ObjFileError(const std::string& message, const std::string& problem, int lineNo)
        : tk::Exception(message), m_problem(problem), m_lineNo(lineNo)
    {
    }
    // The problem alone, without the file's name and the line.
    const std::string& problem() const { return m_problem; }
    // The line the problem was found on, from 1; 0 for a problem found after the last line.
    int lineNo() const { return m_lineNo; }

private:
    std::string m_problem;
    int m_lineNo;
};

class ObjVectorFile : public VectorFile {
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

// When set, every OBJ load gives each face group a mesh object of its own, in which each
// corner has a vertex, normal and texture coordinate of its own. Off at start.
void setObjSplitFaceGroups(bool split);
bool objSplitFaceGroups();

} // namespace engine
