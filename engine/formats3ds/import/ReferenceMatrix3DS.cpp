#include "engine/formats3ds/import/ReferenceMatrix3DS.h"

#include "engine/core/math/MatrixGeometry.h"
#include "engine/core/math/VectorGeometry.h"

#include <cmath>
#include <numbers>

namespace engine {

Matrix4f meshReferenceMatrix3DS(const std::array<float, 12>& e)
{
    Matrix4f m { { e[0], e[1], e[2], 0 }, { e[3], e[4], e[5], 0 }, { e[6], e[7], e[8], 0 },
        { e[9], e[10], e[11], 1 } };
    invertMatrixInPlace(m);
    // The same axes made orthonormal (keeping the X axis's length): a Z axis pointing the
    // other way shows a mirroring matrix.
    Matrix4f q = m;
    const float scale = vectorLength(q.x);
    orthonormalizeMatrixInPlace(q);
    multiplyMatrixByScalar(q, scale);
    q.w = m.w;
    const Vector4f difference = m.z - q.z;
    // A comparison with a value that is not a number counts as true.
    const auto beyond = [](float d, float z) { return !(std::fabs(d) <= std::fabs(z)); };
    if (beyond(difference.x, m.z.x) && beyond(difference.y, m.z.y) && beyond(difference.z, m.z.z))
        m = multiplyMatrices(m, createAxisAngleRotationMatrix({ 0, 1, 0 }, -std::numbers::pi_v<float>));
    return m;
}

} // namespace engine
