#pragma once
// The root of the engine's components that advance with time (the scene, the material
// library, shaders): doProgress() does nothing until a descendant overrides it.

#include "engine/core/objects/Notifiable.h"
#include "toolkit/base/Component.h"

namespace engine {

class CadencedComponent : public tk::Component, public Progressable {
public:
    using tk::Component::Component;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    void doProgress(const ProgressTimes&) override {}
};

} // namespace engine
