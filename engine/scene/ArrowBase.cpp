/*
 * Supplies the arrows' common default thickness, the overlap share for each head placement, and
 * the copying of head settings.
 */
#include "engine/scene/ArrowBase.h"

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

ArrowBase::ArrowBase(tk::Component* owner) : CylinderBase(owner)
{
    setBottomRadius(0.1f);
}

void ArrowBase::copyHeads(const ArrowBase& other)
{
    // Writes the fields directly, without setShape, so the caller has to announce the change, as
    // ArrowArc::assign does.
    m_topRadius = other.m_topRadius;
    m_topArrowHeadHeight = other.m_topArrowHeadHeight;
    m_topArrowHeadRadius = other.m_topArrowHeadRadius;
    m_bottomArrowHeadHeight = other.m_bottomArrowHeadHeight;
    m_bottomArrowHeadRadius = other.m_bottomArrowHeadRadius;
    m_headStackingStyle = other.m_headStackingStyle;
}

} // namespace engine
