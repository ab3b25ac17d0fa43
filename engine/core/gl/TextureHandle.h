#pragma once

#include "engine/core/gl/ContextHandle.h"
#include "engine/core/gl/TextureFormat.h"

namespace engine {

// A texture name. Its target is set once per name, by the first upload.
class TextureHandle : public ContextHandle {
public:
    TextureHandle() = default;
    ~TextureHandle() override;

    bool isValidName(GLuint name) const override;

    TextureTarget target() const { return m_target; }
    // Takes effect only while the name has no target yet.
    void setTarget(TextureTarget target);

protected:
    GLuint doAllocateHandle() override;
    // Clears every cached binding of the name before deleting it, so that the state cache never
    // keeps a deleted name.
    void doDestroyHandle(GLuint& name) override;

private:
    TextureTarget m_target { TextureTarget::NoShape };
};

} // namespace engine
