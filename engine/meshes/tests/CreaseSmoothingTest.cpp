/*
 * Checks the crease smoothing against a slow reference that follows the definition directly.
 * Random fans of triangles around one shared vertex go through both appendCreaseNormals and the
 * reference, and the normals must be equal corner by corner, without a tolerance. Each fan is then
 * smoothed again under very large vertex numbers, which must change nothing. Counters make sure
 * that the random fans include both smoothed and creased centres.
 */
#include "engine/meshes/CreaseSmoothing.h"

#include "engine/core/math/VectorGeometry.h"
#include "engine/core/objects/AffineVectorList.h"
#include "engine/core/objects/IntegerList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace engine {
namespace {

// Takes corners 3t to 3t + 2. Both edges are normalized before the cross product and the result
// again after it, so the size of a face gives it no extra weight in a sum.
Vector3f faceNormal(const AffineVectorList& corners, int t)
{
    const Vector3f v0 = corners.get(3 * t);
    return normalized(crossProduct(normalized(corners.get(3 * t + 1) - v0), normalized(corners.get(3 * t + 2) - v0)));
}

// The smoothing as it is defined, comparing every corner's face with every other face around
// its vertex.
std::vector<Vector3f> definedNormals(const AffineVectorList& corners, const IntegerList& vertices, float creaseAngle)
{
    const int triangles = corners.count() / 3;
    // The cosine falls as the angle grows, so a face is within the crease when its cosine is
    // greater than the limit: an angle of 0.5 gives a limit of about 0.878, and 2.5 about -0.801.
    const double limit = std::cos(double(creaseAngle));
    std::vector<Vector3f> faces;
    for (int t = 0; t < triangles; ++t)
        faces.push_back(faceNormal(corners, t));
    std::vector<Vector3f> result;
    for (int t = 0; t < triangles; ++t)
        for (int k = 0; k < 3; ++k) {
            const int vertex = vertices.get(3 * t + k);
            const Vector3f own = faces[std::size_t(t)];
            Vector3f sum {};
            bool others = false, within = true;
            for (int u = 0; u < triangles; ++u) {
                // Faces are neighbours by vertex number, not by position, and a face counts once
                // whichever of its corners names the vertex.
                if (vertices.get(3 * u) != vertex && vertices.get(3 * u + 1) != vertex && vertices.get(3 * u + 2) != vertex)
                    continue;
                const Vector3f other = faces[std::size_t(u)];
                // Added before the check for the corner's own face, so that the sum includes it.
                sum = sum + other;
                if (u == t)
                    continue;
                others = true;
                const double cosine = (double(own.x) * other.x + double(own.y) * other.y + double(own.z) * other.z)
                    / (double(vectorLength(other)) * vectorLength(own));
                // One face beyond the crease ends smoothing for this corner altogether; there is
                // no average over the faces that are within. A face without area gives 0 / 0 here,
                // and that NaN does not count as a crease.
                within = within && (cosine > limit || std::isnan(cosine));
            }
            // A corner whose face is alone at the vertex, or creased, keeps the face normal as it
            // is.
            result.push_back(others && within ? normalized(sum) : own);
        }
    return result;
}

// Fans of triangles around vertex 0, their normals tilted from the z axis by up to `spread`
// in every direction; some triangles repeat their predecessor and one has no area.
void addFan(std::mt19937& random, int triangles, double spread, AffineVectorList& corners, IntegerList& vertices)
{
    std::uniform_real_distribution<double> unit(0, 1);
    for (int t = 0; t < triangles; ++t) {
        if (t > 0 && unit(random) < 0.1) {
            for (int k = 0; k < 3; ++k) {
                // The list grows with each add, so count() - 3 moves along the preceding triangle:
                // with 6 corners it reads 3, 4 and then 5.
                corners.add(corners.get(corners.count() - 3));
                vertices.add(vertices.get(vertices.count() - 3));
            }
            continue;
        }
        const double tilt = spread * std::sqrt(unit(random)), turn = 2 * std::numbers::pi * unit(random);
        const Vector3f normal { float(std::sin(tilt) * std::cos(turn)), float(std::sin(tilt) * std::sin(turn)), float(std::cos(tilt)) };
        const Vector3f side = normalized(crossProduct(normal, Vector3f { 1, 0, 0 }));
        // The cross product makes the triangle's normal come out as the tilted one. At t =
        // triangles / 2 both edges coincide instead, which leaves no area.
        const Vector3f other = t == triangles / 2 ? side : crossProduct(normal, side);
        const float reach = float(1 + unit(random));
        corners.add(Vector3f {});
        corners.add(side * reach);
        corners.add(other * reach);
        // The centre is the vertex that the triangles share; the outer two numbers recur only in
        // copies of this triangle.
        vertices.add(0);
        vertices.add(1 + 2 * t);
        vertices.add(2 + 2 * t);
    }
}

TEST(CreaseSmoothingTest, GivesEveryCornerTheNormalItsDefinitionGives)
{
    // The fixed seed gives the same fans in each run.
    std::mt19937 random(86);
    // How many fans had their centre smoothed, and how many kept their faces' normals there.
    int smoothed = 0, creased = 0;
    for (const int triangles : { 1, 2, 5, 40, 300 })
        for (const double spread : { 0.0, 0.1, 0.3, 0.45, 1.0, 3.0 })
            for (const float crease : { 0.5f, 0.25f, 2.5f }) {
                SCOPED_TRACE(std::to_string(triangles) + " triangles spread " + std::to_string(spread) + " crease "
                    + std::to_string(crease));
                AffineVectorList corners, normals;
                IntegerList vertices;
                addFan(random, triangles, spread, corners, vertices);
                appendCreaseNormals(corners, vertices, crease, normals);
                const std::vector<Vector3f> expected = definedNormals(corners, vertices, crease);
                // Stops here on a wrong count, before the loop reads beyond the expected normals.
                ASSERT_EQ(normals.count(), int(expected.size()));
                for (int c = 0; c < normals.count(); ++c)
                    ASSERT_EQ(normals.get(c), expected[std::size_t(c)]) << "corner " << c;
                // Compares the centre corners of the first and the last triangle, which agree when
                // both took the sum of the fan.
                const bool centreSmoothed = normals.get(0) == normals.get(normals.count() - 3);
                ++(centreSmoothed ? smoothed : creased);

                // The same fan with its vertices numbered down from the largest int smooths alike.
                IntegerList renumbered;
                // Vertex 0 becomes 2147483647, so the smoothing may neither size a table by the
                // largest number nor add 1 to it.
                for (int c = 0; c < vertices.count(); ++c)
                    renumbered.add(std::numeric_limits<std::int32_t>::max() - vertices.get(c));
                AffineVectorList renumberedNormals;
                appendCreaseNormals(corners, renumbered, crease, renumberedNormals);
                for (int c = 0; c < normals.count(); ++c)
                    ASSERT_EQ(renumberedNormals.get(c), normals.get(c)) << "corner " << c;
            }
    EXPECT_GT(smoothed, 10);
    EXPECT_GT(creased, 10);
}

} // namespace
} // namespace engine
