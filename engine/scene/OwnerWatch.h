#pragma once
// Watches the component that owns an object over calls that run handlers: a handler may
// delete the owner, and with it the object (a viewer and its buffer). An owner that is no
// component is never deleted that way.

#include "toolkit/gui/ComponentWatch.h"

namespace engine {

class OwnerWatch {
public:
    explicit OwnerWatch(tk::Persistent* owner)
        : m_watched(dynamic_cast<tk::Component*>(owner) != nullptr)
        , m_owner(dynamic_cast<tk::Component*>(owner))
    {
    }

    // The owner was deleted since the watch began.
    bool gone() const { return m_watched && !m_owner; }

private:
    bool m_watched;
    tk::ComponentWatch<tk::Component> m_owner;
};

} // namespace engine
