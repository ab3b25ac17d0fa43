// Orientation, movement, distances and bounding volumes of the scene-object node.

#include "engine/core/math/MathConstants.h"
#include "engine/core/math/Frustum.h"
#include "engine/core/math/MatrixGeometry.h"
#include "engine/core/math/RayIntersection.h"
#include "engine/core/math/VectorGeometry.h"
#include "engine/scene/BaseSceneObject.h"
#include "engine/scene/ScopedFlag.h"
#include "toolkit/base/Exception.h"

#include <cmath>

namespace engine {

namespace {


// Into -180..180: the remainder of a truncating division by 360, then one wrap.
float normalizeDegrees(float angle)
{
    // Truncation keeps the sign of the angle, so r lies between -360 and 360 and a single wrap is
    // enough. 725 gives 5, 270 gives -90, -270 gives 90, and 540 gives 180, which stays as it is.
    float r = angle - std::trunc(angle / 360) * 360;
    if (r > 180)
        r -= 360;
    else if (r < -180)
        r += 360;
    return r;
}

// The angle the record keeps after a relative turn, from the axis that the turn moved.
float recordedAngle(float along, float across1, float across2, float sign1, float sign2)
{
    // The elevation of the moved axis over the plane of the other two components, negated. A unit
    // axis with 0.5 along and 0.866 across is recorded as -30.
    float r = -static_cast<float>(std::atan2(along, std::sqrt(across1 * across1 + across2 * across2)) * 180 / 3.14159265358979323846);
    if (sign1 < 0)
        r = sign2 >= 0 ? -180 - r : 180 - r;
    return r;
}

Vector4f withW(const Vector3f& v, float w)
{
    return { v.x, v.y, v.z, w };
}

// An axis is a direction: no translation of the node or of its parents may move it.
Vector4f asDirection(const Vector3f& axis)
{
    return withW(axis, 0);
}

// The box functions below read the null box as "nothing to enclose" and keep it out of their
// unions.
bool isNullBox(const HomogeneousBoundingBox& box)
{
    return areBoundingBoxesIdentical(box, HomogeneousBoundingBox::null());
}

} // namespace

// --- Orientation ---

bool BaseSceneObject::rotateFrame(const Vector3f& axis, float radians)
{
    // A zero axis has no rotation; turning about it would spoil the frame.
    if (squaredNorm(axis) == 0)
        return false;
    // Built before either holder changes, because the axis is often taken from Up or Direction
    // itself. One matrix turns both, so the angle between them is kept.
    const Matrix4f m = createAxisAngleRotationMatrix(axis, radians);
    // Normalising after each turn stops rounding errors from piling up in the lengths over many
    // small turns. The callers hold m_isCalculating while the holders notify, then report the
    // whole turn with one flagTransformation().
    m_up->setDirectVector(normalized(transformVector(m_up->asVector(), m)));
    m_up->notifyChange(m_up.get());
    m_direction->setDirectVector(normalized(transformVector(m_direction->asVector(), m)));
    m_direction->notifyChange(m_direction.get());
    return true;
}

// Turns the frame by the difference between the recorded and the wanted angle, so the result
// depends on the record as well as on the frame. Going from 30 to 50 rotates by -20 degrees about
// the axis. An unchanged angle does nothing.
void BaseSceneObject::setAngle(int component, const Vector3f& axis, float angle)
{
    const float old = m_rotation->coordinate(component);
    if (angle == old)
        return;
    // While loading, the angle is recorded without turning the frame.
    if (!isLoading()) {
        ScopedFlag guard(m_isCalculating);
        // With a zero axis the record keeps its old value too, so it does not claim a turn that
        // never happened.
        if (!rotateFrame(axis, (old - angle) * degreesToRadians))
            return;
        flagTransformation();
    }
    // The difference above used the angle as given, and the record gets the wrapped one: 270 is
    // stored as -90.
    m_rotation->setDirectCoordinate(component, normalizeDegrees(angle));
}

// The axis comes from the current local frame, as it does for turn and roll, so setting the three
// angles in another order generally gives another orientation.
void BaseSceneObject::setPitchAngle(float angle)
{
    setAngle(0, right().xyz(), angle);
}

void BaseSceneObject::setTurnAngle(float angle)
{
    setAngle(1, m_up->asVector().xyz(), angle);
}

void BaseSceneObject::setRollAngle(float angle)
{
    setAngle(2, m_direction->asVector().xyz(), angle);
}

void BaseSceneObject::pitch(float angle)
{
    {
        // The block ends before flagTransformation(), so the guard is already released when the
        // change is reported.
        ScopedFlag guard(m_isCalculating);
        // The negated angle matches setAngle(): from a record of 0, pitch(10) and
        // setPitchAngle(10) both rotate by -10 degrees about right().
        if (!rotateFrame(right().xyz(), -angle * degreesToRadians))
            return;
        // The record is measured from the turned Direction instead of adding the angle to the old
        // value. Here the y component counts as the height.
        const Vector4f& d = m_direction->asVector();
        m_rotation->setDirectCoordinate(0, recordedAngle(d.y, d.x, d.z, d.x, d.y));
        m_rotation->notifyChange(m_rotation.get());
    }
    flagTransformation();
}

void BaseSceneObject::turn(float angle)
{
    {
        ScopedFlag guard(m_isCalculating);
        // The angle keeps its sign here, unlike in pitch(): from a record of 0, turn(10) rotates
        // by +10 degrees and setTurnAngle(10) by -10.
        if (!rotateFrame(m_up->asVector().xyz(), angle * degreesToRadians))
            return;
        const Vector4f& d = m_direction->asVector();
        // Turning about Up moves Direction sideways, so x is the component measured against y and
        // z.
        m_rotation->setDirectCoordinate(1, recordedAngle(d.x, d.y, d.z, d.x, d.y));
        m_rotation->notifyChange(m_rotation.get());
    }
    flagTransformation();
}

void BaseSceneObject::roll(float angle)
{
    {
        ScopedFlag guard(m_isCalculating);
        if (!rotateFrame(m_direction->asVector().xyz(), angle * degreesToRadians))
            return;
        // A roll leaves Direction where it is, so the record is measured on the right vector,
        // which has to be computed again from the turned holders.
        const Vector4f r = right();
        m_rotation->setDirectCoordinate(2, recordedAngle(r.y, r.x, r.z, r.x, r.y));
        m_rotation->notifyChange(m_rotation.get());
    }
    flagTransformation();
}

// Puts the frame back to Direction = Z and Up = Y, keeping position and scale. Up x Direction is
// then X, so the rows of the local matrix are the scale factors on the diagonal and the matrix can
// be written directly.
void BaseSceneObject::resetRotations()
{
    const Vector4f& scale = m_scaling->asVector();
    m_localMatrix = Matrix4f::zero();
    m_localMatrix.x.x = scale.x;
    m_localMatrix.y.y = scale.y;
    m_localMatrix.z.z = scale.z;
    m_localMatrix.w = m_position->asVector();
    m_localMatrix.w.w = 1;
    // The W axis has x, y and z at 0, which clears all three recorded angles.
    m_rotation->setDirectVector(Vector4f::wAxis());
    m_direction->setDirectVector(Vector4f::zAxis());
    m_up->setDirectVector(Vector4f::yAxis());
    // Has to come before the erase below, since it sets the Transformation flag again. The
    // absolute matrices still have to be rebuilt from the new local one.
    flagTransformation();
    // The matrix just written stays in use until the next change.
    m_changes.erase(ObjectChange::Transformation);
}

void BaseSceneObject::resetAndPitchTurnRoll(float degX, float degY, float degZ)
{
    resetRotations();
    // Does the work of rotateFrame() without notifying the holders; the change is reported once at
    // the end.
    const auto turnFrame = [this](const Vector4f& axis, float degrees) {
        if (squaredNorm(axis) == 0)
            return;
        const Matrix4f m = createAxisAngleRotationMatrix(axis.xyz(), degrees * degreesToRadians);
        m_up->setDirectVector(normalized(transformVector(m_up->asVector(), m)));
        m_direction->setDirectVector(normalized(transformVector(m_direction->asVector(), m)));
    };
    // Each axis is read after the turn before it, so turn uses the pitched Up and roll the pitched
    // and turned Direction. Right after the reset, right() is Z x Y = -X.
    turnFrame(right(), degX);
    m_rotation->setDirectCoordinate(0, normalizeDegrees(degX));
    turnFrame(m_up->asVector(), degY);
    m_rotation->setDirectCoordinate(1, normalizeDegrees(degY));
    turnFrame(m_direction->asVector(), degZ);
    m_rotation->setDirectCoordinate(2, normalizeDegrees(degZ));
    // resetRotations() left its unrotated matrix marked as current. Without flagging again, the
    // three turns would not reach the local matrix.
    flagTransformation();
    notifyChange(this);
}

void BaseSceneObject::rotateAbsolute(float rx, float ry, float rz)
{
    // A working copy. The node keeps its matrices until setMatrix(), so all three world axes are
    // converted with the orientation held before the call.
    Matrix4f m = matrix();
    const float angles[] = { rx, ry, rz };
    const Vector3f axes[] = { Vector3f::xAxis(), Vector3f::yAxis(), Vector3f::zAxis() };
    for (int i = 0; i < 3; ++i) {
        if (angles[i] == 0)
            continue;
        const Vector3f axis = absoluteToLocal(asDirection(axes[i])).xyz();
        if (squaredNorm(axis) == 0)
            continue;
        // The rotation goes in front of m, so with row vectors it acts in the node's own space,
        // where the axis was converted. After three turns a point goes through Rz, Ry, Rx and then
        // the old matrix.
        m = multiplyMatrices(createAxisAngleRotationMatrix(axis, -angles[i] * degreesToRadians), m);
    }
    // One call covers all three turns. It is made even when the three angles are 0.
    setMatrix(m);
}

void BaseSceneObject::rotateAbsolute(const Vector3f& axis, float angle)
{
    if (angle == 0 || squaredNorm(axis) == 0)
        return;
    const Vector3f localAxis = absoluteToLocal(asDirection(axis)).xyz();
    if (squaredNorm(localAxis) == 0)
        return;
    // The angle enters with its own sign, whereas the three-angle form negates its angles.
    setMatrix(multiplyMatrices(createAxisAngleRotationMatrix(localAxis, angle * degreesToRadians), matrix()));
}

void BaseSceneObject::pointTo(const BaseSceneObject& target, const Vector4f& upVector)
{
    pointTo(target.absolutePosition(), upVector);
}

void BaseSceneObject::pointTo(const Vector4f& absolutePosition, const Vector4f& upVector)
{
    const Vector4f dir = normalized(absolutePosition - this->absolutePosition());
    // upVector must not be parallel to the line of sight, because the cross product would then be
    // zero and give no right vector.
    const Vector4f right = normalized(crossProduct(dir, upVector));
    // upVector serves to choose the plane; the Up that is stored is made perpendicular to dir.
    // With dir (0, 0, 1) and upVector (0, 1, 1), right is (-1, 0, 0) and up is (0, 1, 0).
    const Vector4f up = crossProduct(right, dir);
    if (m_parent) {
        // The vectors were worked out in world space, but the holders are relative to the parent.
        // Without a parent the two spaces are the same.
        m_direction->setAsVector(m_parent->absoluteToLocal(dir));
        m_up->setAsVector(m_parent->absoluteToLocal(up));
    } else {
        m_direction->setAsVector(dir);
        m_up->setAsVector(up);
    }
    flagTransformation();
}

// --- Movement ---

void BaseSceneObject::move(float distance)
{
    // Direction is relative to the parent, so the step follows the node's orientation but not its
    // own scale; scales further up the tree do stretch it in the world.
    m_position->addScaledVector(distance, m_direction->asVector());
    flagTransformation();
}

void BaseSceneObject::lift(float distance)
{
    m_position->addScaledVector(distance, m_up->asVector());
    flagTransformation();
}

void BaseSceneObject::slide(float distance)
{
    // Positive distances go along Direction x Up. In the default frame that is -X, so slide(2)
    // lowers x by 2.
    m_position->addScaledVector(distance, right());
    flagTransformation();
}

void BaseSceneObject::translate(float tx, float ty, float tz)
{
    // The offsets are along the parent's axes; unlike move(), lift() and slide(), the node's
    // orientation plays no part.
    m_position->translate(Vector3f { tx, ty, tz });
}

void BaseSceneObject::moveObjectAround(const BaseSceneObject* object, float pitchDelta, float turnDelta)
{
    if (!object)
        return;
    // Points from the object to this node, in spite of its name.
    const Vector4f toCenter = absolutePosition() - object->absolutePosition();
    const float distance = vectorLength(toCenter);
    const Vector4f n = normalized(toCenter);
    const Vector4f absUp = absoluteUp();
    // Close to a pole this product nearly vanishes and gives no usable pitch axis, so X takes its
    // place.
    Vector4f right = crossProduct(absUp, n);
    if (vectorLength(right) < 0.001f)
        right = Vector4f::xAxis();
    else
        right = normalized(right);
    constexpr float poleMargin = 0.025f;
    // The angle from Up to the node, kept 0.025 radians away from both poles, the upper limit
    // being pi - 0.025. From the equator at 90 degrees, a pitchDelta of 100 asks for 190 and stops
    // at about 178.6.
    const float pitchNow = std::clamp(std::acos(dotProduct(absUp, n)) + pitchDelta * degreesToRadians, poleMargin,
        3.1165926f);
    // The offset is built anew from Up: tilted down by the full pitch angle, swung about Up by the
    // turn, then stretched to the old distance.
    Vector4f v = transformVector(absUp, createAxisAngleRotationMatrix(right.xyz(), -pitchNow));
    v = transformVector(v, createAxisAngleRotationMatrix(absUp.xyz(), -turnDelta * degreesToRadians));
    v = v * distance;
    // Equals the object's position plus v, since toCenter is the old offset from it.
    Vector4f newPosition = absolutePosition() + (v - toCenter);
    if (m_parent)
        newPosition = m_parent->absoluteToLocal(newPosition);
    m_position->setAsVector(newPosition);
}

void BaseSceneObject::moveObjectAllAround(const BaseSceneObject* object, float pitchDelta, float turnDelta)
{
    if (!object)
        return;
    const Vector4f center = object->absolutePosition();
    // Points from this node to the object, the opposite way to n in moveObjectAround().
    const Vector4f n = normalized(center - absolutePosition());
    Vector4f up = normalized(absoluteUp());
    Vector4f right;
    // A cosine up to 0.99 means Up is at least about 8 degrees off the line of sight, enough for a
    // stable cross product. Up is then rebuilt perpendicular to that line.
    if (std::abs(dotProduct(n, up)) <= 0.99f) {
        right = crossProduct(n, up);
        up = crossProduct(right, n);
    } else {
        // Up nearly coincides with the line of sight, so a helper axis replaces it: X, or Y when
        // the line itself runs along X.
        Vector4f aux = Vector4f::xAxis();
        if (std::abs(dotProduct(n, aux)) > 0.99f)
            aux = Vector4f::yAxis();
        up = crossProduct(aux, n);
        right = crossProduct(n, up);
    }
    const Matrix4f pitchMatrix = createAxisAngleRotationMatrix(right.xyz(), -pitchDelta * degreesToRadians);
    Vector4f p = absolutePosition() - center;
    p = transformVector(p, pitchMatrix);
    p = transformVector(p, createAxisAngleRotationMatrix(up.xyz(), -turnDelta * degreesToRadians));
    // The position goes first, because the direction below is taken from the node's new place to
    // the centre.
    setAbsolutePosition(center + p);
    setAbsoluteUp(transformVector(up, pitchMatrix));
    setAbsoluteDirection(center - absolutePosition());
}

// --- Distances ---

float BaseSceneObject::sqrDistanceTo(const BaseSceneObject* object) const
{
    return object ? sqrDistanceTo(object->absolutePosition()) : 0;
}

float BaseSceneObject::sqrDistanceTo(const Vector4f& point) const
{
    return squaredNorm(subtractVectorsAsAffine(absolutePosition(), point));
}

float BaseSceneObject::sqrDistanceTo(const Vector3f& point) const
{
    return squaredNorm(absolutePosition().xyz() - point);
}

float BaseSceneObject::distanceTo(const BaseSceneObject* object) const
{
    return std::sqrt(sqrDistanceTo(object));
}

float BaseSceneObject::distanceTo(const Vector4f& point) const
{
    return std::sqrt(sqrDistanceTo(point));
}

float BaseSceneObject::distanceTo(const Vector3f& point) const
{
    return std::sqrt(sqrDistanceTo(point));
}

float BaseSceneObject::barycenterSqrDistanceTo(const Vector4f& point) const
{
    return squaredNorm(subtractVectorsAsAffine(barycenterAbsolutePosition(), point));
}

// --- Bounding volumes ---

Vector4f BaseSceneObject::barycenterAbsolutePosition() const
{
    // With this base value the barycentre shifts in boundingBoxAbsolute() and
    // calculateBoundingBoxPersonalUnscaled() are zero in x, y and z; an override of this method
    // moves those boxes.
    return absolutePosition();
}

Vector4f BaseSceneObject::axisAlignedDimensions() const
{
    const Vector4f unscaled = axisAlignedDimensionsUnscaled();
    const Vector4f& scale = m_scaling->asVector();
    return { unscaled.x * scale.x, unscaled.y * scale.y, unscaled.z * scale.z, unscaled.w * scale.w };
}

Vector4f BaseSceneObject::axisAlignedDimensionsUnscaled() const
{
    return { 0.5f, 0.5f, 0.5f, 0 };
}

Aabb BaseSceneObject::axisAlignedBoundingBoxUnscaled(bool includeChildren) const
{
    const Vector4f d = axisAlignedDimensionsUnscaled();
    // An override may return negative extents; without the absolute values the minimum and maximum
    // corners would swap.
    const Vector3f extent { std::abs(d.x), std::abs(d.y), std::abs(d.z) };
    Aabb box { -extent, extent };
    if (includeChildren)
        for (const BaseSceneObject* child : m_children) {
            Aabb childBox = child->axisAlignedBoundingBoxUnscaled(true);
            // The child's matrix carries its scale, rotation and position, which brings its box
            // into this node's axes. A unit cube child at x = 3 with scale 2 covers 2 to 4, so the
            // union with this node's own cube runs from -0.5 to 4 in x.
            transformAabb(childBox, child->matrix());
            uniteAabbInPlace(box, childBox);
        }
    return box;
}

Aabb BaseSceneObject::axisAlignedBoundingBox(bool includeChildren) const
{
    Aabb box = axisAlignedBoundingBoxUnscaled(includeChildren);
    // Scaling comes after the union because the node's scale stretches its children and their
    // positions as well. With scale 2, a range of -0.5 to 4 becomes -1 to 8.
    scaleAabb(box, m_scaling->asVector().xyz());
    return box;
}

HomogeneousBoundingBox BaseSceneObject::boundingBox(bool includeChildren, bool useBarycenter) const
{
    HomogeneousBoundingBox box = convertToBoundingBox(axisAlignedBoundingBox(includeChildren));
    if (useBarycenter)
        translateBoundingBox(box, absoluteToLocal(barycenterAbsolutePosition()) - m_position->asVector());
    return box;
}

HomogeneousBoundingBox BaseSceneObject::boundingBoxUnscaled(bool includeChildren, bool useBarycenter) const
{
    HomogeneousBoundingBox box = convertToBoundingBox(axisAlignedBoundingBoxUnscaled(includeChildren));
    if (useBarycenter)
        translateBoundingBox(box, absoluteToLocal(barycenterAbsolutePosition()) - m_position->asVector());
    return box;
}

HomogeneousBoundingBox BaseSceneObject::boundingBoxAbsolute(bool includeChildren, bool useBarycenter) const
{
    // Starts from the unscaled box, as the absolute matrix already contains the node's scale and
    // would otherwise apply it twice. The barycentre is left out here and added below in world
    // space.
    HomogeneousBoundingBox box = boundingBoxUnscaled(includeChildren, false);
    for (Vector4f& corner : box.corners)
        corner = localToAbsolute(corner);
    if (useBarycenter)
        translateBoundingBox(box, barycenterAbsolutePosition() - absolutePosition());
    return box;
}

Aabb BaseSceneObject::axisAlignedBoundingBoxAbsolute(bool includeChildren, bool useBarycenter) const
{
    // Encloses the turned corners, so it can be larger than the object: a unit cube rolled by 45
    // degrees goes from 0.5 to about 0.707 in half-width.
    return convertToAabb(boundingBoxAbsolute(includeChildren, useBarycenter));
}

float BaseSceneObject::boundingSphereRadius() const
{
    // The half-diagonal of the node's own box, about 0.866 for the base cube at scale 1. The
    // node's own scale is included; its children and the scales of its parents are not.
    return vectorLength(axisAlignedDimensions());
}

float BaseSceneObject::boundingSphereRadiusUnscaled() const
{
    return vectorLength(axisAlignedDimensionsUnscaled());
}

HomogeneousBoundingBox BaseSceneObject::calculateBoundingBoxPersonalUnscaled() const
{
    HomogeneousBoundingBox box = convertToBoundingBox(axisAlignedBoundingBoxUnscaled(false));
    translateBoundingBox(box, absoluteToLocal(barycenterAbsolutePosition()));
    return box;
}

const HomogeneousBoundingBox& BaseSceneObject::boundingBoxPersonalUnscaledEx()
{
    if (m_bbChanges.contains(BoundingBoxChange::Structure)) {
        m_boundingBoxPersonalUnscaled = calculateBoundingBoxPersonalUnscaled();
        // Erased directly and not through setBbChanges(), which would flag the parent's child box
        // although nothing has changed.
        m_bbChanges.erase(BoundingBoxChange::Structure);
    }
    return m_boundingBoxPersonalUnscaled;
}

const HomogeneousBoundingBox& BaseSceneObject::boundingBoxOfChildrenEx()
{
    if (m_bbChanges.contains(BoundingBoxChange::Child)) {
        m_boundingBoxOfChildren = HomogeneousBoundingBox::null();
        bool empty = true;
        for (BaseSceneObject* child : m_children) {
            // A copy, because it is transformed in place below; the child's cached box has to stay
            // in the child's own axes.
            HomogeneousBoundingBox childBox = child->boundingBoxIncludingChildrenEx();
            if (isNullBox(childBox))
                continue;
            transformBoundingBox(childBox, child->matrix());
            // The first box is taken over as it is, so the null box set above never enters the
            // union.
            if (empty)
                m_boundingBoxOfChildren = childBox;
            else
                mergeBoundingBoxes(m_boundingBoxOfChildren, childBox);
            empty = false;
        }
        m_bbChanges.erase(BoundingBoxChange::Child);
    }
    return m_boundingBoxOfChildren;
}

const HomogeneousBoundingBox& BaseSceneObject::boundingBoxIncludingChildrenEx()
{
    // The two calls below each clear their own flag, so a repeated call without new changes
    // returns the cached box.
    if (!m_bbChanges.empty()) {
        const HomogeneousBoundingBox personal = boundingBoxPersonalUnscaledEx();
        if (isNullBox(personal)) {
            m_boundingBoxIncludingChildren = boundingBoxOfChildrenEx();
        } else {
            m_boundingBoxIncludingChildren = personal;
            const HomogeneousBoundingBox& children = boundingBoxOfChildrenEx();
            if (!isNullBox(children))
                mergeBoundingBoxes(m_boundingBoxIncludingChildren, children);
        }
    }
    return m_boundingBoxIncludingChildren;
}

Aabb BaseSceneObject::axisAlignedBoundingBoxEx()
{
    Aabb box = convertToAabb(boundingBoxIncludingChildrenEx());
    // The cached boxes leave out the node's own scale, so it is applied here.
    scaleAabb(box, m_scaling->asVector().xyz());
    return box;
}

Aabb BaseSceneObject::axisAlignedBoundingBoxAbsoluteEx()
{
    HomogeneousBoundingBox box = boundingBoxIncludingChildrenEx();
    // Works on a copy of the cached box. The absolute matrix brings the scale along, so no
    // separate scaling is needed.
    transformBoundingBox(box, absoluteMatrix());
    return convertToAabb(box);
}

bool BaseSceneObject::pointInObject(const Vector4f& point) const
{
    const Vector4f d = axisAlignedDimensions();
    // The inverse matrix takes out the node's scale, and the test below multiplies it back in to
    // compare with the scaled half-extents. At the origin with scale 2, a world x of 0.9 becomes
    // 0.45, then 0.9 again, within the limit of 1.
    const Vector4f p = transformVector(point, invAbsoluteMatrix());
    const Vector4f& scale = m_scaling->asVector();
    return std::abs(p.x * scale.x) <= d.x && std::abs(p.y * scale.y) <= d.y && std::abs(p.z * scale.z) <= d.z;
}

bool BaseSceneObject::rayCastIntersect(
    const Vector4f& rayStart, const Vector4f& rayVector, Vector4f* intersectPoint, Vector4f* intersectNormal) const
{
    const Vector4f center = absolutePosition();
    Vector4f i1, i2;
    // On a miss both output vectors stay untouched. On a hit the first intersection is reported,
    // with the sphere's normal there and not that of the actual shape.
    if (intersectRayWithSphere(rayStart, rayVector, center, vectorLength(axisAlignedDimensions()), i1, i2) == 0)
        return false;
    if (intersectPoint)
        *intersectPoint = i1;
    if (intersectNormal)
        *intersectNormal = normalized(i1 - center);
    return true;
}

std::unique_ptr<Silhouette> BaseSceneObject::generateSilhouette(const SilhouetteParameters& parameters) const
{
    float r = vectorLength(axisAlignedDimensionsUnscaled());
    switch (parameters.style) {
    case SilhouetteStyle::Omni:
        // The outline of a sphere seen from a point depends on the distance to it; for parallel
        // viewing it is the full radius.
        r = computeSphereOutlineRadius(vectorLength(parameters.seenFrom), r);
        break;
    case SilhouetteStyle::Parallel:
        break;
    default:
        throw tk::AssertionFailed("Assertion failure", __FILE__, __LINE__);
    }
    // a and b span the plane through the origin perpendicular to the viewing direction. When that
    // direction runs along X the product vanishes, and Y is used instead.
    Vector3f a = crossProduct(parameters.seenFrom, Vector3f::xAxis());
    if (vectorLength(a) < 0.001f)
        a = crossProduct(parameters.seenFrom, Vector3f::yAxis());
    Vector3f b = crossProduct(parameters.seenFrom, a);
    normalizeInPlace(a);
    normalizeInPlace(b);
    constexpr int segments = 21;
    // A full circle divided by the number of segments, 2 x pi / 21; the two constants have to
    // change together.
    constexpr float step = 0.2991993f;
    auto silhouette = std::make_unique<Silhouette>();
    for (int i = 0; i < segments; ++i) {
        const float theta = static_cast<float>(i) * step;
        silhouette->vertices().add(
            withW(a * (std::sin(theta) * 0.98f * r) + b * (std::cos(theta) * 0.98f * r), 1));
        // The modulo closes the outline: the last segment joins point 20 to point 0.
        silhouette->indices().add(i, (i + 1) % segments);
        // Each cap triangle uses index 21, the centre point. It exists once the loop is over, and
        // must be added right after the 21 rim points to get that index.
        if (parameters.cappingRequired)
            silhouette->capIndices().add(segments, i, (i + 1) % segments);
    }
    if (parameters.cappingRequired)
        silhouette->vertices().add(Vector4f::nullPoint());
    return silhouette;
}

} // namespace engine
