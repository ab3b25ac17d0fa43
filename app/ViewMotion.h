#pragma once
// How the mouse moves the 3D view: the zoom ratio of a wheel turn, the pan of the model for
// a drag with the middle button, and the colour component a slider position gives.

#include "engine/core/math/Vector.h"

namespace app {

// The factor by which a wheel turn multiplies the camera's distance to its target: 1.1 to
// the power delta / 1020, about 1.0113 for one notch forward (delta 120).
float wheelZoomRatio(int wheelDelta);

// What the pan needs to know of the camera.
struct PanCamera {
    engine::Vector3f position;
    float distanceToTarget { 0 };
    float focalLength { 0 };
    float sceneScale { 1 };
};

// The translation (w = 0) of the model for a mouse move of (dX, dY) pixels, dX = last X − X
// and dY = last Y − Y: across the screen, in the plane facing the camera, so that the model
// follows the mouse by the same amount at every zoom level.
engine::Vector4f panTranslation(const PanCamera& camera, int dX, int dY);

// A colour component for a slider position of 0 to 255: 0 to 6.375.
float sliderColourComponent(int sliderValue);

} // namespace app
