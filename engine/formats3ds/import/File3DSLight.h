#pragma once
// The light a 3DS file describes: a light source with a target, a hot spot and a
// multiplier. Moving the light or its target aims its spot direction at the target. While
// 3DS locators are on, it draws a small star of triangles where it is, sized by its distance
// to the camera.

#include "engine/scene/LightSource.h"

#include <memory>

namespace engine {

class File3DSLight : public LightSource {
public:
    explicit File3DSLight(tk::Component* owner = nullptr);
    ~File3DSLight() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    Coordinates3& spotTargetPos() const { return *m_targetPos; }
    void setSpotTargetPos(const Coordinates3& value) { m_targetPos->assign(value); }
    float hotSpot() const { return m_hotSpot; }
    void setHotSpot(float value) { m_hotSpot = value; }
    float multipler() const { return m_multipler; }
    void setMultipler(float value) { m_multipler = value; }

    void coordinateChanged(CustomCoordinates* sender) override;
    void doRender(RenderContextInfo& rci, bool renderSelf, bool renderChildren) override;

private:
    void renderLocator(RenderContextInfo& rci) const;

    std::unique_ptr<Coordinates3> m_targetPos;
    float m_hotSpot { 1 };
    float m_multipler { 1 };
};

} // namespace engine
