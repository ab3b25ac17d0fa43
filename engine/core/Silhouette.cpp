/*
 * Gathers outline edges and cap triangles as indices into one shared point list, then rewrites
 * them in place as a closed volume. The adders that take points turn each one into an index and
 * pass the indices to the indexed adders, which store them unchecked. Extrusion comes last and
 * once per outline, because it treats every stored point, edge and cap as not yet extruded.
 */
#include "engine/core/Silhouette.h"

namespace engine {

void Silhouette::flush()
{
    m_vertices.flush();
    m_indices.flush();
    m_capIndices.flush();
}

void Silhouette::clear()
{
    m_vertices.clear();
    m_indices.clear();
    m_capIndices.clear();
}

int Silhouette::addPoint(const Vector3f& point, bool tightButSlow)
{
    return tightButSlow ? m_vertices.findOrAddPoint(point) : m_vertices.addPoint(point);
}

void Silhouette::addEdgeToSilhouette(const Vector3f& p0, const Vector3f& p1, bool tightButSlow)
{
    const int i0 = addPoint(p0, tightButSlow);
    const int i1 = addPoint(p1, tightButSlow);
    addIndexedEdgeToSilhouette(i0, i1);
}

void Silhouette::addIndexedEdgeToSilhouette(int vi0, int vi1)
{
    m_indices.add(vi0, vi1);
}

void Silhouette::addCapToSilhouette(const Vector3f& p0, const Vector3f& p1, const Vector3f& p2, bool tightButSlow)
{
    const int i0 = addPoint(p0, tightButSlow);
    const int i1 = addPoint(p1, tightButSlow);
    const int i2 = addPoint(p2, tightButSlow);
    addIndexedCapToSilhouette(i0, i1, i2);
}

void Silhouette::addIndexedCapToSilhouette(int vi0, int vi1, int vi2)
{
    m_capIndices.add(vi0, vi1, vi2);
}

void Silhouette::extrudeVerticesToInfinity(const Vector3f& origin)
{
    // The far copy of vertex i lands at n + i, so adding n to an index reaches its point at
    // infinity.
    const int n = m_vertices.count();
    m_vertices.setCount(2 * n);
    Vector4f* vertices = m_vertices.list();
    for (int i = 0; i < n; ++i) {
        const Vector4f& v = vertices[i];
        vertices[n + i] = {v.x - origin.x, v.y - origin.y, v.z - origin.z, 0};
    }

    // Edges are rewritten from the last one down, so that no edge is overwritten before it is read.
    const int m = m_indices.count();
    m_indices.setCount(2 * m);
    std::int32_t* indices = m_indices.list();
    // With n = 4, the edge (0, 1) becomes the quad 0, 1, 5, 4.
    for (int i = m - 2; i >= 0; i -= 2) {
        const std::int32_t a = indices[i];
        const std::int32_t b = indices[i + 1];
        indices[2 * i] = a;
        indices[2 * i + 1] = b;
        indices[2 * i + 2] = b + n;
        indices[2 * i + 3] = a + n;
    }

    const int nc = m_capIndices.count();
    m_capIndices.setCapacity(2 * nc);
    // Appending while walking backwards reverses the near cap's winding: with n = 3, the cap 0, 1,
    // 2 ends as 3, 4, 5, 2, 1, 0.
    for (int i = nc - 1; i >= 0; --i) {
        const std::int32_t k = m_capIndices.get(i);
        m_capIndices.add(k);
        m_capIndices.put(i, k + n);
    }
}

} // namespace engine
