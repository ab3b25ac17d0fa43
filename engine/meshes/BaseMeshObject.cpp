/*
 * Holds and streams the vertices and normals of a mesh object, and derives normals from triangles
 * given as vertex indices. Assigning copies the lists from an object of the same family and leaves
 * other sources to the base class. Building normals first turns the indices into triangles, then
 * adds each face normal to its corners, and finally normalises the sums. Writing and reading must
 * keep the same field order, because the stream is sequential.
 */
#include "engine/meshes/BaseMeshObject.h"

#include "engine/core/math/VectorGeometry.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"

#include <array>
#include <vector>

namespace engine {

const tk::ClassInfo& BaseMeshObject::staticClassInfo()
{
    static const tk::ClassInfo info("TGLBaseMeshObject", &PersistentObject::staticClassInfo(), {},
        [](tk::Component*) -> tk::Persistent* { return new BaseMeshObject; });
    return info;
}

void BaseMeshObject::assign(const tk::Persistent& source)
{
    const auto* other = dynamic_cast<const BaseMeshObject*>(&source);
    if (!other) {
        PersistentObject::assign(source);
        return;
    }
    m_name = other->m_name;
    m_vertices.assign(other->m_vertices);
    m_normals.assign(other->m_normals);
}

void BaseMeshObject::addToVertexSum(Vector3f& sum, int& count) const
{
    sum = sum + m_vertices.sum();
    count += m_vertices.count();
}

void BaseMeshObject::clear()
{
    m_normals.clear();
    m_vertices.clear();
}

void BaseMeshObject::translate(const Vector3f& delta)
{
    m_vertices.translate(delta);
}

std::unique_ptr<AffineVectorList> BaseMeshObject::extractTriangles(AffineVectorList*, AffineVectorList* normals) const
{
    auto result = std::make_unique<AffineVectorList>();
    // Six vertices give two triangles. Seven give an empty list, and the caller's normals are then
    // left untouched.
    if (m_vertices.count() % 3 == 0) {
        result->assign(m_vertices);
        if (normals)
            normals->assign(m_normals);
    }
    return result;
}

void BaseMeshObject::buildNormals(const IntegerList& vertexIndices, MeshObjectMode mode, IntegerList* normalIndices)
{
    TK_ASSERT(mode == MeshObjectMode::Triangles || mode == MeshObjectMode::TriangleStrip, "Assertion failure");
    const int vertexCount = m_vertices.count();
    // The triangles as triples of vertex indices.
    std::vector<std::array<int, 3>> triangles;
    const int n = vertexIndices.count();
    if (mode == MeshObjectMode::Triangles) {
        for (int i = 0; i + 2 < n; i += 3)
            triangles.push_back({ vertexIndices.get(i), vertexIndices.get(i + 1), vertexIndices.get(i + 2) });
    } else {
        for (int i = 0; i + 2 < n; ++i) {
            // Each step along a strip reverses the winding, so odd triangles swap their last two
            // corners to keep all face normals on the same side: indices 0, 1, 2, 3 give (0, 1, 2)
            // and (1, 3, 2).
            if (i % 2 == 0)
                triangles.push_back({ vertexIndices.get(i), vertexIndices.get(i + 1), vertexIndices.get(i + 2) });
            else
                triangles.push_back({ vertexIndices.get(i), vertexIndices.get(i + 2), vertexIndices.get(i + 1) });
        }
    }
    // All indices are checked before any normal is changed, as the loops below use them directly
    // as array positions.
    for (const auto& triangle : triangles)
        for (const int vertex : triangle)
            TK_ASSERT(vertex >= 0 && vertex < vertexCount, "Assertion failure");
    const auto faceNormal = [this](const std::array<int, 3>& t) {
        return triangleNormal(m_vertices.get(t[0]), m_vertices.get(t[1]), m_vertices.get(t[2]));
    };

    if (!normalIndices) {
        m_normals.clear();
        m_normals.addNulls(vertexCount);
        Vector3f* normals = m_normals.list();
        // A vertex shared by several triangles collects all their normals, which smooths the
        // shading across them.
        for (const auto& triangle : triangles) {
            const Vector3f normal = faceNormal(triangle);
            for (const int vertex : triangle)
                normals[vertex] = normals[vertex] + normal;
        }
        for (int i = 0; i < vertexCount; ++i)
            normalizeInPlace(normals[i]);
        return;
    }

    // New normals go behind the existing ones, so indices already handed out to other face groups
    // keep their meaning.
    const int firstNew = m_normals.count();
    std::vector<int> normalOfVertex(static_cast<std::size_t>(vertexCount), -1);
    for (const auto& triangle : triangles) {
        const Vector3f normal = faceNormal(triangle);
        for (const int vertex : triangle) {
            // A reference, so the index given to a vertex at its first corner is found again at
            // later ones. With four normals present, the first vertex met gets 4 and the next new
            // one 5.
            int& index = normalOfVertex[static_cast<std::size_t>(vertex)];
            // The start value -1 is below firstNew even when the normal list was empty, so one
            // test tells whether the vertex still needs a normal.
            if (index < firstNew)
                index = m_normals.add(Vector3f::null());
            m_normals.put(index, m_normals.get(index) + normal);
            // One index per corner: two triangles append six, even when they share vertices. For a
            // strip they follow the expanded triangles with their swapped corners, not the strip's
            // own order.
            normalIndices->add(index);
        }
    }
    // Only the appended sums are normalised; earlier normals stay as they are.
    for (int i = firstNew; i < m_normals.count(); ++i) {
        Vector3f normal = m_normals.get(i);
        normalizeInPlace(normal);
        m_normals.put(i, normal);
    }
}

void BaseMeshObject::writeToFiler(VirtualWriter& writer) const
{
    PersistentObject::writeToFiler(writer);
    // The archive version, which the reader uses to tell whether the visible flag follows.
    writer.writeInteger(1);
    writer.writeString(m_name);
    m_vertices.writeToFiler(writer);
    m_normals.writeToFiler(writer);
    writer.writeBoolean(m_visible);
}

void BaseMeshObject::readFromFiler(VirtualReader& reader)
{
    PersistentObject::readFromFiler(reader);
    const int version = reader.readInteger();
    if (version != 0 && version != 1)
        raiseUnknownArchiveVersion(reader, version);
    m_name = reader.readString();
    m_vertices.readFromFiler(reader);
    m_normals.readFromFiler(reader);
    // The short circuit matters: for version 0 nothing is read here, so the reader stays at the
    // start of whatever comes next.
    m_visible = version == 0 || reader.readBoolean();
}

} // namespace engine
