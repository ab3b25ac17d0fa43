#pragma once

#include "engine/core/gl/BufferObjectHandle.h"
#include "engine/core/gl/GlConstants.h"
#include "engine/core/gl/StateCache.h"

namespace engine {

// A buffer of the pixels on their way into a texture.
class UnpackPboHandle : public BufferObjectHandle {
public:
    UnpackPboHandle() : BufferObjectHandle(GL_PIXEL_UNPACK_BUFFER, &BindingState::setPixelUnpackBufferBinding, GlExtension::ARB_pixel_buffer_object) {}
};

} // namespace engine
