/*
 * Keeps a normal index and a texture-coordinate index beside each vertex index. The two extra
 * lists live in the index block that makeIndexLists() supplies; adding, checking and streaming run
 * the base class first, then the normals, then the texture coordinates.
 */
#include "engine/meshes/VertexNormalTexIndexFaceGroup.h"

#include "engine/meshes/MeshObject.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"

namespace engine {

const tk::ClassInfo& VertexNormalTexIndexFaceGroup::staticClassInfo()
{
    static const tk::ClassInfo info("TFGVertexNormalTexIndexList", &VertexIndexFaceGroup::staticClassInfo(), {},
        [](tk::Component*) -> tk::Persistent* { return new VertexNormalTexIndexFaceGroup; });
    return info;
}

std::unique_ptr<VertexIndexFaceGroup::IndexLists> VertexNormalTexIndexFaceGroup::makeIndexLists() const
{
    // normalTexLists() casts the block to this type unchecked, so an override further down has to
    // return a type derived from it.
    return std::make_unique<NormalTexIndexLists>();
}

void VertexNormalTexIndexFaceGroup::add(int vertexIndex, int normalIndex, int texCoordIndex)
{
    // One index goes to each list, so that equal positions in all three describe the same corner.
    VertexIndexFaceGroup::add(vertexIndex);
    normalIndices().add(normalIndex);
    texCoordIndices().add(texCoordIndex);
}

void VertexNormalTexIndexFaceGroup::addToTriangles(AffineVectorList* list, AffineVectorList* texCoords,
    AffineVectorList* normals) const
{
    const MeshObject* mesh = meshObject();
    TK_ASSERT(mesh, "Assertion failure");
    addToList(mesh->vertices(), list, vertexIndices());
    addToList(mesh->texCoords(), texCoords, texCoordIndices());
    addToList(mesh->normals(), normals, normalIndices());
}

std::string VertexNormalTexIndexFaceGroup::indexError(const MeshObject& mesh) const
{
    // The first error found is the one reported; a later check runs only while the string is still
    // empty.
    std::string error = VertexIndexFaceGroup::indexError(mesh);
    // An empty attribute list is never read through its indices.
    if (error.empty() && mesh.normals().count() > 0)
        error = rangeError("Normal", normalIndices(), mesh.normals().count());
    if (error.empty() && mesh.texCoords().count() > 0)
        error = rangeError("Texture coordinate", texCoordIndices(), mesh.texCoords().count());
    return error;
}

void VertexNormalTexIndexFaceGroup::writeToFiler(VirtualWriter& writer) const
{
    VertexIndexFaceGroup::writeToFiler(writer);
    // This class's own archive version, apart from the base class's data; a new layout needs a new
    // number and a branch in readFromFiler().
    writer.writeInteger(0);
    normalIndices().writeToFiler(writer);
    texCoordIndices().writeToFiler(writer);
}

void VertexNormalTexIndexFaceGroup::readFromFiler(VirtualReader& reader)
{
    VertexIndexFaceGroup::readFromFiler(reader);
    const int version = reader.readInteger();
    if (version != 0)
        raiseUnknownArchiveVersion(reader, version);
    normalIndices().readFromFiler(reader);
    texCoordIndices().readFromFiler(reader);
}

} // namespace engine
