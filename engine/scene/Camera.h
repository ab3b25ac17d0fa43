#pragma once
// The node from which a render buffer looks at its scene. It draws nothing: each frame the
// buffer asks it for the projection (applyPerspective, from the viewport and the output's
// dots per inch) and for the view (apply, a look-at matrix towards its target or along its
// direction), then reads back the near plane, the viewport radius and the last viewing
// direction. It also turns screen gestures into movements: rotating an object about the
// camera's axes, orbiting and zooming relative to the target, moving in eye space.

#include "engine/core/math/Viewport.h"
#include "engine/scene/BaseSceneObject.h"
#include "toolkit/base/Event.h"

#include <functional>

namespace engine {

enum class CameraStyle { Perspective, Orthogonal, Ortho2D, Custom, InfinitePerspective, PerspectiveKeepFov };
enum class CameraKeepFovMode { HorizontalFov, VerticalFov };

class Camera : public BaseSceneObject {
public:
    // Sets the projection itself; viewPortRadius comes in as half the output's diagonal.
    using CustomPerspectiveEvent = std::function<void(const Viewport& viewport, int width, int height, int dpi,
        float& viewPortRadius)>;

    explicit Camera(tk::Component* owner = nullptr);
    ~Camera() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    float focalLength() const { return m_focalLength; }
    // A value not above 0 becomes 1.
    void setFocalLength(float value);
    float depthOfView() const { return m_depthOfView; }
    void setDepthOfView(float value);
    float nearPlaneBias() const { return m_nearPlaneBias; }
    // A value not above 0 becomes 1.
    void setNearPlaneBias(float value);
    float sceneScale() const { return m_sceneScale; }
    // Exactly 0 becomes 1; a larger scale zooms in.
    void setSceneScale(float value);
    CameraStyle cameraStyle() const { return m_cameraStyle; }
    void setCameraStyle(CameraStyle value);
    CameraKeepFovMode keepFovMode() const { return m_keepFovMode; }
    void setKeepFovMode(CameraKeepFovMode value);
    BaseSceneObject* targetObject() const { return m_targetObject; }
    void setTargetObject(BaseSceneObject* value);

    // Computed by applyPerspective.
    float nearPlane() const { return m_nearPlane; }
    float viewPortRadius() const { return m_viewPortRadius; }
    // The absolute viewing direction of the last apply.
    const Vector4f& lastDirection() const { return m_lastDirection; }

    // Multiplies the current context's view matrix by the camera's look-at matrix.
    void apply();
    // Multiplies the current context's projection matrix by the camera's projection; nothing
    // for an empty output. Throws AssertionFailed for an unknown style or keep mode.
    void applyPerspective(const Viewport& viewport, int width, int height, int dpi);

    // Deltas in degrees, about the camera's screen axes; the object keeps position and scale.
    void rotateObject(BaseSceneObject* object, float pitchDelta, float turnDelta, float rollDelta);
    void rotateTarget(float pitchDelta, float turnDelta, float rollDelta);
    void moveAroundTarget(float pitchDelta, float turnDelta);
    void moveAllAroundTarget(float pitchDelta, float turnDelta);
    void moveInEyeSpace(float forwardDistance, float rightDistance, float upDistance);
    void moveTargetInEyeSpace(float forwardDistance, float rightDistance, float upDistance);
    Vector4f absoluteEyeSpaceVector(float forwardDistance, float rightDistance, float upDistance) const;
    // Multiplies the distance to the target by the ratio; nothing without a target.
    void adjustDistanceToTarget(float distanceRatio);
    // 1 without a target.
    float distanceToTarget() const;
    Vector4f absoluteVectorToTarget() const;
    Vector4f absoluteRightVectorToTarget() const;
    Vector4f absoluteUpVectorToTarget() const;
    Vector4f screenDeltaToVector(int deltaX, int deltaY, float ratio, const Vector4f& planeNormal) const;
    Vector4f screenDeltaToVectorXY(int deltaX, int deltaY, float ratio) const;
    Vector4f screenDeltaToVectorXZ(int deltaX, int deltaY, float ratio) const;
    Vector4f screenDeltaToVectorYZ(int deltaX, int deltaY, float ratio) const;
    bool pointInFront(const Vector4f& point) const;
    // In degrees.
    float getFieldOfView(float viewportDimension) const;
    void setFieldOfView(float fieldOfView, float viewportDimension);
    // Turns Up a step towards the world's Y axis; a larger factor takes smaller steps.
    void autoLeveling(float factor);
    // Back to the default lens, looking down -Z from a distance that shows the output.
    void reset(const Viewport& viewport, int dpi);
    void zoomAll(const Viewport& viewport);

    void assign(const tk::Persistent& source) override;
    void notification(tk::Component* component, tk::Operation operation) override;
    void doRender(RenderContextInfo& rci, bool renderSelf, bool renderChildren) override;
    bool rayCastIntersect(const Vector4f&, const Vector4f&, Vector4f* = nullptr, Vector4f* = nullptr) const override
    {
        return false;
    }

    CustomPerspectiveEvent onCustomPerspective;
    // When set, apply() calls it instead of computing the view.
    tk::NotifyEvent deferredApply;

private:
    Matrix4f projectionMatrix(const Viewport& viewport, int width, int height, int dpi);
    void releaseFov() { m_fovY = -1; }
    // Towards the target, unnormalised; the direction as held without one.
    Vector4f lineOfSight() const;
    void transformationChangedUnlessLoading();

    float m_focalLength { 50 };
    float m_depthOfView { 100 };
    float m_nearPlane { 0 };
    float m_nearPlaneBias { 1 };
    float m_viewPortRadius { 0 };
    BaseSceneObject* m_targetObject { nullptr };
    Vector4f m_lastDirection {};
    CameraStyle m_cameraStyle { CameraStyle::Perspective };
    CameraKeepFovMode m_keepFovMode { CameraKeepFovMode::HorizontalFov };
    float m_sceneScale { 1 };
    // The fields of view (radians) captured by PerspectiveKeepFov; -1 when not captured.
    double m_fovY { -1 };
    double m_fovX { -1 };
};

} // namespace engine
