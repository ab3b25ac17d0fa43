#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace engine {

// The vector records are plain packed little-endian records of 4-byte components: lists store
// them as raw bytes and hand pointers to them straight to OpenGL, so member order and widths are
// part of their stored form. Components are also reachable by index (v[0] is x).

struct Vector2f {
    float x{};
    float y{};

    constexpr float& operator[](std::size_t i) { return this->*components[i]; }
    constexpr const float& operator[](std::size_t i) const { return this->*components[i]; }
    constexpr bool operator==(const Vector2f&) const = default;

    static constexpr Vector2f xAxis() { return {1, 0}; }
    static constexpr Vector2f yAxis() { return {0, 1}; }
    static constexpr Vector2f one() { return {1, 1}; }
    static constexpr Vector2f null() { return {0, 0}; }

private:
    static constexpr float Vector2f::*components[] = {&Vector2f::x, &Vector2f::y};
};

// An affine vector or point.
struct Vector3f {
    float x{};
    float y{};
    float z{};

    constexpr float& operator[](std::size_t i) { return this->*components[i]; }
    constexpr const float& operator[](std::size_t i) const { return this->*components[i]; }
    // Exact equality of the three components.
    constexpr bool operator==(const Vector3f&) const = default;

    static constexpr Vector3f xAxis() { return {1, 0, 0}; }
    static constexpr Vector3f yAxis() { return {0, 1, 0}; }
    static constexpr Vector3f zAxis() { return {0, 0, 1}; }
    static constexpr Vector3f one() { return {1, 1, 1}; }
    static constexpr Vector3f null() { return {0, 0, 0}; }

private:
    static constexpr float Vector3f::*components[] = {&Vector3f::x, &Vector3f::y, &Vector3f::z};
};

// A homogeneous vector (w = 0) or point (w = 1); also an RGBA colour and a plane (normal in
// x, y, z, offset in w).
struct Vector4f {
    float x{};
    float y{};
    float z{};
    float w{};

    constexpr float& operator[](std::size_t i) { return this->*components[i]; }
    constexpr const float& operator[](std::size_t i) const { return this->*components[i]; }
    constexpr bool operator==(const Vector4f&) const = default;

    constexpr Vector3f xyz() const { return {x, y, z}; }

    static constexpr Vector4f xAxis() { return {1, 0, 0, 0}; }
    static constexpr Vector4f yAxis() { return {0, 1, 0, 0}; }
    static constexpr Vector4f zAxis() { return {0, 0, 1, 0}; }
    static constexpr Vector4f wAxis() { return {0, 0, 0, 1}; }
    static constexpr Vector4f oneVector() { return {1, 1, 1, 0}; }
    static constexpr Vector4f onePoint() { return {1, 1, 1, 1}; }
    static constexpr Vector4f nullVector() { return {0, 0, 0, 0}; }
    static constexpr Vector4f nullPoint() { return {0, 0, 0, 1}; }

private:
    static constexpr float Vector4f::*components[] = {&Vector4f::x, &Vector4f::y, &Vector4f::z,
                                                      &Vector4f::w};
};

struct Vector4i {
    std::int32_t x{};
    std::int32_t y{};
    std::int32_t z{};
    std::int32_t w{};

    constexpr std::int32_t& operator[](std::size_t i) { return this->*components[i]; }
    constexpr const std::int32_t& operator[](std::size_t i) const { return this->*components[i]; }
    constexpr bool operator==(const Vector4i&) const = default;

private:
    static constexpr std::int32_t Vector4i::*components[] = {&Vector4i::x, &Vector4i::y,
                                                             &Vector4i::z, &Vector4i::w};
};

// Component-wise arithmetic. Each operator works on all components of its type, so on a
// Vector4f it includes w; routines that must leave w aside say so.

constexpr Vector3f operator+(const Vector3f& a, const Vector3f& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3f operator-(const Vector3f& a, const Vector3f& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3f operator-(const Vector3f& a) { return {-a.x, -a.y, -a.z}; }
constexpr Vector3f operator*(const Vector3f& a, float f) { return {a.x * f, a.y * f, a.z * f}; }

constexpr Vector4f operator+(const Vector4f& a, const Vector4f& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
constexpr Vector4f operator-(const Vector4f& a, const Vector4f& b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
constexpr Vector4f operator-(const Vector4f& a) { return {-a.x, -a.y, -a.z, -a.w}; }
constexpr Vector4f operator*(const Vector4f& a, float f) { return {a.x * f, a.y * f, a.z * f, a.w * f}; }

// The point (x, y, z, 1) of an affine vector.
constexpr Vector4f toPoint(const Vector3f& v) { return {v.x, v.y, v.z, 1}; }

template <class Record>
inline constexpr bool isPackedRecord = std::is_standard_layout_v<Record> && std::is_trivially_copyable_v<Record>;

static_assert(isPackedRecord<Vector2f> && sizeof(Vector2f) == 8);
static_assert(isPackedRecord<Vector3f> && sizeof(Vector3f) == 12 && offsetof(Vector3f, z) == 8);
static_assert(isPackedRecord<Vector4f> && sizeof(Vector4f) == 16 && offsetof(Vector4f, w) == 12);
static_assert(isPackedRecord<Vector4i> && sizeof(Vector4i) == 16 && offsetof(Vector4i, w) == 12);

} // namespace engine
