#pragma once
// The mesh objects of a mesh. The list owns them: destroying or reading it frees them
// (through clean()), and after a failed read it holds none, so that no half-read object
// with unchecked indices survives.
//
// Stream form: the object list's, each mesh object named by its class. It is the whole of
// a native mesh file.

#include "engine/core/math/Matrix.h"
#include "engine/core/objects/PersistentObjectList.h"
#include "engine/meshes/MeshObject.h"

namespace engine {

class MeshObjectList : public PersistentObjectList {
public:
    MeshObjectList() = default;
    // `owner` is the mesh the objects belong to (may be null).
    explicit MeshObjectList(tk::Persistent* owner) : m_owner(owner) {}
    ~MeshObjectList() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    tk::Persistent* owner() const override { return m_owner; }
    // No range check.
    MeshObject* meshObject(int index) const { return static_cast<MeshObject*>(item(index)); }

    // Drops the material caches, then frees every object, last first.
    void clean() override;
    // Moves every object of `other` to the end of this list, in order.
    void takeObjectsFrom(MeshObjectList& other);

    void prepareMaterialLibraryCache(const MaterialLookup& lookup);
    void dropMaterialLibraryCache();
    void prepare();
    void translate(const Vector3f& delta);
    void buildTangentSpace(bool buildBinormals = true, bool buildTangents = true);

    // Over every object, visible or not; an empty list gives (1e30, ...) and (-1e30, ...).
    void getExtents(Vector3f& min, Vector3f& max) const;
    // The triangles of the visible objects in list order; their texture coordinates and
    // normals are appended to the lists that are given.
    std::unique_ptr<AffineVectorList> extractTriangles(AffineVectorList* texCoords = nullptr,
        AffineVectorList* normals = nullptr) const;
    int triangleCount() const;
    // Of the visible objects' triangles carried by `toWorld` (the mesh's absolute matrix).
    float area(const Matrix4f& toWorld = Matrix4f::identity()) const;
    // Signed: positive for a closed mesh wound counter-clockwise seen from outside.
    float volume(const Matrix4f& toWorld = Matrix4f::identity()) const;
    // The first object of that name (case-sensitive); null when none.
    MeshObject* findMeshByName(const std::string& name) const;
    // Passed to every morphable mesh object.
    void morphTo(int morphTargetIndex);
    void lerp(int morphTargetIndex1, int morphTargetIndex2, float lerpFactor);
    // The smallest morph-target count among the morphable mesh objects; 0 without any.
    int morphTargetCount() const;
    // True when every object uses buffer objects (also for an empty list).
    bool useVbo() const;
    void setUseVbo(bool use);

    // Skeletal mesh objects then capture their bind pose from the owning mesh's skeleton.
    void readFromFiler(VirtualReader& reader) override;

protected:
    void afterObjectCreatedByReader(PersistentObject* object) override;

private:
    // The visible objects' triangles in world space.
    std::unique_ptr<AffineVectorList> worldTriangles(const Matrix4f& toWorld) const;

    tk::Persistent* m_owner { nullptr };
};

} // namespace engine
