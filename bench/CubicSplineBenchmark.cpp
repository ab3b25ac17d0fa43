// Times the engine's cubic spline against GSL's natural cubic spline on the same knots
// (parameters 0, 1, ..., n - 1, random values): building the spline through x, y and z, and
// evaluating all three at random parameters. Prints how long the engine takes relative to
// GSL and the largest difference between the two splines' values.
//
// Both are the natural spline (no curvature at either end), so they agree to the engine's
// single precision. GSL evaluates in double precision and finds each parameter's segment
// by a search, the engine directly from the parameter's whole part. Both sides build afresh:
// the engine's spline allocates its coefficients when it is made, so GSL's splines are
// allocated (and freed) within the timed build as well.

#include "Timing.h"
#include "engine/scene/CubicSpline.h"

#include <gsl/gsl_errno.h>
#include <gsl/gsl_spline.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr std::size_t evaluationCount = 1 << 16;
constexpr int runs = 7;

struct Knots {
    std::vector<double> t;
    std::array<std::vector<double>, 3> values;
    std::array<std::vector<float>, 3> singles;
};

Knots randomKnots(std::size_t count, std::mt19937& random)
{
    std::uniform_real_distribution<double> value(-10, 10);
    Knots knots;
    for (std::size_t i = 0; i < count; ++i) {
        knots.t.push_back(static_cast<double>(i));
        for (std::size_t c = 0; c < 3; ++c) {
            // Values held in single precision, so that both splines go through the same points.
            const float v = static_cast<float>(value(random));
            knots.values[c].push_back(v);
            knots.singles[c].push_back(v);
        }
    }
    return knots;
}

// Prints one row; returns whether the two splines agree.
bool compare(std::size_t knotCount, std::mt19937& random)
{
    const Knots knots = randomKnots(knotCount, random);
    const int n = static_cast<int>(knotCount);

    // Building: one spline through three coordinates, against three GSL splines.
    std::vector<float> sink(1);
    const double engineBuild = bench::bestNanosecondsPerItem(
        [&] {
            const engine::CubicSpline spline(knots.singles[0].data(), knots.singles[1].data(), knots.singles[2].data(),
                nullptr, n);
            sink[0] += spline.splineX(0.5f);
        },
        sink.data(), knotCount, runs);
    std::array<gsl_spline*, 3> splines {};
    const double gslBuild = bench::bestNanosecondsPerItem(
        [&] {
            for (std::size_t c = 0; c < 3; ++c) {
                gsl_spline* built = gsl_spline_alloc(gsl_interp_cspline, knotCount);
                gsl_spline_init(built, knots.t.data(), knots.values[c].data(), knotCount);
                sink[0] += float(gsl_spline_eval(built, 0.5, nullptr));
                gsl_spline_free(built);
            }
        },
        sink.data(), knotCount, runs);
    for (std::size_t c = 0; c < 3; ++c) {
        splines[c] = gsl_spline_alloc(gsl_interp_cspline, knotCount);
        gsl_spline_init(splines[c], knots.t.data(), knots.values[c].data(), knotCount);
    }

    // Evaluation at random parameters within the knots.
    std::uniform_real_distribution<double> parameter(0, static_cast<double>(knotCount - 1));
    std::vector<float> ts(evaluationCount);
    for (float& t : ts)
        t = static_cast<float>(parameter(random));
    const engine::CubicSpline spline(knots.singles[0].data(), knots.singles[1].data(), knots.singles[2].data(), nullptr, n);
    std::vector<engine::Vector3f> ours(evaluationCount);
    const double engineEval = bench::bestNanosecondsPerItem(
        [&] {
            for (std::size_t i = 0; i < evaluationCount; ++i)
                ours[i] = spline.splineAffineVector(ts[i]);
        },
        ours.data(), evaluationCount, runs);
    std::vector<std::array<double, 3>> theirs(evaluationCount);
    std::array<gsl_interp_accel*, 3> accelerators {};
    for (auto& a : accelerators)
        a = gsl_interp_accel_alloc();
    const double gslEval = bench::bestNanosecondsPerItem(
        [&] {
            for (std::size_t i = 0; i < evaluationCount; ++i)
                for (std::size_t c = 0; c < 3; ++c)
                    theirs[i][c] = gsl_spline_eval(splines[c], ts[i], accelerators[c]);
        },
        theirs.data(), evaluationCount, runs);

    double difference = 0;
    for (std::size_t i = 0; i < evaluationCount; ++i)
        for (std::size_t c = 0; c < 3; ++c)
            difference = std::max(difference, std::fabs(double(ours[i][c]) - theirs[i][c]));
    // Single precision keeps about seven digits of values up to 10 in size.
    const bool agree = difference <= 1e-5;
    std::printf("%5zu knots  build: engine %7.1f ns  GSL %7.1f ns  engine/GSL %5.2f   evaluate: engine %6.1f ns  GSL %6.1f ns"
                "  engine/GSL %5.2f   largest difference %.2e (%s)\n",
        knotCount, engineBuild, gslBuild, engineBuild / gslBuild, engineEval, gslEval, engineEval / gslEval, difference,
        agree ? "agree to single precision" : "DIFFER");
    for (auto* a : accelerators)
        gsl_interp_accel_free(a);
    for (auto* s : splines)
        gsl_spline_free(s);
    return agree;
}

} // namespace

int main()
{
    gsl_set_error_handler_off();
    std::mt19937 random(11);
    std::printf("Cubic spline through x, y and z (times per knot when building, per point when evaluating)\n");
    bool agree = true;
    for (const std::size_t knots : { 8u, 100u, 10000u })
        agree = compare(knots, random) && agree;
    std::printf("work: both build the natural spline through the same knots, afresh in every run (the engine one\n"
                "spline of three coordinates in single precision, GSL three splines in double precision), and\n"
                "evaluate x, y and z at the same parameters; GSL finds each parameter's segment by a search with\n"
                "an accelerator per coordinate, the engine from the parameter's whole part.\n");
    return agree ? 0 : 1;
}
