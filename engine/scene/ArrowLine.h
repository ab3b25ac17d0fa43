#pragma once
// A straight arrow along the local Z axis, centred on the origin: a cylindrical shaft from
// -height/2 to height/2 with a cone-shaped head at either end.

#include "engine/scene/CylinderBase.h"

namespace engine {

enum class ArrowLinePart { Line, TopArrow, BottomArrow };
using ArrowLineParts = tk::FlagSet<ArrowLinePart>;
// Where a head sits against its end of the shaft: beyond it, half over it, or inside it.
enum class ArrowHeadStackingStyle { Stacked, Centered, Included };

// How much of a head's height overlaps the shaft: 0, one half or all of it.
float headOverlap(ArrowHeadStackingStyle style);

class ArrowLine : public CylinderBase {
public:
    explicit ArrowLine(tk::Component* owner = nullptr);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    ArrowLineParts parts() const { return m_parts; }
    void setParts(ArrowLineParts value) { setShape(m_parts, value); }
    float topRadius() const override { return m_topRadius; }
    void setTopRadius(float value) { setShape(m_topRadius, value); }
    float topArrowHeadHeight() const { return m_topArrowHeadHeight; }
    void setTopArrowHeadHeight(float value) { setShape(m_topArrowHeadHeight, value); }
    float topArrowHeadRadius() const { return m_topArrowHeadRadius; }
    void setTopArrowHeadRadius(float value) { setShape(m_topArrowHeadRadius, value); }
    float bottomArrowHeadHeight() const { return m_bottomArrowHeadHeight; }
    void setBottomArrowHeadHeight(float value) { setShape(m_bottomArrowHeadHeight, value); }
    float bottomArrowHeadRadius() const { return m_bottomArrowHeadRadius; }
    void setBottomArrowHeadRadius(float value) { setShape(m_bottomArrowHeadRadius, value); }
    ArrowHeadStackingStyle headStackingStyle() const { return m_headStackingStyle; }
    void setHeadStackingStyle(ArrowHeadStackingStyle value) { setShape(m_headStackingStyle, value); }

    void assign(const tk::Persistent& source) override;
    void buildList(RenderContextInfo& rci) override;

private:
    ArrowLineParts m_parts { ArrowLinePart::Line, ArrowLinePart::TopArrow };
    float m_topRadius { 0.1f };
    float m_topArrowHeadHeight { 0.5f };
    float m_topArrowHeadRadius { 0.2f };
    float m_bottomArrowHeadHeight { 0.5f };
    float m_bottomArrowHeadRadius { 0.2f };
    ArrowHeadStackingStyle m_headStackingStyle { ArrowHeadStackingStyle::Stacked };
};

} // namespace engine
