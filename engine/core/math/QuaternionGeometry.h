#pragma once

#include "engine/core/math/Matrix.h"
#include "engine/core/math/Quaternion.h"

namespace engine {

// The order in which euler angles compose: Xyz is Qx * Qy * Qz, grouped from the right.
enum class EulerRotationOrder { Xyz, Xzy, Yxz, Yzx, Zxy, Zyx };

float magnitude(const Quaternion& q);
// Scales q to unit length; a quaternion of (nearly) zero length becomes the identity.
void normalizeInPlace(Quaternion& q);
// The Hamilton product l * r.
Quaternion multiplyQuaternions(const Quaternion& l, const Quaternion& r);
// The rotation matrix of q (normalised first), for row vectors: a positive turn about z gives
// the same matrix as createRotationMatrixZ.
Matrix4f convertQuaternionToMatrix(const Quaternion& q);
// The unit quaternion of the rotation held in the 3 x 3 part of m.
Quaternion convertMatrixToQuaternion(const Matrix4f& m);
Quaternion createQuaternionFromAxisAngle(const Vector3f& axis, float angleDegrees);
Quaternion composeEulerQuaternion(EulerRotationOrder order, float xDegrees, float yDegrees, float zDegrees);
// As composeEulerQuaternion after wrapping the angles into -180..180. At gimbal lock (the
// middle angle at +-90 degrees) it interpolates halfway between the rotations a thousandth of
// a degree to either side.
Quaternion convertEulerToQuaternion(EulerRotationOrder order, float xDegrees, float yDegrees, float zDegrees);
// Spherical interpolation along the shorter arc; the result is normalised.
Quaternion slerpQuaternions(const Quaternion& q1, const Quaternion& q2, float t);
// Interpolates two triples of euler angles (radians, z-y-x order) through their quaternions.
Vector3f interpolateAngleTriples(const Vector3f& start, const Vector3f& stop, float t);

} // namespace engine
