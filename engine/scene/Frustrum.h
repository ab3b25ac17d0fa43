#pragma once
// A truncated rectangular pyramid along the local Y axis: a base of the given width (X)
// and depth (Z), an apex at the given height above it, cut at the given height, centred on
// the origin. Its four sizes are stored together as the binary property "FrustrumSize"
// (apex height, base depth, base width, height) when any differs from (1, 1, 1, 0.5).

#include "engine/scene/CustomSceneObject.h"
#include "engine/scene/Quadric.h"
#include "engine/scene/ShapeSetter.h"

namespace engine {

enum class FrustrumPart { Top, Bottom, Front, Back, Left, Right };
using FrustrumParts = tk::FlagSet<FrustrumPart>;

class Frustrum : public SceneObject {
public:
    explicit Frustrum(tk::Component* owner = nullptr);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    // Negative values (and NaN) are ignored. The height never exceeds the apex height:
    // lowering the apex below it lowers the height, raising the height above it raises
    // the apex.
    float apexHeight() const { return m_apexHeight; }
    void setApexHeight(float value);
    float baseDepth() const { return m_baseDepth; }
    void setBaseDepth(float value);
    float baseWidth() const { return m_baseWidth; }
    void setBaseWidth(float value);
    float height() const { return m_height; }
    void setHeight(float value);
    FrustrumParts parts() const { return m_parts; }
    void setParts(FrustrumParts value) { setShapeValue(*this, m_parts, value); }
    NormalDirection normalDirection() const { return m_normalDirection; }
    void setNormalDirection(NormalDirection value) { setShapeValue(*this, m_normalDirection, value); }

    // The full depth and width of the top face (0 for a flat frustrum of no apex height).
    float topDepth() const;
    float topWidth() const;

    void assign(const tk::Persistent& source) override;
    void defineProperties(tk::Filer& filer) override;
    Vector4f axisAlignedDimensionsUnscaled() const override;
    void buildList(RenderContextInfo& rci) override;

private:
    // What the top keeps of the base's size.
    float topScale() const;

    float m_apexHeight { 1 };
    float m_baseDepth { 1 };
    float m_baseWidth { 1 };
    float m_height { 0.5f };
    FrustrumParts m_parts { FrustrumPart::Top, FrustrumPart::Bottom, FrustrumPart::Front, FrustrumPart::Back,
        FrustrumPart::Left, FrustrumPart::Right };
    NormalDirection m_normalDirection { NormalDirection::Outside };
};

} // namespace engine
