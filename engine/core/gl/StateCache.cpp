#include "engine/core/gl/StateCache.h"

#include "engine/core/gl/EntryPoints.h"
#include "engine/core/gl/GlConstants.h"

#include "toolkit/base/Exception.h"

#include <algorithm>

namespace engine {

StateCache::StateCache(EntryPoints& gl)
    : m_gl(gl), m_listStates(trackedListCount), m_provokingVertex(GL_LAST_VERTEX_CONVENTION),
      m_clampReadColor(GL_FIXED_ONLY), m_pointSpriteCoordOrigin(GL_UPPER_LEFT)
{
    for (auto& face : m_materialColors)
        face = {Vector4f {0, 0, 0, 1}, Vector4f {0.2f, 0.2f, 0.2f, 1}, Vector4f {0.8f, 0.8f, 0.8f, 1},
                Vector4f {0, 0, 0, 1}};
    m_lights.ambient.fill({0, 0, 0, 1});
    m_lights.diffuse.fill({0, 0, 0, 1});
    m_lights.specular.fill({0, 0, 0, 1});
    m_lights.diffuse[0] = {1, 1, 1, 1};
    m_lights.specular[0] = {1, 1, 1, 1};
    m_lights.spotDirection.fill({0, 0, -1, 0});
    m_lights.spotCosCutoffExponent.fill({-1, 0, 0, 0});
    m_spotCutoff.fill(180);
    m_currentVertexAttrib.fill({0, 0, 0, 1});
    m_sampleMaskValue.fill(0xFFFFFFFF);
    m_colorWriteMask.fill(allColorComponents);
}

void StateCache::recordGroup(StateType group)
{
    m_listStates[m_currentList].insert(group);
}

void StateCache::enable(State state)
{
    if (!m_insideList && m_states.contains(state))
        return;
    if (m_insideList)
        recordGroup(StateType::Enable);
    else
        m_states.insert(state);
    m_gl.enable(toGl(state));
}

void StateCache::disable(State state)
{
    if (!m_insideList && !m_states.contains(state))
        return;
    if (m_insideList)
        recordGroup(StateType::Enable);
    else
        m_states.erase(state);
    m_gl.disable(toGl(state));
    if (state != State::ColorMaterial)
        return;
    // Colour tracking has overwritten the material; GL gets the cached one back.
    if (m_insideList) {
        recordGroup(StateType::Lighting);
    } else {
        sendMaterials(0);
        sendMaterials(1);
    }
}

void StateCache::performEnable(State state)
{
    m_states.insert(state);
    m_gl.enable(toGl(state));
}

void StateCache::performDisable(State state)
{
    m_states.erase(state);
    m_gl.disable(toGl(state));
}

void StateCache::pushAttrib(StateTypes types)
{
    m_gl.pushAttrib(toGl(types));
}

void StateCache::popAttrib()
{
    m_gl.popAttrib();
}

void StateCache::newList(GLuint list, GLenum mode)
{
    TK_ASSERT(mode == GL_COMPILE, "Compile & executing not supported by StateCache");
    // Names beyond the table have no entry to record into.
    TK_ASSERT(list >= 1 && list <= trackedListCount, "Display list name outside the tracked range");
    m_currentList = list - 1;
    m_listStates[m_currentList].clear();
    m_insideList = true;
    if (m_gl.has(GlExtension::ARB_vertex_buffer_object)) {
        // Vertex data inside a list must come from client memory.
        if (m_arrayBufferBinding != 0 || m_vertexArrayBinding != 0) {
            m_arrayBufferBinding = 0;
            m_gl.bindBuffer(GL_ARRAY_BUFFER, 0);
        }
        if (m_elementBufferBinding != 0 || m_vertexArrayBinding != 0) {
            m_elementBufferBinding = 0;
            m_gl.bindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        }
        for (GLuint attribute = 0; attribute < vertexAttribCount; ++attribute)
            m_gl.disableVertexAttribArray(attribute);
    }
    m_gl.newList(list, mode);
}

void StateCache::endList()
{
    m_gl.endList();
    m_insideList = false;
}

void StateCache::callList(GLuint list)
{
    const StateTypes touched =
        list >= 1 && list <= trackedListCount ? m_listStates[list - 1] : StateTypes {};
    if (touched.empty()) {
        m_gl.callList(list);
        return;
    }
    // The list changes state behind the cache: save and restore exactly what it touches.
    m_gl.pushAttrib(toGl(touched));
    m_gl.callList(list);
    m_gl.popAttrib();
}

void StateCache::resetPolygonMode()
{
    m_gl.polygonMode(GL_FRONT_AND_BACK, GL_FILL);
    m_polygonMode = PolygonMode::Fill;
    m_polygonBackMode = PolygonMode::Fill;
}

void StateCache::resetFrontFace()
{
    m_gl.frontFace(GL_CCW);
    m_frontFace = FaceWinding::CounterClockWise;
}

void StateCache::setFrontFaceCW()
{
    if (m_frontFace != FaceWinding::CounterClockWise)
        return;
    m_gl.frontFace(GL_CW);
    m_frontFace = FaceWinding::ClockWise;
}

void StateCache::invertFrontFace()
{
    setFrontFace(m_frontFace == FaceWinding::CounterClockWise ? FaceWinding::ClockWise : FaceWinding::CounterClockWise);
}

void StateCache::setColorWriting(bool flag)
{
    changeRule(m_colorWriting, flag, StateType::ColorBuffer, [&] {
        const GLboolean value = flag ? 1 : 0;
        m_gl.colorMask(value, value, value, value);
    });
}

void StateCache::setTextureMatrix(const Matrix4f& matrix)
{
    if (m_insideList)
        recordGroup(StateType::Transform);
    else if (m_activeTexture < trackedTextureMatrixCount)
        m_textureMatrixIsIdentity[m_activeTexture] = false;
    m_gl.matrixMode(GL_TEXTURE);
    m_gl.loadMatrixf(&matrix.x.x);
    m_gl.matrixMode(GL_MODELVIEW);
}

void StateCache::resetTextureMatrix()
{
    m_gl.matrixMode(GL_TEXTURE);
    m_gl.loadIdentity();
    if (m_activeTexture < trackedTextureMatrixCount)
        m_textureMatrixIsIdentity[m_activeTexture] = true;
    m_gl.matrixMode(GL_MODELVIEW);
}

void StateCache::resetAllTextureMatrix()
{
    const GLuint active = m_activeTexture;
    m_gl.matrixMode(GL_TEXTURE);
    for (int unit = trackedTextureMatrixCount - 1; unit >= 0; --unit) {
        if (m_textureMatrixIsIdentity[unit])
            continue;
        setActiveTexture(static_cast<GLuint>(unit));
        m_gl.loadIdentity();
        m_textureMatrixIsIdentity[unit] = true;
    }
    m_gl.matrixMode(GL_MODELVIEW);
    setActiveTexture(active);
}

void StateCache::unbindTextures(int unit)
{
    for (int target = 1; target < textureTargetCount; ++target) {
        const auto textureTarget = static_cast<TextureTarget>(target);
        if (!textureTargetAvailable(textureTarget))
            continue;
        m_gl.bindTexture(textureTargetToGlTarget(textureTarget), 0);
        m_textureBinding[unit][target] = 0;
    }
}

void StateCache::resetTexture(int unit)
{
    TK_ASSERT(unit >= 0 && unit < textureUnitCount, "Texture unit outside the cached range");
    m_gl.activeTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    unbindTextures(unit);
    m_gl.activeTexture(GL_TEXTURE0);
    m_activeTexture = 0;
}

void StateCache::resetCurrentTexture()
{
    if (!m_gl.has(GlExtension::ARB_multitexture)) {
        unbindTextures(0);
        return;
    }
    // Drivers may offer more units than the cache tracks; the ones beyond it are never bound
    // through the cache.
    const int units = std::min<int>(static_cast<int>(maxTextureImageUnits()), textureUnitCount);
    for (int unit = units - 1; unit >= 0; --unit) {
        m_gl.activeTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        unbindTextures(unit);
    }
    m_activeTexture = 0;
}

void StateCache::resetAll()
{
    resetPolygonMode();
    resetMaterialColors();
    resetCurrentTexture();
    resetFrontFace();
}

} // namespace engine
