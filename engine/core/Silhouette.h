#pragma once
// The outline of a mesh as seen from a point, for shadow volumes: silhouette edges as
// vertex-index pairs, optionally the caps (faces turned away) as index triples, over a list
// of homogeneous points. extrudeVerticesToInfinity() turns the outline into a closed volume
// stretching away from a light.

#include "engine/core/math/Vector.h"
#include "engine/core/objects/IntegerList.h"
#include "engine/core/objects/VectorList.h"

#include <cstdint>

namespace engine {

enum class SilhouetteStyle : std::uint8_t { Omni, Parallel };

// Packed as it is stored and exchanged: two vectors, then one byte each for the style and
// the capping flag (26 bytes).
#pragma pack(push, 1)
struct SilhouetteParameters {
    Vector3f seenFrom;       // the viewer or light position
    Vector3f lightDirection;
    SilhouetteStyle style { SilhouetteStyle::Omni };
    bool cappingRequired { false };
};
#pragma pack(pop)
static_assert(sizeof(SilhouetteParameters) == 26);

class Silhouette {
public:
    Silhouette() = default;
    Silhouette(const Silhouette&) = delete;
    Silhouette& operator=(const Silhouette&) = delete;

    // Points with w = 1, and their copies at infinity (w = 0) once extruded.
    const VectorList& vertices() const { return m_vertices; }
    VectorList& vertices() { return m_vertices; }
    void setVertices(const VectorList& vertices) { m_vertices.assign(vertices); }
    // Two vertex indices per edge (four per quad once extruded).
    const IntegerList& indices() const { return m_indices; }
    IntegerList& indices() { return m_indices; }
    void setIndices(const IntegerList& indices) { m_indices.assign(indices); }
    // Three vertex indices per cap triangle.
    const IntegerList& capIndices() const { return m_capIndices; }
    IntegerList& capIndices() { return m_capIndices; }
    void setCapIndices(const IntegerList& capIndices) { m_capIndices.assign(capIndices); }
    const SilhouetteParameters& parameters() const { return m_parameters; }
    void setParameters(const SilhouetteParameters& parameters) { m_parameters = parameters; }

    // Empties the three lists and keeps their buffers.
    void flush();
    // Empties the three lists and releases their buffers.
    void clear();

    // Adds the two points (shared with an equal existing point when `tightButSlow`, always
    // new otherwise) and the edge between them.
    void addEdgeToSilhouette(const Vector3f& p0, const Vector3f& p1, bool tightButSlow);
    void addIndexedEdgeToSilhouette(int vi0, int vi1);
    // Adds the three points as addEdgeToSilhouette() does, and the cap triangle.
    void addCapToSilhouette(const Vector3f& p0, const Vector3f& p1, const Vector3f& p2, bool tightButSlow);
    void addIndexedCapToSilhouette(int vi0, int vi1, int vi2);

    // Doubles the vertices with their directions away from `origin` (w = 0, points at
    // infinity), turns every edge (a, b) into the quad (a, b, b + n, a + n) and every cap
    // into a far cap (shifted by n) and a near cap of reversed winding, where n is the
    // former vertex count.
    void extrudeVerticesToInfinity(const Vector3f& origin);

private:
    int addPoint(const Vector3f& point, bool tightButSlow);

    VectorList m_vertices;
    IntegerList m_indices;
    IntegerList m_capIndices;
    SilhouetteParameters m_parameters;
};

} // namespace engine
