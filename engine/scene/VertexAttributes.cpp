/*
 * Sends vertices one attribute at a time. MeshVertexSender passes the texture coordinate through
 * sendTexCoord and the tangents through TangentAttributes, whose locations are looked up at
 * construction, so a sender fits only the program current at that time.
 */
#include "engine/scene/VertexAttributes.h"

#include "engine/core/gl/Context.h"
#include "engine/core/gl/MultitextureCoordinator.h"
#include "engine/core/gl/StateCache.h"

namespace engine {

void sendTexCoord(EntryPoints& gl, float s, float t)
{
    if (Context* context = currentContext())
        context->multitextureCoordinator().texCoord2f(s, t);
    else
        gl.texCoord2f(s, t);
}

TangentAttributes::TangentAttributes(EntryPoints& gl, const RenderContextInfo& rci) : m_gl(gl)
{
    // Returning early leaves both locations at -1, which makes set() do nothing.
    if (!rci.glStates || !gl.has(GlExtension::ARB_shader_objects))
        return;
    const GLuint program = rci.glStates->bindings().currentProgram();
    if (program == 0)
        return;
    m_tangent = gl.getAttribLocation(program, "Tangent");
    m_binormal = gl.getAttribLocation(program, "Binormal");
}

void TangentAttributes::set(const Vector3f& tangent, const Vector3f& binormal) const
{
    if (m_tangent != -1)
        m_gl.vertexAttrib3fv(static_cast<GLuint>(m_tangent), &tangent.x);
    if (m_binormal != -1)
        m_gl.vertexAttrib3fv(static_cast<GLuint>(m_binormal), &binormal.x);
}

void MeshVertexSender::send(const MeshVertex& v) const
{
    sendTexCoord(m_gl, v.texCoord.x, v.texCoord.y);
    m_gl.normal3fv(&v.normal.x);
    m_attributes.set(v.tangent, v.binormal);
    // The position goes last because it completes the vertex with the attributes current at that
    // moment.
    m_gl.vertex3fv(&v.position.x);
}

} // namespace engine
