#pragma once
// The materials of both faces and lights 0 .. lightCount - 1, as the state cache believes GL
// holds them, and the enabled lights packed for shaders. Setters follow the change rule under
// the lighting group. Without the fixed-function pipeline the light setters update the cache
// only.

#include "engine/core/gl/LightSourceState.h"
#include "engine/core/gl/StateGroup.h"
#include "engine/core/math/Vector.h"

#include <array>
#include <functional>

namespace engine {

class GlLimits;

class LightingState : public StateGroup {
public:
    // The capabilities are the cache's: materials go to the current colour while lighting is
    // off.
    LightingState(EntryPoints& gl, ListRecording& recording, const States& capabilities, GlLimits& limits);

    // Materials of the front (index 0) and back face.
    void setMaterialColors(CullFaceMode face, const Vector4f& emission, const Vector4f& ambient,
                           const Vector4f& diffuse, const Vector4f& specular, int shininess);
    void setMaterialAlphaChannel(CullFaceMode face, float alpha);
    void setMaterialDiffuseColor(CullFaceMode face, const Vector4f& diffuse);
    Vector4f materialEmission(CullFaceMode face) const { return materialColor(face, emissionColor); }
    Vector4f materialAmbient(CullFaceMode face) const { return materialColor(face, ambientColor); }
    Vector4f materialDiffuse(CullFaceMode face) const { return materialColor(face, diffuseColor); }
    Vector4f materialSpecular(CullFaceMode face) const { return materialColor(face, specularColor); }
    int materialShininess(CullFaceMode face) const { return m_shininess[faceIndex(face)]; }
    void resetMaterialColors();
    // Sends the cached materials of both faces again (colour tracking overwrites them).
    void resendMaterials();

    bool fixedFunctionPipeLight() const { return m_fixedFunctionPipeLight; }
    void setFixedFunctionPipeLight(bool value) { m_fixedFunctionPipeLight = value; }
    GLuint maxLights();
    int lightNumber() const { return m_lightNumber; }
    const std::array<int, lightCount>& lightIndices() const { return m_lightIndices; }
    bool lightEnabling(int light) const { return m_lightEnabling.at(light); }
    void setLightEnabling(int light, bool value);
    Vector4f lightPosition(int light) const { return m_lights.position.at(light); }
    void setLightPosition(int light, const Vector4f& value);
    Vector3f lightSpotDirection(int light) const { return m_lights.spotDirection.at(light).xyz(); }
    void setLightSpotDirection(int light, const Vector3f& value);
    Vector4f lightAmbient(int light) const { return m_lights.ambient.at(light); }
    void setLightAmbient(int light, const Vector4f& value);
    Vector4f lightDiffuse(int light) const { return m_lights.diffuse.at(light); }
    void setLightDiffuse(int light, const Vector4f& value);
    Vector4f lightSpecular(int light) const { return m_lights.specular.at(light); }
    void setLightSpecular(int light, const Vector4f& value);
    float spotCutoff(int light) const { return m_spotCutoff.at(light); }
    void setSpotCutoff(int light, float degrees);
    float spotExponent(int light) const { return m_lights.spotCosCutoffExponent.at(light).y; }
    void setSpotExponent(int light, float value);
    float constantAttenuation(int light) const { return m_lights.attenuation.at(light).x; }
    void setConstantAttenuation(int light, float value);
    float linearAttenuation(int light) const { return m_lights.attenuation.at(light).y; }
    void setLinearAttenuation(int light, float value);
    float quadraticAttenuation(int light) const { return m_lights.attenuation.at(light).z; }
    void setQuadraticAttenuation(int light, float value);
    // The enabled lights packed for a shader: up to shaderLightCount of them.
    const ShaderLightSourceState& shaderLightStates();
    std::function<void(LightingState&)> onLightsChanged;

private:
    enum MaterialColor { emissionColor, ambientColor, diffuseColor, specularColor };

    static int faceIndex(CullFaceMode face);
    Vector4f materialColor(CullFaceMode face, MaterialColor color) const;
    void sendMaterials(int face);
    void lightsChanged();
    void rebuildLightIndices();
    void setLightVector(int light, LightSourceState::Values LightSourceState::*values, GLenum parameter,
                        const Vector4f& value);
    void setLightScalar(int light, float& cached, GLenum parameter, float value);
    static void checkLight(int light);

    const States& m_capabilities;
    GlLimits& m_limits;
    std::array<std::array<Vector4f, 4>, 2> m_materialColors;
    std::array<int, 2> m_shininess {};
    std::array<bool, lightCount> m_lightEnabling {};
    std::array<int, lightCount> m_lightIndices {};
    int m_lightNumber { 0 };
    LightSourceState m_lights;
    std::array<float, lightCount> m_spotCutoff;
    ShaderLightSourceState m_shaderLights {};
    bool m_shaderLightsChanged { false };
    bool m_fixedFunctionPipeLight { true };
};

} // namespace engine
