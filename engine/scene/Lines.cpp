/*
 * Draws a line through its nodes and then the nodes themselves. buildList sets the shared line
 * style first, then picks one route by spline mode: a NURBS call, GL evaluators for a Bézier
 * curve, drawCubicSpline, or the bare node positions. The division decides how finely curves are
 * cut, and a division of 1 falls back to straight lines. State changed for the line alone is
 * undone before the nodes are drawn.
 */
#include "engine/scene/Lines.h"

#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/EntryPoints.h"
#include "engine/core/gl/GlConstants.h"
#include "engine/core/gl/StateCache.h"
#include "engine/core/objects/ClassFactories.h"
#include "engine/scene/CubicSpline.h"
#include "engine/scene/NurbsCurve.h"
#include "engine/scene/SceneNames.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"

#include <algorithm>
#include <span>

namespace engine {

Lines::Lines(tk::Component* owner) : NodedLines(owner) {}

const tk::ClassInfo& Lines::staticClassInfo()
{
    using C = Lines;
    static const tk::ClassInfo info("TGLLines", &NodedLines::staticClassInfo(),
        {
            tk::property<C>("Division", &C::division, &C::setDivision).defaultValue(10),
            tk::enumProperty<C>("SplineMode", &C::splineMode, &C::setSplineMode, lineSplineModeNames()).defaultValue(0),
            tk::setProperty<C>("Options", &C::options, &C::setOptions, linesOptionNames()).defaultValue(LinesOptions {}),
        },
        ownedFactoryOf<C>());
    return info;
}

void Lines::setDivision(int value)
{
    // The upper bound is tested before the lower one is applied: -5 stores 1, while a value above
    // maxSubdivisions keeps the old division.
    if (value <= maxSubdivisions)
        setShapeValue(*this, m_division, std::max(value, 1));
}

void Lines::setOptions(LinesOptions value)
{
    // Reports a structure change even when the options are the same as before.
    m_options = value;
    structureChanged();
}

void Lines::assign(const tk::Persistent& source)
{
    if (const auto* other = dynamic_cast<const Lines*>(&source)) {
        setDivision(other->m_division);
        setSplineMode(other->m_splineMode);
        setOptions(other->m_options);
    }
    NodedLines::assign(source);
}

// Emits (count - 1) * division + 1 vertices inside the begin/end pair opened by buildList. With 3
// nodes and a division of 10, a runs from 0 to 20; a = 13 lies on segment 1 at f = 0.3, so the
// colour is 70% node 1 and 30% node 2, and the spline is evaluated at 1.3.
void Lines::drawCubicSpline()
{
    EntryPoints& gl = currentGl();
    const LinesNodes& nodes = this->nodes();
    const int count = nodes.count();
    const std::unique_ptr<CubicSpline> spline = nodes.createNewCubicSpline();
    const bool coloured = m_options.contains(LinesOption::UseNodeColorForLines);
    const int last = (count - 1) * m_division;
    for (int a = 0; a <= last; ++a) {
        if (coloured) {
            const int i = a / m_division;
            // The final vertex falls exactly on the last node, which has no successor to blend
            // with, so its colour is used as it is.
            if (i < count - 1) {
                const float f = static_cast<float>(a % m_division) / static_cast<float>(m_division);
                const Vector4f c = nodes.node(i)->color().color() * (1 - f) + nodes.node(i + 1)->color().color() * f;
                gl.color4fv(&c.x);
            } else {
                gl.color4fv(nodes.node(count - 1)->color().asAddress());
            }
        }
        const Vector3f p = spline->splineAffineVector(static_cast<float>(a) / static_cast<float>(m_division));
        gl.vertex3f(p.x, p.y, p.z);
    }
}

void Lines::buildList(RenderContextInfo& rci)
{
    const LinesNodes& nodes = this->nodes();
    const int count = nodes.count();
    // One node makes no line, and the code below relies on this guard: front() on the control
    // points needs at least one entry.
    if (count < 2)
        return;
    EntryPoints& gl = currentGl();
    StateCache& states = *rci.glStates;
    setupLineStyle(rci);
    if (rci.bufferDepthTest)
        states.enable(State::DepthTest);
    if (m_options.contains(LinesOption::ColorLogicXor)) {
        states.enable(State::ColorLogicOp);
        states.blending().setLogicOpMode(LogicOp::XOr);
    }
    const bool bezier = m_splineMode == LineSplineMode::BezierSpline;
    // With a division of 1 a NURBS line is treated as a plain polyline through its nodes.
    const bool nurbs = m_splineMode == LineSplineMode::NurbsCurve && m_division >= 2;
    std::vector<Vector3f> positions;
    std::vector<Vector4f> colours;
    if (bezier || nurbs) {
        for (int i = 0; i < count; ++i) {
            positions.push_back(nodes.node(i)->asAffineVector());
            colours.push_back(nodes.node(i)->color().color());
        }
    }
    if (bezier) {
        // Saves the evaluator state, so that the two maps enabled below do not stay on for later
        // drawing; the matching popAttrib follows the line.
        states.pushAttrib(StateTypes { StateType::Eval });
        gl.enable(GL_MAP1_VERTEX_3);
        gl.enable(GL_MAP1_COLOR_4);
        // The order equals the node count, so all nodes shape a single curve: 4 nodes give a
        // cubic. The strides 3 and 4 are the floats per packed vector. The colour map blends the
        // node colours along the curve whether or not UseNodeColorForLines is set.
        gl.map1f(GL_MAP1_VERTEX_3, 0, 1, 3, count, &positions.front().x);
        gl.map1f(GL_MAP1_COLOR_4, 0, 1, 4, count, &colours.front().x);
    }
    if (nurbs) {
        // Without an order or knots the curve is left out, but the nodes are still drawn below.
        if (m_nurbsOrder > 0 && m_nurbsKnots.count() > 0)
            drawNurbsCurve(std::span<const float>(m_nurbsKnots.list(), static_cast<std::size_t>(m_nurbsKnots.count())),
                positions, m_nurbsOrder, m_nurbsTolerance, m_division);
    } else {
        // GL_LINES takes vertices in pairs, so an odd last node gets no segment.
        gl.begin(m_splineMode == LineSplineMode::Segments ? GL_LINES
                : m_splineMode == LineSplineMode::Loop  ? GL_LINE_LOOP
                                                        : GL_LINE_STRIP);
        if (m_division > 1 && m_splineMode == LineSplineMode::CubicSpline) {
            drawCubicSpline();
        } else if (m_division > 1 && bezier) {
            // Here the division cuts the whole curve, not each node interval: 10 gives 11 points
            // at 0, 0.1 and so on up to 1.
            for (int a = 0; a <= m_division; ++a)
                gl.evalCoord1f(static_cast<float>(a) / static_cast<float>(m_division));
        } else {
            const bool coloured = m_options.contains(LinesOption::UseNodeColorForLines);
            for (int i = 0; i < count; ++i) {
                const LinesNode& node = *nodes.node(i);
                if (coloured)
                    gl.color4fv(node.color().asAddress());
                gl.vertex3f(node.x(), node.y(), node.z());
            }
        }
        gl.end();
    }
    // Ended before the nodes, which would otherwise be combined by exclusive-or too.
    states.disable(State::ColorLogicOp);
    if (bezier)
        states.popAttrib();
    // This return has to come before the loop, since drawNode throws for the invisible aspect.
    if (nodesAspect() == LineNodesAspect::Invisible)
        return;
    if (!rci.ignoreBlendingRequests) {
        states.enable(State::Blend);
        states.blending().setBlendFunc(BlendFunction::SrcAlpha, BlendFunction::OneMinusSrcAlpha);
    }
    for (int i = 0; i < count; ++i) {
        const LinesNode& node = *nodes.node(i);
        drawNode(rci, node.color().color(), node.x(), node.y(), node.z());
    }
}

} // namespace engine
