#pragma once
// Watches what the whole of a frame's drawing depends on, over the handlers called on the way
// (an object's own drawing, its visibility, a texture's file name): the scene it draws, the
// viewer and the context it draws with, which holds the states and the matrix stack of the walk
// (a handler may delete the viewer, or have it remake its context), and what the walk goes
// through and draws with (the tree of objects, the material libraries, the mesh objects and their
// face groups).

#include "engine/core/ContextWatch.h"
#include "engine/core/RenderContextInfo.h"
#include "engine/core/WalkRemovals.h"

#include <algorithm>
#include <vector>

namespace engine {

class FrameWatch {
public:
    FrameWatch(tk::Component& scene, tk::Persistent* viewer, const Lifetime* context = nullptr)
        : m_scene(&scene)
        , m_context(viewer, context)
    {
        drawing().push_back(++started());
    }
    // Frames end in the reverse order they started: a handler may draw another viewer's frame
    // inside one.
    ~FrameWatch() { drawing().pop_back(); }
    FrameWatch(const FrameWatch&) = delete;
    FrameWatch& operator=(const FrameWatch&) = delete;

    bool sceneGone() const { return !m_scene; }
    // The viewer went, or the context the frame draws with.
    bool contextGone() const { return m_context.contextGone(); }
    bool somethingRemoved() const { return WalkRemovals::current() != m_removals; }

    // Frames are numbered from 1 as they start, in the whole program. What a frame whose walk
    // ended left applied, it never took off: such a state belongs to that frame's number, and
    // counts only while that frame is being drawn. This is the number of the innermost frame
    // being drawn; 0 between frames.
    static unsigned long long innermost() { return drawing().empty() ? 0 : drawing().back(); }
    // Whether the frame of that number has started and not ended.
    static bool beingDrawn(unsigned long long frame)
    {
        return std::find(drawing().begin(), drawing().end(), frame) != drawing().end();
    }

private:
    static unsigned long long& started()
    {
        static unsigned long long value = 0;
        return value;
    }
    static std::vector<unsigned long long>& drawing()
    {
        static std::vector<unsigned long long> frames;
        return frames;
    }

    tk::ComponentWatch<tk::Component> m_scene;
    ContextWatch m_context;
    unsigned m_removals { WalkRemovals::current() };
};

// Whether the viewer or its context went, and with the context the states and the matrix stack
// the walk draws with. Asked also where the walk unwinds from a handler that threw once it had
// deleted the viewer or remade its context, which no check after a call has marked in
// `contextGone` yet.
inline bool viewerContextGone(const RenderContextInfo& rci)
{
    return rci.contextGone || (rci.frame && rci.frame->contextGone());
}

// After a call that ran handlers: marks the walk as ended when they deleted what the call was
// for (`gone`), the scene, the viewer or its context, or removed anything else the walk goes
// through or draws with, and tells whether the walk has ended.
inline bool endWalkIfGone(RenderContextInfo& rci, bool gone)
{
    if (viewerContextGone(rci))
        rci.contextGone = true;
    if (gone || rci.contextGone || (rci.frame && (rci.frame->sceneGone() || rci.frame->somethingRemoved())))
        rci.walkEnded = true;
    return rci.walkEnded;
}

} // namespace engine
