#pragma once
// A scene object with a material and a hint: it draws itself with its material applied,
// once per pass that the material asks for, then its children with their own materials.
// SceneObject is the published form, the base of the drawable primitives and meshes.

#include "engine/scene/BaseSceneObject.h"
#include "engine/textures/Material.h"

#include <string>

namespace engine {

class CustomSceneObject : public BaseSceneObject {
public:
    explicit CustomSceneObject(tk::Component* owner = nullptr);
    ~CustomSceneObject() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    Material& material() const { return *m_material; }
    void setMaterial(const Material& value);
    const std::string& hint() const { return m_hint; }
    void setHint(const std::string& hint) { m_hint = hint; }

    void assign(const tk::Persistent& source) override;
    void loaded() override;
    // The material's, or of its library material when it is linked to one.
    bool blended() const override;
    void destroyHandle() override;
    void doRender(RenderContextInfo& rci, bool renderSelf, bool renderChildren) override;

private:
    std::unique_ptr<Material> m_material;
    std::string m_hint;
};

class SceneObject : public CustomSceneObject {
public:
    using CustomSceneObject::CustomSceneObject;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }
};

} // namespace engine
