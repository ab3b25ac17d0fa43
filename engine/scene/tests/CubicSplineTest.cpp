// The natural cubic spline: interpolation, slopes, extrapolation, splines of too few knots,
// long splines, and the search for where a coordinate reaches a value.

#include "engine/scene/CubicSpline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

TEST(CubicSpline, TwoKnotsGiveTheStraightLine)
{
    const float x[] = { 0, 1 };
    const CubicSpline spline(x, nullptr, nullptr, nullptr, 2);
    for (const float t : { 0.0f, 0.25f, 0.5f, 1.0f }) {
        EXPECT_NEAR(spline.splineX(t), t, 1e-6f) << t;
        EXPECT_NEAR(spline.splineSlopeX(t), 1, 1e-6f) << t;
    }
    // Coordinates not given are 0 everywhere.
    EXPECT_EQ(spline.splineY(0.5f), 0);
    EXPECT_EQ(spline.splineW(0.5f), 0);
    EXPECT_EQ(spline.splineSlopeZ(0.5f), 0);
}

TEST(CubicSpline, PassesThroughItsKnotsWithNoCurvatureAtTheEnds)
{
    const float x[] = { 0, 1, 0 };
    const float w[] = { 4, 4, 4 };
    const CubicSpline spline(x, nullptr, nullptr, w, 3);
    EXPECT_NEAR(spline.splineX(0), 0, 1e-6f);
    EXPECT_NEAR(spline.splineX(1), 1, 1e-6f);
    EXPECT_NEAR(spline.splineX(2), 0, 1e-6f);
    EXPECT_NEAR(spline.splineSlopeX(1), 0, 1e-6f);
    EXPECT_NEAR(spline.splineSlopeX(0), 1.5f, 1e-6f);
    EXPECT_NEAR(spline.splineSlopeX(2), -1.5f, 1e-6f);
    EXPECT_NEAR(spline.splineW(1.3f), 4, 1e-6f);
    // Beyond the knots the end cubics go on: x(t) = 1.5 t - 0.5 t^3 on the first segment.
    EXPECT_NEAR(spline.splineX(-1), -1, 1e-5f);
    EXPECT_NEAR(spline.splineX(3), spline.splineX(-1), 1e-5f);
    const Vector4f v = spline.splineVector(1);
    EXPECT_EQ(v, (Vector4f { 1, 0, 0, 4 }));
}

TEST(CubicSpline, LongSplinesStayExactAtEveryKnot)
{
    // Knots far from t = 0 must not lose their digits.
    std::vector<float> values;
    for (int i = 0; i < 2000; ++i)
        values.push_back(std::sin(static_cast<float>(i) * 0.37f) * 5);
    const CubicSpline spline(values.data(), nullptr, nullptr, nullptr, static_cast<int>(values.size()));
    for (std::size_t i = 0; i < values.size(); i += 97)
        EXPECT_NEAR(spline.splineX(static_cast<float>(i)), values[i], 1e-4f) << i;
    EXPECT_NEAR(spline.splineX(1999), values.back(), 1e-4f);
}

TEST(CubicSpline, FewerThanTwoKnotsGiveAConstantOrNothing)
{
    const float x[] = { 3 };
    const CubicSpline one(x, x, nullptr, nullptr, 1);
    for (const float t : { -2.0f, 0.0f, 0.5f, 7.0f }) {
        EXPECT_EQ(one.splineX(t), 3);
        EXPECT_EQ(one.splineSlopeY(t), 0);
    }
    const CubicSpline none(x, x, x, x, 0);
    EXPECT_EQ(none.splineVector(1), (Vector4f {}));
    const CubicSpline negative(x, x, x, x, -5);
    EXPECT_EQ(negative.knotCount(), 0);
    EXPECT_EQ(negative.splineX(0), 0);
}

TEST(CubicSpline, IntersectionFindsTheOtherCoordinatesWhereOneReachesAValue)
{
    const float x[] = { 0, 1, 2, 3 };
    const float y[] = { 10, 11, 12, 13 };
    const float z[] = { 9, 8, 7, 6 };
    const CubicSpline spline(x, y, z, nullptr, 4);
    const auto found = spline.intersectYZ(1.5f);
    ASSERT_TRUE(found);
    EXPECT_NEAR(found->x, 11.5f, 1e-3f);
    EXPECT_NEAR(found->y, 7.5f, 1e-3f);
    // Descending values are searched the other way round.
    const auto down = spline.intersectXY(7.25f);
    ASSERT_TRUE(down);
    EXPECT_NEAR(down->x, 1.75f, 1e-3f);
    EXPECT_NEAR(down->y, 11.75f, 1e-3f);
    // The search runs to t = 4, one knot past the last.
    EXPECT_TRUE(spline.intersectYZ(3.5f));
    EXPECT_FALSE(spline.intersectYZ(4.5f));
    EXPECT_FALSE(spline.intersectYZ(-0.1f));
    EXPECT_FALSE(spline.intersectXY(std::nanf("")));
}

TEST(CubicSpline, IntersectionEndsOnAVerySteepCoordinate)
{
    // A jump of 1e9 between two knots: the parameter runs out of precision long before the
    // values come within the tolerance.
    const float x[] = { 0, 1e9f, 2e9f };
    const float y[] = { 1, 2, 3 };
    const CubicSpline spline(x, y, nullptr, nullptr, 3);
    const auto found = spline.intersectYZ(123456.0f);
    ASSERT_TRUE(found);
    EXPECT_NEAR(found->x, 1, 1e-3f);
}

} // namespace
} // namespace engine
