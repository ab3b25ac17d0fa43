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
    m_recentVertices.fill(-1);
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
    m_firstEdgeOfVertex.clear();
    m_firstEdgeOfVertex.shrink_to_fit();
    m_nextEdge.clear();
    m_nextEdge.shrink_to_fit();
    m_edgeIndex.clear();
    m_vertexSlots.clear();
    m_vertexSlots.shrink_to_fit();
    m_recentVertices.fill(-1);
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
    const auto [low, high] = std::minmax(v0, v1);
    const bool chained = low >= 0 && low < chainedVertexLimit;
    const std::int32_t* vertices = m_edgeVertices.list();
    // An edge is stored once, so whichever way it is found it is the one an in-order search
    // of the edge list would find.
    int found = -1;
    std::uint32_t hash = 0;
    if (chained) {
        if (static_cast<std::size_t>(low) < m_firstEdgeOfVertex.size()) {
            for (int edge = m_firstEdgeOfVertex[std::size_t(low)]; edge >= 0; edge = m_nextEdge[std::size_t(edge)]) {
                if (std::max(vertices[2 * edge], vertices[2 * edge + 1]) == high) {
                    found = edge;
                    break;
                }
            }
        }
    } else {
        hash = edgeHash(v0, v1);
        found = m_edgeIndex.find(hash, [vertices, v0, v1](int edge) {
            const std::int32_t e0 = vertices[2 * edge], e1 = vertices[2 * edge + 1];
            return (e0 == v0 && e1 == v1) || (e0 == v1 && e1 == v0);
        });
    }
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
    if (chained) {
        if (static_cast<std::size_t>(low) >= m_firstEdgeOfVertex.size())
            m_firstEdgeOfVertex.resize(std::max(std::size_t(low) + 1, 2 * m_firstEdgeOfVertex.size()), -1);
        m_nextEdge.push_back(m_firstEdgeOfVertex[std::size_t(low)]);
        m_firstEdgeOfVertex[std::size_t(low)] = edge;
    } else {
        m_nextEdge.push_back(-1);
        m_edgeIndex.insert(hash, edge);
    }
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

void Connectivity::placeVertex(const VertexSlot& slot)
{
    const std::size_t mask = m_vertexSlots.size() - 1;
    std::size_t i = vertexHash({slot.x, slot.y, slot.z}) & mask;
    while (m_vertexSlots[i].index >= 0)
        i = (i + 1) & mask;
    m_vertexSlots[i] = slot;
}

std::uint32_t Connectivity::prefetchVertex(const Vector3f& point) const
{
    const std::uint32_t hash = vertexHash(point);
    if (!m_vertexSlots.empty())
        __builtin_prefetch(&m_vertexSlots[hash & (m_vertexSlots.size() - 1)]);
    return hash;
}

int Connectivity::findOrAddVertex(const Vector3f& point, std::uint32_t hash)
{
    std::int32_t& recent = m_recentVertices[hash >> 20];
    if (recent >= 0 && m_vertices.list()[recent] == point)
        return recent;
    recent = findOrAddVertexInTable(point, hash);
    return recent;
}

int Connectivity::findOrAddVertexInTable(const Vector3f& point, std::uint32_t hash)
{
    if (!m_vertexSlots.empty()) {
        // Float comparison: -0 finds +0, and a NaN never finds anything (it is added anew).
        const std::size_t mask = m_vertexSlots.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            const VertexSlot& slot = m_vertexSlots[i];
            if (slot.index < 0)
                break;
            if (slot.x == point.x && slot.y == point.y && slot.z == point.z)
                return slot.index;
        }
    }
    reserveRoom(m_vertices, 1);
    const int index = m_vertices.add(point);
    if (2 * (std::size_t(index) + 1) > m_vertexSlots.size()) {
        std::vector<VertexSlot> old(m_vertexSlots.empty() ? 16 : 2 * m_vertexSlots.size());
        old.swap(m_vertexSlots);
        for (const VertexSlot& slot : old)
            if (slot.index >= 0)
                placeVertex(slot);
    }
    placeVertex({point.x, point.y, point.z, index});
    return index;
}

int Connectivity::addFace(const Vector3f& p0, const Vector3f& p1, const Vector3f& p2)
{
    const std::uint32_t h0 = prefetchVertex(p0), h1 = prefetchVertex(p1), h2 = prefetchVertex(p2);
    const int i0 = findOrAddVertex(p0, h0);
    const int i1 = findOrAddVertex(p1, h1);
    const int i2 = findOrAddVertex(p2, h2);
    return addIndexedFace(i0, i1, i2);
}

int Connectivity::addQuad(const Vector3f& p0, const Vector3f& p1, const Vector3f& p2, const Vector3f& p3)
{
    const std::uint32_t h0 = prefetchVertex(p0), h1 = prefetchVertex(p1), h2 = prefetchVertex(p2),
                        h3 = prefetchVertex(p3);
    const int i0 = findOrAddVertex(p0, h0);
    const int i1 = findOrAddVertex(p1, h1);
    const int i2 = findOrAddVertex(p2, h2);
    const int i3 = findOrAddVertex(p3, h3);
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
