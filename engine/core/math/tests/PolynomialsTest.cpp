// The closed-form polynomial solvers and the root picker of the ray casts.

#include "engine/core/math/Polynomials.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <new>
#include <random>
#include <type_traits>
#include <vector>

// Every allocation of this test program is counted, so that a test can show that a call
// allocates nothing.
namespace {
std::atomic<long> allocationCount { 0 };
}

void* operator new(std::size_t size)
{
    ++allocationCount;
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace engine {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

void expectRoots(std::span<const double> actual, const std::vector<double>& expected, double tolerance)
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
        expectRoots(solveCubic(c.k), c.roots, 1e-9);
}

TEST(Polynomials, CubicNearADoubleRootStillGivesThreeRealRoots)
{
    // (x - 1)(x - 1 - 1e-7)(x + 2): the cosine rounded through single precision lands on or
    // just past 1, which must not turn the roots into NaN.
    const double e = 1e-7;
    const std::array<double, 4> k { 2 * (1 + e), -(3 + 2 * e), e, 1 };
    const PolynomialRoots roots = solveCubic(k);
    ASSERT_FALSE(roots.empty());
    for (const double root : roots) {
        ASSERT_TRUE(std::isfinite(root));
        EXPECT_TRUE(std::fabs(root - 1) < 1e-3 || std::fabs(root + 2) < 1e-3) << root;
    }
}

TEST(Polynomials, CubicRootsAreGoodToDoublePrecisionWhateverTheirSizes)
{
    // Roots of unlike size, and single real roots beside a complex pair: cube roots taken in
    // single precision, or a trigonometric form without a polishing step, are off from the
    // fourth digit here.
    struct Case {
        std::array<double, 4> k;
        std::vector<double> roots; // ascending
    };
    const auto threeRoots = [](double r0, double r1, double r2) {
        return Case { { -r0 * r1 * r2, r0 * r1 + r0 * r2 + r1 * r2, -(r0 + r1 + r2), 1 }, { r0, r1, r2 } };
    };
    // (x - r)(x^2 + b x + c) with b^2 < 4c.
    const auto oneRoot = [](double r, double b, double c) {
        return Case { { -r * c, c - r * b, b - r, 1 }, { r } };
    };
    const Case cases[] = {
        threeRoots(-7, 1e-3, 2),
        threeRoots(-9.98, 0.05, 9.99),
        threeRoots(-6.0453995352167391, 1.5932568614900227, 8.9065529845896663),
        threeRoots(-250, 0.5, 100),
        oneRoot(1e-3, 0, 100),
        oneRoot(-7.5, -2, 5),
        oneRoot(9.25, 3, 1e4),
    };
    for (const Case& c : cases) {
        PolynomialRoots roots = solveCubic(c.k);
        std::sort(roots.begin(), roots.end());
        ASSERT_EQ(roots.size(), c.roots.size());
        for (std::size_t i = 0; i < roots.size(); ++i)
            EXPECT_NEAR(roots[i], c.roots[i], 1e-12 * std::fabs(c.roots[i])) << "root " << i;
    }
}

TEST(Polynomials, QuarticFindsBothRootsOfACloseRealPair)
{
    // Random quartics whose four real roots include a close pair: rounding in the resolvent's
    // single-precision cube roots used to make one quadratic factor's discriminant negative,
    // losing two roots that a general solver finds.
    struct Case {
        std::array<double, 5> k;
        std::vector<double> roots; // ascending
    };
    const Case cases[] = {
        { { 518.5876466590172, -212.14544980136685, -76.212364070352521, 1.5906648579540779, 1 },
            { -6.0453995352167391, -6.0450751688170277, 1.5932568614900227, 8.9065529845896663 } },
        { { 2481.9597679495159, 627.66842078893978, -100.04652748746344, -8.7539909866175822, 1 },
            { -8.2257311867084422, -3.0179995768496326, 9.9983278966440352, 9.9993938535316218 } },
        { { 7115.3104272212904, 105.22106744670089, -168.37947949986739, -1.2415679413224954, 1 },
            { -9.0443404414291564, -8.715750572149334, 9.4532564962647889, 9.5484024586361969 } },
    };
    for (const Case& c : cases) {
        PolynomialRoots roots = solveQuartic(c.k);
        std::sort(roots.begin(), roots.end());
        expectRoots(roots, c.roots, 1e-9);
    }
}

TEST(Polynomials, SolvingAllocatesNothing)
{
    // A ray cast solves one polynomial per pixel: the roots live in the returned value.
    static_assert(std::is_trivially_copyable_v<PolynomialRoots>);
    const long before = allocationCount;
    std::size_t found = 0;
    for (const double c : { -4.0, 0.0, 4.0, nan }) {
        found += solveQuadratic({ c, 1, 1 }).size();
        found += solveCubic({ c, -7, 0, 1 }).size();
        found += solveQuartic({ c, 0, -5, 0, 1 }).size();
        found += solveQuartic({ c, 2, -5, 1, 0 }).size();
    }
    EXPECT_EQ(allocationCount - before, 0);
    EXPECT_GT(found, 0u);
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
        PolynomialRoots roots = solveQuartic(c.k);
        std::vector<double> expected = c.roots;
        // The four-root order depends on the resolvent's first root; compare as sets there.
        if (expected.size() == 4 && c.k[1] == 0) {
            std::sort(roots.begin(), roots.end());
            std::sort(expected.begin(), expected.end());
        }
        expectRoots(roots, expected, 1e-9);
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
        const PolynomialRoots roots = solveQuartic({ s4, -s3, s2, -s1, 1 });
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
    PolynomialRoots roots = solveQuartic({ k * k - 0.64 * (0.01 - 25), 4 * e * k - 6.4, 4 * e * e + 2 * k + 0.64, 4 * e, 1 });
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
