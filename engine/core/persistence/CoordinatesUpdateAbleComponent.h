#pragma once
// Components that own coordinates (scene objects) hear of each change of them through
// coordinateChanged(), before the general change report.

#include "engine/core/persistence/UpdateAbleComponent.h"

namespace engine {

class CustomCoordinates;

class CoordinatesUpdateAble {
public:
    virtual void coordinateChanged(CustomCoordinates* sender) = 0;

protected:
    ~CoordinatesUpdateAble() = default;
};

class CoordinatesUpdateAbleComponent : public UpdateAbleComponent, public CoordinatesUpdateAble {
public:
    using UpdateAbleComponent::UpdateAbleComponent;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }
};

} // namespace engine
