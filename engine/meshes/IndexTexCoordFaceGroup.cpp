/*
 * Keeps a list of texture coordinates in step with the group's vertex indices, entry by entry.
 * Unrolling, checking and streaming each handle the inherited indices through the base class or
 * its helpers and then treat the coordinates in the same order, so corner i of the group always
 * pairs with coordinate i.
 */
#include "engine/meshes/IndexTexCoordFaceGroup.h"

#include "engine/meshes/MeshIndexUtils.h"
#include "engine/meshes/MeshObject.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"

namespace engine {

const tk::ClassInfo& IndexTexCoordFaceGroup::staticClassInfo()
{
    static const tk::ClassInfo info("TFGIndexTexCoordList", &VertexIndexFaceGroup::staticClassInfo(), {},
        [](tk::Component*) -> tk::Persistent* { return new IndexTexCoordFaceGroup; });
    return info;
}

void IndexTexCoordFaceGroup::add(int index, const Vector3f& texCoord)
{
    // Both lists grow together, which keeps the one-to-one match that indexError() tests and
    // buildList() asserts.
    m_texCoords.add(texCoord);
    VertexIndexFaceGroup::add(index);
}

void IndexTexCoordFaceGroup::addToTriangles(AffineVectorList* list, AffineVectorList* texCoords,
    AffineVectorList* normals) const
{
    const MeshObject* mesh = meshObject();
    TK_ASSERT(mesh, "Assertion failure");
    addToList(mesh->vertices(), list, vertexIndices());
    if (texCoords) {
        const int n = m_texCoords.count();
        switch (mode()) {
        case FaceGroupMode::TriangleStrip:
            unrollStripVectors(m_texCoords, *texCoords);
            break;
        case FaceGroupMode::TriangleFan:
            // Four coordinates give 0 1 2 and 0 2 3, the same corners as the vertices of a fan.
            for (int i = 2; i < n; ++i)
                texCoords->add(m_texCoords.get(0), m_texCoords.get(i - 1), m_texCoords.get(i));
            break;
        case FaceGroupMode::Triangles:
        case FaceGroupMode::FlatTriangles:
            // Rounds down to whole triangles: of eight coordinates, six are added.
            for (int i = 0; i < (n / 3) * 3; ++i)
                texCoords->add(m_texCoords.get(i));
            break;
        case FaceGroupMode::Quads:
            // As the vertices go: two triangles of each whole quad, so the lists stay in step.
            for (int k = 0; k + 3 < n; k += 4) {
                // Quad 0 1 2 3 is split along its diagonal from 0 to 2, into 0 1 2 and 0 2 3.
                texCoords->add(m_texCoords.get(k), m_texCoords.get(k + 1), m_texCoords.get(k + 2));
                texCoords->add(m_texCoords.get(k), m_texCoords.get(k + 2), m_texCoords.get(k + 3));
            }
            break;
        }
    }
    addToList(mesh->normals(), normals, vertexIndices());
}

std::string IndexTexCoordFaceGroup::indexError(const MeshObject& mesh) const
{
    std::string error = VertexIndexFaceGroup::indexError(mesh);
    // An error in the vertex indices takes precedence; the counts are compared only when there is
    // none.
    if (error.empty() && m_texCoords.count() != vertexIndices().count())
        error = std::to_string(m_texCoords.count()) + " texture coordinates for " + std::to_string(vertexIndices().count())
            + " indices";
    return error;
}

void IndexTexCoordFaceGroup::writeToFiler(VirtualWriter& writer) const
{
    VertexIndexFaceGroup::writeToFiler(writer);
    writer.writeInteger(0);
    m_texCoords.writeToFiler(writer);
}

void IndexTexCoordFaceGroup::readFromFiler(VirtualReader& reader)
{
    VertexIndexFaceGroup::readFromFiler(reader);
    const int version = reader.readInteger();
    // The version is checked before the coordinates are read, as another version may lay them out
    // differently.
    if (version != 0)
        raiseUnknownArchiveVersion(reader, version);
    m_texCoords.readFromFiler(reader);
}

} // namespace engine
