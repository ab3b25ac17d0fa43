#pragma once

#include "engine/core/gl/ContextHandle.h"

namespace engine {

// A handle whose names are made and deleted by its owner's callbacks (samplers, shaders). Its
// names are never shared between contexts.
class VirtualHandle : public ContextHandle {
public:
    using Event = std::function<void(VirtualHandle&, GLuint& name)>;

    VirtualHandle() = default;
    ~VirtualHandle() override;

    bool isShareable() const override { return false; }

    Event onAllocate;
    Event onDestroy;
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    GLuint doAllocateHandle() override;
    void doDestroyHandle(GLuint& name) override;

private:
    int m_tag { 0 };
};

// A virtual handle whose names serve the whole sharing group (a font's list bases).
class VirtualHandleTransf : public VirtualHandle {
public:
    bool isShareable() const override { return true; }
};

} // namespace engine
