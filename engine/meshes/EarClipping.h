#pragma once
// Cutting a simple polygon into triangles by ear clipping: each step cuts off the ear whose
// neighbours lie closest together. The tests are made in the polygon's own plane, oriented
// by its normal summed over all its edges, so they hold wherever the polygon lies.

#include "engine/core/math/Vector.h"
#include "toolkit/base/Exception.h"

#include <array>
#include <vector>

namespace engine {

class AffineVectorList;
class IntegerList;

// A polygon that has no ear left to cut (degenerate, self-crossing, or with neighbours 10000
// units or more apart).
class TessellationError : public tk::Exception {
public:
    TessellationError() : tk::Exception("Failed to tessellate polygon.") {}
};

// The triangles of the polygon whose corners are `corners` (in order), as positions in that
// list; n - 2 triangles for n >= 3 corners, none for fewer.
std::vector<std::array<int, 3>> earClipPositions(const std::vector<Vector3f>& corners);

// Appends the triangles of the polygon (indices into `vertices`, all inside it) to
// `triangles` as index triples.
void earClipPolygon(const AffineVectorList& vertices, const IntegerList& polygon, IntegerList& triangles);

} // namespace engine
