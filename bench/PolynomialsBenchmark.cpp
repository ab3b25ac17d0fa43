// Times the engine's closed-form polynomial solvers against GSL on the same random
// polynomials (built from random real roots in -10..10) and prints, per degree, both times,
// how long the engine takes relative to GSL, what differs in the work, and how far the two
// sides' real roots agree.
//
// Agreement: the largest relative difference between a root of one side and the nearest root
// of the other, over the well-conditioned polynomials (every two of the roots they were built
// from at least 0.1 apart: closer pairs move by far more than a rounding error when a
// coefficient is rounded, on both sides); and over all of them, in how many cases the engine
// misses a real root that GSL finds or finds one that GSL does not.

#include "engine/core/math/Polynomials.h"
#include "Timing.h"

#include <gsl/gsl_errno.h>
#include <gsl/gsl_poly.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr std::size_t caseCount = 1 << 13;
constexpr int runs = 7;
constexpr double wellConditionedGap = 0.1;

// Coefficients, lowest power first, of the monic polynomial with the given roots.
template <std::size_t N>
std::array<double, N + 1> fromRoots(const std::array<double, N>& roots)
{
    std::array<double, N + 1> k {};
    k[0] = 1;
    for (std::size_t i = 0; i < N; ++i) {
        // Multiply by (x - root).
        for (std::size_t j = i + 1; j > 0; --j)
            k[j] = k[j - 1] - roots[i] * k[j];
        k[0] = -roots[i] * k[0];
    }
    return k;
}

template <std::size_t N>
struct Case {
    std::array<double, N + 1> k;
    bool wellConditioned;
};

template <std::size_t N>
std::vector<Case<N>> randomPolynomials(std::mt19937& random)
{
    std::uniform_real_distribution<double> root(-10, 10);
    std::vector<Case<N>> cases(caseCount);
    for (Case<N>& c : cases) {
        std::array<double, N> roots;
        for (double& r : roots)
            r = root(random);
        c.k = fromRoots(roots);
        std::sort(roots.begin(), roots.end());
        c.wellConditioned = true;
        for (std::size_t i = 1; i < N; ++i)
            c.wellConditioned = c.wellConditioned && roots[i] - roots[i - 1] >= wellConditionedGap;
    }
    return cases;
}

// The largest relative distance from a root of one list to the nearest root of the other,
// both ways; 0 when either list is empty.
double largestRelativeDifference(std::span<const double> ours, std::span<const double> theirs)
{
    double worst = 0;
    const auto oneWay = [&](std::span<const double> a, std::span<const double> b) {
        for (const double x : a) {
            double nearest = 1e300;
            for (const double y : b)
                nearest = std::min(nearest, std::fabs(x - y) / std::max(std::fabs(y), 1e-300));
            if (!b.empty())
                worst = std::max(worst, nearest);
        }
    };
    oneWay(ours, theirs);
    oneWay(theirs, ours);
    return worst;
}

// How the two sides' roots compare over all cases.
struct Agreement {
    double largestRelative { 0 }; // over the well-conditioned cases
    int engineFewer { 0 };        // cases where GSL finds more real roots
    int engineMore { 0 };         // cases where the engine finds more

    void add(std::span<const double> ours, std::span<const double> theirs, bool wellConditioned)
    {
        engineFewer += ours.size() < theirs.size() ? 1 : 0;
        engineMore += ours.size() > theirs.size() ? 1 : 0;
        if (wellConditioned)
            largestRelative = std::max(largestRelative, largestRelativeDifference(ours, theirs));
    }
};

void report(const char* name, double engineNs, double gslNs, const Agreement& agreement, const char* work)
{
    std::printf("%-10s engine %7.1f ns  GSL %7.1f ns  engine/GSL %5.2f  largest relative root difference %.1e"
                "  engine finds fewer roots %d, more %d (of %zu)\n",
        name, engineNs, gslNs, engineNs / gslNs, agreement.largestRelative, agreement.engineFewer,
        agreement.engineMore, caseCount);
    std::printf("           work: %s\n", work);
}

// Times the engine's solver and GSL's on the same polynomials of degree N, whose GSL routine
// writes up to N real roots and returns their number.
template <std::size_t N, class Ours, class Theirs>
void compareRealSolvers(const char* name, std::mt19937& random, Ours ours, Theirs theirs, const char* work)
{
    const auto cases = randomPolynomials<N>(random);
    std::vector<engine::PolynomialRoots> ourRoots(caseCount);
    std::vector<std::array<double, N>> theirRoots(caseCount);
    std::vector<int> theirCounts(caseCount);
    const double engineNs = bench::bestNanosecondsPerItem([&] {
        for (std::size_t i = 0; i < caseCount; ++i)
            ourRoots[i] = ours(cases[i].k);
    }, ourRoots.data(), caseCount, runs);
    const double gslNs = bench::bestNanosecondsPerItem([&] {
        for (std::size_t i = 0; i < caseCount; ++i)
            theirCounts[i] = theirs(cases[i].k, theirRoots[i].data());
    }, theirRoots.data(), caseCount, runs);
    Agreement agreement;
    for (std::size_t i = 0; i < caseCount; ++i)
        agreement.add(ourRoots[i], std::span(theirRoots[i].data(), std::size_t(theirCounts[i])), cases[i].wellConditioned);
    report(name, engineNs, gslNs, agreement, work);
}

void quadratic(std::mt19937& random)
{
    compareRealSolvers<2>("quadratic", random, [](const auto& k) { return engine::solveQuadratic(k); },
        [](const auto& k, double* x) { return gsl_poly_solve_quadratic(k[2], k[1], k[0], &x[0], &x[1]); },
        "the same closed form; GSL sorts its roots and returns a double root twice");
}

void cubic(std::mt19937& random)
{
    // GSL's cubic is monic: x^3 + a x^2 + b x + c.
    compareRealSolvers<3>("cubic", random, [](const auto& k) { return engine::solveCubic(k); },
        [](const auto& k, double* x) { return gsl_poly_solve_cubic(k[2], k[1], k[0], &x[0], &x[1], &x[2]); },
        "the same closed form; the engine divides by the leading coefficient and polishes each\n"
        "                 root with a Newton step, GSL sorts its roots");
}

void quartic(std::mt19937& random)
{
    const auto cases = randomPolynomials<4>(random);
    std::vector<engine::PolynomialRoots> ours(caseCount);
    std::vector<std::array<double, 8>> complexRoots(caseCount);
    gsl_poly_complex_workspace* workspace = gsl_poly_complex_workspace_alloc(5);
    const double engineNs = bench::bestNanosecondsPerItem([&] {
        for (std::size_t i = 0; i < caseCount; ++i)
            ours[i] = engine::solveQuartic(cases[i].k);
    }, ours.data(), caseCount, runs);
    const double gslNs = bench::bestNanosecondsPerItem([&] {
        for (std::size_t i = 0; i < caseCount; ++i)
            gsl_poly_complex_solve(cases[i].k.data(), 5, workspace, complexRoots[i].data());
    }, complexRoots.data(), caseCount, runs);
    gsl_poly_complex_workspace_free(workspace);
    // The roots are real by construction, but GSL may return a close pair as complex
    // conjugates: its real roots are those with no imaginary part.
    Agreement agreement;
    for (std::size_t i = 0; i < caseCount; ++i) {
        std::vector<double> theirs;
        for (int r = 0; r < 4; ++r)
            if (complexRoots[i][2 * r + 1] == 0)
                theirs.push_back(complexRoots[i][2 * r]);
        agreement.add(ours[i], theirs, cases[i].wellConditioned);
    }
    report("quartic", engineNs, gslNs, agreement,
        "GSL has no closed-form quartic: its side is the general solver (eigenvalues of the\n"
        "                 companion matrix, complex roots), more work than the engine's closed form\n"
        "                 with a Newton step per root, so this ratio is not one of equal work");
}

} // namespace

int main()
{
    gsl_set_error_handler_off();
    std::mt19937 random(2024);
    std::printf("Polynomial roots, engine against GSL (%zu random polynomials with real roots; differences over\n"
                "those whose roots are at least %.1f apart, root counts over all):\n",
        caseCount, wellConditionedGap);
    quadratic(random);
    cubic(random);
    quartic(random);
    return 0;
}
