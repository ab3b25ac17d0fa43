#pragma once
// Watches, over calls that run handlers, the viewer that owns a buffer and the context the buffer
// draws with. A handler may delete the viewer, and the buffer and its context with it; or have
// the viewer remake its window and context (another pixel format, another parent) while the
// buffer stays. Either way nothing may touch the context the watch began with, nor the states and
// the matrix stack it held.

#include "engine/core/objects/Lifetime.h"
#include "engine/core/objects/OwnerWatch.h"

#include <optional>

namespace engine {

class ContextWatch {
public:
    // Without a context, only the viewer is watched.
    ContextWatch(tk::Persistent* viewer, const Lifetime* context)
        : m_viewer(viewer)
    {
        if (context)
            m_context.emplace(*context);
    }

    // The viewer went, and the buffer with it: nothing of the buffer may be touched.
    bool viewerGone() const { return m_viewer.gone(); }
    // The context went, with the viewer or alone.
    bool contextGone() const { return (m_context && m_context->ended()) || viewerGone(); }

private:
    OwnerWatch m_viewer;
    std::optional<LifetimeWatch> m_context;
};

} // namespace engine
