// Times the engine's closed-form polynomial solvers against GSL on the same random
// polynomials (built from random real roots in -10..10) and prints how long the engine takes
// relative to GSL and the largest difference between the real roots the two find.
//
// The engine takes its cube roots in single precision, so its cubic and quartic roots agree
// with GSL's to about single precision, not double. GSL has no closed-form quartic: the
// quartic row sets the engine's closed form beside GSL's general solver (the companion matrix's
// eigenvalues, complex roots to double precision), which is more work, so its ratio is not one
// of equal work.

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

// The largest distance from a root of one list to the nearest root of the other, both ways;
// a list that is empty where the other is not counts as a mismatch.
double largestDifference(const std::vector<double>& ours, const std::vector<double>& theirs, int& mismatches)
{
    if (ours.empty() != theirs.empty()) {
        ++mismatches;
        return 0;
    }
    double worst = 0;
    const auto oneWay = [&](const std::vector<double>& a, const std::vector<double>& b) {
        for (const double x : a) {
            double nearest = 1e300;
            for (const double y : b)
                nearest = std::min(nearest, std::fabs(x - y));
            worst = std::max(worst, nearest);
        }
    };
    oneWay(ours, theirs);
    oneWay(theirs, ours);
    return worst;
}

void report(const char* name, double engineNs, double gslNs, double difference, int mismatches)
{
    std::printf("%-10s engine %7.1f ns  GSL %7.1f ns  engine/GSL %5.2f  largest root difference %.2e%s\n", name,
        engineNs, gslNs, engineNs / gslNs, difference, mismatches ? "  (root counts differ)" : "");
    if (mismatches)
        std::printf("           %d of %zu cases found roots on one side only\n", mismatches, caseCount);
}

template <std::size_t N>
std::vector<std::array<double, N + 1>> randomPolynomials(std::mt19937& random)
{
    std::uniform_real_distribution<double> root(-10, 10);
    std::vector<std::array<double, N + 1>> polynomials(caseCount);
    for (auto& k : polynomials) {
        std::array<double, N> roots;
        for (double& r : roots)
            r = root(random);
        k = fromRoots(roots);
    }
    return polynomials;
}

// Times the engine's solver and GSL's on the same polynomials of degree N, whose GSL routine
// writes up to N real roots and returns their number.
template <std::size_t N, class Ours, class Theirs>
void compareRealSolvers(const char* name, std::mt19937& random, Ours ours, Theirs theirs)
{
    const auto polynomials = randomPolynomials<N>(random);
    std::vector<std::vector<double>> ourRoots(caseCount);
    std::vector<std::vector<double>> theirRoots(caseCount, std::vector<double>(N));
    std::vector<int> theirCounts(caseCount);
    const double engineNs = bench::bestNanosecondsPerItem([&] {
        for (std::size_t i = 0; i < caseCount; ++i)
            ourRoots[i] = ours(polynomials[i]);
    }, ourRoots.data(), caseCount, runs);
    const double gslNs = bench::bestNanosecondsPerItem([&] {
        for (std::size_t i = 0; i < caseCount; ++i)
            theirCounts[i] = theirs(polynomials[i], theirRoots[i].data());
    }, theirRoots.data(), caseCount, runs);
    double worst = 0;
    int mismatches = 0;
    for (std::size_t i = 0; i < caseCount; ++i) {
        theirRoots[i].resize(static_cast<std::size_t>(theirCounts[i]));
        worst = std::max(worst, largestDifference(ourRoots[i], theirRoots[i], mismatches));
    }
    report(name, engineNs, gslNs, worst, mismatches);
}

void quadratic(std::mt19937& random)
{
    compareRealSolvers<2>("quadratic", random, [](const auto& k) { return engine::solveQuadratic(k); },
        [](const auto& k, double* x) { return gsl_poly_solve_quadratic(k[2], k[1], k[0], &x[0], &x[1]); });
}

void cubic(std::mt19937& random)
{
    // GSL's cubic is monic: x^3 + a x^2 + b x + c.
    compareRealSolvers<3>("cubic", random, [](const auto& k) { return engine::solveCubic(k); },
        [](const auto& k, double* x) { return gsl_poly_solve_cubic(k[2], k[1], k[0], &x[0], &x[1], &x[2]); });
}

void quartic(std::mt19937& random)
{
    const auto polynomials = randomPolynomials<4>(random);
    std::vector<std::vector<double>> ours(caseCount);
    std::vector<std::array<double, 8>> complexRoots(caseCount);
    gsl_poly_complex_workspace* workspace = gsl_poly_complex_workspace_alloc(5);
    const double engineNs = bench::bestNanosecondsPerItem([&] {
        for (std::size_t i = 0; i < caseCount; ++i)
            ours[i] = engine::solveQuartic(polynomials[i]);
    }, ours.data(), caseCount, runs);
    const double gslNs = bench::bestNanosecondsPerItem([&] {
        for (std::size_t i = 0; i < caseCount; ++i)
            gsl_poly_complex_solve(polynomials[i].data(), 5, workspace, complexRoots[i].data());
    }, complexRoots.data(), caseCount, runs);
    gsl_poly_complex_workspace_free(workspace);
    // The roots are real by construction, but GSL may return a close pair as complex
    // conjugates with a tiny imaginary part: its real parts are the reference.
    double worst = 0;
    int missed = 0;
    for (std::size_t i = 0; i < caseCount; ++i) {
        std::vector<double> theirs;
        for (int r = 0; r < 4; ++r)
            theirs.push_back(complexRoots[i][2 * r]);
        missed += ours[i].size() < 4 ? 1 : 0;
        for (const double x : ours[i]) {
            double nearest = 1e300;
            for (const double y : theirs)
                nearest = std::min(nearest, std::fabs(x - y));
            worst = std::max(worst, nearest);
        }
    }
    report("quartic", engineNs, gslNs, worst, 0);
    std::printf("           GSL's side is its general solver (companion matrix, complex roots, double):\n"
                "           more work than a closed form, so this ratio is not one of equal work\n");
    if (missed)
        std::printf("           %d of %zu cases: the engine found fewer than the four roots (close pairs)\n", missed,
            caseCount);
}

} // namespace

int main()
{
    gsl_set_error_handler_off();
    std::mt19937 random(2024);
    std::printf("Polynomial roots, engine against GSL (%zu random polynomials with real roots):\n", caseCount);
    quadratic(random);
    cubic(random);
    quartic(random);
    return 0;
}
