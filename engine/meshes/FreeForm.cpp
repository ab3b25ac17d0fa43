/*
 * Answers world-space collision queries on a static mesh through an octree kept in the mesh's
 * local space. Each query takes its input to local space, runs on the octree and, where it reports
 * a hit, takes the result back. buildOctree() has to come first, and since the tree is in local
 * space, moving the object needs no new build.
 */
#include "engine/meshes/FreeForm.h"

#include "engine/core/math/MatrixGeometry.h"
#include "engine/core/math/VectorGeometry.h"
#include "engine/core/objects/ClassFactories.h"
#include "engine/meshes/SurfaceCrossings.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"

#include <algorithm>
#include <random>

namespace engine {

FreeForm::FreeForm(tk::Component* owner)
    : BaseMesh(owner)
{
    setUseMeshMaterials(true);
}

FreeForm::~FreeForm() = default;

const tk::ClassInfo& FreeForm::staticClassInfo()
{
    static const tk::ClassInfo info("TGLFreeForm", &BaseMesh::staticClassInfo(), {}, ownedFactoryOf<FreeForm>());
    return info;
}

// A second call fills the same Octree object again, so a pointer from octree() stays valid across
// rebuilds.
void FreeForm::buildOctree(int treeDepth)
{
    if (!m_octree)
        m_octree = std::make_unique<Octree>();
    Vector3f min, max;
    getExtents(min, max);
    const std::unique_ptr<AffineVectorList> triangles = meshObjects().extractTriangles();
    m_octree->initializeTree(min, max, *triangles, treeDepth);
}

Octree& FreeForm::preparedOctree() const
{
    TK_ASSERT(m_octree, "Octree must be prepared before use");
    return *m_octree;
}

// Converts in place what the octree wrote into the caller's variables, and so is called only after
// a hit. Either pointer may be null.
void FreeForm::hitToAbsolute(Vector4f* intersectPoint, Vector4f* intersectNormal) const
{
    if (intersectPoint)
        *intersectPoint = localToAbsolute(*intersectPoint);
    if (intersectNormal) {
        *intersectNormal = localToAbsolute(*intersectNormal);
        if (normalsOrientation() == MeshNormalsOrientation::Invert)
            *intersectNormal = -*intersectNormal;
    }
}

bool FreeForm::octreeRayCastIntersect(const Vector4f& rayStart, const Vector4f& rayVector, Vector4f* intersectPoint,
                                      Vector4f* intersectNormal) const
{
    Octree& octree = preparedOctree();
    // The w components decide how the matrix acts: the start is a point with w = 1 and gets the
    // translation, the direction has w = 0 and does not.
    if (!octree.rayCastIntersect(absoluteToLocal(rayStart), absoluteToLocal(rayVector), intersectPoint,
            intersectNormal))
        return false;
    hitToAbsolute(intersectPoint, intersectNormal);
    return true;
}

bool FreeForm::octreeSphereSweepIntersect(const Vector4f& rayStart, const Vector4f& rayVector, float velocity,
                                          float radius, Vector4f* intersectPoint, Vector4f* intersectNormal) const
{
    Octree& octree = preparedOctree();
    if (!octree.sphereSweepIntersect(absoluteToLocal(rayStart), absoluteToLocal(rayVector), velocity, radius,
            intersectPoint, intersectNormal))
        return false;
    hitToAbsolute(intersectPoint, intersectNormal);
    return true;
}

bool FreeForm::octreeTriangleIntersect(const Vector3f& v1, const Vector3f& v2, const Vector3f& v3) const
{
    Octree& octree = preparedOctree();
    return octree.triangleIntersect(absoluteToLocal(v1), absoluteToLocal(v2), absoluteToLocal(v3));
}

bool FreeForm::octreeAabbIntersect(const Aabb& box, const Matrix4f& objMatrix, const Matrix4f& invObjMatrix,
                                   AffineVectorList* triangles) const
{
    Octree& octree = preparedOctree();
    // The left matrix applies first: box to world, then world to mesh. With the box moved by 5
    // along x and the mesh by 2, a box point shifts by 3; localToBox below shifts it back by 3.
    const Matrix4f boxToLocal = multiplyMatrices(objMatrix, invAbsoluteMatrix());
    const Matrix4f localToBox = multiplyMatrices(absoluteMatrix(), invObjMatrix);
    return octree.aabbIntersect(box, boxToLocal, localToBox, triangles);
}

bool FreeForm::octreePointInMesh(const Vector4f& point) const
{
    Octree& octree = preparedOctree();
    // The walk runs in the mesh's own space: there the triangles' normals face as they were
    // built, whereas a scale that differs per axis turns normals taken to world space askew, and
    // the mesh's box is its own whatever the scales of the object and its parents.
    const Vector3f local = absoluteToLocal(point.xyz());
    const Vector3f& boxMin = octree.worldMinExtent();
    const Vector3f& boxMax = octree.worldMaxExtent();
    Vector3f farthest;
    for (int axis = 0; axis < 3; ++axis) {
        // Written as a negated test so that a NaN coordinate also counts as outside.
        if (!(local[axis] >= boxMin[axis] && local[axis] <= boxMax[axis]))
            return false;
        // The distance to the farther side of the box on this axis: for a box from 0 to 10 and a
        // point at 3 it is 7. The three values together span the way to the farthest corner.
        farthest[axis] = std::max(local[axis] - boxMin[axis], boxMax[axis] - local[axis]);
    }
    // One generator serves all calls, so repeated queries for the same point go along different
    // rays.
    static std::mt19937 generator { std::random_device {}() };
    // 24 random bits: k / 2^24, in [0, 1).
    const auto unit = [] { return static_cast<float>(generator() >> 8) * 0x1.0p-24f; };
    Vector4f direction;
    // Each component lies in [-1, 1): a unit() of 0.25 gives -0.5. The loop draws again in the
    // rare case that all three are zero, as such a vector has no direction.
    while (squaredNorm(direction) == 0) {
        const float x = 2 * unit() - 1;
        const float y = 2 * unit() - 1;
        const float z = 2 * unit() - 1;
        direction = normalized(Vector4f { x, y, z, 0 });
    }
    // Twice as far from the point as the farthest corner of the mesh's box: outside the mesh.
    const float length = 2 * vectorLength(farthest);
    const bool inverted = normalsOrientation() == MeshNormalsOrientation::Invert;
    return pointInsideByCrossings(toPoint(local), direction, length,
        [&octree, inverted](const Vector4f& start, const Vector4f& vector, Vector4f& hit, Vector4f& normal) {
            if (!octree.rayCastIntersect(start, vector, &hit, &normal))
                return false;
            // The crossings are judged by the normals as the object shows them, turned round here
            // just as hitToAbsolute() does for the other queries.
            if (inverted)
                normal = -normal;
            return true;
        });
}

} // namespace engine
