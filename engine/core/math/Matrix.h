#pragma once

#include "engine/core/math/Vector.h"

namespace engine {

// Matrices keep their rows x, y, z (and w) in order, so m[i][j] is row i, column j. Vectors are
// row vectors multiplied on the left (v' = v x M): a transform holds its axes in rows x, y, z
// and its translation in row w, and A x B applies A first, then B.

struct Matrix3f {
    Vector3f x;
    Vector3f y;
    Vector3f z;

    constexpr Vector3f& operator[](std::size_t i) { return this->*rows[i]; }
    constexpr const Vector3f& operator[](std::size_t i) const { return this->*rows[i]; }
    constexpr bool operator==(const Matrix3f&) const = default;

private:
    static constexpr Vector3f Matrix3f::*rows[] = {&Matrix3f::x, &Matrix3f::y, &Matrix3f::z};
};

struct Matrix4f {
    Vector4f x;
    Vector4f y;
    Vector4f z;
    Vector4f w;

    constexpr Vector4f& operator[](std::size_t i) { return this->*rows[i]; }
    constexpr const Vector4f& operator[](std::size_t i) const { return this->*rows[i]; }
    // Exact equality of all sixteen elements.
    constexpr bool operator==(const Matrix4f&) const = default;

    static constexpr Matrix4f identity() { return {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}; }
    static constexpr Matrix4f zero() { return {}; }

private:
    static constexpr Vector4f Matrix4f::*rows[] = {&Matrix4f::x, &Matrix4f::y, &Matrix4f::z, &Matrix4f::w};
};

static_assert(isPackedRecord<Matrix3f> && sizeof(Matrix3f) == 36 && offsetof(Matrix3f, z) == 24);
static_assert(isPackedRecord<Matrix4f> && sizeof(Matrix4f) == 64 && offsetof(Matrix4f, w) == 48);

} // namespace engine
