/*
 * Builds view, projection and pick matrices and maps points between object and window space. The
 * matrices are for row vectors, so a translation sits in the row m.w and a point is transformed as
 * vector times matrix. The perspective matrix is reduced to a symmetric frustum. projectPoint and
 * unprojectPoint expect the combined view and projection matrix and share one viewport mapping, in
 * which -1..1 covers the viewport.
 */
#include "engine/core/math/Projection.h"

#include "engine/core/math/MatrixGeometry.h"
#include "engine/core/math/ScalarMath.h"
#include "engine/core/math/VectorGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

Matrix4f createLookAtMatrix(const Vector4f& eye, const Vector4f& center, const Vector4f& up)
{
    const Vector4f forward = normalized(center - eye);
    const Vector4f side = normalized(crossProduct(forward, up));
    const Vector4f upward = crossProduct(side, forward);
    // The axes go in as rows and are transposed into columns, so that a row vector times m yields
    // its dot products with side, upward and -forward. side and forward are perpendicular unit
    // vectors, so upward needs no normalising.
    Matrix4f m{side, upward, -forward, Vector4f::wAxis()};
    transposeMatrixInPlace(m);
    // Must follow the transpose: the eye is rotated by the finished axes, while m.w still holds
    // the w axis, and the result becomes the translation that moves the eye to the origin.
    m.w = transformVector({-eye.x, -eye.y, -eye.z, 1}, m);
    return m;
}

Matrix4f createFrustumMatrix(float left, float right, float bottom, float top, float zNear, float zFar)
{
    const double width = double(right) - left, height = double(top) - bottom, depth = double(zFar) - zNear;
    Matrix4f m{};
    m.x.x = float(2.0 * zNear / width);
    m.y.y = float(2.0 * zNear / height);
    m.z.x = float((double(right) + left) / width);
    m.z.y = float((double(top) + bottom) / height);
    m.z.z = float(-(double(zFar) + zNear) / depth);
    // Makes the transformed w equal to -z, the depth in front of the eye, so the later divide by w
    // gives the perspective. With zNear 1 and zFar 3, m.z.z is -2 and m.w.z is -3: z = -1 gives -1
    // / 1 = -1, and z = -3 gives 3 / 3 = 1.
    m.z.w = -1;
    m.w.z = float(-2.0 * zFar * zNear / depth);
    return m;
}

Matrix4f createPerspectiveMatrix(float fovDegrees, float aspect, float zNear, float zFar)
{
    // The upper limit keeps the half angle below 90 degrees, where the tangent has its pole.
    const float fov = std::min(std::max(fovDegrees, 0.0f), 179.9f);
    const float top = float(std::tan(double(degToRadSingle(fov)) * 0.5) * zNear);
    const float right = top * aspect;
    return createFrustumMatrix(-right, right, -top, top, zNear, zFar);
}

Matrix4f createOrthoMatrix(float left, float right, float bottom, float top, float zNear, float zFar)
{
    Matrix4f m{};
    m.x.x = float(2 / (double(right) - left));
    m.y.y = float(2 / (double(top) - bottom));
    m.z.z = float(-2 / (double(zFar) - zNear));
    // Shifts the centre of the box to 0: for left 0 and right 800 the scale is 1/400 and the shift
    // -1, so 0 maps to -1 and 800 to 1.
    m.w.x = float((double(right) + left) / (double(left) - right));
    m.w.y = float((double(top) + bottom) / (double(bottom) - top));
    m.w.z = float((double(zFar) + zNear) / (double(zNear) - zFar));
    m.w.w = 1;
    return m;
}

Matrix4f createPickMatrix(float x, float y, float deltaX, float deltaY, const Viewport& viewport)
{
    Matrix4f m = Matrix4f::identity();
    if (deltaX > 0 && deltaY > 0) {
        m.x.x = float(viewport.width / double(deltaX));
        m.y.y = float(viewport.height / double(deltaY));
        // Moves the picked pixel to the centre after scaling. For a viewport at 0 of width 800, x
        // = 200 and deltaX = 4, the scale is 200 and the shift 100; pixel 200 lies at -0.5 before,
        // and -0.5 * 200 + 100 = 0.
        m.w.x = float((viewport.width - 2 * (double(x) - viewport.left)) / deltaX);
        m.w.y = float((viewport.height - 2 * (double(y) - viewport.top)) / deltaY);
        m.w.z = 0;
    }
    return m;
}

bool projectPoint(const Vector4f& objectVector, const Matrix4f& viewProjection, const Viewport& viewport,
                  Vector4f& windowVector)
{
    const Vector4f v = transformVector({objectVector.x, objectVector.y, objectVector.z, 1}, viewProjection);
    // Stored before the test so that a w of 0 still leaves the transformed point; on success w
    // stays undivided.
    windowVector = v;
    if (v.w == 0)
        return false;
    const double w = v.w;
    windowVector.x = float(viewport.left + viewport.width * (v.x / w * 0.5 + 0.5));
    windowVector.y = float(viewport.top + viewport.height * (v.y / w * 0.5 + 0.5));
    windowVector.z = float(v.z / w * 0.5 + 0.5);
    return true;
}

bool unprojectPoint(const Vector4f& windowVector, const Matrix4f& viewProjection, const Viewport& viewport,
                    Vector4f& objectVector)
{
    const Matrix4f inverse = inverseMatrix(viewProjection);
    // Undoes the viewport mapping: in a viewport at 0 of width 800, window x 600 becomes 0.5. The
    // w of windowVector is ignored.
    const Vector4f v{float((windowVector.x - double(viewport.left)) / viewport.width * 2 - 1),
                     float((windowVector.y - double(viewport.top)) / viewport.height * 2 - 1),
                     float(windowVector.z * 2.0 - 1), 1};
    const Vector4f r = transformVector(v, inverse);
    objectVector = r;
    if (r.w == 0)
        return false;
    // The inverse returns the point scaled by a common factor, which r.w carries; dividing by it
    // restores x, y and z, while objectVector.w keeps the factor.
    const double w = r.w;
    objectVector.x = float(r.x / w);
    objectVector.y = float(r.y / w);
    objectVector.z = float(r.z / w);
    return true;
}

} // namespace engine
