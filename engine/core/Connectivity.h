#pragma once
// The edge connectivity of a triangle mesh: its own vertices (equal points shared), its
// faces as vertex-index triples, and its edges with the one or two faces that meet there.
// From it the silhouette seen from a point follows: the edges between a face turned towards
// the point and one turned away, plus the open edges of faces turned away.
//
// Edges are found again through a chain per vertex (each edge hangs off its smaller vertex
// index) and vertices through a table of recent vertices and then a hash table, so building
// the connectivity of a mesh takes time proportional to its size; the numbering is the same
// as a search of the lists in order would give.
//
// Faces given by their points wait in a short queue, so that the hash table's slots for all
// their new corners are read from memory together rather than one after the other; every
// other call, the readers included, adds the waiting faces first. Face visibility, too, is
// filled in for new faces (as unseen) when it is read. A connectivity read from several
// threads at once must therefore have been read once since its last face was added: through
// faceVisible() where the threads read that list, else through any count or list.
//
// A derived connectivity may work on a vertex list it borrows (a mesh's own, whose points
// move while it animates) instead of its own: faces then come by vertex index only, and
// silhouettes read the points as they are at that moment.

#include "engine/core/BaseConnectivity.h"
#include "engine/core/HashIndex.h"
#include "engine/core/objects/AffineVectorList.h"
#include "engine/core/objects/ByteList.h"
#include "engine/core/objects/IntegerList.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace engine {

class Connectivity : public BaseConnectivity {
public:
    explicit Connectivity(bool precomputeFaceNormal);

    int edgeCount() const override { return settled().m_edgeVertices.count() / 2; }
    int faceCount() const override { return m_faceVertexIndex.count() / 3 + int(m_queuedFaces.size()); }
    // Forgets every face and edge, and its own vertices; a borrowed vertex list stays
    // attached and untouched.
    virtual void clear();

    // Registers the edge (v0, v1) of face `faceId`. A new edge is appended with faces
    // (faceId, -1) and its edge index is returned. An edge that exists already in either
    // direction takes faceId as its second face (replacing any earlier one), and the position
    // of that entry in edgeFaces() (2 * edge + 1) is returned.
    int addIndexedEdge(int v0, int v1, int faceId);
    // Appends the face and registers its three edges; returns the face index.
    int addIndexedFace(int vi0, int vi1, int vi2);
    // The face of three points, each shared with an exactly equal vertex already known.
    // Refused (an assertion failure) while a vertex list is borrowed, which it would change.
    int addFace(const Vector3f& p0, const Vector3f& p1, const Vector3f& p2);
    // The faces (p0, p1, p2) and (p2, p3, p0); returns the first one's index.
    int addQuad(const Vector3f& p0, const Vector3f& p1, const Vector3f& p2, const Vector3f& p3);

    // A face is seen when the point lies on the side its normal points to (or on its plane).
    // The silhouette gets every edge between a seen and an unseen face, in the unseen face's
    // winding order, and every edge whose only face is unseen; with capping,
    // also the unseen faces. Each vertex used enters the silhouette once, in order of first
    // use; faceVisible() keeps the result per face.
    void createSilhouette(const SilhouetteParameters& parameters, std::unique_ptr<Silhouette>& silhouette,
        bool addToSilhouette) override;

    // Its own vertices, or the borrowed list while one is attached.
    const AffineVectorList& vertices() const { return *settled().m_activeVertices; }
    // Two vertex indices per edge.
    const IntegerList& edgeVertices() const { return settled().m_edgeVertices; }
    // Two face indices per edge; the second is -1 while the edge has one face.
    const IntegerList& edgeFaces() const { return settled().m_edgeFaces; }
    // Three vertex indices per face.
    const IntegerList& faceVertexIndex() const { return settled().m_faceVertexIndex; }
    // Per face 1 when it was seen by the last silhouette, else 0.
    const ByteList& faceVisible() const;
    // Per face its unit normal, when precomputing.
    const AffineVectorList& faceNormals() const { return settled().m_faceNormals; }

protected:
    // Clears the connectivity, then works on `vertices` (null: its own again) until another
    // list is attached. The list must outlive the attachment.
    void attachVertices(const AffineVectorList* vertices);

private:
    // Throws an assertion failure for an index outside the vertices.
    const Vector3f& vertex(int index) const;
    // Throws an assertion failure for an index outside the faces.
    bool isFaceVisible(int face) const;
    // Append the edge or the face and its edges; the waiting faces are the caller's business.
    int appendIndexedEdge(int v0, int v1, int faceId);
    int appendIndexedFace(int vi0, int vi1, int vi2);
    // Throws an assertion failure while a vertex list is borrowed: welding would add to it.
    void refuseBorrowedWelding() const;
    // Queues the face of the points at these positions of m_queuedPoints.
    int queueFace(std::uint32_t p0, std::uint32_t p1, std::uint32_t p2);
    // This connectivity with no face waiting. Adding the waiting faces changes what the
    // readers return in the only way they may change (as if each face had been added at
    // once), so they stay const; an object made const never had a face queued, so none is
    // ever added to it.
    const Connectivity& settled() const
    {
        if (!m_queuedFaces.empty())
            const_cast<Connectivity*>(this)->addQueuedFaces();
        return *this;
    }
    // Gives the faces added since visibility was last written an entry each, unseen.
    void markNewFacesUnseen() const;
    // Welds the queued points in order, each one shared with an exactly equal vertex known
    // before it, and appends the queued faces.
    void addQueuedFaces();
    int findOrAddVertexInTable(const Vector3f& point, std::uint32_t hash);
    Vector3f faceNormal(int face) const;
    // The silhouette's index of connectivity vertex `index`, added on first use.
    int resolveSilhouetteVertex(int index, Silhouette& silhouette);

    IntegerList m_edgeVertices;
    IntegerList m_edgeFaces;
    // Written by silhouettes; faces added since the last one are put in, as unseen, when the
    // list is read, so that building the connectivity does not write it.
    mutable ByteList m_faceVisible;
    IntegerList m_faceVertexIndex;
    AffineVectorList m_faceNormals;
    IntegerList m_vertexMemory;
    // The welded vertices; m_activeVertices points at them unless a list is borrowed.
    AffineVectorList m_vertices;
    const AffineVectorList* m_activeVertices { &m_vertices };
    // Edges of smaller vertex index v: m_firstEdgeOfVertex[v], then on through m_nextEdge
    // (-1 ends a chain). Indices outside the chained range (negative, or too large to give an
    // array slot) and vertices whose chain grew long are found through the hash index of
    // both vertex indices in either order.
    static constexpr int chainedVertexLimit = 1 << 22;
    static constexpr int longestChain = 32;
    static constexpr std::int32_t hashedChain = -2;
    // The chain of edges hanging off this vertex; null when they are in the hash index.
    std::int32_t* chainOf(int vertex);
    IntegerList m_firstEdgeOfVertex;
    IntegerList m_nextEdge;
    HashIndex m_edgeIndex;

    // Vertices by position; only a slot of the same hash reads the vertex list.
    HashIndex m_vertexIndex;
    // A recently seen vertex and its hash.
    struct VertexSlot {
        std::uint32_t hash { 0 };
        std::uint32_t number { 0 }; // the vertex index + 1; 0 for an empty slot
        int index() const { return static_cast<int>(number) - 1; }
    };
    // Whether the slot holds a vertex equal to the point. The hash is compared first, so that
    // a slot of another point does not read the vertex list at a place far from the others.
    static bool isVertexAt(const VertexSlot& slot, std::uint32_t hash, const Vector3f& point, const Vector3f* vertices)
    {
        return slot.hash == hash && slot.number != 0 && vertices[slot.index()] == point;
    }
    struct FreeMemory {
        void operator()(void* memory) const { std::free(memory); }
    };
    // The vertex last found or added per top bits of the hash: nearby faces share most of
    // their corners, which this finds without reaching into the index. The table grows with
    // the vertices, eightfold at a time, from 256 entries up to sixteen thousand, which hold
    // the corners of several rows of faces back at once; it lives on the heap, so that a
    // connectivity on the stack stays small, and comes with the first face by points.
    static constexpr int fewestRecentVertexBits = 8;
    static constexpr int recentVertexBitsStep = 3;
    static constexpr int mostRecentVertexBits = 14;
    int m_recentVertexBits { 0 };
    std::unique_ptr<VertexSlot[], FreeMemory> m_recentVertices;
    VertexSlot& recentSlot(std::uint32_t hash) const { return m_recentVertices[hash >> (32 - m_recentVertexBits)]; }
    // Grows the table, keeping its entries, until it has a slot for each of `vertexCount`
    // vertices or its largest size.
    void fitRecentVertices(int vertexCount);

    // Faces given by points, not yet added: their points, and per face the positions of its
    // corners among them; while they are welded, per point its hash and vertex. A few hundred
    // faces wait at most: enough that the slots of their new corners load side by side, few
    // enough that the queue and those slots stay in the core's own cache. The queue's room is
    // taken once, at its full size, with the first face by points.
    static constexpr std::size_t queuedPointLimit = 1024;
    // A face takes at least two points of the queue (a quad's two faces share four).
    static constexpr std::size_t queuedFaceLimit = queuedPointLimit / 2;
    // Makes room for `points` more points, adding the waiting faces when the queue is full.
    void makeQueueRoom(std::size_t points);
    struct QueuedFace {
        std::uint32_t corners[3];
    };
    std::vector<Vector3f> m_queuedPoints;
    std::vector<QueuedFace> m_queuedFaces;
    std::vector<std::uint32_t> m_queuedHashes;
    std::vector<std::int32_t> m_queuedVertices;
};

} // namespace engine
