// The octree's sphere sweep: the first triangle a moving sphere meets.

#include "engine/meshes/Octree.h"

#include "engine/core/math/RayIntersection.h"
#include "engine/core/math/VectorGeometry.h"
#include "engine/meshes/CollisionRoutines.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

// Contacts a little beyond the travel still count, so that a sphere stops short of a wall.
constexpr float travelMargin = 0.05f;

float squaredDistance(const Vector4f& a, const Vector4f& b) { return squaredNorm(a.xyz() - b.xyz()); }

struct Contact {
    // The point of the triangle touched, the squared travel to it and the triangle's normal.
    Vector4f point;
    float distance;
    Vector4f normal;
};

// Where the sphere moving from rayStart along rayVector first touches the triangle; false when
// it never does (the triangle faces along the motion, lies behind the centre or is out of the
// sphere's path).
bool contactWithTriangle(const Vector3f& p1, const Vector3f& p2, const Vector3f& p3, const Vector4f& rayStart,
                         const Vector4f& rayVector, const Vector4f& back, float radius, Contact& contact)
{
    const Vector3f n = triangleNormal(p1, p2, p3);
    if (!(dotProduct(n, rayVector.xyz()) <= 0))
        return false;
    Vector4f normal { n.x * radius, n.y * radius, n.z * radius, 0 };
    const Vector4f planePoint { p1.x, p1.y, p1.z, 0 };
    // The foot of the centre on the triangle's plane.
    Vector4f foot;
    if (!intersectRayWithPlane(rayStart, -normal, planePoint, normal, &foot))
        return false;
    float distance = squaredDistance(rayStart, foot);
    if (distance > radius * radius) {
        // The sphere's point nearest the plane, moved along the motion.
        const Vector4f nearest = rayStart - normal;
        intersectRayWithPlane(nearest, rayVector, planePoint, normal, &foot);
        Vector4f hit, triangleNormalVector;
        if (intersectRayWithTriangle(nearest, rayVector, p1, p2, p3, &hit, &triangleNormalVector)) {
            contact = { hit, squaredDistance(nearest, hit), triangleNormalVector };
            return true;
        }
    }
    const Vector4f point = pointInTriangleByAngles(foot.xyz(), p1, p2, p3)
        ? foot
        : toPoint(closestPointOnTriangleEdges(p1, p2, p3, foot.xyz()));
    distance = squaredDistance(rayStart, point);
    if (distance <= radius * radius) {
        contact = { point, 0, normal };
        return true;
    }
    // Back from the touched point against the motion onto the sphere at its start.
    Vector4f first, second;
    if (intersectRayWithSphere(point, back, rayStart, radius, first, second) == 0)
        return false;
    contact = { point, squaredDistance(point, first), normal };
    return true;
}

} // namespace

bool Octree::sphereSweepIntersect(const Vector4f& rayStart, const Vector4f& rayVector, float velocity, float radius,
                                  Vector4f* intersectPoint, Vector4f* intersectNormal)
{
    if (!m_root || velocity == 0 || !(squaredNorm(rayVector) > 0))
        return false;
    const float walkRadius = velocity + radius + travelMargin;
    const float reach = (velocity + travelMargin) * (velocity + travelMargin);
    walkSphereToLeaf(*m_root, rayStart, walkRadius);
    if (m_resultArray.empty())
        return false;
    const Vector4f back = normalized(rayVector * (-velocity / vectorLength(rayVector)));
    bool result = false;
    float best = std::numeric_limits<float>::infinity();
    for (const OctreeNode* leaf : m_resultArray) {
        for (const int k : leaf->triangles) {
            Contact contact;
            if (!contactWithTriangle(vertex(k), vertex(k + 1), vertex(k + 2), rayStart, rayVector, back, radius,
                    contact))
                continue;
            if (contact.distance > reach)
                continue;
            result = true;
            if (contact.distance < best || std::isnan(contact.distance)) {
                best = contact.distance;
                if (intersectPoint)
                    *intersectPoint = contact.point;
                if (intersectNormal)
                    *intersectNormal = contact.normal;
                if (contact.distance == 0)
                    return true;
            }
        }
    }
    return result;
}

} // namespace engine
