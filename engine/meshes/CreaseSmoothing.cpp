#include "engine/meshes/CreaseSmoothing.h"

#include "engine/core/math/VectorGeometry.h"
#include "engine/core/objects/AffineVectorList.h"
#include "engine/core/objects/IntegerList.h"
#include "engine/meshes/DirectionTree.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <span>
#include <vector>

namespace engine {

namespace {

bool isDegenerate(const Vector3f& normal)
{
    return !std::isfinite(normal.x) || !std::isfinite(normal.y) || !std::isfinite(normal.z)
        || (normal.x == 0 && normal.y == 0 && normal.z == 0);
}

// The normals of the corners around one vertex at a time; the storage is kept from vertex to
// vertex. The smoothing is decided once per distinct face normal, the others searched in a
// tree, so that a fan of n triangles costs about n log n steps, not n squared.
class VertexFan {
public:
    // `corners` are the corners of one vertex in ascending order; their normals go to `result`.
    void smooth(std::span<const int> corners, const std::vector<Vector3f>& faces, double limit, Vector3f* result)
    {
        gatherTriangles(corners, faces);
        sortOutNormals(faces);
        decide(limit);
        const Vector3f mean = normalized(m_sum);
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const auto place = std::size_t(m_triangleOfCorner[i]);
            const bool smooth = m_triangles.size() > 1 && m_smooth[std::size_t(m_kindOfTriangle[place])];
            result[std::size_t(corners[i])] = smooth ? mean : faces[std::size_t(m_triangles[place])];
        }
    }

private:
    // Each triangle once (one may use the vertex at more than one corner), and their sum.
    void gatherTriangles(std::span<const int> corners, const std::vector<Vector3f>& faces)
    {
        m_triangles.clear();
        m_triangleOfCorner.clear();
        m_sum = {};
        for (const int corner : corners) {
            const int triangle = corner / 3;
            if (m_triangles.empty() || m_triangles.back() != triangle) {
                m_triangles.push_back(triangle);
                m_sum = m_sum + faces[std::size_t(triangle)];
            }
            m_triangleOfCorner.push_back(static_cast<int>(m_triangles.size()) - 1);
        }
    }

    // The distinct face normals (equal in every bit), how many triangles have each, and which
    // one each triangle has.
    void sortOutNormals(const std::vector<Vector3f>& faces)
    {
        const auto bitsOf = [&](int triangle) {
            const Vector3f& n = faces[std::size_t(triangle)];
            return std::array { std::bit_cast<std::uint32_t>(n.x), std::bit_cast<std::uint32_t>(n.y),
                std::bit_cast<std::uint32_t>(n.z) };
        };
        m_byNormal.resize(m_triangles.size());
        std::iota(m_byNormal.begin(), m_byNormal.end(), 0);
        std::sort(m_byNormal.begin(), m_byNormal.end(), [&](int a, int b) {
            return bitsOf(m_triangles[std::size_t(a)]) < bitsOf(m_triangles[std::size_t(b)]);
        });
        m_kindOfTriangle.resize(m_triangles.size());
        m_normals.clear();
        m_counts.clear();
        for (std::size_t i = 0; i < m_byNormal.size(); ++i) {
            const int triangle = m_triangles[std::size_t(m_byNormal[i])];
            if (i == 0 || bitsOf(triangle) != bitsOf(m_triangles[std::size_t(m_byNormal[i - 1])])) {
                m_normals.push_back(faces[std::size_t(triangle)]);
                m_counts.push_back(0);
            }
            ++m_counts.back();
            m_kindOfTriangle[std::size_t(m_byNormal[i])] = static_cast<int>(m_normals.size()) - 1;
        }
    }

    // A face normal is smoothed when every other triangle around lies within the crease of
    // it: a triangle of the same normal has the cosine 1, the others are searched in the tree.
    void decide(double limit)
    {
        m_smooth.assign(m_normals.size(), true);
        m_sound.clear();
        m_soundKinds.clear();
        for (std::size_t kind = 0; kind < m_normals.size(); ++kind)
            if (!isDegenerate(m_normals[kind])) {
                m_sound.push_back(m_normals[kind]);
                m_soundKinds.push_back(kind);
            }
        m_tree.assign(m_sound);
        for (std::size_t member = 0; member < m_sound.size(); ++member) {
            const std::size_t kind = m_soundKinds[member];
            m_smooth[kind] = (m_counts[kind] < 2 || 1 > limit) && !m_tree.anyBeyond(member, limit);
        }
    }

    std::vector<int> m_triangles;
    std::vector<int> m_triangleOfCorner;
    Vector3f m_sum {};
    std::vector<int> m_byNormal;
    std::vector<int> m_kindOfTriangle;
    std::vector<Vector3f> m_normals;
    std::vector<int> m_counts;
    std::vector<bool> m_smooth;
    // The normals that have a direction, and their kinds.
    std::vector<Vector3f> m_sound;
    std::vector<std::size_t> m_soundKinds;
    DirectionTree m_tree;
};

} // namespace

void appendCreaseNormals(const AffineVectorList& corners, const IntegerList& vertexIndices, float creaseAngle,
    AffineVectorList& normals)
{
    const int triangles = corners.count() / 3;
    const auto cornerCount = static_cast<std::size_t>(3 * triangles);
    std::vector<Vector3f> faces(static_cast<std::size_t>(triangles));
    for (int t = 0; t < triangles; ++t) {
        const Vector3f v0 = corners.get(3 * t);
        faces[std::size_t(t)] = normalized(
            crossProduct(normalized(corners.get(3 * t + 1) - v0), normalized(corners.get(3 * t + 2) - v0)));
    }
    // The corners grouped by vertex, each group in ascending order: sorted by vertex and corner,
    // so that the work follows the corners, however high the vertex numbers they name.
    std::vector<std::uint64_t> byVertex(cornerCount);
    for (std::size_t c = 0; c < cornerCount; ++c)
        byVertex[c] = std::uint64_t(std::uint32_t(vertexIndices.get(int(c)))) << 32 | c;
    std::sort(byVertex.begin(), byVertex.end());
    std::vector<int> sortedCorners(cornerCount);
    for (std::size_t i = 0; i < cornerCount; ++i)
        sortedCorners[i] = int(byVertex[i] & 0xFFFFFFFFu);

    // Every corner's normal is written in its place among the new items of `normals`.
    const int first = normals.count();
    normals.setCount(first + static_cast<int>(cornerCount));
    Vector3f* result = normals.list() + first;
    VertexFan fan;
    const double limit = std::cos(double(creaseAngle));
    const std::span<const int> all(sortedCorners);
    for (std::size_t run = 0, end = 0; run < cornerCount; run = end) {
        end = run + 1;
        while (end < cornerCount && byVertex[end] >> 32 == byVertex[run] >> 32)
            ++end;
        fan.smooth(all.subspan(run, end - run), faces, limit, result);
    }
}

} // namespace engine
