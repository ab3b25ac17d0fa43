#pragma once

#include "engine/core/gl/Context.h"

namespace engine {

// Keeps a rendering context active for the life of the object.
class ScopedActivation {
public:
    explicit ScopedActivation(Context& context) : m_context(&context) { m_context->activate(); }
    ~ScopedActivation()
    {
        if (m_context)
            m_context->deactivate();
    }
    // Leaves the context as it is on leaving: its holder was deleted meanwhile, and it with it.
    void forget() { m_context = nullptr; }
    ScopedActivation(const ScopedActivation&) = delete;
    ScopedActivation& operator=(const ScopedActivation&) = delete;

private:
    Context* m_context;
};

} // namespace engine
