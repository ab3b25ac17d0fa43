#pragma once
// A light placed in the scene tree like any object; it draws nothing. Its scene gives it one
// of eight light slots, and once per frame setupLights() sends every slotted light to GL's
// fixed-function lights through the state cache and switches the other GL lights off.

#include "engine/core/objects/Color.h"
#include "engine/scene/BaseSceneObject.h"

#include <memory>
#include <span>

namespace engine {

// Spot: positional, with a cone unless the cut-off is 180. Omni: positional, no cone.
// Parallel: directional along the spot direction. ParallelSpot: directional, with a spot
// direction.
enum class LightStyle { Spot, Omni, Parallel, ParallelSpot };

class LightSource : public BaseSceneObject {
public:
    explicit LightSource(tk::Component* owner = nullptr);
    ~LightSource() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    // The slot in the scene's light table, given by the scene; the last one it had.
    int lightId() const { return m_lightId; }
    void setLightId(int value) { m_lightId = value; }

    Coordinates3& spotDirection() const { return *m_spotDirection; }
    // Takes all four components, then W := 0.
    void setSpotDirection(const Coordinates3& value);
    float spotExponent() const { return m_spotExponent; }
    void setSpotExponent(float value);
    float spotCutOff() const { return m_spotCutOff; }
    // Takes 0..90 or exactly 180 (no cone); ignores anything else.
    void setSpotCutOff(float value);
    float constAttenuation() const { return m_constAttenuation; }
    void setConstAttenuation(float value);
    float linearAttenuation() const { return m_linearAttenuation; }
    void setLinearAttenuation(float value);
    float quadraticAttenuation() const { return m_quadraticAttenuation; }
    void setQuadraticAttenuation(float value);
    bool shining() const { return m_shining; }
    void setShining(bool value);
    LightStyle lightStyle() const { return m_lightStyle; }
    void setLightStyle(LightStyle value);
    Color& ambient() const { return *m_ambient; }
    void setAmbient(const Color& value);
    Color& diffuse() const { return *m_diffuse; }
    void setDiffuse(const Color& value);
    Color& specular() const { return *m_specular; }
    void setSpecular(const Color& value);

    // Whether the light fades with distance; a parallel light never does.
    bool attenuated() const;

    void coordinateChanged(CustomCoordinates* sender) override;
    void doRender(RenderContextInfo& rci, bool renderSelf, bool renderChildren) override;
    bool rayCastIntersect(const Vector4f&, const Vector4f&, Vector4f* = nullptr, Vector4f* = nullptr) const override
    {
        return false;
    }
    // A light casts no silhouette.
    std::unique_ptr<Silhouette> generateSilhouette(const SilhouetteParameters&) const override { return nullptr; }
    void assign(const tk::Persistent& source) override;

private:
    int m_lightId { 0 };
    std::unique_ptr<Coordinates3> m_spotDirection;
    float m_spotExponent { 0 };
    float m_spotCutOff { 180 };
    float m_constAttenuation { 1 };
    float m_linearAttenuation { 0 };
    float m_quadraticAttenuation { 0 };
    bool m_shining { true };
    std::unique_ptr<Color> m_ambient;
    std::unique_ptr<Color> m_diffuse;
    std::unique_ptr<Color> m_specular;
    LightStyle m_lightStyle { LightStyle::Spot };
};

// Sends the lights of a scene's slots (null for an empty slot) to the current context: at most
// maxLights slots are used, every other GL light is switched off. Lights are counted up to
// the state cache's limit, whatever GL reports. Call it after the camera's matrices.
void setupLights(std::span<LightSource* const> slots, int maxLights);

} // namespace engine
