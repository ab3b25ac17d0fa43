#pragma once

#include "engine/core/gl/BufferObjectHandle.h"
#include "engine/core/gl/GlConstants.h"
#include "engine/core/gl/StateCache.h"

namespace engine {

// A buffer of the vertex data of a mesh.
class VboArrayBufferHandle : public BufferObjectHandle {
public:
    VboArrayBufferHandle() : BufferObjectHandle(GL_ARRAY_BUFFER, &BindingState::setArrayBufferBinding, GlExtension::ARB_vertex_buffer_object) {}
};

} // namespace engine
