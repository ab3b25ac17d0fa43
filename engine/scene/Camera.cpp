/*
 * Turns a camera's place, target and lens settings into view and projection matrices, and moves
 * the camera or its target relative to the line of sight. apply and applyPerspective multiply
 * their matrices onto the stack of the current context. projectionMatrix also stores the near
 * plane distance, which reset and zoomAll read later, so a projection has to be computed before
 * zoomAll. Lens setters release the kept field of view so that it is measured afresh. The
 * eye-space vectors follow the line to the target, or the camera's own axes when there is none.
 */
#include "engine/scene/Camera.h"

#include "engine/scene/SceneBuffer.h"

#include "engine/core/gl/Context.h"
#include "engine/core/gl/Transformation.h"
#include "engine/core/math/MathConstants.h"
#include "engine/core/math/MatrixGeometry.h"
#include "engine/core/math/Projection.h"
#include "engine/core/math/VectorGeometry.h"
#include "engine/core/objects/ClassFactories.h"
#include "engine/scene/SceneNames.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/Properties.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// The depth offset of the infinite perspective, keeping the far plane just inside infinity.
constexpr float infinitePerspectiveEpsilon = 0.0001f;

constexpr double degreesPerRadian = 180.0 / std::numbers::pi;

Transformation& currentTransformation()
{
    // Callers need a current context by the time they reach the stack. apply and applyPerspective
    // have earlier exits, such as a deferred apply or an empty size, that do without one.
    Context* context = currentContext();
    if (!context)
        throw tk::Exception("No active rendering context");
    return context->pipelineTransformation();
}

} // namespace

Camera::Camera(tk::Component* owner) : BaseSceneObject(owner)
{
    direction().setDirectVector({ 0, 0, -1, 0 });
}

Camera::~Camera()
{
    SceneBuffer::cameraDestroyed(*this);
    // Goes through the setter to withdraw the free notification, so the target does not keep a
    // registration for a camera that is gone.
    setTargetObject(nullptr);
}

const tk::ClassInfo& Camera::staticClassInfo()
{
    using C = Camera;
    static const tk::ClassInfo info("TGLCamera", &BaseSceneObject::staticClassInfo(),
        {
            tk::property<C>("DepthOfView", &C::depthOfView, &C::setDepthOfView),
            tk::property<C>("FocalLength", &C::focalLength, &C::setFocalLength),
            tk::property<C>("SceneScale", &C::sceneScale, &C::setSceneScale).defaultValue(1.0f),
            tk::property<C>("NearPlaneBias", &C::nearPlaneBias, &C::setNearPlaneBias).defaultValue(1.0f),
            tk::componentProperty<C>("TargetObject", &C::targetObject, &C::setTargetObject),
            tk::enumProperty<C>("CameraStyle", &C::cameraStyle, &C::setCameraStyle, cameraStyleNames())
                .defaultValue(static_cast<int>(CameraStyle::Perspective)),
            tk::enumProperty<C>("KeepFOVMode", &C::keepFovMode, &C::setKeepFovMode, cameraKeepFovModeNames())
                .defaultValue(static_cast<int>(CameraKeepFovMode::HorizontalFov)),
        },
        ownedFactoryOf<C>());
    return info;
}

void Camera::transformationChangedUnlessLoading()
{
    // While the camera is being read from a stream its properties arrive one by one, and the
    // transformation is not announced for each of them.
    if (!isLoading())
        transformationChanged();
}

void Camera::setFocalLength(float value)
{
    // Zero and negative lengths become 1 rather than being refused, because the orthogonal
    // projection divides by this value and the near plane distance is proportional to it. The
    // comparison below sees the corrected value.
    if (value <= 0)
        value = 1;
    if (value == m_focalLength)
        return;
    m_focalLength = value;
    releaseFov();
    transformationChangedUnlessLoading();
}

void Camera::setDepthOfView(float value)
{
    if (value == m_depthOfView)
        return;
    // This is the distance from the near plane to the far plane, not from the eye:
    // projectionMatrix adds it to the near plane.
    m_depthOfView = value;
    releaseFov();
    transformationChangedUnlessLoading();
}

void Camera::setNearPlaneBias(float value)
{
    if (value <= 0)
        value = 1;
    if (value == m_nearPlaneBias)
        return;
    m_nearPlaneBias = value;
    releaseFov();
    notifyChange(this);
}

void Camera::setSceneScale(float value)
{
    // Only zero is replaced, since projectionMatrix divides by the scale. A negative scale is kept
    // and changes the sign of the sides of the view volume.
    if (value == 0)
        value = 1;
    if (value == m_sceneScale)
        return;
    m_sceneScale = value;
    releaseFov();
    notifyChange(this);
}

void Camera::setCameraStyle(CameraStyle value)
{
    if (value == m_cameraStyle)
        return;
    m_cameraStyle = value;
    releaseFov();
    notifyChange(this);
}

void Camera::setKeepFovMode(CameraKeepFovMode value)
{
    if (value == m_keepFovMode)
        return;
    m_keepFovMode = value;
    releaseFov();
    // The mode is read in this one style, so in the others there is nothing to announce.
    if (m_cameraStyle == CameraStyle::PerspectiveKeepFov)
        notifyChange(this);
}

void Camera::setTargetObject(BaseSceneObject* value)
{
    if (value == m_targetObject)
        return;
    // The old target's registration is dropped before the new one is made. While registered, the
    // camera hears of the target's removal in notification and clears the pointer.
    if (m_targetObject)
        m_targetObject->removeFreeNotification(this);
    m_targetObject = value;
    if (m_targetObject)
        m_targetObject->freeNotification(this);
    transformationChangedUnlessLoading();
}

void Camera::notification(tk::Component* component, tk::Operation operation)
{
    if (operation == tk::Operation::Remove && component == m_targetObject)
        setTargetObject(nullptr);
    BaseSceneObject::notification(component, operation);
}

// A camera draws nothing of its own, so the self flag is ignored and just the children are
// rendered.
void Camera::doRender(RenderContextInfo& rci, bool, bool renderChildren)
{
    if (renderChildren && count() > 0)
        this->renderChildren(0, count() - 1, rci);
}

void Camera::apply()
{
    // The deferred handler replaces the whole of apply: the stack, m_lastDirection and the
    // structure flag are left to it.
    if (deferredApply) {
        deferredApply(this);
        return;
    }
    Matrix4f view;
    if (m_targetObject) {
        const Vector4f eye = absolutePosition();
        const Vector4f target = m_targetObject->absolutePosition();
        m_lastDirection = normalized(target - eye);
        view = createLookAtMatrix(eye, target, up().asVector());
    } else {
        const Matrix4f parentMatrix = parent() ? parent()->absoluteMatrix() : Matrix4f::identity();
        const Vector4f eye = absolutePosition();
        // Direction and up are held in the parent's axes, so both are brought into world space
        // before the view is built. Without a parent the identity leaves them as they are.
        const Vector4f d = transformVector(direction().asVector(), parentMatrix);
        m_lastDirection = d;
        const Vector4f u = transformVector(up().asVector(), parentMatrix);
        view = createLookAtMatrix(eye, eye + d, u);
    }
    Transformation& stack = currentTransformation();
    // The view is combined with what the stack holds and does not replace it, so a second call
    // without a reset in between would apply it twice.
    stack.setViewMatrix(multiplyMatrices(view, stack.viewMatrix()));
    clearStructureChanged();
}

void Camera::applyPerspective(const Viewport& viewport, int width, int height, int dpi)
{
    // projectionMatrix divides by both sizes, so an empty one leaves here with the stack
    // unchanged.
    if (width < 1 || height < 1)
        return;
    // A custom projection is the handler's, which may delete the camera: nothing follows it.
    if (m_cameraStyle == CameraStyle::Custom) {
        // The returned identity is dropped, since in this style the projection is set by the
        // handler.
        projectionMatrix(viewport, width, height, dpi);
        return;
    }
    const Matrix4f projection = projectionMatrix(viewport, width, height, dpi);
    Transformation& stack = currentTransformation();
    stack.setProjectionMatrix(multiplyMatrices(projection, stack.projectionMatrix()));
}

Matrix4f Camera::projectionMatrix(const Viewport& viewport, int width, int height, int dpi)
{
    // A window of 640 by 480 has a diagonal of 800 and so a value of 400.
    const float halfDiagonal = std::sqrt(float(width) * float(width) + float(height) * float(height)) / 2;
    // One unit is one pixel, with the origin at the lower left corner and depth from -1 to 1. The
    // lens settings play no part.
    if (m_cameraStyle == CameraStyle::Ortho2D) {
        m_nearPlane = -1;
        m_viewPortRadius = halfDiagonal;
        return createOrthoMatrix(0, float(width), 0, float(height), -1, 1);
    }
    if (m_cameraStyle == CameraStyle::Custom) {
        // The radius is stored before the handler runs because it is one of the arguments. After
        // the handler no member is touched, as the camera may be gone.
        m_viewPortRadius = halfDiagonal;
        if (onCustomPerspective)
            onCustomPerspective(viewport, width, height, dpi, m_viewPortRadius);
        return Matrix4f::identity();
    }
    const double maxDim = std::max(width, height);
    double fx = m_nearPlaneBias / (double(width) * m_sceneScale);
    double fy = m_nearPlaneBias / (double(height) * m_sceneScale);
    if (m_cameraStyle == CameraStyle::Orthogonal) {
        // The factor of 100 over the focal length makes a longer lens show less, as in
        // perspective: length 50 doubles the sides and length 100 leaves them as they were.
        fx = m_nearPlaneBias * 100.0 / (double(width) * m_focalLength * m_sceneScale);
        fy = m_nearPlaneBias * 100.0 / (double(height) * m_focalLength * m_sceneScale);
    }
    // With bias and scale 1, a full viewport of 800 by 600 gives sides of -0.5 and 0.5 and a top
    // of 0.375. A viewport on the left 400 of the 800 pixels gives -0.5 to 0, the left half of the
    // same volume, so tiles of one picture fit together.
    const float right = float(width * ((2.0 * viewport.width + 2.0 * viewport.left - width) * fx) / (2 * maxDim));
    const float left = float(-width * ((width - 2.0 * viewport.left) * fx) / (2 * maxDim));
    const float top = float(height * ((2.0 * viewport.height + 2.0 * viewport.top - height) * fy) / (2 * maxDim));
    const float bottom = float(-height * ((height - 2.0 * viewport.top) * fy) / (2 * maxDim));
    // Focal length 50 at 96 dpi and a larger side of 800 gives 9600 / 20320, about 0.472. The bias
    // also scales the sides, so in perspective it moves the near plane without changing the angle
    // of view.
    const float nearPlane = float(m_nearPlaneBias * (m_focalLength * 2.0 * dpi / (25.4 * maxDim)));
    const float farPlane = nearPlane + m_depthOfView;

    Matrix4f projection = Matrix4f::identity();
    switch (m_cameraStyle) {
    case CameraStyle::Perspective:
        projection = createFrustumMatrix(left, right, bottom, top, nearPlane, farPlane);
        break;
    case CameraStyle::Orthogonal:
        projection = createOrthoMatrix(left, right, bottom, top, nearPlane, farPlane);
        break;
    // The far plane is not used here. With a near plane of 1, z.z is -0.9999 and w.z is -1.9999: a
    // point at distance 1 gets depth -1, and with growing distance the depth tends to 0.9999,
    // still inside the limit of 1.
    case CameraStyle::InfinitePerspective:
        projection.x.x = 2 * nearPlane / (right - left);
        projection.y.y = 2 * nearPlane / (top - bottom);
        projection.z.x = (right + left) / (right - left);
        projection.z.y = (top + bottom) / (top - bottom);
        projection.z.z = infinitePerspectiveEpsilon - 1;
        projection.z.w = -1;
        projection.w.z = (infinitePerspectiveEpsilon - 2) * nearPlane;
        // The identity left a 1 here; it has to go so that the divisor is the distance alone.
        projection.w.w = 0;
        break;
    case CameraStyle::PerspectiveKeepFov: {
        // A negative angle means that none has been measured yet. The first projection measures
        // both angles, and later ones keep them through changes of window size until a lens setter
        // releases them.
        if (m_fovY < 0) {
            m_fovY = 2 * std::atan2(double(top - bottom), 2.0 * nearPlane);
            m_fovX = 2 * std::atan2(double(right - left), 2.0 * nearPlane);
        }
        float w = 0;
        float h = 0;
        switch (m_keepFovMode) {
        case CameraKeepFovMode::HorizontalFov:
            // Half the width follows from the kept angle and the height from the window's
            // proportions. An angle of 90 degrees with near plane 1 gives w = 1; h is 0.5 for a
            // window of 800 by 400 and 1 for 400 by 400.
            w = float(std::tan(m_fovX / 2) * nearPlane);
            h = float(height) * w / float(width);
            break;
        case CameraKeepFovMode::VerticalFov:
            h = float(std::tan(m_fovY / 2) * nearPlane);
            w = float(width) * h / float(height);
            break;
        default:
            throw tk::AssertionFailed("Unknown keep camera angle mode", __FILE__, __LINE__);
        }
        projection = createFrustumMatrix(-w, w, -h, h, nearPlane, farPlane);
        break;
    }
    default:
        throw tk::AssertionFailed("Assertion failure", __FILE__, __LINE__);
    }
    m_nearPlane = nearPlane;
    // The division by the near plane makes this a size at distance 1, unlike the pixel values
    // stored by the two early returns.
    m_viewPortRadius = std::sqrt(top * top + right * right) / m_nearPlane;
    return projection;
}

void Camera::rotateObject(BaseSceneObject* object, float pitchDelta, float turnDelta, float rollDelta)
{
    if (!object)
        return;
    Vector4f upVector = absoluteUp();
    Vector4f forward;
    Vector4f rightVector;
    if (m_targetObject) {
        // The up vector need not be at right angles to the line to the target, so it is rebuilt
        // from the right vector to make the three axes perpendicular.
        forward = absoluteVectorToTarget();
        rightVector = crossProduct(forward, upVector);
        upVector = crossProduct(rightVector, forward);
    } else {
        forward = absoluteDirection();
        rightVector = crossProduct(forward, upVector);
    }
    // Making the matrix orthonormal discards the object's scale, so scale and position are saved
    // here and put back after setMatrix.
    const Vector4f savedScale = object->scale().asVector();
    const Vector4f savedPosition = object->position().asVector();
    Matrix4f m = object->matrix();
    orthonormalizeMatrixInPlace(m);
    const auto turnAbout = [&](const Vector4f& absoluteAxis, float degrees) {
        if (degrees == 0)
            return;
        // The object keeps its old matrix until setMatrix, so the three axes are converted in the
        // same starting frame.
        const Vector3f axis = object->absoluteToLocal(absoluteAxis).xyz();
        // A zero-length axis has no rotation: leave the frame as it is.
        if (vectorLength(axis) == 0)
            return;
        m = multiplyMatrices(createAxisAngleRotationMatrix(axis, float(degrees / degreesPerRadian)), m);
    };
    // Rotations do not commute: changing the order of roll, turn and pitch would change the result
    // when more than one delta is given.
    turnAbout(forward, rollDelta);
    turnAbout(upVector, turnDelta);
    turnAbout(rightVector, pitchDelta);
    object->setMatrix(m);
    object->scale().setAsVector(savedScale);
    object->position().setAsVector(savedPosition);
}

void Camera::rotateTarget(float pitchDelta, float turnDelta, float rollDelta)
{
    if (m_targetObject)
        rotateObject(m_targetObject, pitchDelta, turnDelta, rollDelta);
}

void Camera::moveAroundTarget(float pitchDelta, float turnDelta)
{
    moveObjectAround(m_targetObject, pitchDelta, turnDelta);
}

void Camera::moveAllAroundTarget(float pitchDelta, float turnDelta)
{
    moveObjectAllAround(m_targetObject, pitchDelta, turnDelta);
}

Vector4f Camera::absoluteEyeSpaceVector(float forwardDistance, float rightDistance, float upDistance) const
{
    // The result is a displacement in world axes, the sum of the three unit directions times their
    // distances. A zero distance skips its direction altogether.
    Vector4f result {};
    if (forwardDistance != 0)
        result = result + absoluteVectorToTarget() * forwardDistance;
    if (rightDistance != 0)
        result = result + absoluteRightVectorToTarget() * rightDistance;
    if (upDistance != 0)
        result = result + absoluteUpVectorToTarget() * upDistance;
    return result;
}

void Camera::moveInEyeSpace(float forwardDistance, float rightDistance, float upDistance)
{
    Vector4f v = absoluteEyeSpaceVector(forwardDistance, rightDistance, upDistance);
    // The position is held in the parent's axes, so the world displacement has to be converted
    // before it is added.
    if (parent())
        v = parent()->absoluteToLocal(v);
    position().translate(v);
}

void Camera::moveTargetInEyeSpace(float forwardDistance, float rightDistance, float upDistance)
{
    if (!m_targetObject)
        return;
    Vector4f v = absoluteEyeSpaceVector(forwardDistance, rightDistance, upDistance);
    // The displacement follows the camera's axes but is added to the target's position, so it is
    // the target's parent that converts it.
    if (m_targetObject->parent())
        v = m_targetObject->parent()->absoluteToLocal(v);
    m_targetObject->position().translate(v);
}

void Camera::adjustDistanceToTarget(float distanceRatio)
{
    if (!m_targetObject)
        return;
    const Vector4f eye = absolutePosition();
    // The new place is the target plus distanceRatio times the offset from target to eye. From a
    // distance of 10, a ratio of 0.5 ends at 5, a ratio of 1 stays put and a ratio of 0 lands on
    // the target.
    const Vector4f v = (eye - m_targetObject->absolutePosition()) * -(1 - distanceRatio);
    Vector4f newPosition = eye + v;
    if (parent())
        newPosition = parent()->absoluteToLocal(newPosition);
    position().setAsVector(newPosition);
}

float Camera::distanceToTarget() const
{
    // Without a target the distance is 1, so that scaling by it changes nothing.
    if (!m_targetObject)
        return 1;
    return vectorLength((absolutePosition() - m_targetObject->absolutePosition()).xyz());
}

Vector4f Camera::absoluteVectorToTarget() const
{
    if (!m_targetObject)
        return absoluteDirection();
    return normalized(m_targetObject->absolutePosition() - absolutePosition());
}

Vector4f Camera::absoluteRightVectorToTarget() const
{
    if (!m_targetObject)
        return absoluteRight();
    // The cross product gets shorter as the line to the target leans towards the up vector, so it
    // is normalised.
    return normalized(crossProduct(m_targetObject->absolutePosition() - absolutePosition(), absoluteUp()));
}

Vector4f Camera::absoluteUpVectorToTarget() const
{
    if (!m_targetObject)
        return absoluteUp();
    // Both factors are unit vectors at right angles, so the product already has length 1.
    return crossProduct(absoluteRightVectorToTarget(), absoluteVectorToTarget());
}

Vector4f Camera::lineOfSight() const
{
    // This is not normalised: with a target its length is the distance to it. Without one it is
    // the direction as held in the parent's axes.
    return m_targetObject ? m_targetObject->absolutePosition() - absolutePosition() : direction().asVector();
}

Vector4f Camera::screenDeltaToVector(int deltaX, int deltaY, float ratio, const Vector4f& planeNormal) const
{
    Vector4f v = lineOfSight();
    // Removes the part of the line of sight along the normal, which must have length 1. With
    // normal (0, 1, 0) a sight of (0, -3, -4) becomes (0, 0, -4), then (0, 0, -1); deltaX then
    // moves along (1, 0, 0) and deltaY away from the camera.
    v = v - planeNormal * dotProduct(v, planeNormal);
    v.w = 0;
    normalizeInPlace(v);
    const Vector4f r = crossProduct(v, planeNormal);
    return r * (float(deltaX) * ratio) + v * (float(deltaY) * ratio);
}

namespace {

// The screen delta scaled so that the reference pair (a, b) has the length `ratio`.
Vector2f scaledDelta(int deltaX, int deltaY, float ratio, float a, float b)
{
    const float length = std::sqrt(a * a + b * b);
    // For the pair (3, 4) and ratio 2 the length is 5 and k is 0.4, so one pixel gives a vector of
    // length 2. Below the threshold the division is left out, as it would blow up.
    const float k = length > 1e-10f ? ratio / length : ratio;
    return { float(deltaX) * k, float(deltaY) * k };
}

} // namespace

Vector4f Camera::screenDeltaToVectorXY(int deltaX, int deltaY, float ratio) const
{
    const Vector4f v = lineOfSight();
    const Vector2f d = scaledDelta(deltaX, deltaY, ratio, v.x, v.y);
    // In the plane deltaY goes along (v.x, v.y), the line of sight seen from above, and deltaX
    // along (v.y, -v.x), a quarter turn to its right.
    return { v.y * d.x + v.x * d.y, v.y * d.y - v.x * d.x, 0, 0 };
}

Vector4f Camera::screenDeltaToVectorXZ(int deltaX, int deltaY, float ratio) const
{
    const Vector4f v = lineOfSight();
    const Vector2f d = scaledDelta(deltaX, deltaY, ratio, v.x, v.z);
    // Looking along (0, 0, -1), deltaX moves along positive x and deltaY along negative z.
    return { v.x * d.y - v.z * d.x, 0, v.z * d.y + v.x * d.x, 0 };
}

Vector4f Camera::screenDeltaToVectorYZ(int deltaX, int deltaY, float ratio) const
{
    const Vector4f v = lineOfSight();
    const Vector2f d = scaledDelta(deltaX, deltaY, ratio, v.y, v.z);
    return { 0, v.z * d.x + v.y * d.y, v.z * d.y - v.y * d.x, 0 };
}

bool Camera::pointInFront(const Vector4f& point) const
{
    // In front means beyond the plane through the eye at right angles to the direction; a point
    // outside the picture can still pass.
    return isPointInHalfSpace(point, absolutePosition().xyz(), absoluteDirection());
}

float Camera::getFieldOfView(float viewportDimension) const
{
    if (m_focalLength == 0)
        return 0;
    // A dimension of 100 at focal length 50 gives twice the arctangent of 50 / 50, which is 90
    // degrees. setFieldOfView is the inverse and returns 50 for the same numbers.
    return float(2 * std::atan2(double(viewportDimension) / 2, double(m_focalLength)) * degreesPerRadian);
}

void Camera::setFieldOfView(float fieldOfView, float viewportDimension)
{
    setFocalLength(float(viewportDimension / (2 * std::tan(fieldOfView / 2.0 / degreesPerRadian))));
}

// Turns the up vector part of the way to the y axis and is meant for repeated calls. A tilt of 40
// degrees with factor 2 gives a step of 40 / 20 = 2 degrees, so a larger factor levels more
// slowly; the factor must not be zero.
void Camera::autoLeveling(float factor)
{
    const Vector4f currentUp = up().asVector();
    // Rounding can take the y part slightly past 1, where acos would give NaN.
    const double angle = std::acos(std::clamp(double(currentUp.y), -1.0, 1.0)) * degreesPerRadian;
    const Vector4f axis = crossProduct(Vector4f { 0, 1, 0, 0 }, currentUp);
    // A tilt of up to one degree is left alone, which stops the steps. An up vector pointing
    // straight down gives a zero axis, with no way round to prefer, and is left too.
    if (angle <= 1 || vectorLength(axis) <= 0)
        return;
    // Taken before the up vector turns, and used after it to rebuild the direction at right angles
    // to the new up.
    const Vector4f rightVector = crossProduct(direction().asVector(), currentUp);
    // The step is a fraction of the tilt in degrees; the rotation takes radians.
    up().rotate(axis, float(angle / (factor * 10) / degreesPerRadian));
    up().normalize();
    direction().setDirectVector(crossProduct(up().asVector(), rightVector));
    // The roll is minus the angle of the right vector above the horizontal, so it is 0 when that
    // vector is level.
    rotation().setDirectCoordinate(2,
        float(-std::atan2(double(rightVector.y),
                  std::sqrt(double(rightVector.x) * rightVector.x + double(rightVector.z) * rightVector.z))
            * degreesPerRadian));
    rotation().notifyChange(&rotation());
}

void Camera::reset(const Viewport& viewport, int dpi)
{
    rotation().setZ(0);
    m_focalLength = 50;
    // This has to come before the position is set, because it renews m_nearPlane, which the
    // distance is computed from.
    applyPerspective(viewport, viewport.width, viewport.height, dpi);
    up().setDirectVector({ 0, 1, 0, 0 });
    // With a near plane of 0.472 and a viewport of 800 by 600, the camera stands about 71 units
    // from the origin.
    position().setPoint(0, 0, m_nearPlane * float(std::min(viewport.width, viewport.height)) * 0.25f);
    direction().setVector(0, 0, -1, 0);
    transformationChanged();
}

void Camera::zoomAll(const Viewport& viewport)
{
    position().setDirectVector({ 0, 0, 0, 1 });
    // Starts from the origin and uses the near plane of the last projection. The direction is then
    // the negated position, so the camera looks back at the origin.
    move(-m_nearPlane * std::min(float(viewport.width) * 0.25f, float(viewport.height) * 0.25f));
    const Vector4f p = position().asVector();
    direction().setVector(-p.x, -p.y, -p.z, 0);
}

void Camera::assign(const tk::Persistent& source)
{
    BaseSceneObject::assign(source);
    // A source that is not a camera gives null here, and just the base part is copied.
    const auto* other = dynamic_cast<const Camera*>(&source);
    if (!other || other == this)
        return;
    // The setters are used rather than the fields so that the kept field of view is released and
    // changes are announced.
    setDepthOfView(other->m_depthOfView);
    setFocalLength(other->m_focalLength);
    setCameraStyle(other->m_cameraStyle);
    setSceneScale(other->m_sceneScale);
    setNearPlaneBias(other->m_nearPlaneBias);
    // A camera in a tree keeps that tree's scene; only a free camera follows its source.
    if (!parent())
        setScene(other->scene());
    setKeepFovMode(other->m_keepFovMode);
    // A camera in a tree shares the source's target. A free one copies the source's place and
    // looks along the line to that target without taking it on; the position is set first because
    // the direction is computed from it.
    if (parent()) {
        setTargetObject(other->m_targetObject);
    } else {
        position().setAsVector(other->absolutePosition());
        if (other->m_targetObject)
            direction().setAsVector(normalized(other->m_targetObject->absolutePosition() - absolutePosition()));
    }
}

} // namespace engine
