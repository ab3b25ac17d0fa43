#pragma once
// The reference transform of an imported 3DS mesh: from the file's world coordinates of its
// vertices to its local frame, the inverse of its mesh matrix (rows X, Y, Z and the
// translation), turned half round about Y when the matrix mirrors.

#include "engine/core/math/Matrix.h"

#include <array>

namespace engine {

Matrix4f meshReferenceMatrix3DS(const std::array<float, 12>& meshMatrix);

} // namespace engine
