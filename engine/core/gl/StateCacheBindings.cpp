/*
 * Remembers which buffers, textures, samplers, programs and framebuffers are bound, along with
 * some vertex settings, running queries and implementation limits, so that repeated requests need
 * not reach GL. Most setters hand the cached field, the new value and the GL call to a shared
 * rule. Where one GL call changes several bindings, the setter updates the related fields
 * together. Texture binds depend on the active unit, which is switched for the bind and then given
 * back. Limits are fetched from GL on first use and kept.
 */
#include "engine/core/gl/StateCache.h"

#include "engine/core/gl/EntryPoints.h"
#include "engine/core/gl/GlConstants.h"
#include "engine/core/system/MillisecondClock.h"

#include "toolkit/base/Exception.h"

#include <algorithm>

namespace engine {

namespace {

// Valid units run from 0 to textureUnitCount - 1. The bound is a constant of the cache, not the
// number of units the driver reports, and it protects the array accesses that follow each check.
void checkTextureUnit(int unit)
{
    TK_ASSERT(unit >= 0 && unit < StateCache::textureUnitCount, "Texture unit outside the cached range");
}

} // namespace

// The cached field and the target must describe the same binding point, since nothing here ties
// one to the other.
void StateCache::bindBuffer(GLuint& cached, GLenum target, GLuint name)
{
    plainRule(cached, name, [&] { m_gl.bindBuffer(target, name); });
}

// With vertex array 3 bound, a request for buffer 5 reaches GL even if 5 is already cached; with
// vertex array 0 the same request returns early.
void StateCache::bindVertexBuffer(GLuint& cached, GLenum target, GLuint name)
{
    // A bound vertex array object keeps bindings of its own, so the cached value may be stale.
    if (cached == name && m_vertexArrayBinding == 0)
        return;
    cached = name;
    m_gl.bindBuffer(target, name);
}

void StateCache::setVertexArrayBinding(GLuint name)
{
    plainRule(m_vertexArrayBinding, name, [&] { m_gl.bindVertexArray(name); });
}

void StateCache::setArrayBufferBinding(GLuint name)
{
    bindVertexBuffer(m_arrayBufferBinding, GL_ARRAY_BUFFER, name);
}

void StateCache::setElementBufferBinding(GLuint name)
{
    bindVertexBuffer(m_elementBufferBinding, GL_ELEMENT_ARRAY_BUFFER, name);
}

void StateCache::setTextureBufferBinding(GLuint name)
{
    bindBuffer(m_textureBufferBinding, GL_TEXTURE_BUFFER, name);
}

void StateCache::setCopyReadBufferBinding(GLuint name)
{
    bindBuffer(m_copyReadBufferBinding, GL_COPY_READ_BUFFER, name);
}

void StateCache::setCopyWriteBufferBinding(GLuint name)
{
    bindBuffer(m_copyWriteBufferBinding, GL_COPY_WRITE_BUFFER, name);
}

void StateCache::setPixelPackBufferBinding(GLuint name)
{
    bindBuffer(m_pixelPackBufferBinding, GL_PIXEL_PACK_BUFFER, name);
}

void StateCache::setPixelUnpackBufferBinding(GLuint name)
{
    bindBuffer(m_pixelUnpackBufferBinding, GL_PIXEL_UNPACK_BUFFER, name);
}

void StateCache::setUniformBufferBinding(GLuint name)
{
    TK_ASSERT(!m_insideList);
    bindBuffer(m_uniformBufferBinding, GL_UNIFORM_BUFFER, name);
}

void StateCache::setTransformFeedbackBufferBinding(GLuint name)
{
    // While a list is compiled the bind is sent even for an equal name; outside a list an equal
    // name is enough to skip it.
    if (name == m_transformFeedbackBufferBinding && !m_insideList)
        return;
    m_transformFeedbackBufferBinding = name;
    m_gl.bindBuffer(GL_TRANSFORM_FEEDBACK_BUFFER, name);
}

void StateCache::setCurrentProgram(GLuint name)
{
    plainRule(m_currentProgram, name, [&] { m_gl.useProgram(name); });
}

void StateCache::setDrawFrameBuffer(GLuint name)
{
    plainRule(m_drawFrameBuffer, name, [&] { m_gl.bindFramebuffer(GL_DRAW_FRAMEBUFFER, name); });
}

void StateCache::setReadFrameBuffer(GLuint name)
{
    plainRule(m_readFrameBuffer, name, [&] { m_gl.bindFramebuffer(GL_READ_FRAMEBUFFER, name); });
}

void StateCache::setFrameBuffer(GLuint name)
{
    // GL_FRAMEBUFFER binds the draw and the read target together, so both cached names must match
    // before the call can be skipped. With draw 4 and read 0, a request for 4 still goes to GL and
    // leaves both at 4.
    if (name == m_drawFrameBuffer && name == m_readFrameBuffer && !m_insideList)
        return;
    m_drawFrameBuffer = name;
    m_readFrameBuffer = name;
    m_gl.bindFramebuffer(GL_FRAMEBUFFER, name);
}

void StateCache::setRenderBuffer(GLuint name)
{
    plainRule(m_renderBuffer, name, [&] { m_gl.bindRenderbuffer(GL_RENDERBUFFER, name); });
}

// Hands out a reference, so callers compare and overwrite the entry in place. It must be called
// outside list compilation and with an index from 0 to indexedBindingCount - 1.
StateCache::IndexedBinding& StateCache::indexedBinding(BufferBindingTarget target, int index)
{
    TK_ASSERT(!m_insideList);
    TK_ASSERT(index >= 0 && index < indexedBindingCount, "Binding point outside the cached range");
    return m_indexedBindings[static_cast<int>(target)][index];
}

// Changes the cache alone; the matching change in GL comes from the indexed bind its callers issue
// next. Any target other than Uniform is taken as transform feedback.
void StateCache::setGenericBinding(BufferBindingTarget target, GLuint buffer)
{
    if (target == BufferBindingTarget::Uniform)
        m_uniformBufferBinding = buffer;
    else
        m_transformFeedbackBufferBinding = buffer;
}

// Binds a whole buffer to a point. glBindBufferBase takes no size, so size serves only the
// comparison: a buffer whose size has changed is bound again. An entry of buffer 7, offset 256,
// size 64 does not match a request for all of buffer 7 with size 64, because its offset is above
// zero; it becomes 7, 0, 64.
void StateCache::setBufferIndexedBinding(GLuint buffer, BufferBindingTarget target, int index, GLsizeiptr size)
{
    IndexedBinding& binding = indexedBinding(target, index);
    if (binding.buffer != buffer || binding.offset > 0 || binding.size != size) {
        // Binding a point binds the generic target as a side effect.
        setGenericBinding(target, buffer);
        binding = {buffer, 0, size};
        m_gl.bindBufferBase(toGl(target), static_cast<GLuint>(index), buffer);
    } else if (target == BufferBindingTarget::TransformFeedback) {
        // The point already matches, but another buffer may have been bound to the generic target
        // since, so the generic setter gets the chance to bind this one again.
        setTransformFeedbackBufferBinding(buffer);
    } else {
        setUniformBufferBinding(buffer);
    }
}

void StateCache::setBufferIndexedBinding(GLuint buffer, BufferBindingTarget target, int index, GLintptr offset,
                                         GLsizeiptr rangeSize)
{
    IndexedBinding& binding = indexedBinding(target, index);
    // All three values must match to skip the bind. An entry of buffer 7, offset 0, size 64 is
    // bound again when the same buffer is asked for at offset 256.
    if (binding.buffer == buffer && binding.offset == offset && binding.size == rangeSize)
        return;
    setGenericBinding(target, buffer);
    binding = {buffer, offset, rangeSize};
    m_gl.bindBufferRange(toGl(target), static_cast<GLuint>(index), buffer, offset, rangeSize);
}

// Units are counted from zero here and GL_TEXTURE0 is added for GL, so unit 2 becomes GL_TEXTURE0
// + 2. Without the multitexture extension the request is dropped and the cached unit stays
// unchanged.
void StateCache::setActiveTexture(GLuint unit)
{
    if (!m_gl.has(GlExtension::ARB_multitexture))
        return;
    checkTextureUnit(static_cast<int>(unit));
    changeRule(m_activeTexture, unit, StateType::Texture, [&] { m_gl.activeTexture(GL_TEXTURE0 + unit); });
}

GLuint StateCache::textureBinding(int unit, TextureTarget target) const
{
    checkTextureUnit(unit);
    return m_textureBinding[unit][static_cast<int>(target)];
}

// The millisecondClock value stored by the last setTextureBinding call for this unit and target.
double StateCache::textureBindingTime(int unit, TextureTarget target) const
{
    checkTextureUnit(unit);
    return m_textureBindingTime[unit][static_cast<int>(target)];
}

void StateCache::setTextureBinding(int unit, TextureTarget target, GLuint name)
{
    // NoShape has no GL target to bind, so neither the binding nor its time is touched.
    if (target == TextureTarget::NoShape)
        return;
    checkTextureUnit(unit);
    const int index = static_cast<int>(target);
    GLuint& cached = m_textureBinding[unit][index];
    if (cached != name || m_insideList) {
        // A bind compiled into a list does not happen yet, so the cached name stays and the
        // texture group is recorded for callList.
        if (m_insideList)
            recordGroup(StateType::Texture);
        else
            cached = name;
        // Bind on the wanted unit, then give the caller its active unit back.
        const GLuint previous = m_activeTexture;
        // glBindTexture acts on the active unit, so the switch has to come first. The old unit is
        // copied beforehand because setActiveTexture can overwrite m_activeTexture. With unit 0
        // active, a bind on unit 3 goes to 3, binds and returns to 0.
        setActiveTexture(static_cast<GLuint>(unit));
        m_gl.bindTexture(textureTargetToGlTarget(target), name);
        setActiveTexture(previous);
    }
    // Updated even when the bind was skipped: it tells when the texture was last asked for.
    m_textureBindingTime[unit][index] = millisecondClock();
}

void StateCache::setSamplerBinding(int index, GLuint name)
{
    // An index outside the cached range is ignored here, whereas the texture setters assert on it.
    if (index < 0 || index >= textureUnitCount)
        return;
    changeRule(m_samplerBinding[index], name, StateType::Texture,
               [&] { m_gl.bindSampler(static_cast<GLuint>(index), name); });
}

// The answer holds for the active unit only and can change after setActiveTexture.
bool StateCache::activeTextureEnabled(TextureTarget target) const
{
    return m_activeTextureEnabling[m_activeTexture][static_cast<int>(target)];
}

// Fixed-function texturing is switched per unit, so the flag is kept under the active unit; select
// the unit first. Targets that are not available are ignored and leave the cache unchanged.
void StateCache::setActiveTextureEnabled(TextureTarget target, bool flag)
{
    if (!textureTargetAvailable(target))
        return;
    const GLenum glTarget = textureTargetToGlTarget(target);
    changeRule(m_activeTextureEnabling[m_activeTexture][static_cast<int>(target)], flag, StateType::Enable, [&] {
        if (flag)
            m_gl.enable(glTarget);
        else
            m_gl.disable(glTarget);
    });
}

void StateCache::setCurrentVertexAttrib(int index, const Vector4f& value)
{
    TK_ASSERT(index >= 0 && index < vertexAttribCount, "Vertex attribute outside the cached range");
    // GL reads four floats starting at x, which relies on Vector4f keeping x, y, z and w next to
    // each other.
    plainRule(m_currentVertexAttrib[index], value,
              [&] { m_gl.vertexAttrib4fv(static_cast<GLuint>(index), &value.x); });
}

void StateCache::setEnablePrimitiveRestart(bool flag)
{
    plainRule(m_enablePrimitiveRestart, flag, [&] {
        // The NV extension treats primitive restart as client state, while core GL treats it as an
        // ordinary capability. The extension is preferred when both exist.
        if (m_gl.has(GlExtension::NV_primitive_restart)) {
            if (flag)
                m_gl.enableClientState(GL_PRIMITIVE_RESTART_NV);
            else
                m_gl.disableClientState(GL_PRIMITIVE_RESTART_NV);
        } else if (flag) {
            m_gl.enable(GL_PRIMITIVE_RESTART);
        } else {
            m_gl.disable(GL_PRIMITIVE_RESTART);
        }
    });
}

void StateCache::setPrimitiveRestartIndex(GLuint index)
{
    if (index == m_primitiveRestartIndex || !m_gl.has(GlExtension::NV_primitive_restart))
        return;
    m_primitiveRestartIndex = index;
    m_gl.primitiveRestartIndexNV(index);
}

void StateCache::setProvokingVertex(GLenum mode)
{
    plainRule(m_provokingVertex, mode, [&] { m_gl.provokingVertex(mode); });
}

void StateCache::setEnableProgramPointSize(bool flag)
{
    setCapability(m_enableProgramPointSize, GL_PROGRAM_POINT_SIZE, flag);
}

// Shared on/off path for capabilities that have a bool of their own. The caller must pair the bool
// with the right GL name.
void StateCache::setCapability(bool& cached, GLenum cap, bool flag)
{
    plainRule(cached, flag, [&] {
        if (flag)
            m_gl.enable(cap);
        else
            m_gl.disable(cap);
    });
}

void StateCache::beginQuery(QueryType type, GLuint name)
{
    // Each type has its own slot, so queries of different types may overlap while two of the same
    // type may not.
    GLuint& running = m_currentQuery[static_cast<int>(type)];
    TK_ASSERT(running == 0, "Can only have one query (of each type) running at a time");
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

// Zero stands for not yet fetched. If GL reports 0, or leaves value untouched, the next call asks
// again. Negative answers are raised to 0 first, since -1 cast to unsigned would look like a huge
// limit.
GLuint StateCache::limit(GLuint& cached, GLenum name)
{
    if (cached == 0) {
        GLint value = 0;
        m_gl.getIntegerv(name, &value);
        cached = static_cast<GLuint>(std::max(value, 0));
    }
    return cached;
}

GLuint StateCache::maxTextureSize() { return limit(m_maxTextureSize, GL_MAX_TEXTURE_SIZE); }
GLuint StateCache::max3DTextureSize() { return limit(m_max3DTextureSize, GL_MAX_3D_TEXTURE_SIZE); }
GLuint StateCache::maxCubeTextureSize() { return limit(m_maxCubeTextureSize, GL_MAX_CUBE_MAP_TEXTURE_SIZE); }
// The result is a number of layers, not an edge length.
GLuint StateCache::maxArrayTextureSize() { return limit(m_maxArrayTextureSize, GL_MAX_ARRAY_TEXTURE_LAYERS); }
GLuint StateCache::maxTextureImageUnits() { return limit(m_maxTextureImageUnits, GL_MAX_TEXTURE_IMAGE_UNITS); }
GLuint StateCache::maxTextureUnits() { return limit(m_maxTextureUnits, GL_MAX_TEXTURE_IMAGE_UNITS); }

// Without the extension GL does not know this query, so 0 is returned without asking and without
// touching the cached value. GL holds the limit as a floating-point number, which glGetIntegerv
// rounds.
GLuint StateCache::maxTextureAnisotropy()
{
    if (!m_gl.has(GlExtension::EXT_texture_filter_anisotropic))
        return 0;
    return limit(m_maxTextureAnisotropy, GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT);
}

// A result of 0 tells the caller that the multisample extension is missing.
GLuint StateCache::maxSamples()
{
    if (!m_gl.has(GlExtension::EXT_multisample))
        return 0;
    return limit(m_maxSamples, GL_MAX_SAMPLES);
}

} // namespace engine
