#pragma once
// An engine component that hears about changes of its parts and passes them up to an owner
// that is an updatable component too.

#include "engine/core/objects/CadencedComponent.h"

namespace engine {

class UpdatableComponent : public CadencedComponent, public Notifiable {
public:
    using CadencedComponent::CadencedComponent;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    // Calls the owner's notifyChange(this) when the owner is an updatable component.
    void notifyChange(tk::Persistent* sender) override;
};

} // namespace engine
