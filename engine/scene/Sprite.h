#pragma once
// A textured rectangle that always faces the camera, sized in world units, with an
// optional rotation in the view plane and mirroring of its texture. It is never culled.

#include "engine/scene/CustomSceneObject.h"

namespace engine {

class Sprite : public SceneObject {
public:
    explicit Sprite(tk::Component* owner = nullptr);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    float width() const { return m_width; }
    void setWidth(float value);
    float height() const { return m_height; }
    void setHeight(float value);
    // Degrees, about the viewing axis.
    float rotation() const { return m_rotation; }
    void setRotation(float value);
    // The material's diffuse alpha while the sprite draws; kept within 0..1.
    float alphaChannel() const { return m_alphaChannel; }
    void setAlphaChannel(float value);
    bool mirrorU() const { return m_mirrorU; }
    void setMirrorU(bool value);
    bool mirrorV() const { return m_mirrorV; }
    void setMirrorV(bool value);
    void setSize(float width, float height);
    void setSquareSize(float size) { setSize(size, size); }

    void assign(const tk::Persistent& source) override;
    Vector4f axisAlignedDimensionsUnscaled() const override;
    void buildList(RenderContextInfo& rci) override;

private:
    float m_width { 1 };
    float m_height { 1 };
    float m_rotation { 0 };
    float m_alphaChannel { 1 };
    bool m_mirrorU { false };
    bool m_mirrorV { false };
};

} // namespace engine
