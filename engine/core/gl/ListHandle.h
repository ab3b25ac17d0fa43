#pragma once

#include "engine/core/gl/ContextHandle.h"

namespace engine {

// A display list. Compiling and calling go through the current context's state cache, which
// records the state the list changes and restores it around each call.
class ListHandle : public ContextHandle {
public:
    ListHandle() = default;
    ~ListHandle() override;

    bool isValidName(GLuint name) const override;

    void newList(GLenum mode);
    void endList();
    void callList();

protected:
    GLuint doAllocateHandle() override;
    void doDestroyHandle(GLuint& name) override;
};

} // namespace engine
