#pragma once
// The static mesh scene object: a base mesh whose models come from mesh files and draw with
// their own materials. The application shows its power unit and mounts in free forms.

#include "engine/meshes/BaseMesh.h"

namespace engine {

class FreeForm : public BaseMesh {
public:
    explicit FreeForm(tk::Component* owner = nullptr);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }
};

} // namespace engine
