/*
 * Draws an arrow out of quadrics and describes its parts to the property system. The parts set
 * decides which of shaft, top head and bottom head buildList draws. The heads are placed first and
 * each takes its share off the shaft's length, so the shaft comes last and fills what remains. One
 * quadric serves the pieces, and its orientation carries over from one to the next.
 */
#include "engine/scene/ArrowLine.h"

#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/EntryPoints.h"
#include "engine/core/objects/ClassFactories.h"
#include "engine/scene/SceneNames.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"

namespace engine {

ArrowLine::ArrowLine(tk::Component* owner) : ArrowBase(owner) {}

const tk::ClassInfo& ArrowLine::staticClassInfo()
{
    using C = ArrowLine;
    static const tk::ClassInfo info = [] {
        auto properties = headProperties<C>();
        // This default equals the initial value of m_parts, and the two have to change together.
        properties.push_back(tk::setProperty<C>("Parts", &C::parts, &C::setParts, arrowLinePartNames())
                .defaultValue(ArrowLineParts { ArrowLinePart::Line, ArrowLinePart::TopArrow }));
        return tk::ClassInfo("TGLArrowLine", &CylinderBase::staticClassInfo(), std::move(properties),
            ownedFactoryOf<C>());
    }();
    return info;
}

void ArrowLine::assign(const tk::Persistent& source)
{
    // The parts and heads are taken over before the base call, because BaseSceneObject::assign
    // ends by reporting a changed structure.
    if (const auto* other = dynamic_cast<const ArrowLine*>(&source)) {
        m_parts = other->m_parts;
        copyHeads(*other);
    }
    ArrowBase::assign(source);
}

void ArrowLine::buildList(RenderContextInfo&)
{
    EntryPoints& gl = currentGl();
    const float overlap = headOverlap(headStackingStyle());
    const bool line = m_parts.contains(ArrowLinePart::Line);
    const bool topHead = m_parts.contains(ArrowLinePart::TopArrow);
    const bool bottomHead = m_parts.contains(ArrowLinePart::BottomArrow);
    float length = height();
    float start = -0.5f * height();
    Quadric quadric = makeQuadric();

    if (topHead) {
        // With height 2, a head of 0.5 and an overlap of 0.5, the shaft loses 0.25, the head's
        // base sits at z 0.75 and its tip at 1.25.
        length -= topArrowHeadHeight() * overlap;
        gl.pushMatrix();
        gl.translatef(0, 0, 0.5f * height() - topArrowHeadHeight() * overlap);
        quadric.cylinder(topArrowHeadRadius(), 0, topArrowHeadHeight(), slices(), stacks());
        // The head's base: a ring around the shaft, or a full disk without one.
        quadric.useInvertedOrientation();
        quadric.disk(line ? topRadius() : 0, topArrowHeadRadius(), slices(), loops());
        gl.popMatrix();
    }
    if (bottomHead) {
        length -= bottomArrowHeadHeight() * overlap;
        start += bottomArrowHeadHeight() * overlap;
        gl.pushMatrix();
        // Half a turn about X points +Z downwards, so the translation can mirror the one for the
        // top head.
        gl.rotatef(180, 1, 0, 0);
        gl.translatef(0, 0, 0.5f * height() - bottomArrowHeadHeight() * overlap);
        quadric.useNormalOrientation();
        quadric.cylinder(bottomArrowHeadRadius(), 0, bottomArrowHeadHeight(), slices(), stacks());
        quadric.useInvertedOrientation();
        quadric.disk(line ? bottomRadius() : 0, bottomArrowHeadRadius(), slices(), loops());
        gl.popMatrix();
    }
    // The heads can use up the whole length, and then no shaft or cap is drawn.
    if (length > 0 && line) {
        gl.pushMatrix();
        gl.translatef(0, 0, start);
        quadric.useNormalOrientation();
        quadric.cylinder(bottomRadius(), topRadius(), length, slices(), stacks());
        if (!topHead) {
            gl.pushMatrix();
            gl.translatef(0, 0, length);
            quadric.disk(0, topRadius(), slices(), loops());
            gl.popMatrix();
        }
        if (!bottomHead) {
            quadric.useInvertedOrientation();
            quadric.disk(0, bottomRadius(), slices(), loops());
        }
        gl.popMatrix();
    }
}

} // namespace engine
