/*
 * Manages a GL buffer's name, binding and storage for one target. Binding goes through a setter of
 * the binding cache, chosen at construction as a member pointer, so this code serves different
 * targets. The data calls name only the target, so the buffer has to be bound before them.
 */
#include "engine/core/gl/BufferObjectHandle.h"

#include "engine/core/gl/Context.h"
#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/StateCache.h"

#include "toolkit/base/Exception.h"

namespace engine {

BufferObjectHandle::BufferObjectHandle(GLenum target, BindingSetter binding, GlExtension requirement)
    : m_target(target), m_binding(binding), m_requirement(requirement)
{
}

// The handle is destroyed here because virtual calls made from the base destructor would no longer
// reach doDestroyHandle() below.
BufferObjectHandle::~BufferObjectHandle()
{
    destroyHandle();
}

bool BufferObjectHandle::isValidName(GLuint name) const
{
    return currentGl().isBuffer(name) != 0;
}

bool BufferObjectHandle::isSupported() const
{
    return currentGl().has(m_requirement);
}

void BufferObjectHandle::bind()
{
    (currentContext()->glStates().bindings().*m_binding)(handle());
}

void BufferObjectHandle::unbind()
{
    (currentContext()->glStates().bindings().*m_binding)(0);
}

GLuint BufferObjectHandle::doAllocateHandle()
{
    GLuint name = 0;
    currentGl().genBuffers(1, &name);
    return name;
}

void BufferObjectHandle::doDestroyHandle(GLuint& name)
{
    EntryPoints& gl = currentGl();
    // Reads off an error left by earlier calls, so that checkError() does not blame it on the
    // deletion.
    gl.getError();
    // Clears the cached binding before the name dies. GL may hand the same name out again, and a
    // stale cache entry would make the new buffer look already bound.
    unbind();
    gl.deleteBuffers(1, &name);
    gl.checkError();
}

void BufferObjectHandle::createFromData(const void* data, GLsizeiptr size, GLenum usage)
{
    allocateHandle();
    bind();
    bufferData(data, size, usage);
    unbind();
}

void BufferObjectHandle::bufferData(const void* data, GLsizeiptr size, GLenum usage)
{
    m_size = size;
    currentGl().bufferData(m_target, size, data, usage);
}

void BufferObjectHandle::bindBufferData(const void* data, GLsizeiptr size, GLenum usage)
{
    bind();
    bufferData(data, size, usage);
}

void BufferObjectHandle::bufferSubData(GLintptr offset, GLsizeiptr size, const void* data)
{
    // The bound is the size last given to bufferData(): with 64 bytes, offset 48 and size 16 pass,
    // size 17 does not.
    TK_ASSERT(offset >= 0 && size >= 0 && offset + size <= m_size);
    currentGl().bufferSubData(m_target, offset, size, data);
}

void* BufferObjectHandle::mapBuffer(GLenum access)
{
    return currentGl().mapBuffer(m_target, access);
}

void* BufferObjectHandle::mapBufferRange(GLintptr offset, GLsizeiptr length, GLbitfield access)
{
    return currentGl().mapBufferRange(m_target, offset, length, access);
}

void BufferObjectHandle::flush(GLintptr offset, GLsizeiptr length)
{
    currentGl().flushMappedBufferRange(m_target, offset, length);
}

bool BufferObjectHandle::unmapBuffer()
{
    // False means that GL lost the contents while they were mapped, and the data must be supplied
    // again.
    return currentGl().unmapBuffer(m_target) != 0;
}

} // namespace engine
