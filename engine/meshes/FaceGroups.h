#pragma once
// The face groups of a mesh object. The list owns its groups: destroying or reading it frees
// them (through clean()), and a group destroyed on its own leaves the list.
//
// Stream form: the object list's, each group named by its class.

#include "engine/core/objects/PersistentObjectList.h"
#include "engine/meshes/FaceGroup.h"

namespace engine {

class FaceGroups : public PersistentObjectList {
public:
    FaceGroups() = default;
    explicit FaceGroups(MeshObject* owner) : m_owner(owner) {}
    ~FaceGroups() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    MeshObject* meshObject() const { return m_owner; }
    // No range check.
    FaceGroup* faceGroup(int index) const { return static_cast<FaceGroup*>(item(index)); }

    // Frees every group, last first.
    void clean() override;

    void prepareMaterialLibraryCache(const MaterialLookup& lookup);
    void dropMaterialLibraryCache();
    void addToTriangles(AffineVectorList* list, AffineVectorList* texCoords, AffineVectorList* normals) const;
    // Prepares every group's material cache through `lookup`, then sorts the groups by
    // compareFaceGroupMaterials(), keeping the order of groups that compare equal.
    void sortByMaterial(const MaterialLookup& lookup);

    // Only face groups may be items; the groups read belong to this list.
    void readFromFiler(VirtualReader& reader) override;

protected:
    void afterObjectCreatedByReader(PersistentObject* object) override;

private:
    MeshObject* m_owner { nullptr };
};

} // namespace engine
