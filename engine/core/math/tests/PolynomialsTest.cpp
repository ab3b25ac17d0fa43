// The closed-form polynomial solvers and the root picker of the ray casts.

#include "engine/core/math/Polynomials.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace engine {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

void expectRoots(const std::vector<double>& actual, const std::vector<double>& expected, double tolerance)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "root " << i;
}

TEST(Polynomials, ZeroTestAcceptsTinyValuesAndNaN)
{
    EXPECT_TRUE(isZeroOrNaN(0));
    EXPECT_TRUE(isZeroOrNaN(-1e-40));
    EXPECT_TRUE(isZeroOrNaN(nan));
    EXPECT_FALSE(isZeroOrNaN(1e-39));
    EXPECT_FALSE(isZeroOrNaN(-std::numeric_limits<double>::infinity()));
}

TEST(Polynomials, CubeRootKeepsTheSign)
{
    EXPECT_NEAR(cubeRoot(27), 3, 1e-6);
    EXPECT_NEAR(cubeRoot(-8), -2, 1e-6);
    EXPECT_EQ(cubeRoot(0), 0);
    EXPECT_TRUE(std::isnan(cubeRoot(nan)));
}

TEST(Polynomials, QuadraticRootsInTheMethodsOrder)
{
    struct Case {
        std::array<double, 3> k;
        std::vector<double> roots;
    };
    const Case cases[] = {
        { { 1, -2, 1 }, { 1 } },          // double root reported once
        { { 1, 0, 1 }, {} },              // x^2 + 1
        { { -6, 1, 1 }, { 2, -3 } },      // +sqrt(D) first
        { { -8, 0, 2 }, { 2, -2 } },      // leading coefficient not 1
    };
    for (const Case& c : cases)
        expectRoots(solveQuadratic(c.k), c.roots, 1e-12);
}

TEST(Polynomials, QuadraticWithoutLeadingTermGivesNoFiniteRoot)
{
    // The ray casts rely on this: a ray along a cylinder's axis makes the wall's quadratic
    // degenerate, and whatever comes out must not look like a hit in front of the ray.
    for (const auto& k : { std::array<double, 3> { 1, 2, 0 }, std::array<double, 3> { 0, 0, 0 } }) {
        for (const double root : solveQuadratic(k))
            EXPECT_FALSE(std::isfinite(root));
    }
}

TEST(Polynomials, CubicRootsInTheMethodsOrder)
{
    struct Case {
        std::array<double, 4> k;
        std::vector<double> roots;
    };
    const Case cases[] = {
        { { -6, 11, -6, 1 }, { 3, 2, 1 } },     // three real roots, trigonometric form
        { { -1, 0, 0, 1 }, { 1 } },             // one real root: x^3 - 1
        { { 2, -3, 0, 1 }, { -2, 1 } },         // (x - 1)^2 (x + 2): zero discriminant
        { { 0, 0, 0, 2 }, { 0 } },              // triple root
        { { 2, -3, 1, 0 }, { 2, 1 } },          // degree 2 after all
        { { -2, 0, 1, nan }, { std::sqrt(2.0), -std::sqrt(2.0) } }, // NaN leading term counts as zero
    };
    for (const Case& c : cases)
        expectRoots(solveCubic(c.k), c.roots, 1e-5);
}

TEST(Polynomials, CubicNearADoubleRootStillGivesThreeRealRoots)
{
    // (x - 1)(x - 1 - 1e-7)(x + 2): the cosine rounded through single precision lands on or
    // just past 1, which must not turn the roots into NaN.
    const double e = 1e-7;
    const std::array<double, 4> k { 2 * (1 + e), -(3 + 2 * e), e, 1 };
    const std::vector<double> roots = solveCubic(k);
    ASSERT_FALSE(roots.empty());
    for (const double root : roots) {
        ASSERT_TRUE(std::isfinite(root));
        EXPECT_TRUE(std::fabs(root - 1) < 1e-3 || std::fabs(root + 2) < 1e-3) << root;
    }
}

TEST(Polynomials, QuarticRootsInTheMethodsOrder)
{
    struct Case {
        std::array<double, 5> k;
        std::vector<double> roots;
    };
    const Case cases[] = {
        { { 4, 0, -5, 0, 1 }, { 1, -1, 2, -2 } },   // x^4 - 5x^2 + 4
        { { 0, -2, 5, -4, 1 }, { 2, 1, 0, 1 } },    // depressed form without constant term
        { { 1, 0, 0, 0, 1 }, {} },                  // x^4 + 1
        { { -6, 11, -6, 1, 0 }, { 3, 2, 1 } },      // degree 3 after all
        { { -16, 0, 0, 0, 1 }, { 2, -2 } },         // two real and two complex roots
    };
    for (const Case& c : cases) {
        std::vector<double> roots = solveQuartic(c.k);
        std::vector<double> expected = c.roots;
        // The four-root order depends on the resolvent's first root; compare as sets there.
        if (expected.size() == 4 && c.k[1] == 0) {
            std::sort(roots.begin(), roots.end());
            std::sort(expected.begin(), expected.end());
        }
        // The cube roots are taken in single precision, which bounds the accuracy.
        expectRoots(roots, expected, 1e-3);
    }
}

TEST(Polynomials, QuarticRootsSatisfyRandomPolynomials)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> value(-3, 3);
    for (int i = 0; i < 200; ++i) {
        // (x - a)(x - b)(x - c)(x - d) with four distinct roots.
        const double r[] = { value(random), value(random), value(random), value(random) };
        const double s1 = r[0] + r[1] + r[2] + r[3];
        const double s2 = r[0] * r[1] + r[0] * r[2] + r[0] * r[3] + r[1] * r[2] + r[1] * r[3] + r[2] * r[3];
        const double s3 = r[0] * r[1] * r[2] + r[0] * r[1] * r[3] + r[0] * r[2] * r[3] + r[1] * r[2] * r[3];
        const double s4 = r[0] * r[1] * r[2] * r[3];
        const std::vector<double> roots = solveQuartic({ s4, -s3, s2, -s1, 1 });
        for (const double root : roots) {
            double nearest = 1e9;
            for (const double expected : r)
                nearest = std::min(nearest, std::fabs(root - expected));
            EXPECT_LT(nearest, 2e-2) << "polynomial " << i << " root " << root;
        }
    }
}

TEST(Polynomials, AQuarticSymmetricAboutItsMiddleKeepsItsRealRoots)
{
    // A ray along the axis of a ring (major radius 0.4, minor 0.1) that meets its tube at
    // t = 4.9 and t = 5.1: the quartic in t is symmetric about t = 5.
    const double e = -5;
    const double k = 25.16 - 0.17;
    std::vector<double> roots = solveQuartic({ k * k - 0.64 * (0.01 - 25), 4 * e * k - 6.4, 4 * e * e + 2 * k + 0.64, 4 * e, 1 });
    std::sort(roots.begin(), roots.end());
    expectRoots(roots, { 4.9, 5.1 }, 1e-4);
}

TEST(Polynomials, MinNonNegativeRootPicksTheNearestHitInFront)
{
    struct Case {
        std::vector<double> roots;
        std::optional<double> expected;
    };
    const Case cases[] = {
        { {}, std::nullopt },
        { { -1, 0.5, 0.25 }, 0.25 },
        { { -2, -1 }, std::nullopt },
        { { 0 }, 0.0 },
        { { -1, 0 }, 0.0 },
        { { 3, 2 }, 2.0 },
        { { 2, 2 }, 2.0 },
        { { 5, -1, 7, 4 }, 4.0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(minNonNegativeRoot(c.roots), c.expected);
}

TEST(Polynomials, MinNonNegativeRootTakesALoneNaNButNeverOneAmongOthers)
{
    const std::vector<double> lone { nan };
    ASSERT_TRUE(minNonNegativeRoot(lone).has_value());
    EXPECT_TRUE(std::isnan(*minNonNegativeRoot(lone)));
    const std::vector<double> pair { nan, 3 };
    EXPECT_EQ(minNonNegativeRoot(pair), 3.0);
    const std::vector<double> three { nan, nan, nan };
    EXPECT_FALSE(minNonNegativeRoot(three).has_value());
}

} // namespace
} // namespace engine
