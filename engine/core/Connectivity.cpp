#include "engine/core/Connectivity.h"

#include "engine/core/math/VectorGeometry.h"
#include "engine/core/system/MemoryPrefault.h"
#include "toolkit/base/Exception.h"

#include <algorithm>
#include <bit>
#include <initializer_list>
#include <new>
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

// Lists below this size come from the heap, and growing one copies it into new memory whose
// pages are all touched afresh; above it a list grows by remapping its pages, which copies
// nothing and touches no page.
constexpr std::size_t heapListBytes = 128 * 1024;

// Grows geometrically, so that a mesh of a million faces is not copied over and over: a small
// list eightfold, so that it passes through few copies on its way out of the heap, a large one
// twofold, so that little of its memory goes unused.
void reserveRoom(BaseList& list, int more)
{
    const int needed = list.count() + more;
    if (needed <= list.capacity())
        return;
    const bool small = std::size_t(list.capacity()) * std::size_t(list.itemSize()) < heapListBytes;
    list.setCapacity(std::max(needed, (small ? 8 : 2) * list.capacity()));
}

// The lists are written from front to back: when a large list's end enters the next stretch,
// the rest of that stretch is mapped in one call rather than page by page. A stretch is a
// thirty-second of the list's room (32 kB at least), so that a list takes a few dozen calls
// however large it grows and little is mapped beyond its last item. Lists still in the heap
// are left to their first writes: their memory is mostly the heap's own, mapped already.
constexpr std::uintptr_t shortestStretch = 32 * 1024;

// After the items from `from` up to `to` were appended to a list of `roomBytes` whose room
// ends at `roomEnd`.
void mapAhead(std::uintptr_t from, std::uintptr_t to, std::uintptr_t roomEnd, std::size_t roomBytes)
{
    if ((from ^ to) < shortestStretch || roomBytes <= 2 * heapListBytes)
        return;
    const std::uintptr_t stretch = std::bit_floor(std::max<std::uintptr_t>(shortestStretch, roomBytes / 32));
    if ((from ^ to) < stretch)
        return;
    const std::uintptr_t stretchEnd = std::min((to | (stretch - 1)) + 1, roomEnd);
    if (stretchEnd > to)
        prefaultForWriting(reinterpret_cast<void*>(to), stretchEnd - to);
}

// Appends `more` items for the caller to write and returns the first of them. The lists this
// is used on do not zero the items a count adds: every one is written straight after.
template <typename List>
auto* appendItems(List& list, int more)
{
    const int first = list.count();
    reserveRoom(list, more);
    list.setCount(first + more);
    auto* items = list.list();
    mapAhead(reinterpret_cast<std::uintptr_t>(items + first), reinterpret_cast<std::uintptr_t>(items + first + more),
        reinterpret_cast<std::uintptr_t>(items + list.capacity()), std::size_t(list.capacity()) * sizeof(*items));
    return items + first;
}

} // namespace

Connectivity::Connectivity(bool precomputeFaceNormal)
    : BaseConnectivity(precomputeFaceNormal)
{
    for (BaseList* list : std::initializer_list<BaseList*> {&m_edgeVertices, &m_edgeFaces, &m_faceVisible,
             &m_faceVertexIndex, &m_faceNormals, &m_vertices, &m_firstEdgeOfVertex, &m_nextEdge})
        list->setSetCountResetsMemory(false);
}

void Connectivity::clear()
{
    m_queuedPoints.clear();
    m_queuedFaces.clear();
    m_edgeVertices.clear();
    m_edgeFaces.clear();
    m_faceVisible.clear();
    m_faceVertexIndex.clear();
    m_faceNormals.clear();
    m_vertexMemory.clear();
    m_vertices.clear();
    m_firstEdgeOfVertex.clear();
    m_nextEdge.clear();
    m_edgeIndex.clear();
    m_vertexIndex.clear();
    m_recentVertices.reset();
    m_recentVertexBits = 0;
}

void Connectivity::attachVertices(const AffineVectorList* vertices)
{
    clear();
    m_activeVertices = vertices ? vertices : &m_vertices;
}

const Vector3f& Connectivity::vertex(int index) const
{
    TK_ASSERT(index >= 0 && index < m_activeVertices->count(), "Vertex index out of range: " + std::to_string(index));
    return m_activeVertices->list()[index];
}

bool Connectivity::isFaceVisible(int face) const
{
    TK_ASSERT(face >= 0 && face < faceCount(), "Face index out of range: " + std::to_string(face));
    return m_faceVisible.get(face) != 0;
}

int Connectivity::addIndexedEdge(int v0, int v1, int faceId)
{
    settled();
    return appendIndexedEdge(v0, v1, faceId);
}

std::int32_t* Connectivity::chainOf(int vertex)
{
    if (vertex < 0 || vertex >= chainedVertexLimit)
        return nullptr;
    const int known = m_firstEdgeOfVertex.count();
    if (vertex >= known) {
        std::int32_t* added = appendItems(m_firstEdgeOfVertex, vertex + 1 - known);
        std::fill(added, added + (vertex + 1 - known), -1);
    }
    std::int32_t* chain = m_firstEdgeOfVertex.list() + vertex;
    return *chain == hashedChain ? nullptr : chain;
}

int Connectivity::appendIndexedEdge(int v0, int v1, int faceId)
{
    const auto [low, high] = std::minmax(v0, v1);
    std::int32_t* chain = chainOf(low);
    const std::int32_t* vertices = m_edgeVertices.list();
    // An edge is stored once, so whichever way it is found it is the one an in-order search
    // of the edge list would find.
    int found = -1;
    if (chain) {
        int length = 0;
        for (int edge = *chain; edge >= 0 && found < 0; edge = m_nextEdge.list()[edge], ++length)
            if (std::max(vertices[2 * edge], vertices[2 * edge + 1]) == high)
                found = edge;
        // The hub of a fan would have every search walk all its edges: from here on they are
        // found through the hash index.
        if (found < 0 && length >= longestChain) {
            for (int edge = *chain; edge >= 0; edge = m_nextEdge.list()[edge])
                m_edgeIndex.insert(edgeHash(vertices[2 * edge], vertices[2 * edge + 1]), edge);
            *chain = hashedChain;
            chain = nullptr;
        }
    } else {
        found = m_edgeIndex.find(edgeHash(v0, v1), [vertices, v0, v1](int edge) {
            const std::int32_t e0 = vertices[2 * edge], e1 = vertices[2 * edge + 1];
            return (e0 == v0 && e1 == v1) || (e0 == v1 && e1 == v0);
        });
    }
    if (found >= 0) {
        const int position = 2 * found + 1;
        m_edgeFaces.put(position, faceId);
        return position;
    }
    const int edge = m_edgeVertices.count() / 2;
    std::int32_t* ends = appendItems(m_edgeVertices, 2);
    ends[0] = v0;
    ends[1] = v1;
    std::int32_t* faces = appendItems(m_edgeFaces, 2);
    faces[0] = faceId;
    faces[1] = -1;
    if (chain) {
        *appendItems(m_nextEdge, 1) = *chain;
        *chain = edge;
    } else {
        *appendItems(m_nextEdge, 1) = -1;
        m_edgeIndex.insert(edgeHash(v0, v1), edge);
    }
    return edge;
}

int Connectivity::addIndexedFace(int vi0, int vi1, int vi2)
{
    settled();
    return appendIndexedFace(vi0, vi1, vi2);
}

int Connectivity::appendIndexedFace(int vi0, int vi1, int vi2)
{
    // The normal comes first: a refused index leaves the face lists as they were.
    if (precomputeFaceNormal()) {
        const unsigned count = static_cast<unsigned>(m_activeVertices->count());
        if (static_cast<unsigned>(vi0) >= count || static_cast<unsigned>(vi1) >= count ||
            static_cast<unsigned>(vi2) >= count) {
            for (const int index : {vi0, vi1, vi2})
                vertex(index); // raises for the first index outside
        }
        const Vector3f* points = m_activeVertices->list();
        *appendItems(m_faceNormals, 1) = triangleNormal(points[vi0], points[vi1], points[vi2]);
    }
    std::int32_t* corners = appendItems(m_faceVertexIndex, 3);
    corners[0] = vi0;
    corners[1] = vi1;
    corners[2] = vi2;
    const int face = m_faceVertexIndex.count() / 3 - 1;
    appendIndexedEdge(vi0, vi1, face);
    appendIndexedEdge(vi1, vi2, face);
    appendIndexedEdge(vi2, vi0, face);
    return face;
}

const ByteList& Connectivity::faceVisible() const
{
    settled().markNewFacesUnseen();
    return m_faceVisible;
}

void Connectivity::markNewFacesUnseen() const
{
    const int known = m_faceVisible.count(), faces = faceCount();
    if (known < faces) {
        std::uint8_t* added = appendItems(m_faceVisible, faces - known);
        std::fill(added, added + (faces - known), std::uint8_t(0));
    }
}

int Connectivity::queueFace(std::uint32_t p0, std::uint32_t p1, std::uint32_t p2)
{
    m_queuedFaces.push_back({{p0, p1, p2}});
    return faceCount() - 1;
}

void Connectivity::addQueuedFaces()
{
    const std::size_t count = m_queuedPoints.size();
    const Vector3f* points = m_queuedPoints.data();
    fitRecentVertices(m_vertices.count() + int(count));
    m_queuedHashes.resize(count);
    m_queuedVertices.resize(count);
    // First the table of recent vertices, which finds most corners; the table slots of the
    // others start loading, all together, before the first of them is looked up.
    const Vector3f* vertices = m_vertices.list();
    for (std::size_t k = 0; k < count; ++k) {
        const std::uint32_t hash = vertexHash(points[k]);
        m_queuedHashes[k] = hash;
        const VertexSlot& recent = recentSlot(hash);
        if (!isVertexAt(recent, hash, points[k], vertices))
            m_vertexIndex.prefetch(hash);
    }
    // In order, so that a point repeated in the queue finds the vertex its first use added.
    for (std::size_t k = 0; k < count; ++k) {
        const std::uint32_t hash = m_queuedHashes[k];
        VertexSlot& recent = recentSlot(hash);
        if (!isVertexAt(recent, hash, points[k], m_vertices.list()))
            recent = {hash, std::uint32_t(findOrAddVertexInTable(points[k], hash)) + 1};
        m_queuedVertices[k] = recent.index();
    }
    for (const QueuedFace& face : m_queuedFaces)
        appendIndexedFace(m_queuedVertices[face.corners[0]], m_queuedVertices[face.corners[1]],
            m_queuedVertices[face.corners[2]]);
    m_queuedPoints.clear();
    m_queuedFaces.clear();
}

void Connectivity::fitRecentVertices(int vertexCount)
{
    int bits = std::max(m_recentVertexBits, fewestRecentVertexBits);
    while (bits < mostRecentVertexBits && (1 << bits) < vertexCount)
        bits = std::min(bits + recentVertexBitsStep, mostRecentVertexBits);
    if (bits == m_recentVertexBits)
        return;
    // Zeroed by the allocator, which hands fresh pages over untouched; vertices land all over
    // the table, so its pages are mapped together.
    const std::size_t slots = std::size_t(1) << bits;
    std::unique_ptr<VertexSlot[], FreeMemory> grown(static_cast<VertexSlot*>(std::calloc(slots, sizeof(VertexSlot))));
    if (!grown)
        throw std::bad_alloc();
    prefaultForWriting(grown.get(), slots * sizeof(VertexSlot));
    // Slots of distinct top bits of the hash stay distinct with more of them.
    for (std::size_t slot = 0; m_recentVertices && slot < (std::size_t(1) << m_recentVertexBits); ++slot) {
        const VertexSlot& entry = m_recentVertices[slot];
        if (entry.number != 0)
            grown[entry.hash >> (32 - bits)] = entry;
    }
    m_recentVertices = std::move(grown);
    m_recentVertexBits = bits;
}

int Connectivity::findOrAddVertexInTable(const Vector3f& point, std::uint32_t hash)
{
    // A point with a NaN equals nothing, itself included: it becomes a vertex of its own and
    // stays out of the index, where many such points of one hash would make one long search.
    const bool findable = point == point;
    if (findable) {
        // Float comparison: -0 finds +0.
        const Vector3f* vertices = m_vertices.list();
        const int found = m_vertexIndex.find(hash, [vertices, &point](int vertex) { return vertices[vertex] == point; });
        if (found >= 0)
            return found;
    }
    const int index = m_vertices.count();
    *appendItems(m_vertices, 1) = point;
    if (findable)
        m_vertexIndex.insert(hash, index);
    return index;
}

void Connectivity::refuseBorrowedWelding() const
{
    TK_ASSERT(m_activeVertices == &m_vertices, "Faces by points need the connectivity's own vertices");
}

void Connectivity::makeQueueRoom(std::size_t points)
{
    if (m_queuedPoints.capacity() == 0) {
        m_queuedPoints.reserve(queuedPointLimit);
        m_queuedFaces.reserve(queuedFaceLimit);
        m_queuedHashes.reserve(queuedPointLimit);
        m_queuedVertices.reserve(queuedPointLimit);
    }
    if (m_queuedPoints.size() + points > queuedPointLimit)
        addQueuedFaces();
}

int Connectivity::addFace(const Vector3f& p0, const Vector3f& p1, const Vector3f& p2)
{
    refuseBorrowedWelding();
    makeQueueRoom(3);
    const auto first = static_cast<std::uint32_t>(m_queuedPoints.size());
    m_queuedPoints.insert(m_queuedPoints.end(), {p0, p1, p2});
    return queueFace(first, first + 1, first + 2);
}

int Connectivity::addQuad(const Vector3f& p0, const Vector3f& p1, const Vector3f& p2, const Vector3f& p3)
{
    refuseBorrowedWelding();
    makeQueueRoom(4);
    const auto first = static_cast<std::uint32_t>(m_queuedPoints.size());
    m_queuedPoints.insert(m_queuedPoints.end(), {p0, p1, p2, p3});
    const int face = queueFace(first, first + 1, first + 2);
    queueFace(first + 2, first + 3, first);
    return face;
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
    settled();
    if (!silhouette)
        silhouette = std::make_unique<Silhouette>();
    else if (!addToSilhouette)
        silhouette->flush();
    Silhouette& outline = *silhouette;
    m_vertexMemory.flush();
    m_vertexMemory.adjustCapacityToAtLeast(m_activeVertices->count());
    markNewFacesUnseen();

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
