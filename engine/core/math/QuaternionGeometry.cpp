#include "engine/core/math/QuaternionGeometry.h"

#include "engine/core/math/MathConstants.h"
#include "engine/core/math/MatrixGeometry.h"
#include "engine/core/math/ScalarMath.h"
#include "engine/core/math/VectorGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

struct EulerOrderRow {
    // The slot (0..2) of the product that Qx, Qy and Qz take; the product is
    // slot 0 * (slot 1 * slot 2).
    std::array<int, 3> slotOfAxis;
    // The axis (0 = x, 1 = y, 2 = z) whose angle is the middle one.
    int middleAxis;
};

// One row per EulerRotationOrder, in the order of its values.
constexpr std::array<EulerOrderRow, 6> eulerOrders{{
    {{0, 1, 2}, 1}, // Qx * Qy * Qz
    {{0, 2, 1}, 2}, // Qx * Qz * Qy
    {{1, 0, 2}, 0}, // Qy * Qx * Qz
    {{2, 0, 1}, 2}, // Qy * Qz * Qx
    {{1, 2, 0}, 0}, // Qz * Qx * Qy
    {{2, 1, 0}, 1}, // Qz * Qy * Qx
}};

double quaternionDot(const Quaternion& a, const Quaternion& b)
{
    return double(a.imagPart.x) * b.imagPart.x + double(a.imagPart.y) * b.imagPart.y +
           double(a.imagPart.z) * b.imagPart.z + double(a.realPart) * b.realPart;
}

// Quaternion components in double, for the matrix conversions.
struct Components {
    double x, y, z, w;
};

Quaternion normalizedFrom(const Components& c)
{
    Quaternion q{{float(c.x), float(c.y), float(c.z)}, float(c.w)};
    normalizeInPlace(q);
    return q;
}

// The sine and cosine of one float angle; in one call where the C library has one, which costs
// about as much as either alone and gives the same values.
void sineAndCosine(float angle, float& sine, float& cosine)
{
#ifdef __GLIBC__
    ::sincosf(angle, &sine, &cosine);
#else
    sine = std::sin(angle);
    cosine = std::cos(angle);
#endif
}

// The arc cosine of x in [0, 1] to within 1.2 units in the last place (1.4e-7 at most), checked
// against the double arc cosine for every float in that range, and without the branches or the
// call of the C library's: acos x is pi/2 - asin x up to 1/2 and 2 asin sqrt((1 - x) / 2) above,
// where asin s = s + s z P(z) with z = s^2, P a minimax polynomial of degree four on [0, 1/4].
float arcCosineOfUnitRange(float x)
{
    const bool upper = x > 0.5f;
    const float z = upper ? 0.5f * (1 - x) : x * x;
    const float s = upper ? std::sqrt(z) : x;
    const float p = (((4.2163199048e-2f * z + 2.4181311049e-2f) * z + 4.5470025998e-2f) * z + 7.4953002686e-2f) * z +
        1.6666752422e-1f;
    const float arcSine = s + s * z * p;
    return upper ? 2 * arcSine : std::numbers::pi_v<float> / 2 - arcSine;
}

} // namespace

float magnitude(const Quaternion& q) { return float(std::sqrt(quaternionDot(q, q))); }

void normalizeInPlace(Quaternion& q)
{
    const double m = std::sqrt(quaternionDot(q, q));
    if (m > epsilon)
        q = {{float(q.imagPart.x / m), float(q.imagPart.y / m), float(q.imagPart.z / m)}, float(q.realPart / m)};
    else
        q = Quaternion::identity();
}

Quaternion multiplyQuaternions(const Quaternion& l, const Quaternion& r)
{
    const double lx = l.imagPart.x, ly = l.imagPart.y, lz = l.imagPart.z, lw = l.realPart;
    const double rx = r.imagPart.x, ry = r.imagPart.y, rz = r.imagPart.z, rw = r.realPart;
    return {{float(lw * rx + rw * lx + ly * rz - lz * ry), float(lw * ry + rw * ly + lz * rx - lx * rz),
             float(lw * rz + rw * lz + lx * ry - ly * rx)},
            float(lw * rw - lx * rx - ly * ry - lz * rz)};
}

Matrix4f convertQuaternionToMatrix(const Quaternion& q)
{
    Quaternion unit = q;
    normalizeInPlace(unit);
    const double x = unit.imagPart.x, y = unit.imagPart.y, z = unit.imagPart.z, w = unit.realPart;
    return {{float(1 - 2 * (y * y + z * z)), float(2 * (x * y + z * w)), float(2 * (x * z - y * w)), 0},
            {float(2 * (x * y - z * w)), float(1 - 2 * (z * z + x * x)), float(2 * (y * z + x * w)), 0},
            {float(2 * (x * z + y * w)), float(2 * (y * z - x * w)), float(1 - 2 * (y * y + x * x)), 0},
            {0, 0, 0, 1}};
}

Quaternion convertMatrixToQuaternion(const Matrix4f& m)
{
    const double m00 = m.x.x, m01 = m.x.y, m02 = m.x.z;
    const double m10 = m.y.x, m11 = m.y.y, m12 = m.y.z;
    const double m20 = m.z.x, m21 = m.z.y, m22 = m.z.z;
    const auto twiceRoot = [](double v) { return 2 * std::sqrt(std::max(v, double(epsilon))); };

    // trace = 4 w^2. Its branch divides by 4 w, which rounding makes meaningless near a half
    // turn, so it is taken only while w is at least 1/2; otherwise the branch of the largest
    // diagonal element divides by the largest imaginary component instead.
    const double trace = m00 + 1 + m11 + m22;
    if (trace > 1) {
        const double s = 2 * std::sqrt(trace);
        return normalizedFrom({(m12 - m21) / s, (m20 - m02) / s, (m01 - m10) / s, s / 4});
    }
    if (m00 > m11 && m00 > m22) {
        const double s = twiceRoot(1 + m00 - m11 - m22);
        return normalizedFrom({s / 4, (m01 + m10) / s, (m20 + m02) / s, (m12 - m21) / s});
    }
    if (m11 <= m22) {
        const double s = twiceRoot(1 + m22 - m00 - m11);
        return normalizedFrom({(m20 + m02) / s, (m12 + m21) / s, s / 4, (m01 - m10) / s});
    }
    const double s = twiceRoot(1 + m11 - m00 - m22);
    return normalizedFrom({(m01 + m10) / s, s / 4, (m12 + m21) / s, (m20 - m02) / s});
}

Quaternion createQuaternionFromAxisAngle(const Vector3f& axis, float angleDegrees)
{
    const long double half = degToRadExtended(angleDegrees) / 2;
    const double scale = double(std::sin(half)) / vectorLength(axis);
    return {{float(axis.x * scale), float(axis.y * scale), float(axis.z * scale)}, float(std::cos(half))};
}

Quaternion composeEulerQuaternion(EulerRotationOrder order, float xDegrees, float yDegrees, float zDegrees)
{
    const EulerOrderRow& row = eulerOrders[std::size_t(order)];
    std::array<Quaternion, 3> slots;
    slots[row.slotOfAxis[0]] = createQuaternionFromAxisAngle(Vector3f::xAxis(), xDegrees);
    slots[row.slotOfAxis[1]] = createQuaternionFromAxisAngle(Vector3f::yAxis(), yDegrees);
    slots[row.slotOfAxis[2]] = createQuaternionFromAxisAngle(Vector3f::zAxis(), zDegrees);
    return multiplyQuaternions(slots[0], multiplyQuaternions(slots[1], slots[2]));
}

Quaternion convertEulerToQuaternion(EulerRotationOrder order, float xDegrees, float yDegrees, float zDegrees)
{
    Vector3f angles{normalizeAngleDegrees(xDegrees), normalizeAngleDegrees(yDegrees), normalizeAngleDegrees(zDegrees)};
    const std::size_t middle = std::size_t(eulerOrders[std::size_t(order)].middleAxis);
    const float m = angles[middle];
    if (std::fabs(std::fabs(m) - 90) > epsilon)
        return composeEulerQuaternion(order, angles.x, angles.y, angles.z);

    angles[middle] = m - 0.001f;
    const Quaternion below = composeEulerQuaternion(order, angles.x, angles.y, angles.z);
    angles[middle] = m + 0.001f;
    const Quaternion above = composeEulerQuaternion(order, angles.x, angles.y, angles.z);
    return slerpQuaternions(below, above, 0.5f);
}

Quaternion slerpQuaternions(const Quaternion& q1, const Quaternion& q2, float t)
{
    // Float throughout: the result is normalised at the end, which absorbs the rounding of the
    // weights. With omega the angle between the two, sin((1 - t) omega) / sin omega is
    // cos(t omega) - cos omega sin(t omega) / sin omega, and sin omega is the square root of
    // (1 - cs)(1 + cs) (a product that keeps its bits as cs nears 1), so that one arc cosine, one
    // sine and one cosine give both weights.
    float cs = q1.imagPart.x * q2.imagPart.x + q1.imagPart.y * q2.imagPart.y + q1.imagPart.z * q2.imagPart.z +
        q1.realPart * q2.realPart;
    float sign = 1;
    if (cs < 0) {
        sign = -1;
        cs = -cs;
    }
    float k1 = 1 - t, k2 = t;
    if (1 - cs > epsilon) {
        const float omega = arcCosineOfUnitRange(std::min(cs, 1.0f));
        const float inverseSine = 1 / std::sqrt((1 - cs) * (1 + cs));
        float sine, cosine;
        sineAndCosine(t * omega, sine, cosine);
        k2 = sine * inverseSine;
        k1 = cosine - cs * k2;
    }
    k2 *= sign;
    const float x = k1 * q1.imagPart.x + k2 * q2.imagPart.x, y = k1 * q1.imagPart.y + k2 * q2.imagPart.y,
                z = k1 * q1.imagPart.z + k2 * q2.imagPart.z, w = k1 * q1.realPart + k2 * q2.realPart;
    const float length = std::sqrt(x * x + y * y + z * z + w * w);
    if (!(length > epsilon))
        return Quaternion::identity();
    const float scale = 1 / length;
    return {{x * scale, y * scale, z * scale}, w * scale};
}

Vector3f interpolateAngleTriples(const Vector3f& start, const Vector3f& stop, float t)
{
    if (start == stop)
        return start;
    const auto degrees = [](const Vector3f& v) {
        constexpr double factor = 180 / std::numbers::pi;
        return Vector3f{float(v.x * factor), float(v.y * factor), float(v.z * factor)};
    };
    const Vector3f startDegrees = degrees(start);
    const Vector3f stopDegrees = degrees(stop);
    const Quaternion q1 = convertEulerToQuaternion(EulerRotationOrder::Zyx, startDegrees.x, startDegrees.y, startDegrees.z);
    const Quaternion q2 = convertEulerToQuaternion(EulerRotationOrder::Zyx, stopDegrees.x, stopDegrees.y, stopDegrees.z);
    const auto decomposition = decomposeMatrix(convertQuaternionToMatrix(slerpQuaternions(q1, q2, t)));
    return decomposition->rotation;
}

} // namespace engine
