#pragma once
// A line through its nodes: a polyline, separate segments, a closed loop, a cubic spline, a
// Bézier curve (GL evaluators) or a NURBS curve, optionally coloured from node to node or
// drawn with an exclusive-or of the colours, with each node drawn in its aspect.

#include "engine/core/objects/SingleList.h"
#include "engine/scene/LineSplineMode.h"
#include "engine/scene/NodedLines.h"

namespace engine {

enum class LinesOption { UseNodeColorForLines, ColorLogicXor };
using LinesOptions = tk::FlagSet<LinesOption>;

class Lines : public NodedLines {
public:
    explicit Lines(tk::Component* owner = nullptr);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    // Points per spline segment: below 1 stores 1, above maxSubdivisions is ignored.
    int division() const { return m_division; }
    void setDivision(int value);
    LineSplineMode splineMode() const { return m_splineMode; }
    void setSplineMode(LineSplineMode value) { setShapeValue(*this, m_splineMode, value); }
    LinesOptions options() const { return m_options; }
    void setOptions(LinesOptions value);
    // The NURBS curve: drawn only when the knots fit the nodes (one knot per node plus
    // one per order) and the order is at least 1 and at most the node count.
    int nurbsOrder() const { return m_nurbsOrder; }
    void setNurbsOrder(int value) { setShapeValue(*this, m_nurbsOrder, value); }
    float nurbsTolerance() const { return m_nurbsTolerance; }
    void setNurbsTolerance(float value) { setShapeValue(*this, m_nurbsTolerance, value); }
    SingleList& nurbsKnots() { return m_nurbsKnots; }
    const SingleList& nurbsKnots() const { return m_nurbsKnots; }

    void assign(const tk::Persistent& source) override;
    // Nothing, not even the nodes, with fewer than two nodes.
    void buildList(RenderContextInfo& rci) override;

private:
    void drawCurve(const std::vector<Vector3f>& positions, const std::vector<Vector4f>& colours);
    void drawCubicSpline();

    int m_division { 10 };
    LineSplineMode m_splineMode { LineSplineMode::Lines };
    LinesOptions m_options;
    int m_nurbsOrder { 0 };
    float m_nurbsTolerance { 50 };
    SingleList m_nurbsKnots;
};

} // namespace engine
