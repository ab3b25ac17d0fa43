#pragma once
// A scene object that a loaded 3DS object made (or took from the scene) and frees with
// itself, while the scene tree, which holds it as a child, may free it first: the holder then
// forgets it instead of freeing it twice.

#include "engine/scene/BaseSceneObject.h"

namespace engine {

class HeldSceneObject : public tk::Component {
public:
    HeldSceneObject() = default;
    explicit HeldSceneObject(BaseSceneObject* object) { reset(object); }
    ~HeldSceneObject() override { reset(nullptr); }

    // Null once the object is gone.
    BaseSceneObject* get() const { return m_object; }
    template <class T>
    T* as() const { return dynamic_cast<T*>(m_object); }
    // Frees the object held and holds `object` (may be null).
    void reset(BaseSceneObject* object);

protected:
    void notification(tk::Component* component, tk::Operation operation) override;

private:
    BaseSceneObject* m_object { nullptr };
};

} // namespace engine
