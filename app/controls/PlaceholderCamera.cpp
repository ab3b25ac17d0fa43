#include "app/controls/PlaceholderCamera.h"

namespace app {

void PlaceholderCamera::adjustDistanceToTarget(float ratio)
{
    // The camera moves away from (ratio > 1) or towards its target; the target, riding
    // with the camera, moves as far, so the distance between them does not change.
    const float step = m_distanceToTarget * (ratio - 1);
    m_position = { m_position.x - m_direction.x * step, m_position.y - m_direction.y * step,
        m_position.z - m_direction.z * step };
}

void PlaceholderCamera::rotateObject(SceneObject& object, float pitchDelta, float turnDelta, float rollDelta)
{
    object.setPitchAngle(object.pitchAngle() + pitchDelta);
    object.setTurnAngle(object.turnAngle() + turnDelta);
    object.setRollAngle(object.rollAngle() + rollDelta);
}

} // namespace app
