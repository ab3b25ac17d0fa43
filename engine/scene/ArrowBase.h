#pragma once
// What the straight and the bent arrow share: the radius of the shaft's top end and a
// cone-shaped head at either end, each with its own height and radius, and where the heads
// sit against the shaft's ends.

#include "engine/scene/CylinderBase.h"
#include "engine/scene/SceneNames.h"
#include "toolkit/base/Properties.h"

#include <memory>
#include <vector>

namespace engine {

// Where a head sits against its end of the shaft: beyond it, half over it, or inside it.
enum class ArrowHeadStackingStyle { Stacked, Centered, Included };

// How much of a head's height overlaps the shaft: 0, one half or all of it.
float headOverlap(ArrowHeadStackingStyle style);

class ArrowBase : public CylinderBase {
public:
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

protected:
    // The shaft is 0.1 thick at both ends.
    explicit ArrowBase(tk::Component* owner);

    // For assignment from an arrow of the same kind.
    void copyHeads(const ArrowBase& other);

    // The published properties above, for the class description of each kind of arrow.
    template <typename C>
    static std::vector<std::shared_ptr<const tk::PropertyInfo>> headProperties()
    {
        return {
            tk::property<C>("TopRadius", &C::topRadius, &C::setTopRadius),
            tk::enumProperty<C>("HeadStackingStyle", &C::headStackingStyle, &C::setHeadStackingStyle,
                arrowHeadStackingStyleNames())
                .defaultValue(static_cast<int>(ArrowHeadStackingStyle::Stacked)),
            tk::property<C>("TopArrowHeadHeight", &C::topArrowHeadHeight, &C::setTopArrowHeadHeight),
            tk::property<C>("TopArrowHeadRadius", &C::topArrowHeadRadius, &C::setTopArrowHeadRadius),
            tk::property<C>("BottomArrowHeadHeight", &C::bottomArrowHeadHeight, &C::setBottomArrowHeadHeight),
            tk::property<C>("BottomArrowHeadRadius", &C::bottomArrowHeadRadius, &C::setBottomArrowHeadRadius),
        };
    }

private:
    float m_topRadius { 0.1f };
    float m_topArrowHeadHeight { 0.5f };
    float m_topArrowHeadRadius { 0.2f };
    float m_bottomArrowHeadHeight { 0.5f };
    float m_bottomArrowHeadRadius { 0.2f };
    ArrowHeadStackingStyle m_headStackingStyle { ArrowHeadStackingStyle::Stacked };
};

} // namespace engine
