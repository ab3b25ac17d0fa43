#pragma once

#include "engine/core/gl/ContextHandle.h"
#include "engine/core/gl/GlFeatures.h"

namespace engine {

class BindingState;

// A GL buffer object bound to one target. Binding goes through the current context's state
// cache, so an unchanged binding costs no GL call. Only createFromData() and bindBufferData()
// bind the buffer themselves; the other data operations act on whatever is bound.
class BufferObjectHandle : public ContextHandle {
public:
    ~BufferObjectHandle() override;

    bool isValidName(GLuint name) const override;
    bool isSupported() const override;

    GLenum target() const { return m_target; }
    GLsizeiptr bufferSize() const { return m_size; }
    void bind();
    void unbind();

    // Allocates a name, then binds, fills and unbinds the buffer.
    void createFromData(const void* data, GLsizeiptr size, GLenum usage);
    void bufferData(const void* data, GLsizeiptr size, GLenum usage);
    void bindBufferData(const void* data, GLsizeiptr size, GLenum usage);
    // The range must lie inside the buffer's size.
    void bufferSubData(GLintptr offset, GLsizeiptr size, const void* data);
    void* mapBuffer(GLenum access);
    void* mapBufferRange(GLintptr offset, GLsizeiptr length, GLbitfield access);
    void flush(GLintptr offset, GLsizeiptr length);
    bool unmapBuffer();

protected:
    using BindingSetter = void (BindingState::*)(GLuint);
    BufferObjectHandle(GLenum target, BindingSetter binding, GlExtension requirement);

    GLuint doAllocateHandle() override;
    void doDestroyHandle(GLuint& name) override;

private:
    GLenum m_target;
    BindingSetter m_binding;
    GlExtension m_requirement;
    GLsizeiptr m_size { 0 };
};

} // namespace engine
