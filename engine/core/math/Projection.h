#pragma once

#include "engine/core/math/Matrix.h"
#include "engine/core/math/Viewport.h"

namespace engine {

// View and projection matrices for row vectors, and the mapping between object space and
// window space.

Matrix4f createLookAtMatrix(const Vector4f& eye, const Vector4f& center, const Vector4f& up);
Matrix4f createFrustumMatrix(float left, float right, float bottom, float top, float zNear, float zFar);
// fovDegrees is the vertical field of view, clamped to 0..179.9.
Matrix4f createPerspectiveMatrix(float fovDegrees, float aspect, float zNear, float zFar);
Matrix4f createOrthoMatrix(float left, float right, float bottom, float top, float zNear, float zFar);
// Restricts drawing to a deltaX x deltaY pixel region around (x, y); the identity unless both
// deltas are positive.
Matrix4f createPickMatrix(float x, float y, float deltaX, float deltaY, const Viewport& viewport);
// Maps an object point to window coordinates (z in 0..1). False when the transformed w is 0;
// windowVector then holds the transformed point.
bool projectPoint(const Vector4f& objectVector, const Matrix4f& viewProjection, const Viewport& viewport,
                  Vector4f& windowVector);
// The inverse of projectPoint; a singular matrix is taken as the identity. False when the
// transformed w is 0; objectVector then holds the transformed point.
bool unprojectPoint(const Vector4f& windowVector, const Matrix4f& viewProjection, const Viewport& viewport,
                    Vector4f& objectVector);

} // namespace engine
