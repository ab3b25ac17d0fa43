#pragma once
// An actor that keeps its mesh objects in its stored form (property "MeshObjectsData"),
// instead of its behaviours and effects, so that a scene file holds a loaded 3DS model.

#include "engine/meshes/Actor.h"

namespace engine {

class File3DSActor : public Actor {
public:
    using Actor::Actor;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    void defineProperties(tk::Filer& filer) override;
};

} // namespace engine
