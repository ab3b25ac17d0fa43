#include "engine/scene/ArrowLine.h"

#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/EntryPoints.h"
#include "engine/core/persistence/ClassFactories.h"
#include "engine/scene/SceneNames.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"

namespace engine {

float headOverlap(ArrowHeadStackingStyle style)
{
    switch (style) {
    case ArrowHeadStackingStyle::Centered:
        return 0.5f;
    case ArrowHeadStackingStyle::Included:
        return 1;
    default:
        return 0;
    }
}

ArrowLine::ArrowLine(tk::Component* owner) : CylinderBase(owner)
{
    setBottomRadius(0.1f);
}

const tk::ClassInfo& ArrowLine::staticClassInfo()
{
    using C = ArrowLine;
    static const tk::ClassInfo info("TGLArrowLine", &CylinderBase::staticClassInfo(),
        {
            tk::property<C>("TopRadius", &C::topRadius, &C::setTopRadius),
            tk::enumProperty<C>("HeadStackingStyle", &C::headStackingStyle, &C::setHeadStackingStyle,
                arrowHeadStackingStyleNames())
                .defaultValue(static_cast<int>(ArrowHeadStackingStyle::Stacked)),
            tk::setProperty<C>("Parts", &C::parts, &C::setParts, arrowLinePartNames())
                .defaultValue(ArrowLineParts { ArrowLinePart::Line, ArrowLinePart::TopArrow }),
            tk::property<C>("TopArrowHeadHeight", &C::topArrowHeadHeight, &C::setTopArrowHeadHeight),
            tk::property<C>("TopArrowHeadRadius", &C::topArrowHeadRadius, &C::setTopArrowHeadRadius),
            tk::property<C>("BottomArrowHeadHeight", &C::bottomArrowHeadHeight, &C::setBottomArrowHeadHeight),
            tk::property<C>("BottomArrowHeadRadius", &C::bottomArrowHeadRadius, &C::setBottomArrowHeadRadius),
        },
        ownedFactoryOf<C>());
    return info;
}

void ArrowLine::assign(const tk::Persistent& source)
{
    if (const auto* other = dynamic_cast<const ArrowLine*>(&source)) {
        m_parts = other->m_parts;
        m_topRadius = other->m_topRadius;
        m_topArrowHeadHeight = other->m_topArrowHeadHeight;
        m_topArrowHeadRadius = other->m_topArrowHeadRadius;
        m_bottomArrowHeadHeight = other->m_bottomArrowHeadHeight;
        m_bottomArrowHeadRadius = other->m_bottomArrowHeadRadius;
        m_headStackingStyle = other->m_headStackingStyle;
    }
    CylinderBase::assign(source);
}

void ArrowLine::buildList(RenderContextInfo&)
{
    EntryPoints& gl = currentGl();
    const float overlap = headOverlap(m_headStackingStyle);
    const bool line = m_parts.contains(ArrowLinePart::Line);
    const bool topHead = m_parts.contains(ArrowLinePart::TopArrow);
    const bool bottomHead = m_parts.contains(ArrowLinePart::BottomArrow);
    float length = height();
    float start = -0.5f * height();
    Quadric quadric = makeQuadric();

    if (topHead) {
        length -= m_topArrowHeadHeight * overlap;
        gl.pushMatrix();
        gl.translatef(0, 0, 0.5f * height() - m_topArrowHeadHeight * overlap);
        quadric.cylinder(m_topArrowHeadRadius, 0, m_topArrowHeadHeight, slices(), stacks());
        // The head's base: a ring around the shaft, or a full disk without one.
        quadric.useInvertedOrientation();
        quadric.disk(line ? m_topRadius : 0, m_topArrowHeadRadius, slices(), loops());
        gl.popMatrix();
    }
    if (bottomHead) {
        length -= m_bottomArrowHeadHeight * overlap;
        start += m_bottomArrowHeadHeight * overlap;
        gl.pushMatrix();
        gl.rotatef(180, 1, 0, 0);
        gl.translatef(0, 0, 0.5f * height() - m_bottomArrowHeadHeight * overlap);
        quadric.useNormalOrientation();
        quadric.cylinder(m_bottomArrowHeadRadius, 0, m_bottomArrowHeadHeight, slices(), stacks());
        quadric.useInvertedOrientation();
        quadric.disk(line ? bottomRadius() : 0, m_bottomArrowHeadRadius, slices(), loops());
        gl.popMatrix();
    }
    if (length > 0 && line) {
        gl.pushMatrix();
        gl.translatef(0, 0, start);
        quadric.useNormalOrientation();
        quadric.cylinder(bottomRadius(), m_topRadius, length, slices(), stacks());
        if (!topHead) {
            gl.pushMatrix();
            gl.translatef(0, 0, length);
            quadric.disk(0, m_topRadius, slices(), loops());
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
