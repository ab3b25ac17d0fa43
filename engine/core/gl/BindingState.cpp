/*
 * Keeps a copy of GL's object bindings and texture unit state, so that a setter can leave out a GL
 * call that would change nothing. Simple setters hand their cached value, the wanted value and the
 * GL call to a shared rule, while the others compare for themselves because one GL call changes
 * several cached values or because a cached value may be out of date. Texture calls act on the
 * active unit, so methods that work on another unit switch to it first and keep the cached unit in
 * step with GL. The reset methods unbind textures without consulting the cache and then write
 * zeros into it.
 */
#include "engine/core/gl/BindingState.h"

#include "engine/core/gl/EntryPoints.h"
#include "engine/core/gl/GlConstants.h"
#include "engine/core/gl/GlLimits.h"
#include "engine/core/system/MillisecondClock.h"

#include "toolkit/base/Exception.h"

#include <algorithm>

namespace engine {

namespace {

// Accepts units 0 to 47, the rows of the per-unit arrays, and is called before a unit is used as
// an index into them.
void checkTextureUnit(int unit)
{
    TK_ASSERT(unit >= 0 && unit < BindingState::textureUnitCount, "Texture unit outside the cached range");
}

} // namespace

BindingState::BindingState(EntryPoints& gl, ListRecording& recording, GlLimits& limits)
    : StateGroup(gl, recording), m_limits(limits)
{
}

// Attributes 0 to vertexAttribCount - 1 are disabled without a cache check, as no cached value is
// kept for them here.
void BindingState::releaseVertexBuffers(int vertexAttribCount)
{
    if (!m_gl.has(GlExtension::ARB_vertex_buffer_object))
        return;
    // A cached 0 is enough to skip the unbind only while no vertex array object is bound; with one
    // bound, both buffer targets are unbound whatever the cache says.
    if (m_arrayBufferBinding != 0 || m_vertexArrayBinding != 0) {
        m_arrayBufferBinding = 0;
        m_gl.bindBuffer(GL_ARRAY_BUFFER, 0);
    }
    if (m_elementBufferBinding != 0 || m_vertexArrayBinding != 0) {
        m_elementBufferBinding = 0;
        m_gl.bindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
    for (GLuint attribute = 0; attribute < static_cast<GLuint>(vertexAttribCount); ++attribute)
        m_gl.disableVertexAttribArray(attribute);
}

// `cached` must be the member that belongs to `target`, since it is both compared and updated on
// behalf of that target.
void BindingState::bindBuffer(GLuint& cached, GLenum target, GLuint name)
{
    plainRule(cached, name, [&] { m_gl.bindBuffer(target, name); });
}

void BindingState::bindVertexBuffer(GLuint& cached, GLenum target, GLuint name)
{
    // A bound vertex array object keeps bindings of its own, so the cached value may be stale.
    if (cached == name && m_vertexArrayBinding == 0)
        return;
    cached = name;
    m_gl.bindBuffer(target, name);
}

void BindingState::setVertexArrayBinding(GLuint name)
{
    plainRule(m_vertexArrayBinding, name, [&] { m_gl.bindVertexArray(name); });
}

void BindingState::setArrayBufferBinding(GLuint name)
{
    bindVertexBuffer(m_arrayBufferBinding, GL_ARRAY_BUFFER, name);
}

void BindingState::setElementBufferBinding(GLuint name)
{
    bindVertexBuffer(m_elementBufferBinding, GL_ELEMENT_ARRAY_BUFFER, name);
}

void BindingState::setTextureBufferBinding(GLuint name)
{
    bindBuffer(m_textureBufferBinding, GL_TEXTURE_BUFFER, name);
}

void BindingState::setCopyReadBufferBinding(GLuint name)
{
    bindBuffer(m_copyReadBufferBinding, GL_COPY_READ_BUFFER, name);
}

void BindingState::setCopyWriteBufferBinding(GLuint name)
{
    bindBuffer(m_copyWriteBufferBinding, GL_COPY_WRITE_BUFFER, name);
}

void BindingState::setPixelPackBufferBinding(GLuint name)
{
    bindBuffer(m_pixelPackBufferBinding, GL_PIXEL_PACK_BUFFER, name);
}

void BindingState::setPixelUnpackBufferBinding(GLuint name)
{
    bindBuffer(m_pixelUnpackBufferBinding, GL_PIXEL_UNPACK_BUFFER, name);
}

void BindingState::setUniformBufferBinding(GLuint name)
{
    // Uniform buffer bindings may not be changed while a display list is being recorded.
    TK_ASSERT(!insideList());
    bindBuffer(m_uniformBufferBinding, GL_UNIFORM_BUFFER, name);
}

void BindingState::setTransformFeedbackBufferBinding(GLuint name)
{
    // Inside a display list the bind is issued even for an equal name, so that the list contains
    // it.
    if (name == m_transformFeedbackBufferBinding && !insideList())
        return;
    m_transformFeedbackBufferBinding = name;
    m_gl.bindBuffer(GL_TRANSFORM_FEEDBACK_BUFFER, name);
}

void BindingState::setCurrentProgram(GLuint name)
{
    plainRule(m_currentProgram, name, [&] { m_gl.useProgram(name); });
}

void BindingState::setDrawFrameBuffer(GLuint name)
{
    plainRule(m_drawFrameBuffer, name, [&] { m_gl.bindFramebuffer(GL_DRAW_FRAMEBUFFER, name); });
}

void BindingState::setReadFrameBuffer(GLuint name)
{
    plainRule(m_readFrameBuffer, name, [&] { m_gl.bindFramebuffer(GL_READ_FRAMEBUFFER, name); });
}

void BindingState::setFrameBuffer(GLuint name)
{
    // GL_FRAMEBUFFER binds the draw and the read target together, so both must match before the
    // call is skipped: with draw 3 and read 0 cached, asking for 3 still binds.
    if (name == m_drawFrameBuffer && name == m_readFrameBuffer && !insideList())
        return;
    m_drawFrameBuffer = name;
    m_readFrameBuffer = name;
    m_gl.bindFramebuffer(GL_FRAMEBUFFER, name);
}

void BindingState::setRenderBuffer(GLuint name)
{
    plainRule(m_renderBuffer, name, [&] { m_gl.bindRenderbuffer(GL_RENDERBUFFER, name); });
}

// The target's enumerator value picks the row and the binding point the column, 0 to 74. The
// reference returned is the live cache entry, which callers overwrite.
BindingState::IndexedBinding& BindingState::indexedBinding(BufferBindingTarget target, int index)
{
    TK_ASSERT(!insideList());
    TK_ASSERT(index >= 0 && index < indexedBindingCount, "Binding point outside the cached range");
    return m_indexedBindings[static_cast<int>(target)][index];
}

// Updates the cache only. The caller must follow it with the indexed bind, which changes the
// generic target in GL.
void BindingState::setGenericBinding(BufferBindingTarget target, GLuint buffer)
{
    if (target == BufferBindingTarget::Uniform)
        m_uniformBufferBinding = buffer;
    else
        m_transformFeedbackBufferBinding = buffer;
}

void BindingState::setBufferIndexedBinding(GLuint buffer, BufferBindingTarget target, int index, GLsizeiptr size)
{
    IndexedBinding& binding = indexedBinding(target, index);
    // A whole-buffer binding is cached with offset 0 and the size given. The size never reaches GL
    // here; it only makes a buffer whose size changed bind again: after {7, 0, 256}, asking for
    // buffer 7 with size 512 binds once more.
    if (binding.buffer != buffer || binding.offset > 0 || binding.size != size) {
        // Binding a point binds the generic target as a side effect.
        setGenericBinding(target, buffer);
        binding = {buffer, 0, size};
        m_gl.bindBufferBase(toGl(target), static_cast<GLuint>(index), buffer);
    } else if (target == BufferBindingTarget::TransformFeedback) {
        // The binding point is already right, but the generic target may have been bound to
        // another buffer since, so it alone is brought back.
        setTransformFeedbackBufferBinding(buffer);
    } else {
        setUniformBufferBinding(buffer);
    }
}

void BindingState::setBufferIndexedBinding(GLuint buffer, BufferBindingTarget target, int index, GLintptr offset,
                                         GLsizeiptr rangeSize)
{
    IndexedBinding& binding = indexedBinding(target, index);
    // A matching range returns at once and leaves the generic target as it is, unlike the
    // whole-buffer overload.
    if (binding.buffer == buffer && binding.offset == offset && binding.size == rangeSize)
        return;
    setGenericBinding(target, buffer);
    binding = {buffer, offset, rangeSize};
    m_gl.bindBufferRange(toGl(target), static_cast<GLuint>(index), buffer, offset, rangeSize);
}

void BindingState::setActiveTexture(GLuint unit)
{
    // Without multitexture the cached unit stays 0, so code indexing by the active unit uses the
    // first row.
    if (!m_gl.has(GlExtension::ARB_multitexture))
        return;
    checkTextureUnit(static_cast<int>(unit));
    changeRule(m_activeTexture, unit, StateType::Texture, [&] { m_gl.activeTexture(GL_TEXTURE0 + unit); });
}

GLuint BindingState::textureBinding(int unit, TextureTarget target) const
{
    checkTextureUnit(unit);
    return m_textureBinding[unit][static_cast<int>(target)];
}

double BindingState::textureBindingTime(int unit, TextureTarget target) const
{
    checkTextureUnit(unit);
    return m_textureBindingTime[unit][static_cast<int>(target)];
}

// The cached name and time are kept per unit and target, so binding a 2D texture does not disturb
// the entry of a cube map on the same unit.
void BindingState::setTextureBinding(int unit, TextureTarget target, GLuint name)
{
    if (target == TextureTarget::NoShape)
        return;
    checkTextureUnit(unit);
    const int index = static_cast<int>(target);
    GLuint& cached = m_textureBinding[unit][index];
    if (cached != name || insideList()) {
        // While a list is recorded the cache keeps its old name and the texture group is noted
        // instead, because a compiled command may take effect only when the list is called.
        if (insideList())
            recordGroup(StateType::Texture);
        else
            cached = name;
        // Bind on the wanted unit, then give the caller its active unit back.
        const GLuint previous = m_activeTexture;
        setActiveTexture(static_cast<GLuint>(unit));
        m_gl.bindTexture(textureTargetToGlTarget(target), name);
        setActiveTexture(previous);
    }
    // Updated even when the bind was skipped: it tells when the texture was last asked for.
    m_textureBindingTime[unit][index] = millisecondClock();
}

void BindingState::setSamplerBinding(int index, GLuint name)
{
    // An index outside 0 to 47 is ignored, where a texture unit outside that range fails an
    // assertion.
    if (index < 0 || index >= textureUnitCount)
        return;
    changeRule(m_samplerBinding[index], name, StateType::Texture,
               [&] { m_gl.bindSampler(static_cast<GLuint>(index), name); });
}

bool BindingState::activeTextureEnabled(TextureTarget target) const
{
    // Enabling is kept per unit, so the answer changes with the active unit.
    return m_activeTextureEnabling[m_activeTexture][static_cast<int>(target)];
}

void BindingState::setActiveTextureEnabled(TextureTarget target, bool flag)
{
    // Targets that are not available are skipped before GL sees them, and their cached flag stays
    // as it was.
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

void BindingState::setEnableTextureCubeMapSeamless(bool flag)
{
    setCapability(m_enableTextureCubeMapSeamless, GL_TEXTURE_CUBE_MAP_SEAMLESS, flag);
}

// Loads the matrix of the active unit and leaves the modelview mode current, whatever mode was set
// before. Only units 0 to 3 have an identity flag; a matrix set on unit 5, say, is not undone by
// resetAllTextureMatrix() and needs resetTextureMatrix() while that unit is active.
void BindingState::setTextureMatrix(const Matrix4f& matrix)
{
    if (insideList())
        recordGroup(StateType::Transform);
    else if (m_activeTexture < trackedTextureMatrixCount)
        m_textureMatrixIsIdentity[m_activeTexture] = false;
    m_gl.matrixMode(GL_TEXTURE);
    m_gl.loadMatrixf(&matrix.x.x);
    m_gl.matrixMode(GL_MODELVIEW);
}

void BindingState::resetTextureMatrix()
{
    m_gl.matrixMode(GL_TEXTURE);
    m_gl.loadIdentity();
    if (m_activeTexture < trackedTextureMatrixCount)
        m_textureMatrixIsIdentity[m_activeTexture] = true;
    m_gl.matrixMode(GL_MODELVIEW);
}

void BindingState::resetAllTextureMatrix()
{
    const GLuint active = m_activeTexture;
    m_gl.matrixMode(GL_TEXTURE);
    // The flags start as false, so the first call loads the identity on all four units. Later
    // calls touch only the units whose matrix was set since.
    for (int unit = trackedTextureMatrixCount - 1; unit >= 0; --unit) {
        if (m_textureMatrixIsIdentity[unit])
            continue;
        setActiveTexture(static_cast<GLuint>(unit));
        m_gl.loadIdentity();
        m_textureMatrixIsIdentity[unit] = true;
    }
    m_gl.matrixMode(GL_MODELVIEW);
    // The loop moves the active unit, so the caller's unit is put back at the end.
    setActiveTexture(active);
}

// `unit` must already be the active unit in GL: it only selects the cache row to clear, while the
// unbinds go to whichever unit is active. Index 0 is passed over, and the binding times are left
// alone.
void BindingState::unbindTextures(int unit)
{
    for (int target = 1; target < textureTargetCount; ++target) {
        const auto textureTarget = static_cast<TextureTarget>(target);
        if (!textureTargetAvailable(textureTarget))
            continue;
        m_gl.bindTexture(textureTargetToGlTarget(textureTarget), 0);
        m_textureBinding[unit][target] = 0;
    }
}

void BindingState::resetTexture(int unit)
{
    checkTextureUnit(unit);
    // The unit is switched in GL directly, past the cache, so m_activeTexture has to be set by
    // hand once unit 0 is active again.
    m_gl.activeTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    unbindTextures(unit);
    m_gl.activeTexture(GL_TEXTURE0);
    m_activeTexture = 0;
}

void BindingState::resetCurrentTexture()
{
    if (!m_gl.has(GlExtension::ARB_multitexture)) {
        unbindTextures(0);
        return;
    }
    // Drivers may offer more units than the cache tracks; the ones beyond it are never bound
    // through the cache.
    const int units = std::min<int>(static_cast<int>(m_limits.maxTextureImageUnits()), textureUnitCount);
    // Counting down makes unit 0 the last one activated, so the cached unit can be set to 0
    // without another GL call. With 32 units offered it walks 31 to 0; with 192 it starts at 47.
    for (int unit = units - 1; unit >= 0; --unit) {
        m_gl.activeTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        unbindTextures(unit);
    }
    m_activeTexture = 0;
}

} // namespace engine
