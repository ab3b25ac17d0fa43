/*
 * Computes vertex normals for a mesh object from its faces and their smoothing masks, duplicating
 * vertices where faces must not share a normal. Each face brings its unnormalized normal to its
 * three corners. A corner keeps the vertex if no face has used it yet, adds to the normal its
 * smoothing group already has there, or moves to a copy, and the face's index is rewritten to
 * match. Vertices, normals, texture coordinates and the bookkeeping grow together, and the sums
 * are normalized after the last face.
 */
#include "engine/formats3ds/MeshNormals3DS.h"

#include "engine/core/math/VectorGeometry.h"
#include "engine/meshes/MeshObject.h"

#include <algorithm>
#include <array>
#include <bit>

namespace engine {

namespace {

// Face corners are 16-bit indices, so with at most 65535 vertices the highest index, 65534, always
// fits.
constexpr int vertexLimit = 65535;
constexpr int smoothingGroups = 32;

// The per-vertex state of the splitting: which vertices have a normal, and per vertex and
// smoothing group the vertex that carries that group's normal.
class NormalSplitter {
public:
    NormalSplitter(MeshObject& object, MeshNormalsOrientation orientation)
        : m_object(object)
        , m_orientation(orientation)
        , m_count(object.vertices().count())
        , m_hasNormal(static_cast<std::size_t>(m_count), false)
        , m_groupVertex(static_cast<std::size_t>(m_count))
    {
        object.normals().clear();
        object.normals().adjustCapacityToAtLeast(m_count);
        // Every vertex gets a zero normal up front so that later writes can go by index; a vertex
        // no face uses keeps it.
        for (int i = 0; i < m_count; ++i)
            object.normals().add(Vector3f {});
    }

    void addFace(Face3DS& face, bool hasSmoothing, std::uint32_t mask)
    {
        const AffineVectorList& vertices = m_object.vertices();
        const Vector3f a = vertices.get(face.v1) - vertices.get(face.v2);
        const Vector3f b = vertices.get(face.v3) - vertices.get(face.v2);
        // The normal is left at its full length, twice the face's area, so larger faces weigh more
        // in a smoothed sum.
        const Vector3f normal = m_orientation == MeshNormalsOrientation::Default ? crossProduct(b, a) : crossProduct(a, b);
        // Only the lowest group of a mask counts: 12 (binary 1100) gives group 2, and group 3 is
        // ignored. -1 stands for no group.
        const int group = mask != 0 ? std::countr_zero(mask) : -1;
        for (std::uint16_t* corner : { &face.v1, &face.v2, &face.v3 })
            *corner = static_cast<std::uint16_t>(cornerVertex(*corner, normal, hasSmoothing, group));
    }

private:
    int cornerVertex(int vertex, const Vector3f& normal, bool hasSmoothing, int group)
    {
        AffineVectorList& normals = m_object.normals();
        const auto j = static_cast<std::size_t>(vertex);
        if (!m_hasNormal[j]) {
            normals.put(vertex, normal);
            // The table starts out as zeros, and 0 is a valid vertex index, so it is set to -1
            // before its first use.
            m_groupVertex[j].fill(-1);
            if (group >= 0)
                m_groupVertex[j][static_cast<std::size_t>(group)] = vertex;
            m_hasNormal[j] = true;
            return vertex;
        }
        if (hasSmoothing) {
            if (group >= 0) {
                // Suppose an object of 8 vertices whose vertex 5 is used by faces with masks 1, 2
                // and 1. The first keeps 5, the second gets copy 8, and the third finds 5 again
                // and adds its normal there.
                const int shared = m_groupVertex[j][static_cast<std::size_t>(group)];
                if (shared >= 0) {
                    normals.put(shared, normals.get(shared) + normal);
                    return shared;
                }
            }
            if (m_count >= vertexLimit)
                return vertex;
            const int copy = duplicate(vertex, normal);
            if (group >= 0) {
                // Recorded under the original vertex, because later faces still arrive with the
                // original index.
                m_groupVertex[j][static_cast<std::size_t>(group)] = copy;
                m_groupVertex[static_cast<std::size_t>(copy)][static_cast<std::size_t>(group)] = copy;
            }
            return copy;
        }
        if (m_count < vertexLimit)
            return duplicate(vertex, normal);
        normals.put(vertex, normal);
        return vertex;
    }

    int duplicate(int vertex, const Vector3f& normal)
    {
        if (m_count == m_object.vertices().capacity())
            reserveCopies();
        m_object.vertices().add(m_object.vertices().get(vertex));
        m_object.normals().add(normal);
        if (m_object.texCoords().count() > 0)
            m_object.texCoords().add(m_object.texCoords().get(vertex));
        m_hasNormal.push_back(true);
        m_groupVertex.emplace_back().fill(-1);
        // The old count is the index of the vertex just added.
        return m_count++;
    }

    // The room for copies doubles when it runs out, up to the limit.
    void reserveCopies()
    {
        // 3 vertices make room for 16, 5000 for 10000 and 40000 for 65535.
        const int capacity = std::min(vertexLimit, std::max(2 * m_count, 16));
        m_object.vertices().adjustCapacityToAtLeast(capacity);
        m_object.normals().adjustCapacityToAtLeast(capacity);
        if (m_object.texCoords().count() > 0)
            m_object.texCoords().adjustCapacityToAtLeast(capacity);
    }

    MeshObject& m_object;
    MeshNormalsOrientation m_orientation;
    // Declared before the two tables because their construction uses it; duplicate() keeps it
    // equal to the number of vertices.
    int m_count;
    std::vector<bool> m_hasNormal;
    std::vector<std::array<int, smoothingGroups>> m_groupVertex;
};

} // namespace

void buildNormals3DS(MeshObject& object, std::span<Face3DS> faces, std::span<const std::uint32_t> smoothing,
    MeshNormalsOrientation orientation)
{
    NormalSplitter splitter(object, orientation);
    const bool hasSmoothing = !smoothing.empty();
    // A face beyond the end of the smoothing masks counts as one without a group.
    for (std::size_t f = 0; f < faces.size(); ++f)
        splitter.addFace(faces[f], hasSmoothing, hasSmoothing && f < smoothing.size() ? smoothing[f] : 0);
    object.normals().normalize();
}

} // namespace engine
