#pragma once
// Whether an STL facet's corners keep their order: they do when the unit normal of the corners,
// as triangleNormal computes it, agrees with the file's normal (their dot product, rounded to
// float, is positive) or when that product is not a number; otherwise they are reversed, a
// zero file normal or a degenerate triangle included.
//
// A reader decides this for every facet, so the common case is settled without the square
// root and division of the unit normal: with c the cross product of the edges (the same floats
// triangleNormal scales), n the file normal, S = c.n and T = |cx nx| + |cy ny| + |cz nz| in
// double, the product of the unit normal with n is s (S + e) for the positive scale s, where
// the roundings of the scaled components and of the sums bound |e| by 2^-23.7 T plus an absolute
// 2^-149.9 (|nx| + |ny| + |nz|) / s from scaled components that fall below float's normal range.
// So when |S| - 2^-20 T is positive and s (|S| - 2^-20 T) exceeds 2^-149.9 (|nx| + |ny| + |nz| + 1)
// the rounded product has the sign of S and is not below float's least positive value; with
// s >= (1 - 2^-49) / sqrt(c.c), squaring both sides gives the test below, whose constant 2^-290
// leaves ample room for the roundings of the test itself. A non-finite or zero c or n fails the
// test (a NaN or infinity reaches |S| - 2^-20 T; a zero c makes it zero), and every facet that
// fails it is decided by the full computation.

#include "engine/core/math/VectorGeometry.h"

#include <cmath>

namespace engine {

// The full computation: the unit normal of the corners against the file normal.
inline bool cornersAgreeWithNormalExactly(const Vector3f& cross, const Vector3f& normal)
{
    const float agreement = dotProduct(normalized(cross), normal);
    return agreement > 0 || agreement != agreement;
}

[[gnu::always_inline]] inline bool keepsCornerOrder(
    const Vector3f& v1, const Vector3f& v2, const Vector3f& v3, const Vector3f& normal)
{
    const Vector3f cross = crossProduct(v2 - v1, v3 - v1);
    const double x = double(cross.x) * normal.x;
    const double y = double(cross.y) * normal.y;
    const double z = double(cross.z) * normal.z;
    const double sum = x + y + z;
    const double margin = std::fabs(sum) - 0x1p-20 * (std::fabs(x) + std::fabs(y) + std::fabs(z));
    const double normalSize = double(std::fabs(normal.x)) + std::fabs(normal.y) + std::fabs(normal.z) + 1;
    const double squaredLength = double(cross.x) * cross.x + double(cross.y) * cross.y + double(cross.z) * cross.z;
    if (margin > 0 && margin * margin > 0x1p-290 * normalSize * normalSize * squaredLength)
        return sum > 0;
    return cornersAgreeWithNormalExactly(cross, normal);
}

} // namespace engine
