#include "engine/meshes/StlFacetWinding.h"

#include "engine/core/math/VectorGeometry.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <limits>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace engine {
namespace {

// The decision as the reader made it before: the unit normal of the corners against the file
// normal, kept when their product is positive or not a number.
bool keepsByUnitNormal(const Vector3f& v1, const Vector3f& v2, const Vector3f& v3, const Vector3f& normal)
{
    const float agreement = dotProduct(triangleNormal(v1, v2, v3), normal);
    return agreement > 0 || agreement != agreement;
}

struct Facet {
    Vector3f normal, v1, v2, v3;
};

::testing::AssertionResult decidesAsTheUnitNormal(const Facet& f)
{
    const bool expected = keepsByUnitNormal(f.v1, f.v2, f.v3, f.normal);
    if (keepsCornerOrder(f.v1, f.v2, f.v3, f.normal) == expected)
        return ::testing::AssertionSuccess();
    auto bits = [](const Vector3f& v) {
        char text[64];
        std::snprintf(text, sizeof text, "(%a %a %a)", v.x, v.y, v.z);
        return std::string(text);
    };
    return ::testing::AssertionFailure() << "normal " << bits(f.normal) << " corners " << bits(f.v1) << bits(f.v2)
                                         << bits(f.v3) << ": expected " << (expected ? "kept" : "reversed");
}

constexpr float Nan = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();
constexpr float Max = std::numeric_limits<float>::max();
constexpr float Least = std::numeric_limits<float>::denorm_min();
constexpr float Tiny = std::numeric_limits<float>::min();

TEST(StlFacetWindingTest, UnusualFacetsAreDecidedAsByTheUnitNormal)
{
    const Vector3f a { 0, 0, 0 }, b { 1, 0, 0 }, c { 0, 1, 0 };
    const Facet cases[] = {
        { { 0, 0, 1 }, a, b, c },
        { { 0, 0, -1 }, a, b, c },
        { { 0, 0, 0 }, a, b, c },
        { { -0.0f, -0.0f, -0.0f }, a, b, c },
        { { 1, 0, 0 }, a, b, c }, // perpendicular: the product is zero
        { { Nan, 0, 0 }, a, b, c },
        { { 0, 0, Inf }, a, b, c },
        { { 0, 0, -Inf }, a, b, c },
        { { Inf, 0, 1 }, a, b, c }, // infinity times a zero component
        { { 0, 0, Least }, a, b, c },
        { { 0, 0, -Least }, a, b, c },
        { { 0, 0, Max }, a, b, c },
        { { Max, Max, Max }, a, b, c },
        { { 0, 0, 1 }, a, a, a }, // one point
        { { 0, 0, 1 }, a, b, { 2, 0, 0 } }, // collinear
        { { 0, 0, 1 }, a, { Least, 0, 0 }, { 0, Least, 0 } }, // cross product below float's range
        { { 0, 0, 1 }, a, { Tiny, 0, 0 }, { 0, Tiny, 0 } },
        { { 0, 0, 1 }, a, { 1e-20f, 0, 0 }, { 0, 1e-20f, 0 } },
        { { 0, 0, 1 }, a, { 1e-23f, 0, 0 }, { 0, 1e-23f, 0 } }, // cross product denormal
        { { 0, 0, 1 }, a, { Max, 0, 0 }, { 0, Max, 0 } }, // cross product beyond float's range
        { { 0, 0, 1 }, { -Max, -Max, 0 }, { Max, -Max, 0 }, { 0, Max, 0 } }, // edges overflow
        { { 0, 0, 1 }, a, { 1e19f, 0, 0 }, { 0, 1e19f, 0 } },
        { { 0, 0, 1 }, a, { Nan, 0, 0 }, c },
        { { 0, 0, 1 }, a, { Inf, 0, 0 }, c },
        { { 0, 0, 1 }, { Inf, 0, 0 }, { Inf, 1, 0 }, { Inf, 0, 1 } },
        { { 1, 1e-30f, 1e-30f }, a, { 0, 1, 0 }, { 0, 0, 1 } },
        { { Least, Least, Least }, a, { 0, 1, 0 }, { 0, 0, 1 } },
        { { Least, Max, Max }, a, { 1, 0, 0 }, { 0, 0, 1 } },
        { { 1, 0, 0 }, a, { 0, 1, 0 }, { Least, 0, 1 } }, // a normal nearly in the facet's plane
        { { -1, 0, 0 }, a, { 0, 1, 0 }, { Least, 0, 1 } },
        { { 1, 0, 0 }, a, { 0, 1, 0 }, { Tiny, 0, 1 } },
        // A unit normal of (1/3, 2/3, 2/3): its product with the least float rounds to zero.
        { { Least, 0, 0 }, a, { 0, -1, 1 }, { 4, -2, 0 } },
        { { 2 * Least, 0, 0 }, a, { 0, -1, 1 }, { 4, -2, 0 } },
        { { 1, 2, 3 }, { 1, 2, 3 }, { 2, 4, 6 }, { 3, 6, 9.0000005f } },
    };
    for (const Facet& f : cases)
        EXPECT_TRUE(decidesAsTheUnitNormal(f));
}

// Random facets of every kind: any bit pattern, coordinates from a few awkward values, facets
// of every scale, and normals in or near the facet's own plane, where the product is decided by
// rounding alone.
TEST(StlFacetWindingTest, RandomFacetsAreDecidedAsByTheUnitNormal)
{
    std::mt19937 random(53);
    const float awkward[] = { 0, -0.0f, 1, -1, Least, -Least, Tiny, Max, -Max, Inf, -Inf, Nan, 1e-30f, 3e-39f, 0.1f };
    std::uniform_int_distribution<int> pick(0, std::size(awkward) - 1);
    std::uniform_real_distribution<float> unit(-1, 1);
    std::uniform_int_distribution<int> exponent(-150, 127);
    auto anyBits = [&] { return std::bit_cast<float>(std::uint32_t(random())); };
    auto scaled = [&](int scale) { return std::ldexp(unit(random), scale); };
    auto point = [](auto&& value) { return Vector3f { value(), value(), value() }; };

    int failures = 0;
    for (int i = 0; i < 1'000'000 && failures < 10; ++i) {
        Facet f;
        const int kind = i % 6;
        const int scale = exponent(random);
        const int normalScale = exponent(random);
        switch (kind) {
        case 0:
            f = { point(anyBits), point(anyBits), point(anyBits), point(anyBits) };
            break;
        case 1:
            f = { point([&] { return awkward[pick(random)]; }), point([&] { return awkward[pick(random)]; }),
                point([&] { return awkward[pick(random)]; }), point([&] { return awkward[pick(random)]; }) };
            break;
        case 2:
            f = { point([&] { return scaled(normalScale); }), point([&] { return scaled(scale); }),
                point([&] { return scaled(scale); }), point([&] { return scaled(scale); }) };
            break;
        default: {
            // The normal is an edge, or the sum of both, or one nudged by a few units in the last place.
            f.v1 = point([&] { return scaled(scale); });
            f.v2 = f.v1 + point([&] { return scaled(scale - 10 * (kind - 3)); });
            f.v3 = f.v1 + point([&] { return scaled(scale - 10 * (kind - 3)); });
            const Vector3f e1 = f.v2 - f.v1, e2 = f.v3 - f.v1;
            const Vector3f inPlane = i % 3 == 0 ? e1 : i % 3 == 1 ? e2 : e1 + e2;
            f.normal = inPlane * std::ldexp(1.0f, normalScale / 2);
            if (i % 4 == 0)
                f.normal.x = std::nextafter(f.normal.x, (i & 8) ? Inf : -Inf);
            break;
        }
        }
        if (!decidesAsTheUnitNormal(f)) {
            ++failures;
            ADD_FAILURE() << decidesAsTheUnitNormal(f).message();
        }
    }
}

} // namespace
} // namespace engine
