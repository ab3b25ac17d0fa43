/*
 * Spreads mesh-wide operations over the mesh objects of a list and combines their answers into
 * one, such as bounds, triangles, area or volume. Membership and ownership move together: an
 * object's owner pointer is set when it is read or taken over from another list, and reset when
 * the list is cleaned. Measurements build on one another, from extracted triangles through their
 * world-space copy to the sums over them. Apart from cleaning, the walks dereference entries
 * unchecked, so reading checks for empty ones before it prepares skeletons.
 */
#include "engine/meshes/MeshObjectList.h"

#include "engine/core/math/VectorGeometry.h"
#include "engine/meshes/SkeletonMeshObject.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"

#include <algorithm>
#include <optional>

namespace engine {

const tk::ClassInfo& MeshObjectList::staticClassInfo()
{
    static const tk::ClassInfo info("TGLMeshObjectList", &PersistentObjectList::staticClassInfo(), {});
    return info;
}

MeshObjectList::~MeshObjectList()
{
    clean();
}

// Empty entries are tolerated here because a failed read also ends in this method. The owner
// pointers are reset before the base class cleans up, as the loop reaches the objects through the
// list.
void MeshObjectList::clean()
{
    for (int i = 0; i < count(); ++i) {
        if (MeshObject* object = meshObject(i)) {
            object->dropMaterialLibraryCache();
            object->m_owner = nullptr;
        }
    }
    PersistentObjectList::clean();
}

void MeshObjectList::takeObjectsFrom(MeshObjectList& other)
{
    // Taking from itself would add to the very list being walked, so the loop could not reach its
    // end.
    if (&other == this)
        return;
    requiredCapacity(count() + other.count());
    for (int i = 0; i < other.count(); ++i) {
        MeshObject* object = other.meshObject(i);
        object->m_owner = this;
        add(object);
    }
    // Uses clear() because clean() would reset the owner pointers just set above.
    other.clear();
}

void MeshObjectList::prepareMaterialLibraryCache(const MaterialLookup& lookup)
{
    for (int i = 0; i < count(); ++i)
        meshObject(i)->prepareMaterialLibraryCache(lookup);
}

void MeshObjectList::dropMaterialLibraryCache()
{
    for (int i = 0; i < count(); ++i)
        meshObject(i)->dropMaterialLibraryCache();
}

void MeshObjectList::prepare()
{
    for (int i = 0; i < count(); ++i)
        meshObject(i)->prepare();
}

void MeshObjectList::translate(const Vector3f& delta)
{
    for (int i = 0; i < count(); ++i)
        meshObject(i)->translate(delta);
}

void MeshObjectList::buildTangentSpace(bool buildBinormals, bool buildTangents)
{
    for (int i = 0; i < count(); ++i)
        meshObject(i)->buildTangentSpace(buildBinormals, buildTangents);
}

// Starts from an inverted box so that the first object replaces both corners: an x range of -1 to
// 2 turns 1e30 and -1e30 into -1 and 2. With no objects the inverted box is returned, min above
// max. Hidden objects count too.
void MeshObjectList::getExtents(Vector3f& min, Vector3f& max) const
{
    min = { 1e30f, 1e30f, 1e30f };
    max = { -1e30f, -1e30f, -1e30f };
    for (int i = 0; i < count(); ++i) {
        const Aabb box = meshObject(i)->extents();
        for (std::size_t axis = 0; axis < 3; ++axis) {
            min[axis] = std::min(min[axis], box.min[axis]);
            max[axis] = std::max(max[axis], box.max[axis]);
        }
    }
}

// Hidden objects are skipped. Texture coordinates and normals are appended to the caller's lists,
// which are not emptied first; null means they are not wanted.
std::unique_ptr<AffineVectorList> MeshObjectList::extractTriangles(AffineVectorList* texCoords,
    AffineVectorList* normals) const
{
    auto result = std::make_unique<AffineVectorList>();
    // The count includes hidden objects, so this may reserve more than gets filled.
    result->adjustCapacityToAtLeast(triangleCount() * 3);
    AffineVectorList scratchTexCoords, scratchNormals;
    for (int i = 0; i < count(); ++i) {
        const MeshObject* object = meshObject(i);
        if (!object->isVisible())
            continue;
        const auto triangles = object->extractTriangles(texCoords ? &scratchTexCoords : nullptr,
            normals ? &scratchNormals : nullptr);
        result->add(*triangles);
        if (texCoords) {
            texCoords->add(scratchTexCoords);
            scratchTexCoords.clear();
        }
        if (normals) {
            normals->add(scratchNormals);
            scratchNormals.clear();
        }
    }
    return result;
}

int MeshObjectList::triangleCount() const
{
    int triangles = 0;
    for (int i = 0; i < count(); ++i)
        triangles += meshObject(i)->triangleCount();
    return triangles;
}

// Transforms the freshly extracted copy in place, leaving the objects' own vertices alone.
std::unique_ptr<AffineVectorList> MeshObjectList::worldTriangles(const Matrix4f& toWorld) const
{
    auto triangles = extractTriangles();
    triangles->transformAsPoints(toWorld);
    return triangles;
}

float MeshObjectList::area(const Matrix4f& toWorld) const
{
    const auto triangles = worldTriangles(toWorld);
    double sum = 0;
    for (int i = 0; i + 2 < triangles->count(); i += 3)
        sum += triangleArea(triangles->get(i), triangles->get(i + 1), triangles->get(i + 2));
    return static_cast<float>(sum);
}

// Sums signed tetrahedra between the origin and each triangle, so the result is meaningful for a
// closed, consistently wound surface, and reversing the winding flips its sign. Triangle (1,0,0),
// (0,1,0), (0,0,1) has a triple product of 1 and adds 1/6.
float MeshObjectList::volume(const Matrix4f& toWorld) const
{
    const auto triangles = worldTriangles(toWorld);
    double sum = 0;
    for (int i = 0; i + 2 < triangles->count(); i += 3)
        sum += dotProduct(triangles->get(i), crossProduct(triangles->get(i + 1), triangles->get(i + 2)));
    return static_cast<float>(sum / 6);
}

MeshObject* MeshObjectList::findMeshByName(const std::string& name) const
{
    for (int i = 0; i < count(); ++i)
        if (meshObject(i)->name() == name)
            return meshObject(i);
    return nullptr;
}

void MeshObjectList::morphTo(int morphTargetIndex)
{
    for (int i = 0; i < count(); ++i)
        if (auto* morphable = dynamic_cast<MorphableMeshObject*>(meshObject(i)))
            morphable->morphTo(morphTargetIndex);
}

void MeshObjectList::lerp(int morphTargetIndex1, int morphTargetIndex2, float lerpFactor)
{
    for (int i = 0; i < count(); ++i)
        if (auto* morphable = dynamic_cast<MorphableMeshObject*>(meshObject(i)))
            morphable->lerp(morphTargetIndex1, morphTargetIndex2, lerpFactor);
}

// Takes the smallest count among morphable objects, so an index below it exists in all of them:
// counts of 5 and 3 give 3. Without morphable objects the result is 0.
int MeshObjectList::morphTargetCount() const
{
    std::optional<int> smallest;
    for (int i = 0; i < count(); ++i)
        if (const auto* morphable = dynamic_cast<const MorphableMeshObject*>(meshObject(i)))
            smallest = std::min(smallest.value_or(morphable->morphTargets().count()), morphable->morphTargets().count());
    return smallest.value_or(0);
}

// One object without buffers makes this false; an empty list gives true.
bool MeshObjectList::useVbo() const
{
    for (int i = 0; i < count(); ++i)
        if (!meshObject(i)->useVbo())
            return false;
    return true;
}

void MeshObjectList::setUseVbo(bool use)
{
    for (int i = 0; i < count(); ++i)
        meshObject(i)->setUseVbo(use);
}

void MeshObjectList::afterObjectCreatedByReader(PersistentObject* object)
{
    auto* meshObject = dynamic_cast<MeshObject*>(object);
    if (!meshObject)
        throw tk::ReadError("Class " + object->className() + " is not a mesh object");
    meshObject->m_owner = this;
}

void MeshObjectList::readFromFiler(VirtualReader& reader)
{
    try {
        PersistentObjectList::readFromFiler(reader);
        for (int i = 0; i < count(); ++i)
            if (!meshObject(i))
                reader.error("A mesh object list holds an empty entry");
        for (int i = 0; i < count(); ++i)
            if (auto* skeletal = dynamic_cast<SkeletonMeshObject*>(meshObject(i)))
                skeletal->prepareBoneMatrixInvertedMeshes();
    } catch (...) {
        // Objects read before the failure may be incomplete or unchecked: none stays.
        clean();
        // The caller still gets the original exception, but finds the list already cleaned.
        throw;
    }
}

} // namespace engine
