#include "app/ViewMotion.h"

#include "engine/core/math/VectorGeometry.h"

#include <cmath>

namespace app {

namespace {

// Screen pixels to scene units at a focal length of 1 and a target distance of 1.
constexpr double panPerPixel = 0.132;
constexpr float sliderSteps = 40;

engine::Vector4f scaled(const engine::Vector4f& v, float factor)
{
    return { v.x * factor, v.y * factor, v.z * factor, 0 };
}

} // namespace

float wheelZoomRatio(int wheelDelta)
{
    return static_cast<float>(std::pow(1.1, wheelDelta / 1020.0));
}

engine::Vector4f panTranslation(const PanCamera& camera, int dX, int dY)
{
    engine::Vector4f toCamera { camera.position.x, camera.position.y, camera.position.z, 0 };
    engine::normalizeInPlace(toCamera);
    // The world's Y axis made perpendicular to the line of sight, and the screen's right.
    const float along = engine::dotProduct(toCamera, engine::Vector4f::yAxis());
    engine::Vector4f up { -along * toCamera.x, 1 - along * toCamera.y, -along * toCamera.z, 0 };
    engine::Vector4f right = engine::crossProduct(up, toCamera);
    engine::normalizeInPlace(up);
    engine::normalizeInPlace(right);

    const double distance = camera.distanceToTarget;
    const auto a = static_cast<float>(distance * ((-dX) * panPerPixel / camera.sceneScale) / camera.focalLength);
    const auto b = static_cast<float>(distance * (dY * panPerPixel / camera.sceneScale) / camera.focalLength);
    const engine::Vector4f across = scaled(right, a);
    const engine::Vector4f upward = scaled(up, b);
    return { across.x + upward.x, across.y + upward.y, across.z + upward.z, 0 };
}

float sliderColourComponent(int sliderValue)
{
    return static_cast<float>(sliderValue) / sliderSteps;
}

} // namespace app
