#include "engine/core/math/PointListTransform.h"

#include "MathExpectations.h"

#include "engine/core/math/MatrixGeometry.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <vector>

namespace engine {
namespace {

// The point's component summed x's row first, one rounding per step, row w added as it stands.
float pointSumInOrder(const Vector3f& p, const Matrix4f& m, std::size_t column)
{
    float sum = p.x * m.x[column];
    sum = sum + p.y * m.y[column];
    sum = sum + p.z * m.z[column];
    return sum + m.w[column];
}

void expectSumsInOrder(const std::vector<Vector3f>& points, const std::vector<Vector3f>& results, const Matrix4f& m,
                       const char* how)
{
    ASSERT_EQ(results.size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        for (std::size_t column = 0; column < 3; ++column)
            EXPECT_TRUE(sameFloat(results[i][column], pointSumInOrder(points[i], m, column)))
                << how << ", " << points.size() << " points, point " << i << " column " << column << ": " << results[i]
                << " for " << points[i] << " x " << m;
}

// Lists of every length from empty to past two groups of four, so that whole groups, the rest
// after them and lists shorter than a group all show; the values are drawn from a pool of
// unusual ones (negative zero, subnormals, infinities, NaN, a sum that depends on its order),
// each point different, so that a point or component moved to another's place shows.
TEST(PointListTransformTest, EveryPointSumsLikeThePlainFormulaInOrder)
{
    constexpr float infinity = std::numeric_limits<float>::infinity();
    constexpr float smallest = std::numeric_limits<float>::denorm_min();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float pool[] = {1, -0.0f, 0, smallest, -smallest, 1e-30f, 1e8f, -1e8f, infinity, -infinity, nan, 0.5f, -3, 7.25f};
    const Matrix4f matrices[] = {
        {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}},
        // x + y cancels before z is added only in order.
        {{1, 1e8f, 0, 0}, {1e8f, 1, -1e8f, 0}, {-1e8f, -1e8f, 1, 0}, {-0.0f, smallest, 0.5f, 1}},
        {{-0.0f, infinity, smallest, 0}, {1e-9f, -0.0f, 2, 0}, {nan, 1, -infinity, 0}, {-0.0f, -0.0f, nan, 1}},
    };
    std::mt19937 random(17);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pool) - 1);
    for (const Matrix4f& m : matrices)
        for (std::size_t count = 0; count <= 11; ++count) {
            std::vector<Vector3f> points(count);
            for (Vector3f& p : points)
                p = {pool[pick(random)], pool[pick(random)], pool[pick(random)]};
            std::vector<Vector3f> results(count);
            transformPointList(points.data(), count, m, results.data());
            expectSumsInOrder(points, results, m, "into another list");
            std::vector<Vector3f> inPlace = points;
            transformPointList(inPlace.data(), count, m, inPlace.data());
            expectSumsInOrder(points, inPlace, m, "in place");
        }
}

// Random points and matrices in a long list: the four-at-a-time path gives transformPoint's
// bits for every point.
TEST(PointListTransformTest, LongListsMatchThePointForm)
{
    std::mt19937 random(23);
    std::uniform_real_distribution<float> value(-100, 100);
    for (int round = 0; round < 20; ++round) {
        Matrix4f m;
        for (std::size_t i = 0; i < 16; ++i)
            m[i / 4][i % 4] = value(random);
        std::vector<Vector3f> points(1001);
        for (Vector3f& p : points)
            p = {value(random), value(random), value(random)};
        std::vector<Vector3f> results(points.size());
        transformPointList(points.data(), points.size(), m, results.data());
        for (std::size_t i = 0; i < points.size(); ++i)
            EXPECT_EQ(results[i], transformPoint(points[i], m)) << "point " << i;
    }
}

} // namespace
} // namespace engine
