/*
 * Caches the fixed-function materials and lights of a context so that values GL already has need
 * not be sent again. Most light setters hand changeRule the cached value, the new one and a lambda
 * with the GL call; when it reports a change, lightsChanged() marks the shader block stale and
 * calls the listener. Position and spot direction are only cached, for shaders.
 * shaderLightStates() copies the cached lights into the shader block when next asked.
 */
#include "engine/core/gl/LightingState.h"

#include "engine/core/gl/EntryPoints.h"
#include "engine/core/gl/GlConstants.h"
#include "engine/core/gl/GlLimits.h"
#include "engine/core/math/MathConstants.h"

#include "toolkit/base/Exception.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine {

namespace {

// Indexed by the same colour number as the rows of m_materialColors and the local array in
// setMaterialColors, so the three orders must agree.
constexpr GLenum materialParameters[] = {GL_EMISSION, GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR};

bool sameColor(const Vector4f& a, const Vector4f& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// GL numbers its lights consecutively, so light 3 is GL_LIGHT0 + 3.
GLenum glLight(int light)
{
    return GL_LIGHT0 + static_cast<GLenum>(light);
}

} // namespace

LightingState::LightingState(EntryPoints& gl, ListRecording& recording, const States& capabilities, GlLimits& limits)
    : StateGroup(gl, recording), m_capabilities(capabilities), m_limits(limits)
{
    // These are GL's initial material colours, in the order emission, ambient, diffuse, specular,
    // so the cache agrees with a fresh context.
    for (auto& face : m_materialColors)
        face = {Vector4f {0, 0, 0, 1}, Vector4f {0.2f, 0.2f, 0.2f, 1}, Vector4f {0.8f, 0.8f, 0.8f, 1},
                Vector4f {0, 0, 0, 1}};
    m_lights.ambient.fill({0, 0, 0, 1});
    m_lights.diffuse.fill({0, 0, 0, 1});
    m_lights.specular.fill({0, 0, 0, 1});
    // In GL only light 0 starts with white diffuse and specular; the others start black.
    m_lights.diffuse[0] = {1, 1, 1, 1};
    m_lights.specular[0] = {1, 1, 1, 1};
    m_lights.spotDirection.fill({0, 0, -1, 0});
    // The x of -1 is the cosine of the 180 degree cutoff set below, which means no spot cone; the
    // two must stay in step.
    m_lights.spotCosCutoffExponent.fill({-1, 0, 0, 0});
    m_spotCutoff.fill(180);
}

// The cache has one row for each face, so a mode naming both faces has no index here.
int LightingState::faceIndex(CullFaceMode face)
{
    TK_ASSERT(face == CullFaceMode::Front || face == CullFaceMode::Back, "Only front or back face supported");
    return face == CullFaceMode::Front ? 0 : 1;
}

// Reads the cache and never asks GL; after resetMaterialColors() it returns the placeholder until
// a colour is set.
Vector4f LightingState::materialColor(CullFaceMode face, MaterialColor color) const
{
    return m_materialColors[faceIndex(face)][color];
}

// Sends the cached row without comparing, to bring GL back in line with the cache.
void LightingState::sendMaterials(int face)
{
    const GLenum glFace = face == 0 ? GL_FRONT : GL_BACK;
    for (int color = emissionColor; color <= specularColor; ++color)
        m_gl.materialfv(glFace, materialParameters[color], &m_materialColors[face][color].x);
    m_gl.materiali(glFace, GL_SHININESS, m_shininess[face]);
}

void LightingState::resendMaterials()
{
    sendMaterials(0);
    sendMaterials(1);
}

void LightingState::setMaterialColors(CullFaceMode face, const Vector4f& emission, const Vector4f& ambient,
                                   const Vector4f& diffuse, const Vector4f& specular, int shininess)
{
    const int index = faceIndex(face);
    const GLenum glFace = toGl(face);
    const Vector4f* colors[] = {&emission, &ambient, &diffuse, &specular};
    // While a list is recorded, all values are sent uncompared and the cache stays as it is: the
    // list may run later, when GL's state is no longer what the cache says now.
    if (insideList()) {
        m_gl.materiali(glFace, GL_SHININESS, shininess);
        for (int color = emissionColor; color <= specularColor; ++color)
            m_gl.materialfv(glFace, materialParameters[color], &colors[color]->x);
        recordGroup(StateType::Lighting);
        return;
    }
    if (m_shininess[index] != shininess) {
        m_gl.materiali(glFace, GL_SHININESS, shininess);
        m_shininess[index] = shininess;
    }
    for (int color = emissionColor; color <= specularColor; ++color) {
        Vector4f& cached = m_materialColors[index][color];
        // Only the diffuse alpha is the material's alpha; the other alphas are not compared.
        const bool same = color == diffuseColor ? cached == *colors[color] : sameColor(cached, *colors[color]);
        // With specular cached as {0, 0, 0, 1}, a new {0, 0, 0, 0.5} is skipped, while the same
        // alpha change on diffuse is sent.
        if (same)
            continue;
        m_gl.materialfv(glFace, materialParameters[color], &colors[color]->x);
        cached = *colors[color];
    }
}

void LightingState::setMaterialAlphaChannel(CullFaceMode face, float alpha)
{
    // With lighting off the current colour is what gets drawn. It is not cached here, so it is
    // read back from GL to keep its red, green and blue.
    if (!m_capabilities.contains(State::Lighting)) {
        GLfloat color[4] {};
        m_gl.getFloatv(GL_CURRENT_COLOR, color);
        color[3] = alpha;
        m_gl.color4fv(color);
        return;
    }
    Vector4f& diffuse = m_materialColors[faceIndex(face)][diffuseColor];
    // GL has no call for the alpha alone, so the cached colour is copied and sent whole: {0.8,
    // 0.8, 0.8, 1} with alpha 0.5 goes out as {0.8, 0.8, 0.8, 0.5}.
    Vector4f sent = diffuse;
    sent.w = alpha;
    changeRule(diffuse, sent, StateType::Lighting, [&] { m_gl.materialfv(toGl(face), GL_DIFFUSE, &sent.x); });
}

void LightingState::setMaterialDiffuseColor(CullFaceMode face, const Vector4f& diffuse)
{
    // The unlit colour bypasses the material cache and is sent on each call.
    if (!m_capabilities.contains(State::Lighting)) {
        m_gl.color4fv(&diffuse.x);
        return;
    }
    changeRule(m_materialColors[faceIndex(face)][diffuseColor], diffuse, StateType::Lighting,
               [&] { m_gl.materialfv(toGl(face), GL_DIFFUSE, &diffuse.x); });
}

void LightingState::resetMaterialColors()
{
    const Vector4f ambient {0.2f, 0.2f, 0.2f, 1};
    const Vector4f diffuse {0.8f, 0.8f, 0.8f, 1};
    const Vector4f black {0, 0, 0, 1};
    m_gl.materialfv(GL_FRONT_AND_BACK, GL_AMBIENT, &ambient.x);
    m_gl.materialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, &diffuse.x);
    m_gl.materialfv(GL_FRONT_AND_BACK, GL_SPECULAR, &black.x);
    m_gl.materialfv(GL_FRONT_AND_BACK, GL_EMISSION, &black.x);
    m_gl.materiali(GL_FRONT_AND_BACK, GL_SHININESS, 0);
    // A value no real colour has, so that the next setMaterialColors sends every colour.
    const float unknown = std::bit_cast<float>(0x7F7F7F7Fu);
    // The pattern is a finite float of about 3.4e38, not a NaN. It fills the red, green and blue
    // too, because sameColor() ignores alpha.
    for (auto& face : m_materialColors)
        face.fill({unknown, unknown, unknown, unknown});
    // Shininess needs no placeholder: GL was just given 0, so the cached 0 is true.
    m_shininess.fill(0);
}

// The driver's own limit, which may differ from lightCount, the range that checkLight() accepts.
GLuint LightingState::maxLights()
{
    return m_limits.maxLights();
}

void LightingState::checkLight(int light)
{
    TK_ASSERT(light >= 0 && light < lightCount, "Light number outside the cached range");
}

void LightingState::lightsChanged()
{
    // Raised before the callback, so that a listener calling shaderLightStates() gets a new copy
    // and not the old block.
    m_shaderLightsChanged = true;
    if (onLightsChanged)
        onLightsChanged(*this);
}

// Packs the numbers of the enabled lights to the front in ascending order: with lights 0, 3 and 5
// on, the table starts 0, 3, 5 and m_lightNumber is 3. Entries beyond that count are leftovers.
void LightingState::rebuildLightIndices()
{
    m_lightNumber = 0;
    for (int light = 0; light < lightCount; ++light) {
        if (m_lightEnabling[light])
            m_lightIndices[m_lightNumber++] = light;
    }
}

void LightingState::setLightEnabling(int light, bool value)
{
    checkLight(light);
    const bool sent = changeRule(m_lightEnabling[light], value, StateType::Lighting, [&] {
        // Skips only the GL call. The lambda returns nothing, so the index table and the listener
        // are still updated when changeRule reports a change.
        if (!m_fixedFunctionPipeLight)
            return;
        if (value)
            m_gl.enable(glLight(light));
        else
            m_gl.disable(glLight(light));
    });
    if (!sent)
        return;
    // The indices come first because the listener may call shaderLightStates(), which reads them.
    rebuildLightIndices();
    lightsChanged();
}

// The member pointer picks the parameter array, so one body serves ambient, diffuse and specular.
void LightingState::setLightVector(int light, LightSourceState::Values LightSourceState::*values, GLenum parameter,
                                const Vector4f& value)
{
    checkLight(light);
    const bool sent = changeRule((m_lights.*values)[light], value, StateType::Lighting, [&] {
        if (m_fixedFunctionPipeLight)
            m_gl.lightfv(glLight(light), parameter, &value.x);
    });
    if (sent)
        lightsChanged();
}

// Takes the cached float by reference because the scalars live in different places: the cutoff in
// its own array, the others as components of vectors that shaders read. Callers index those arrays
// to form the reference, so they must run checkLight() first.
void LightingState::setLightScalar(int light, float& cached, GLenum parameter, float value)
{
    const bool sent = changeRule(cached, value, StateType::Lighting, [&] {
        if (m_fixedFunctionPipeLight)
            m_gl.lightfv(glLight(light), parameter, &value);
    });
    if (sent)
        lightsChanged();
}

void LightingState::setLightAmbient(int light, const Vector4f& value)
{
    setLightVector(light, &LightSourceState::ambient, GL_AMBIENT, value);
}

void LightingState::setLightDiffuse(int light, const Vector4f& value)
{
    setLightVector(light, &LightSourceState::diffuse, GL_DIFFUSE, value);
}

void LightingState::setLightSpecular(int light, const Vector4f& value)
{
    setLightVector(light, &LightSourceState::specular, GL_SPECULAR, value);
}

void LightingState::setSpotCutoff(int light, float degrees)
{
    checkLight(light);
    const bool wasRecording = insideList();
    setLightScalar(light, m_spotCutoff[light], GL_SPOT_CUTOFF, degrees);
    // GL takes the angle in degrees, shaders its cosine: a cutoff of 60 stores 0.5. The cosine is
    // written only outside recording and once the cache holds the new angle.
    if (!wasRecording && m_spotCutoff[light] == degrees)
        m_lights.spotCosCutoffExponent[light].x = std::cos(degrees * degreesToRadians);
}

void LightingState::setSpotExponent(int light, float value)
{
    checkLight(light);
    setLightScalar(light, m_lights.spotCosCutoffExponent[light].y, GL_SPOT_EXPONENT, value);
}

void LightingState::setConstantAttenuation(int light, float value)
{
    checkLight(light);
    setLightScalar(light, m_lights.attenuation[light].x, GL_CONSTANT_ATTENUATION, value);
}

void LightingState::setLinearAttenuation(int light, float value)
{
    checkLight(light);
    setLightScalar(light, m_lights.attenuation[light].y, GL_LINEAR_ATTENUATION, value);
}

void LightingState::setQuadraticAttenuation(int light, float value)
{
    checkLight(light);
    setLightScalar(light, m_lights.attenuation[light].z, GL_QUADRATIC_ATTENUATION, value);
}

void LightingState::setLightPosition(int light, const Vector4f& value)
{
    // The light source sends its eye-space position itself: cached for shaders only.
    checkLight(light);
    // There is no GL call to filter, so changeRule is not used; an equal value returns early and
    // leaves the shader block valid.
    if (m_lights.position[light] == value)
        return;
    m_lights.position[light] = value;
    lightsChanged();
}

void LightingState::setLightSpotDirection(int light, const Vector3f& value)
{
    checkLight(light);
    // Padded with a w of 0 to fit the four-component arrays of the shader block. Like the
    // position, it is not sent to GL here.
    const Vector4f direction {value.x, value.y, value.z, 0};
    if (m_lights.spotDirection[light] == direction)
        return;
    m_lights.spotDirection[light] = direction;
    lightsChanged();
}

const ShaderLightSourceState& LightingState::shaderLightStates()
{
    if (!m_shaderLightsChanged)
        return m_shaderLights;
    m_shaderLightsChanged = false;
    const int count = std::min(m_lightNumber, shaderLightCount);
    // With no light enabled the block keeps its old contents, though the flag is already cleared;
    // a later change to a light raises it again.
    if (count < 1)
        return m_shaderLights;
    // Entry n of this table is copied to entry n of the next, so both must list the same
    // parameters in the same order, and a new parameter needs an entry in each.
    constexpr LightSourceState::Values LightSourceState::*arrays[] = {
        &LightSourceState::position,      &LightSourceState::ambient,
        &LightSourceState::diffuse,       &LightSourceState::specular,
        &LightSourceState::spotDirection, &LightSourceState::spotCosCutoffExponent,
        &LightSourceState::attenuation};
    constexpr ShaderLightSourceState::Values ShaderLightSourceState::*slots[] = {
        &ShaderLightSourceState::position,      &ShaderLightSourceState::ambient,
        &ShaderLightSourceState::diffuse,       &ShaderLightSourceState::specular,
        &ShaderLightSourceState::spotDirection, &ShaderLightSourceState::spotCosCutoffExponent,
        &ShaderLightSourceState::attenuation};
    const bool byNumber = m_gl.supports(GlVersion::V3_0);
    for (std::size_t array = 0; array < std::size(arrays); ++array) {
        // From GL 3.0 on, slot n holds light n for the first eight lights, enabled or not. Below
        // that the enabled lights are packed: with 2 and 5 on, slot 0 gets light 2, slot 1 gets
        // light 5, and the remaining slots keep earlier values.
        for (int slot = 0; slot < (byNumber ? shaderLightCount : count); ++slot) {
            const int light = byNumber ? slot : m_lightIndices[slot];
            (m_shaderLights.*slots[array])[slot] = (m_lights.*arrays[array])[light];
        }
    }
    return m_shaderLights;
}

} // namespace engine
