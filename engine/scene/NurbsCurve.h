#pragma once
// NURBS curves: drawn by the platform's NURBS renderer where it has one, otherwise by the
// engine's own evaluator as a line strip through points sampled along the curve.

#include "engine/core/math/Vector.h"

#include <span>
#include <vector>

namespace engine {

class NurbsRoutines {
public:
    virtual ~NurbsRoutines() = default;
    // Draws the curve (its knots already checked against its points and order); false
    // when the platform has no renderer, so that nothing was drawn.
    virtual bool drawCurve(std::span<const float> knots, std::span<const Vector3f> points, int order,
        float samplingTolerance) = 0;
};

// The routines in use; the platform's unless replaced.
NurbsRoutines& nurbsRoutines();
// Replaces the routines (null: the platform's again); returns the previous replacement.
NurbsRoutines* setNurbsRoutines(NurbsRoutines* routines);

// Whether the knots describe a curve of that order through those control points: one knot
// per point plus one per order, order at least 1 and at most the number of points, the
// knots finite and never decreasing, and a span of the curve's domain that is not empty.
bool isConsistentNurbsCurve(std::span<const float> knots, std::size_t pointCount, int order);

// The points of the curve at `samplesPerSpan` steps over each non-empty knot span of its
// domain, both ends included (de Boor's algorithm). Empty for an inconsistent curve.
std::vector<Vector3f> evaluateNurbsCurve(std::span<const float> knots, std::span<const Vector3f> points, int order,
    int samplesPerSpan);

// Draws a consistent curve through the platform's renderer, or else as a line strip of the
// engine's own samples; an inconsistent one draws nothing. False when nothing was drawn.
bool drawNurbsCurve(std::span<const float> knots, std::span<const Vector3f> points, int order, float samplingTolerance,
    int samplesPerSpan);

} // namespace engine
