#pragma once
// The edge connectivity of a triangle mesh: its own vertices (equal points shared), its
// faces as vertex-index triples, and its edges with the one or two faces that meet there.
// From it the silhouette seen from a point follows: the edges between a face turned towards
// the point and one turned away, plus the open edges of faces turned away.
//
// Edges are found again through a chain per vertex (each edge hangs off its smaller vertex
// index) and vertices through a table of recent vertices and then a hash table, so building
// the connectivity of a mesh takes time proportional to its size and, but for the hash table,
// touches memory near what the previous faces touched; the numbering is the same as a search
// of the lists in order would give.

#include "engine/core/BaseConnectivity.h"
#include "engine/core/HashIndex.h"
#include "engine/core/persistence/AffineVectorList.h"
#include "engine/core/persistence/ByteList.h"
#include "engine/core/persistence/IntegerList.h"

#include <cstdint>
#include <vector>

namespace engine {

class Connectivity : public BaseConnectivity {
public:
    explicit Connectivity(bool precomputeFaceNormal);

    int edgeCount() const override { return m_edgeVertices.count() / 2; }
    int faceCount() const override { return m_faceVisible.count(); }
    // Forgets every vertex, face and edge.
    virtual void clear();

    // Registers the edge (v0, v1) of face `faceId`. A new edge is appended with faces
    // (faceId, -1) and its edge index is returned. An edge that exists already in either
    // direction takes faceId as its second face (replacing any earlier one), and the position
    // of that entry in edgeFaces() (2 * edge + 1) is returned.
    int addIndexedEdge(int v0, int v1, int faceId);
    // Appends the face and registers its three edges; returns the face index.
    int addIndexedFace(int vi0, int vi1, int vi2);
    // The face of three points, each shared with an exactly equal vertex already known.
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

    const AffineVectorList& vertices() const { return m_vertices; }
    // Two vertex indices per edge.
    const IntegerList& edgeVertices() const { return m_edgeVertices; }
    // Two face indices per edge; the second is -1 while the edge has one face.
    const IntegerList& edgeFaces() const { return m_edgeFaces; }
    // Three vertex indices per face.
    const IntegerList& faceVertexIndex() const { return m_faceVertexIndex; }
    // Per face 1 when it was seen by the last silhouette, else 0.
    const ByteList& faceVisible() const { return m_faceVisible; }
    // Per face its unit normal, when precomputing.
    const AffineVectorList& faceNormals() const { return m_faceNormals; }

private:
    // Throws an assertion failure for an index outside the vertices.
    const Vector3f& vertex(int index) const;
    // Throws an assertion failure for an index outside the faces.
    bool isFaceVisible(int face) const;
    // The vertex numbers of `count` points (at most four), each point shared with an exactly
    // equal vertex known before it or earlier in the same call.
    void findOrAddVertices(const Vector3f* const* points, int* indices, int count);
    int findOrAddVertexInTable(const Vector3f& point, std::uint32_t hash);
    Vector3f faceNormal(int face) const;
    // The silhouette's index of connectivity vertex `index`, added on first use.
    int resolveSilhouetteVertex(int index, Silhouette& silhouette);

    IntegerList m_edgeVertices;
    IntegerList m_edgeFaces;
    ByteList m_faceVisible;
    IntegerList m_faceVertexIndex;
    AffineVectorList m_faceNormals;
    IntegerList m_vertexMemory;
    AffineVectorList m_vertices;
    // Edges of smaller vertex index v: m_firstEdgeOfVertex[v], then on through m_nextEdge
    // (-1 ends a chain). Indices outside the chained range (negative, or too large to give an
    // array slot) are found through the hash index of both vertex indices in either order.
    static constexpr int chainedVertexLimit = 1 << 22;
    std::vector<std::int32_t> m_firstEdgeOfVertex;
    std::vector<std::int32_t> m_nextEdge;
    HashIndex m_edgeIndex;

    // Vertices by position: open addressing over slots of a hash and a vertex number, at most
    // half full; only a slot of the same hash reads the vertex list. A hash starts its probe at
    // the slot of its top bits, so that a doubled table keeps the slots' order and is filled
    // again front to back rather than at random.
    struct VertexSlot {
        std::uint32_t hash { 0 };
        std::int32_t index { -1 }; // -1 for an empty slot
    };
    std::size_t vertexSlotOf(std::uint32_t hash) const { return hash >> m_vertexSlotShift; }
    void placeVertex(const VertexSlot& slot);
    std::vector<VertexSlot> m_vertexSlots;
    int m_vertexSlotShift { 32 };
    // The vertex last found or added per top bits of the hash: nearby faces share most of
    // their corners, which this finds without reaching into the table. Sixteen thousand
    // entries hold the corners of several rows of faces back at once; they live on the heap,
    // so that a connectivity on the stack stays small.
    static constexpr int recentVertexBits = 14;
    std::vector<std::int32_t> m_recentVertices;
};

} // namespace engine
