#pragma once

#include "engine/core/math/Matrix.h"

#include <cstddef>

namespace engine {

// results[i] := transformPoint(points[i], m) for a whole list, the same bits, four points at a
// time where the target has SSE2. results may be points itself (in place); otherwise the two
// lists must not overlap.
void transformPointList(const Vector3f* points, std::size_t count, const Matrix4f& m, Vector3f* results);

} // namespace engine
