#pragma once
// Watches what the whole of a frame's drawing depends on, over the handlers called on the way
// (an object's own drawing, its visibility, a texture's file name): the scene it draws and the
// viewer, whose context holds the states and the matrix stack the walk draws with.

#include "engine/core/RenderContextInfo.h"
#include "engine/core/objects/OwnerWatch.h"

namespace engine {

class FrameWatch {
public:
    FrameWatch(tk::Component& scene, tk::Persistent* viewer) : m_scene(&scene), m_viewer(viewer) {}

    bool sceneGone() const { return !m_scene; }
    bool viewerGone() const { return m_viewer.gone(); }

private:
    tk::ComponentWatch<tk::Component> m_scene;
    OwnerWatch m_viewer;
};

// After a call that ran handlers: marks the walk as ended when they deleted what the call was
// for (`gone`), the scene or the viewer (then the context went too), and tells whether the walk
// has ended.
inline bool endWalkIfGone(RenderContextInfo& rci, bool gone)
{
    if (rci.frame && rci.frame->viewerGone())
        rci.contextGone = true;
    if (gone || rci.contextGone || (rci.frame && rci.frame->sceneGone()))
        rci.walkEnded = true;
    return rci.walkEnded;
}

} // namespace engine
