#pragma once
// A level of the matrix stack a frame's walk draws with: pushed as the scope begins and popped
// as it ends, also when an exception passes, unless a handler deleted the viewer and the stack
// with its context.

#include "engine/core/FrameWatch.h"
#include "engine/core/RenderContextInfo.h"
#include "engine/core/gl/Transformation.h"

namespace engine {

class StackLevel {
public:
    explicit StackLevel(const RenderContextInfo& rci) : m_rci(rci) { m_rci.pipelineTransformation->push(); }
    ~StackLevel()
    {
        if (!viewerContextGone(m_rci))
            m_rci.pipelineTransformation->pop();
    }
    StackLevel(const StackLevel&) = delete;
    StackLevel& operator=(const StackLevel&) = delete;

private:
    const RenderContextInfo& m_rci;
};

} // namespace engine
