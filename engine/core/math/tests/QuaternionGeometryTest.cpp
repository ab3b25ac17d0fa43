#include "engine/core/math/QuaternionGeometry.h"

#include "MathExpectations.h"

#include "engine/core/math/MatrixGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace engine {
namespace {

TEST(QuaternionGeometryTest, AxisAngleQuaternionMatchesTheRotationBuilders)
{
    const Quaternion q = createQuaternionFromAxisAngle({0, 0, 2}, 90);
    EXPECT_TRUE(isNear(q, {{0, 0, rootHalf}, rootHalf}));
    EXPECT_TRUE(isNear(convertQuaternionToMatrix(q), createRotationMatrixZ(halfPi)));
    EXPECT_TRUE(isNear(convertMatrixToQuaternion(createRotationMatrixZ(halfPi)), {{0, 0, rootHalf}, rootHalf}));
    EXPECT_TRUE(isNear(convertQuaternionToMatrix(createQuaternionFromAxisAngle({1, 0, 0}, 30)),
                     createRotationMatrixX(std::numbers::pi_v<float> / 6)));
}

TEST(QuaternionGeometryTest, MatrixToQuaternionTakesEveryBranch)
{
    const struct {
        const char* name;
        Quaternion rotation;
    } cases[] = {
        {"positive trace", createQuaternionFromAxisAngle({1, 2, 3}, 40)},
        {"half turn about x", {{1, 0, 0}, 0}},
        {"half turn about y", {{0, 1, 0}, 0}},
        {"half turn about z", {{0, 0, 1}, 0}},
        {"near half turn, x largest", createQuaternionFromAxisAngle({3, 1, 1}, 179)},
        {"near half turn, y largest", createQuaternionFromAxisAngle({1, 3, 1}, 179)},
        {"near half turn, z largest", createQuaternionFromAxisAngle({1, 1, 3}, 179)},
        {"half turn about an oblique axis", {{0.6f, 0.8f, 0}, 0}},
        {"within a tenth of a degree of a half turn", createQuaternionFromAxisAngle({1, -2, 3}, 179.93f)},
        {"two thirds of a turn", createQuaternionFromAxisAngle({-2, 1, 1}, 120)},
    };
    for (const auto& c : cases) {
        const Quaternion back = convertMatrixToQuaternion(convertQuaternionToMatrix(c.rotation));
        // q and -q are the same rotation.
        const Quaternion negated{-back.imagPart, -back.realPart};
        EXPECT_TRUE(isNear(back, c.rotation, 1e-5f) || isNear(negated, c.rotation, 1e-5f)) << c.name << ": " << back;
    }
    // A half turn about x has trace -1 and takes the branch of the largest diagonal element.
    EXPECT_EQ(convertMatrixToQuaternion(createRotationMatrixX(0, -1)), (Quaternion{{1, 0, 0}, 0}));
}

TEST(QuaternionGeometryTest, NormalizationAndProduct)
{
    Quaternion q{{0, 0, 0}, 0};
    normalizeInPlace(q);
    EXPECT_EQ(q, Quaternion::identity());
    Quaternion long_{{0, 3, 0}, 4};
    EXPECT_EQ(magnitude(long_), 5);
    normalizeInPlace(long_);
    EXPECT_TRUE(isNear(long_, {{0, 0.6f, 0}, 0.8f}));

    // Two quarter turns about z make a half turn; the product does not commute.
    const Quaternion quarterZ = createQuaternionFromAxisAngle({0, 0, 1}, 90);
    EXPECT_TRUE(isNear(multiplyQuaternions(quarterZ, quarterZ), {{0, 0, 1}, 0}));
    const Quaternion x = createQuaternionFromAxisAngle({1, 0, 0}, 90);
    const Quaternion y = createQuaternionFromAxisAngle({0, 1, 0}, 90);
    EXPECT_TRUE(isNear(multiplyQuaternions(x, y), {{0.5f, 0.5f, 0.5f}, 0.5f}));
    EXPECT_TRUE(isNear(multiplyQuaternions(y, x), {{0.5f, 0.5f, -0.5f}, 0.5f}));
}

TEST(QuaternionGeometryTest, SlerpTakesTheShorterArc)
{
    const Quaternion a = createQuaternionFromAxisAngle({0, 0, 1}, 20);
    const Quaternion b = createQuaternionFromAxisAngle({0, 0, 1}, 100);
    EXPECT_TRUE(isNear(slerpQuaternions(a, b, 0.5f), createQuaternionFromAxisAngle({0, 0, 1}, 60)));
    EXPECT_TRUE(isNear(slerpQuaternions(a, b, 0), a));
    EXPECT_TRUE(isNear(slerpQuaternions(a, b, 1), b));
    EXPECT_TRUE(isNear(slerpQuaternions(a, b, 0.25f), createQuaternionFromAxisAngle({0, 0, 1}, 40)));

    // The negation of a is the same rotation: the result stays at a for every t.
    const Quaternion negated{-a.imagPart, -a.realPart};
    EXPECT_TRUE(isNear(slerpQuaternions(a, negated, 0.7f), a));
    // -b is b: interpolating towards it still turns by 80 degrees, not the long way round.
    const Quaternion minusB{-b.imagPart, -b.realPart};
    EXPECT_TRUE(isNear(slerpQuaternions(a, minusB, 0.5f), createQuaternionFromAxisAngle({0, 0, 1}, 60)));
    // Unnormalised inputs give a normalised result.
    const Quaternion doubled{a.imagPart * 2, a.realPart * 2};
    EXPECT_TRUE(isNear(slerpQuaternions(doubled, doubled, 0), a));

    // Nearly equal rotations, where float weights could lose their bits, still land on the
    // angle in between; so do nearly opposite ones.
    struct Arc {
        float from, to, t, expected;
    };
    const Arc arcs[] = {{30, 30.01f, 0.5f, 30.005f}, {30, 30.0001f, 0.25f, 30.000025f}, {0, 179.99f, 0.5f, 89.995f},
                        {-10, 10, 0.75f, 5}};
    for (const Arc& arc : arcs) {
        const Quaternion from = createQuaternionFromAxisAngle({1, 2, 3}, arc.from);
        const Quaternion to = createQuaternionFromAxisAngle({1, 2, 3}, arc.to);
        EXPECT_TRUE(isNear(slerpQuaternions(from, to, arc.t), createQuaternionFromAxisAngle({1, 2, 3}, arc.expected), 1e-6f))
            << arc.from << " " << arc.to;
    }
}

// Between two turns about one axis, slerp turns by the angle in between; beyond its ends (t
// below 0 or above 1) it carries on along the same circle, the partial angle then lying outside
// the arc, negative or larger than the whole arc.
TEST(QuaternionGeometryTest, SlerpFollowsTheCircleWithinAndBeyondTheArc)
{
    struct Arc {
        float from, to;
    };
    const Arc arcs[] = {{0, 170}, {-100, 60}, {45, 45.5f}, {10, -30}};
    for (const Arc& arc : arcs) {
        const Quaternion from = createQuaternionFromAxisAngle({-2, 1, 4}, arc.from);
        const Quaternion to = createQuaternionFromAxisAngle({-2, 1, 4}, arc.to);
        for (const float t : {-1.0f, -0.3f, 0.0f, 0.1f, 0.5f, 0.9f, 1.0f, 1.5f, 2.0f}) {
            const Quaternion expected = createQuaternionFromAxisAngle({-2, 1, 4}, arc.from + t * (arc.to - arc.from));
            EXPECT_TRUE(isNear(slerpQuaternions(from, to, t), expected, 1e-6f)) << arc.from << " " << arc.to << " " << t;
        }
    }
}

// Slerp worked out in double: the shorter arc, both weights from the sines, then normalised.
Quaternion slerpInDouble(const Quaternion& q1, const Quaternion& q2, double t)
{
    const double a[] = {q1.imagPart.x, q1.imagPart.y, q1.imagPart.z, q1.realPart};
    double b[] = {q2.imagPart.x, q2.imagPart.y, q2.imagPart.z, q2.realPart};
    double cs = a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3];
    if (cs < 0) {
        cs = -cs;
        for (double& v : b)
            v = -v;
    }
    const double omega = std::acos(std::min(cs, 1.0));
    const double k1 = std::sin((1 - t) * omega) / std::sin(omega), k2 = std::sin(t * omega) / std::sin(omega);
    double r[4], length = 0;
    for (int i = 0; i < 4; ++i) {
        r[i] = k1 * a[i] + k2 * b[i];
        length += r[i] * r[i];
    }
    length = std::sqrt(length);
    return {{float(r[0] / length), float(r[1] / length), float(r[2] / length)}, float(r[3] / length)};
}

// Slerp computes in float with an arc cosine of its own (within 1.2 units in the last place):
// over random rotations and weights it stays within 3e-7 of slerp in double (2.1e-7 here; with
// the C library's arc cosine it was 1.8e-7).
TEST(QuaternionGeometryTest, SlerpStaysCloseToSlerpInDouble)
{
    std::mt19937 random(17);
    std::uniform_real_distribution<float> unit(-1, 1), weight(0, 1), angle(-180, 180);
    float largest = 0;
    for (int i = 0; i < 20000; ++i) {
        const Quaternion q1 = createQuaternionFromAxisAngle({unit(random), unit(random), unit(random)}, angle(random));
        const Quaternion q2 = createQuaternionFromAxisAngle({unit(random), unit(random), unit(random)}, angle(random));
        const float t = weight(random);
        const Quaternion ours = slerpQuaternions(q1, q2, t), exact = slerpInDouble(q1, q2, t);
        const float a[] = {ours.imagPart.x, ours.imagPart.y, ours.imagPart.z, ours.realPart};
        const float b[] = {exact.imagPart.x, exact.imagPart.y, exact.imagPart.z, exact.realPart};
        for (int k = 0; k < 4; ++k)
            largest = std::max(largest, std::fabs(a[k] - b[k]));
    }
    EXPECT_LE(largest, 3e-7f);
}

TEST(QuaternionGeometryTest, EulerOrdersComposeTheirAxesInOrder)
{
    const float x = 10, y = 20, z = 30;
    const Quaternion qx = createQuaternionFromAxisAngle({1, 0, 0}, x);
    const Quaternion qy = createQuaternionFromAxisAngle({0, 1, 0}, y);
    const Quaternion qz = createQuaternionFromAxisAngle({0, 0, 1}, z);
    const auto product = [](const Quaternion& a, const Quaternion& b, const Quaternion& c) {
        return multiplyQuaternions(a, multiplyQuaternions(b, c));
    };
    const struct {
        EulerRotationOrder order;
        Quaternion expected;
    } cases[] = {
        {EulerRotationOrder::Xyz, product(qx, qy, qz)}, {EulerRotationOrder::Xzy, product(qx, qz, qy)},
        {EulerRotationOrder::Yxz, product(qy, qx, qz)}, {EulerRotationOrder::Yzx, product(qy, qz, qx)},
        {EulerRotationOrder::Zxy, product(qz, qx, qy)}, {EulerRotationOrder::Zyx, product(qz, qy, qx)},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(isNear(composeEulerQuaternion(c.order, x, y, z), c.expected)) << int(c.order);
        EXPECT_TRUE(isNear(convertEulerToQuaternion(c.order, x + 360, y - 720, z), c.expected)) << int(c.order);
    }
}

TEST(QuaternionGeometryTest, EulerConversionAtGimbalLockInterpolatesAcrossIt)
{
    const Quaternion below = composeEulerQuaternion(EulerRotationOrder::Xyz, 0, 89.999f, 0);
    const Quaternion above = composeEulerQuaternion(EulerRotationOrder::Xyz, 0, 90.001f, 0);
    const Quaternion expected = slerpQuaternions(below, above, 0.5f);
    EXPECT_EQ(convertEulerToQuaternion(EulerRotationOrder::Xyz, 0, 90, 0), expected);
    EXPECT_EQ(convertEulerToQuaternion(EulerRotationOrder::Xyz, 0, 450, 0), expected);
    EXPECT_TRUE(isNear(expected, createQuaternionFromAxisAngle({0, 1, 0}, 90)));

    // The middle angle of Zxy is x: at x = -90 it takes the gimbal path too, and still
    // lands on the rotation the angles describe.
    const Quaternion middleX = convertEulerToQuaternion(EulerRotationOrder::Zxy, -90, 30, 40);
    EXPECT_TRUE(isNear(middleX, composeEulerQuaternion(EulerRotationOrder::Zxy, -90, 30, 40), 1e-5f));
}

TEST(QuaternionGeometryTest, AngleTriplesInterpolateThroughQuaternions)
{
    const Vector3f start{0.1f, 0.2f, 0.3f};
    EXPECT_EQ(interpolateAngleTriples(start, start, 0.5f), start);
    EXPECT_TRUE(isNear(interpolateAngleTriples({0, 0, 0.2f}, {0, 0, 0.6f}, 0.5f), {0, 0, 0.4f}, 1e-6f));
    EXPECT_TRUE(isNear(interpolateAngleTriples({0.2f, 0, 0}, {0.4f, 0, 0}, 0), {0.2f, 0, 0}, 1e-6f));
}

} // namespace
} // namespace engine
