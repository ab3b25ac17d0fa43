#pragma once
// Components that own coordinates (scene objects) hear of each change of them through
// coordinateChanged(), before the general change report.

#include "engine/core/objects/UpdatableComponent.h"

namespace engine {

class CustomCoordinates;

class CoordinatesUpdatable {
public:
    virtual void coordinateChanged(CustomCoordinates* sender) = 0;

protected:
    ~CoordinatesUpdatable() = default;
};

class CoordinatesUpdatableComponent : public UpdatableComponent, public CoordinatesUpdatable {
public:
    using UpdatableComponent::UpdatableComponent;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }
};

} // namespace engine
