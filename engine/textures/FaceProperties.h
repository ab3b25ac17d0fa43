#pragma once
// The lighting colours and shininess of one face side of a material.

#include "engine/core/gl/StateEnums.h"
#include "engine/core/objects/Color.h"

namespace engine {

struct RenderContextInfo;

class FaceProperties : public UpdatableObject {
public:
    explicit FaceProperties(tk::Persistent* owner = nullptr);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    Color& ambient() { return m_ambient; }
    const Color& ambient() const { return m_ambient; }
    Color& diffuse() { return m_diffuse; }
    const Color& diffuse() const { return m_diffuse; }
    Color& specular() { return m_specular; }
    const Color& specular() const { return m_specular; }
    Color& emission() { return m_emission; }
    const Color& emission() const { return m_emission; }
    // The setters copy the components and notify.
    void setAmbient(const Color& value) { setColor(m_ambient, value); }
    void setDiffuse(const Color& value) { setColor(m_diffuse, value); }
    void setSpecular(const Color& value) { setColor(m_specular, value); }
    void setEmission(const Color& value) { setColor(m_emission, value); }

    static constexpr int maxShininess = 128;
    int shininess() const { return m_shininess; }
    // Clamped to 0..128; notifies on change.
    void setShininess(int value);

    // The colours through the state cache, as the material of the given face.
    void apply(RenderContextInfo& rci, CullFaceMode face) const;
    // The diffuse colour as the current colour, sent straight to GL.
    void applyNoLighting(RenderContextInfo& rci) const;

    // From other face properties; any other source is ignored.
    void assign(const tk::Persistent& source) override;

private:
    void setColor(Color& target, const Color& value);

    Color m_ambient;
    Color m_diffuse;
    Color m_specular;
    Color m_emission;
    int m_shininess { 0 };
};

} // namespace engine
