#pragma once

#include "engine/core/math/Matrix.h"

namespace engine {

// The six planes of a view volume, each with a unit normal pointing inwards and its offset in w.
struct Frustum {
    Vector4f leftPlane;
    Vector4f topPlane;
    Vector4f rightPlane;
    Vector4f bottomPlane;
    Vector4f nearPlane;
    Vector4f farPlane;
};

static_assert(isPackedRecord<Frustum> && sizeof(Frustum) == 96);

// The view volume of a model-view-projection matrix.
Frustum extractFrustumFromMatrix(const Matrix4f& modelViewProjection);
// True when the sphere lies wholly outside one of the planes; touching from outside is not
// outside.
bool isSphereOutsideFrustum(const Vector3f& center, const Frustum& frustum, float radius);
// The radius of the outline circle of a sphere seen from distance, in the plane through its centre.
float computeSphereOutlineRadius(float distance, float radius);

} // namespace engine
