#pragma once
// Scene objects that draw without applying a material: the GL state in force (the previous
// object's material, or the object's own commands) is what the drawing gets. The
// camera-invariant object draws as if the camera had not moved, or not turned; the direct-GL
// object hands its drawing to an event handler.

#include "engine/scene/CustomSceneObject.h"
#include "toolkit/base/Event.h"

namespace engine {

class ImmaterialSceneObject : public CustomSceneObject {
public:
    using CustomSceneObject::CustomSceneObject;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    void doRender(RenderContextInfo& rci, bool renderSelf, bool renderChildren) override;
};

// Position: the camera's translation is cancelled, its orientation kept. Orientation: the
// camera's view is replaced by a half turn about X. Either way the object is placed by its
// local matrix alone.
enum class CameraInvarianceMode { None, Position, Orientation };

class CameraInvariantObject : public ImmaterialSceneObject {
public:
    using ImmaterialSceneObject::ImmaterialSceneObject;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    CameraInvarianceMode camInvarianceMode() const { return m_camInvarianceMode; }
    void setCamInvarianceMode(CameraInvarianceMode mode);

    void assign(const tk::Persistent& source) override;
    // Throws AssertionFailed for an unknown mode.
    void doRender(RenderContextInfo& rci, bool renderSelf, bool renderChildren) override;

private:
    CameraInvarianceMode m_camInvarianceMode { CameraInvarianceMode::None };
};

class DirectOpenGl : public ImmaterialSceneObject {
public:
    using RenderEvent = tk::Event<DirectOpenGl&, RenderContextInfo&>;

    // Draws directly every frame until useBuildList is set.
    explicit DirectOpenGl(tk::Component* owner = nullptr);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    // With a build list the handler's commands are recorded once per context (and after
    // each structure change) and replayed; without, the handler runs every frame.
    bool useBuildList() const { return m_useBuildList; }
    void setUseBuildList(bool value);
    bool blend() const { return m_blend; }
    void setBlend(bool value);

    void assign(const tk::Persistent& source) override;
    void buildList(RenderContextInfo& rci) override;
    // No extent.
    Vector4f axisAlignedDimensionsUnscaled() const override { return Vector4f::nullPoint(); }
    bool blended() const override { return m_blend; }

    RenderEvent onRender;

private:
    bool m_useBuildList { false };
    bool m_blend { false };
};

} // namespace engine
