/*
 * Checks, evaluates and draws NURBS curves. drawNurbsCurve first tests the knots, then offers the
 * curve to the routines in use, and only when those report false draws a line strip from
 * evaluateNurbsCurve. The evaluator walks the non-empty knot spans and gets each point from
 * deBoor, which relies on the knots having been checked.
 */
#include "engine/scene/NurbsCurve.h"

#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/EntryPoints.h"
#include "engine/core/gl/GlConstants.h"
#include "engine/scene/RoutinesReplacement.h"

#include <algorithm>
#include <cmath>

namespace engine {

#ifdef _WIN32
NurbsRoutines& platformNurbsRoutines();
#else
namespace {

// Where the platform has no NURBS renderer.
class NoNurbsRoutines : public NurbsRoutines {
public:
    // Reporting false sends drawNurbsCurve on to the engine's own samples.
    bool drawCurve(std::span<const float>, std::span<const Vector3f>, int, float) override { return false; }
};

} // namespace

NurbsRoutines& platformNurbsRoutines()
{
    static NoNurbsRoutines routines;
    return routines;
}
#endif

NurbsRoutines& nurbsRoutines()
{
    return RoutinesReplacement<NurbsRoutines>::inUse(platformNurbsRoutines());
}

NurbsRoutines* setNurbsRoutines(NurbsRoutines* routines)
{
    return RoutinesReplacement<NurbsRoutines>::replace(routines);
}

bool isConsistentNurbsCurve(std::span<const float> knots, std::size_t pointCount, int order)
{
    // The order is tested for being below 1 first, so the casts cannot wrap a negative value. Four
    // points of order 4 need eight knots.
    if (order < 1 || static_cast<std::size_t>(order) > pointCount || knots.size() != pointCount + std::size_t(order))
        return false;
    // The finite test is needed besides the comparison, because comparing with NaN is false and
    // would let it through.
    for (std::size_t i = 0; i < knots.size(); ++i)
        if (!std::isfinite(knots[i]) || (i > 0 && knots[i] < knots[i - 1]))
            return false;
    // The domain runs from knots[order - 1] to knots[pointCount]. Knots 0 0 0 0 1 1 1 1 with four
    // points give 0 < 1; knots that are all equal are refused.
    return knots[std::size_t(order) - 1] < knots[pointCount];
}

namespace {

// The curve's point at u in the knot span [knots[k], knots[k + 1]].
Vector3f deBoor(std::span<const float> knots, std::span<const Vector3f> points, std::size_t degree, std::size_t k, float u)
{
    std::vector<Vector3f> d(points.begin() + std::ptrdiff_t(k - degree), points.begin() + std::ptrdiff_t(k + 1));
    for (std::size_t r = 1; r <= degree; ++r) {
        // j runs downwards so that d[j - 1] still holds the previous round's value when it is
        // blended.
        for (std::size_t j = degree; j >= r; --j) {
            const float left = knots[j + k - degree];
            const float span = knots[j + 1 + k - r] - left;
            // With order 2, knots 0 0 1 1 and u = 0.25, alpha is 0.25 and the result is 0.75 of
            // the first point plus 0.25 of the second.
            const float alpha = span > 0 ? (u - left) / span : 0;
            d[j] = d[j - 1] * (1 - alpha) + d[j] * alpha;
        }
    }
    return d[degree];
}

} // namespace

std::vector<Vector3f> evaluateNurbsCurve(std::span<const float> knots, std::span<const Vector3f> points, int order,
    int samplesPerSpan)
{
    std::vector<Vector3f> samples;
    if (!isConsistentNurbsCurve(knots, points.size(), order))
        return samples;
    const int steps = std::max(samplesPerSpan, 1);
    const auto degree = static_cast<std::size_t>(order - 1);
    for (std::size_t k = degree; k < points.size(); ++k) {
        const float start = knots[k];
        const float stop = knots[k + 1];
        if (!(start < stop))
            continue;
        // Later spans skip step 0, since their start is the knot where the last one ended: two
        // spans of 4 steps give 9 points, not 10.
        for (int s = samples.empty() ? 0 : 1; s <= steps; ++s) {
            // The last step takes stop itself, so rounding cannot miss the end of the span.
            const float u = s == steps ? stop : start + (stop - start) * static_cast<float>(s) / static_cast<float>(steps);
            samples.push_back(deBoor(knots, points, degree, k, u));
        }
    }
    return samples;
}

bool drawNurbsCurve(std::span<const float> knots, std::span<const Vector3f> points, int order, float samplingTolerance,
    int samplesPerSpan)
{
    if (!isConsistentNurbsCurve(knots, points.size(), order))
        return false;
    if (nurbsRoutines().drawCurve(knots, points, order, samplingTolerance))
        return true;
    // samplesPerSpan matters only on this path; samplingTolerance went to the routines. A
    // consistent curve yields at least two samples, enough for a line.
    const std::vector<Vector3f> samples = evaluateNurbsCurve(knots, points, order, samplesPerSpan);
    EntryPoints& gl = currentGl();
    gl.begin(GL_LINE_STRIP);
    for (const Vector3f& p : samples)
        gl.vertex3f(p.x, p.y, p.z);
    gl.end();
    return true;
}

} // namespace engine
