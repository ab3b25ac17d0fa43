/*
 * Switches GL capabilities, compiles and replays display lists and tracks running queries, beside
 * the state groups, which all receive the same list recording. Outside a list the set of enabled
 * capabilities decides whether a GL call is needed; during compilation the call goes out and its
 * attribute group is recorded instead. callList later reads those records to wrap the list in an
 * attribute push and pop.
 */
#include "engine/core/gl/StateCache.h"

#include "engine/core/gl/EntryPoints.h"
#include "engine/core/gl/GlConstants.h"

#include "toolkit/base/Exception.h"

#include <algorithm>

namespace engine {

// The recording, the capability set and the limits are declared ahead of the groups, so they exist
// when the groups are constructed with references to them. Keep that member order.
StateCache::StateCache(EntryPoints& gl)
    : m_gl(gl), m_limits(gl), m_bindings(gl, m_recording, m_limits), m_rasterization(gl, m_recording),
      m_blending(gl, m_recording), m_depthStencil(gl, m_recording), m_lighting(gl, m_recording, m_states, m_limits),
      m_pixelStore(gl, m_recording)
{
}

void StateCache::enable(State state)
{
    if (!m_recording.insideList() && m_states.contains(state))
        return;
    // Under GL_COMPILE the call is stored, not executed, so the cached set must stay as it is.
    if (m_recording.insideList())
        m_recording.record(StateType::Enable);
    else
        m_states.insert(state);
    m_gl.enable(toGl(state));
}

void StateCache::disable(State state)
{
    if (!m_recording.insideList() && !m_states.contains(state))
        return;
    if (m_recording.insideList())
        m_recording.record(StateType::Enable);
    else
        m_states.erase(state);
    m_gl.disable(toGl(state));
    if (state != State::ColorMaterial)
        return;
    // Colour tracking has overwritten the material; GL gets the cached one back.
    if (m_recording.insideList())
        m_recording.record(StateType::Lighting);
    else
        m_lighting.resendMaterials();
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
    // Only GL's attribute stack is used; cached values are neither saved here nor restored by
    // popAttrib.
    m_gl.pushAttrib(toGl(types));
}

void StateCache::popAttrib()
{
    m_gl.popAttrib();
}

void StateCache::newList(GLuint list, GLenum mode)
{
    TK_ASSERT(mode == GL_COMPILE, "Compile & executing not supported by StateCache");
    m_recording.begin(list);
    m_bindings.releaseVertexBuffers(RasterizationState::vertexAttribCount);
    m_gl.newList(list, mode);
}

void StateCache::endList()
{
    m_gl.endList();
    m_recording.end();
}

void StateCache::callList(GLuint list)
{
    const StateTypes touched = m_recording.touched(list);
    // With no recorded group there is nothing to restore, so the push and pop are spared.
    if (touched.empty()) {
        m_gl.callList(list);
        return;
    }
    // The list changes state behind the cache: save and restore exactly what it touches.
    m_gl.pushAttrib(toGl(touched));
    m_gl.callList(list);
    m_gl.popAttrib();
}

void StateCache::beginQuery(QueryType type, GLuint name)
{
    GLuint& running = m_currentQuery[static_cast<int>(type)];
    TK_ASSERT(running == 0, "Can only have one query (of each type) running at a time");
    // Zero in the slot means idle, so name must be nonzero for endQuery to find the query running.
    running = name;
    m_gl.beginQuery(toGl(type), name);
}

void StateCache::endQuery(QueryType type)
{
    GLuint& running = m_currentQuery[static_cast<int>(type)];
    TK_ASSERT(running != 0, "No query running");
    running = 0;
    m_gl.endQuery(toGl(type));
}

void StateCache::resetAll()
{
    m_rasterization.resetPolygonMode();
    m_lighting.resetMaterialColors();
    m_bindings.resetCurrentTexture();
    m_rasterization.resetFrontFace();
}

} // namespace engine
