#pragma once
// Watches the component that owns an object over calls that run handlers: a handler may
// delete the owner, and with it the object (a viewer and its buffer, a material library and
// its textures). The owner is the nearest component up the chain of owners; an object that
// no component owns is never deleted that way.

#include "toolkit/base/ComponentWatch.h"

namespace engine {

class OwnerWatch {
public:
    explicit OwnerWatch(tk::Persistent* owner)
        : m_watched(owningComponent(owner) != nullptr)
        , m_owner(owningComponent(owner))
    {
    }

    // The owner was deleted since the watch began.
    bool gone() const { return m_watched && !m_owner; }

private:
    static tk::Component* owningComponent(tk::Persistent* object)
    {
        while (object && !dynamic_cast<tk::Component*>(object))
            object = object->owner();
        return dynamic_cast<tk::Component*>(object);
    }

    bool m_watched;
    tk::ComponentWatch<tk::Component> m_owner;
};

} // namespace engine
