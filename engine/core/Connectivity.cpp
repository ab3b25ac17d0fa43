#include "engine/core/Connectivity.h"

#include "engine/core/math/VectorGeometry.h"
#include "toolkit/base/Exception.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace engine {

namespace {

std::uint32_t edgeHash(int v0, int v1)
{
    const auto [low, high] = std::minmax(v0, v1);
    return HashIndex::mix((std::uint64_t(std::uint32_t(low)) << 32) | std::uint32_t(high));
}

// Equal points hash alike: adding +0 turns -0 into +0, which compares equal to it.
std::uint32_t vertexHash(const Vector3f& v)
{
    std::uint32_t bits[3];
    const float components[3] = {v.x + 0.0f, v.y + 0.0f, v.z + 0.0f};
    std::memcpy(bits, components, sizeof bits);
    return HashIndex::mix((std::uint64_t(bits[0]) << 32 | bits[1]) ^ (std::uint64_t(bits[2]) * 0x9E3779B97F4A7C15ull));
}

// Grows geometrically, so that a mesh of a million faces is not copied over and over.
void reserveRoom(BaseList& list, int more)
{
    const int needed = list.count() + more;
    if (needed > list.capacity())
        list.setCapacity(std::max(needed, 2 * list.capacity()));
}

} // namespace

Connectivity::Connectivity(bool precomputeFaceNormal)
    : BaseConnectivity(precomputeFaceNormal)
{
}

void Connectivity::clear()
{
    m_edgeVertices.clear();
    m_edgeFaces.clear();
    m_faceVisible.clear();
    m_faceVertexIndex.clear();
    m_faceNormals.clear();
    m_vertexMemory.clear();
    m_vertices.clear();
    m_edgeIndex.clear();
    m_vertexIndex.clear();
}

const Vector3f& Connectivity::vertex(int index) const
{
    TK_ASSERT(index >= 0 && index < m_vertices.count(), "Vertex index out of range: " + std::to_string(index));
    return m_vertices.list()[index];
}

bool Connectivity::isFaceVisible(int face) const
{
    TK_ASSERT(face >= 0 && face < faceCount(), "Face index out of range: " + std::to_string(face));
    return m_faceVisible.get(face) != 0;
}

int Connectivity::addIndexedEdge(int v0, int v1, int faceId)
{
    const std::uint32_t hash = edgeHash(v0, v1);
    const std::int32_t* vertices = m_edgeVertices.list();
    const int found = m_edgeIndex.find(hash, [vertices, v0, v1](int edge) {
        const std::int32_t e0 = vertices[2 * edge], e1 = vertices[2 * edge + 1];
        return (e0 == v0 && e1 == v1) || (e0 == v1 && e1 == v0);
    });
    if (found >= 0) {
        const int position = 2 * found + 1;
        m_edgeFaces.put(position, faceId);
        return position;
    }
    const int edge = edgeCount();
    reserveRoom(m_edgeVertices, 2);
    reserveRoom(m_edgeFaces, 2);
    m_edgeVertices.add(v0, v1);
    m_edgeFaces.add(faceId, -1);
    m_edgeIndex.insert(hash, edge);
    return edge;
}

int Connectivity::addIndexedFace(int vi0, int vi1, int vi2)
{
    // The normal comes first: a refused index leaves the face lists as they were.
    if (precomputeFaceNormal()) {
        const Vector3f normal = triangleNormal(vertex(vi0), vertex(vi1), vertex(vi2));
        reserveRoom(m_faceNormals, 1);
        m_faceNormals.add(normal);
    }
    reserveRoom(m_faceVertexIndex, 3);
    m_faceVertexIndex.add(vi0, vi1, vi2);
    reserveRoom(m_faceVisible, 1);
    const int face = m_faceVisible.add(0);
    addIndexedEdge(vi0, vi1, face);
    addIndexedEdge(vi1, vi2, face);
    addIndexedEdge(vi2, vi0, face);
    return face;
}

int Connectivity::findOrAddVertex(const Vector3f& point)
{
    const std::uint32_t hash = vertexHash(point);
    const Vector3f* vertices = m_vertices.list();
    const int found = m_vertexIndex.find(hash, [vertices, &point](int index) { return vertices[index] == point; });
    if (found >= 0)
        return found;
    reserveRoom(m_vertices, 1);
    const int index = m_vertices.add(point);
    m_vertexIndex.insert(hash, index);
    return index;
}

int Connectivity::addFace(const Vector3f& p0, const Vector3f& p1, const Vector3f& p2)
{
    const int i0 = findOrAddVertex(p0);
    const int i1 = findOrAddVertex(p1);
    const int i2 = findOrAddVertex(p2);
    return addIndexedFace(i0, i1, i2);
}

int Connectivity::addQuad(const Vector3f& p0, const Vector3f& p1, const Vector3f& p2, const Vector3f& p3)
{
    const int i0 = findOrAddVertex(p0);
    const int i1 = findOrAddVertex(p1);
    const int i2 = findOrAddVertex(p2);
    const int i3 = findOrAddVertex(p3);
    const int first = addIndexedFace(i0, i1, i2);
    addIndexedFace(i2, i3, i0);
    return first;
}

Vector3f Connectivity::faceNormal(int face) const
{
    if (precomputeFaceNormal())
        return m_faceNormals.get(face);
    const std::int32_t* corners = m_faceVertexIndex.list() + 3 * face;
    return triangleNormal(vertex(corners[0]), vertex(corners[1]), vertex(corners[2]));
}

int Connectivity::resolveSilhouetteVertex(int index, Silhouette& silhouette)
{
    const Vector3f& point = vertex(index);
    if (m_vertexMemory.count() <= index) {
        const int first = m_vertexMemory.count();
        m_vertexMemory.setCount(index + 1);
        std::fill(m_vertexMemory.list() + first, m_vertexMemory.list() + index + 1, -1);
    }
    std::int32_t& memory = m_vertexMemory.list()[index];
    if (memory == -1)
        memory = silhouette.vertices().addPoint(point);
    return memory;
}

void Connectivity::createSilhouette(const SilhouetteParameters& parameters, std::unique_ptr<Silhouette>& silhouette,
    bool addToSilhouette)
{
    if (!silhouette)
        silhouette = std::make_unique<Silhouette>();
    else if (!addToSilhouette)
        silhouette->flush();
    Silhouette& outline = *silhouette;
    m_vertexMemory.flush();
    m_vertexMemory.adjustCapacityToAtLeast(m_vertices.count());

    for (int face = 0; face < faceCount(); ++face) {
        const std::int32_t* corners = m_faceVertexIndex.list() + 3 * face;
        const bool visible = dotProduct(parameters.seenFrom - vertex(corners[0]), faceNormal(face)) >= 0;
        m_faceVisible.put(face, visible ? 1 : 0);
        if (!visible && parameters.cappingRequired) {
            const int i0 = resolveSilhouetteVertex(corners[0], outline);
            const int i1 = resolveSilhouetteVertex(corners[1], outline);
            const int i2 = resolveSilhouetteVertex(corners[2], outline);
            outline.addIndexedCapToSilhouette(i0, i1, i2);
        }
    }

    for (int edge = 0; edge < edgeCount(); ++edge) {
        const std::int32_t f1 = m_edgeFaces.get(2 * edge + 1);
        const bool open = f1 == -1;
        const bool seen0 = isFaceVisible(m_edgeFaces.get(2 * edge));
        if ((!open && seen0 == isFaceVisible(f1)) || (open && seen0))
            continue;
        const int i0 = resolveSilhouetteVertex(m_edgeVertices.get(2 * edge), outline);
        const int i1 = resolveSilhouetteVertex(m_edgeVertices.get(2 * edge + 1), outline);
        if (seen0)
            outline.addIndexedEdgeToSilhouette(i1, i0);
        else
            outline.addIndexedEdgeToSilhouette(i0, i1);
    }
}

} // namespace engine
