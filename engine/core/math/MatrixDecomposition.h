#pragma once

#include "engine/core/math/Vector.h"

namespace engine {

// The parts of a 4 x 4 transform, sixteen packed floats in this order. The scale slots hold
// squared lengths and the rotation is in radians.
struct MatrixDecomposition {
    Vector3f scale;
    float shearXY{};
    float shearXZ{};
    float shearYZ{};
    Vector3f rotation;
    Vector3f translation;
    Vector4f perspective;
};

static_assert(isPackedRecord<MatrixDecomposition> && sizeof(MatrixDecomposition) == 64);
static_assert(offsetof(MatrixDecomposition, shearXY) == 12 && offsetof(MatrixDecomposition, rotation) == 24);
static_assert(offsetof(MatrixDecomposition, translation) == 36 && offsetof(MatrixDecomposition, perspective) == 48);

} // namespace engine
