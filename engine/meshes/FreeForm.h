#pragma once
// The static mesh scene object: a base mesh whose models come from mesh files and draw with
// their own materials. The application shows its power unit and mounts in free forms. A free
// form can index its triangles in an octree and answer collision queries through it in world
// space.

#include "engine/meshes/BaseMesh.h"
#include "engine/meshes/Octree.h"

#include <memory>

namespace engine {

class FreeForm : public BaseMesh {
public:
    explicit FreeForm(tk::Component* owner = nullptr);
    ~FreeForm() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    // Null until buildOctree().
    Octree* octree() const { return m_octree.get(); }
    // Indexes the triangles of the visible mesh objects, in local space, in a tree of the depth
    // over the mesh's extents. Later changes of the mesh need a new build.
    void buildOctree(int treeDepth);

    // The queries below take and give world space, and need a built octree (an assertion
    // failure otherwise).
    // The nearest triangle the ray meets; the normal is the triangle's unnormalised one, turned
    // round when the normals are inverted.
    bool octreeRayCastIntersect(const Vector4f& rayStart, const Vector4f& rayVector,
                                Vector4f* intersectPoint = nullptr, Vector4f* intersectNormal = nullptr) const;
    // The first contact of a sphere moved by velocity along rayVector (see Octree).
    bool octreeSphereSweepIntersect(const Vector4f& rayStart, const Vector4f& rayVector, float velocity, float radius,
                                    Vector4f* intersectPoint = nullptr, Vector4f* intersectNormal = nullptr) const;
    bool octreeTriangleIntersect(const Vector3f& v1, const Vector3f& v2, const Vector3f& v3) const;
    // Whether the point lies inside the closed mesh: crossings counted along a random ray.
    bool octreePointInMesh(const Vector4f& point) const;
    // A box given in its own space (objMatrix maps it to world space, invObjMatrix back); the
    // triangles it meets are appended to the list, when given, in the box's space.
    bool octreeAabbIntersect(const Aabb& box, const Matrix4f& objMatrix, const Matrix4f& invObjMatrix,
                             AffineVectorList* triangles = nullptr) const;

private:
    Octree& preparedOctree() const;
    // Takes a hit found in local space back to world space.
    void hitToAbsolute(Vector4f* intersectPoint, Vector4f* intersectNormal) const;

    std::unique_ptr<Octree> m_octree;
};

} // namespace engine
