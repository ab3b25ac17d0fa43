#pragma once
// Compiles what a drawing step draws into a display list, the list ending on every path out. A
// handler called on the way may delete the viewer, and with its context the states that hold
// the list open: the list is then left as it is.

#include "engine/core/FrameWatch.h"
#include "engine/core/RenderContextInfo.h"
#include "engine/core/gl/GlConstants.h"
#include "engine/core/gl/StateCache.h"

namespace engine {

template <typename Draw>
void compileList(RenderContextInfo& rci, GLuint list, Draw draw)
{
    rci.glStates->newList(list, GL_COMPILE);
    try {
        draw();
    } catch (...) {
        if (!viewerContextGone(rci))
            rci.glStates->endList();
        throw;
    }
    if (!rci.contextGone)
        rci.glStates->endList();
}

} // namespace engine
