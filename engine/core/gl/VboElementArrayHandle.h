#pragma once

#include "engine/core/gl/BufferObjectHandle.h"
#include "engine/core/gl/GlConstants.h"
#include "engine/core/gl/StateCache.h"

namespace engine {

// A buffer of the vertex indices of a mesh.
class VboElementArrayHandle : public BufferObjectHandle {
public:
    VboElementArrayHandle() : BufferObjectHandle(GL_ELEMENT_ARRAY_BUFFER, &BindingState::setElementBufferBinding, GlExtension::ARB_vertex_buffer_object) {}
};

} // namespace engine
