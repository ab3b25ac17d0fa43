#pragma once
// An owned part of the engine's object tree (a colour, a coordinate, a texture, ...) that
// reports each change to its owner. Changes inside beginUpdate()/endUpdate() are reported
// once, when the outermost endUpdate() closes the bracket.

#include "engine/core/objects/Notifiable.h"
#include "toolkit/base/Component.h"
#include "toolkit/base/Event.h"
#include "toolkit/base/Persistent.h"

namespace engine {

class UpdatableObject : public tk::Persistent, public Notifiable {
public:
    explicit UpdatableObject(tk::Persistent* owner = nullptr);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    tk::Persistent* owner() const override { return m_owner; }
    int updating() const { return m_updating; }

    // Outside an update bracket: tells an owner that is an updatable object or component
    // (passing this object as the sender), then fires onNotifyChange with this object.
    // Descendants that override it end by calling this version.
    void notifyChange(tk::Persistent* sender) override;

    void beginUpdate() { ++m_updating; }
    // Closes a bracket; closing the outermost one notifies once. An endUpdate() without a
    // beginUpdate() throws AssertionFailed and leaves the depth at 0.
    void endUpdate();

    // Descendants that hold references to other objects override it.
    virtual void notification(tk::Persistent*, tk::Operation) {}

    tk::NotifyEvent onNotifyChange;

protected:
    // For copies made through a class's factory, which knows no owner.
    void setOwner(tk::Persistent* owner) { m_owner = owner; }

private:
    tk::Persistent* m_owner { nullptr };
    int m_updating { 0 };
};

} // namespace engine
