/*
 * Lets tests compare vectors, quaternions and matrices and print them readably on failure. The
 * components overloads flatten a value into a float array, which isNear walks up to the first
 * component out of tolerance; the stream operators then print both values in its message. Another
 * type works with isNear once it has both a components overload and a stream operator. sameFloat
 * is the strict counterpart, for results that must agree bit for bit.
 */
#pragma once

#include "engine/core/math/Matrix.h"
#include "engine/core/math/Quaternion.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <ostream>

namespace engine {

// A right angle in radians, and the sine and cosine of half of one.
inline constexpr float halfPi = std::numbers::pi_v<float> / 2;
inline constexpr float rootHalf = float(1 / std::numbers::sqrt2);

inline std::ostream& operator<<(std::ostream& out, const Vector3f& v)
{
    return out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

inline std::ostream& operator<<(std::ostream& out, const Vector4f& v)
{
    return out << '(' << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ')';
}

inline std::ostream& operator<<(std::ostream& out, const Matrix4f& m)
{
    return out << '[' << m.x << ' ' << m.y << ' ' << m.z << ' ' << m.w << ']';
}

inline std::ostream& operator<<(std::ostream& out, const Quaternion& q)
{
    return out << '(' << q.imagPart << ", " << q.realPart << ')';
}

inline std::array<float, 3> components(const Vector3f& v) { return {v.x, v.y, v.z}; }
inline std::array<float, 4> components(const Vector4f& v) { return {v.x, v.y, v.z, v.w}; }
inline std::array<float, 4> components(const Quaternion& q)
{
    return {q.imagPart.x, q.imagPart.y, q.imagPart.z, q.realPart};
}
inline std::array<float, 16> components(const Matrix4f& m)
{
    // Rows come first: index i is row i / 4, column i % 4, so a failure at component 6 means row
    // y, column z.
    std::array<float, 16> all;
    for (std::size_t i = 0; i < 16; ++i)
        all[i] = m[i / 4][i % 4];
    return all;
}

// The same float bit for bit, or NaN on both sides (whatever its payload and sign).
inline bool sameFloat(float a, float b)
{
    // Comparing the bits tells -0 from +0, which == would call equal.
    return (std::isnan(a) && std::isnan(b)) || std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// Component-wise comparison within an absolute tolerance; NaN never matches.
template <class Record>
::testing::AssertionResult isNear(const Record& actual, const Record& expected, float tolerance = 1e-6f)
{
    // Two equal infinities fail as well, because their difference is NaN.
    const auto a = components(actual);
    const auto e = components(expected);
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!(std::abs(a[i] - e[i]) <= tolerance))
            return ::testing::AssertionFailure() << actual << " differs from " << expected << " at component " << i;
    return ::testing::AssertionSuccess();
}

} // namespace engine
