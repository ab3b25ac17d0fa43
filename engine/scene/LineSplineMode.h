#pragma once
// How a line or a polygon runs through its nodes: straight lines, a cubic spline, a Bézier
// curve, a NURBS curve, separate segments (pairs of nodes) or a closed loop.

namespace engine {

enum class LineSplineMode { Lines, CubicSpline, BezierSpline, NurbsCurve, Segments, Loop };

} // namespace engine
