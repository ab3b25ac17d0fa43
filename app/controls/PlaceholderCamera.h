#pragma once
// A camera that keeps its position and the figures the handlers read. Its target is taken
// to be a child of the camera, `distanceToTarget` ahead along its direction (the view's
// backdrop sprite): zooming moves the camera and the target together, so the distance
// stays. Turning an object adds the deltas to the object's angles, where the engine
// turns it about the camera's axes.

#include "app/controls/Scene.h"

namespace app {

class PlaceholderCamera : public SceneCamera {
public:
    Vector3 position() const override { return m_position; }
    void setPosition(const Vector3& position) { m_position = position; }
    // The unit vector the camera looks along.
    Vector3 direction() const { return m_direction; }
    void setDirection(const Vector3& direction) { m_direction = direction; }
    float focalLength() const override { return m_focalLength; }
    void setFocalLength(float focalLength) { m_focalLength = focalLength; }
    float sceneScale() const override { return m_sceneScale; }
    void setSceneScale(float scale) { m_sceneScale = scale; }
    float distanceToTarget() const override { return m_distanceToTarget; }
    void setDistanceToTarget(float distance) { m_distanceToTarget = distance; }

    void adjustDistanceToTarget(float ratio) override;
    void rotateObject(SceneObject& object, float pitchDelta, float turnDelta, float rollDelta) override;

private:
    Vector3 m_position;
    Vector3 m_direction { 0, 0, 1 };
    float m_focalLength { 50 };
    float m_sceneScale { 1 };
    float m_distanceToTarget { 1 };
};

} // namespace app
