#pragma once
// A sphere, or a band and sector of one with optional caps, drawn on the unit sphere scaled
// by the radius.

#include "engine/scene/SphereBase.h"

namespace engine {

class Sphere : public SphereBase {
public:
    explicit Sphere(tk::Component* owner = nullptr);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    void buildList(RenderContextInfo& rci) override;
};

} // namespace engine
