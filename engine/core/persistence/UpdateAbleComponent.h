#pragma once
// An engine component that hears about changes of its parts and passes them up to an owner
// that is an update-able component too.

#include "engine/core/persistence/CadenceAbleComponent.h"

namespace engine {

class UpdateAbleComponent : public CadenceAbleComponent, public NotifyAble {
public:
    using CadenceAbleComponent::CadenceAbleComponent;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    // Calls the owner's notifyChange(this) when the owner is an update-able component.
    void notifyChange(tk::Persistent* sender) override;
};

} // namespace engine
