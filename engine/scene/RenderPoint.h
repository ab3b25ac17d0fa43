#pragma once
// A hook in the tree where other code registers drawing callbacks, called in registration
// order when the point draws. Each callback comes with a notification that tells its party
// when the render point goes away.

#include "engine/scene/ImmaterialSceneObject.h"

#include <functional>
#include <vector>

namespace engine {

class RenderPoint : public ImmaterialSceneObject {
public:
    using RenderEvent = std::function<void(RenderPoint&, RenderContextInfo&)>;
    using FreedEvent = std::function<void(RenderPoint&)>;
    // Identifies a registration for unRegisterCallBack().
    using CallBackId = int;

    explicit RenderPoint(tk::Component* owner = nullptr);
    ~RenderPoint() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    CallBackId registerCallBack(RenderEvent renderEvent, FreedEvent renderPointFreed);
    // Nothing when the id is not registered.
    void unRegisterCallBack(CallBackId id);
    int callBackCount() const { return static_cast<int>(m_callBacks.size()); }
    // Tells every registered party, last first, that the point goes away, and forgets it.
    // Each entry leaves the list before its party is told, so a party may unregister
    // itself, or another one, from inside the notification.
    void clear();
    // Calls each render event in registration order.
    void buildList(RenderContextInfo& rci) override;

private:
    struct CallBack {
        CallBackId id;
        RenderEvent render;
        FreedEvent freed;
    };

    std::vector<CallBack> m_callBacks;
    CallBackId m_nextId { 1 };
};

} // namespace engine
