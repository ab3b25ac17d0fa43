/*
 * Keeps a list of registered callbacks and runs them whenever the point is drawn. Registration
 * returns an id for later removal, and clear(), also run by the destructor, tells the remaining
 * parties that the point is going.
 */
#include "engine/scene/RenderPoint.h"

#include "engine/core/objects/ClassFactories.h"
#include "toolkit/base/ClassInfo.h"

#include <algorithm>

namespace engine {

RenderPoint::RenderPoint(tk::Component* owner) : ImmaterialSceneObject(owner)
{
    // The style is read, extended and written back so that the styles set by the base class are
    // kept.
    ObjectStyles style = objectStyle();
    style.insert(ObjectStyle::DirectDraw);
    setObjectStyle(style);
}

RenderPoint::~RenderPoint()
{
    clear();
}

const tk::ClassInfo& RenderPoint::staticClassInfo()
{
    static const tk::ClassInfo info("TGLRenderPoint", &ImmaterialSceneObject::staticClassInfo(), {},
        ownedFactoryOf<RenderPoint>());
    return info;
}

RenderPoint::CallBackId RenderPoint::registerCallBack(RenderEvent renderEvent, FreedEvent renderPointFreed)
{
    // Ids count up and are not reused after removal, so an old id cannot remove a newer
    // registration.
    const CallBackId id = m_nextId++;
    m_callBacks.push_back({ id, std::move(renderEvent), std::move(renderPointFreed) });
    return id;
}

void RenderPoint::unRegisterCallBack(CallBackId id)
{
    const auto found
        = std::find_if(m_callBacks.begin(), m_callBacks.end(), [id](const CallBack& c) { return c.id == id; });
    if (found != m_callBacks.end())
        m_callBacks.erase(found);
}

void RenderPoint::clear()
{
    // Emptiness is tested afresh each time, because a notification may change the list; a party
    // registered during it is told as well.
    while (!m_callBacks.empty()) {
        const CallBack last = std::move(m_callBacks.back());
        m_callBacks.pop_back();
        if (last.freed)
            last.freed(*this);
    }
}

void RenderPoint::buildList(RenderContextInfo& rci)
{
    // A callback may register or unregister others: walk a copy.
    const std::vector<CallBack> callBacks = m_callBacks;
    // Because of the copy, a callback unregistered during this pass is still called in it, and one
    // registered during it waits for the next.
    for (const CallBack& callBack : callBacks)
        if (callBack.render)
            callBack.render(*this, rci);
}

} // namespace engine
