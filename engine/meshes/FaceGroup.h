#pragma once
// A face group: indices into its mesh object's vertex data with a primitive mode, a material
// name and an optional lightmap. A mesh object in face-group mode draws and extracts its
// faces through its groups; the kinds of group differ in which indices they keep.
//
// Stream form: archive version 0 and the material name when there is no lightmap, else
// version 1, the material name and the lightmap index.

#include "engine/core/objects/AffineVectorList.h"
#include "engine/core/objects/PersistentObject.h"
#include "engine/meshes/SharedName.h"
#include "engine/textures/AbstractLibMaterial.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace engine {

class FaceGroups;
class MeshObject;
struct RenderContextInfo;

// Finds a library material by name; null when the library has none of that name.
using MaterialLookup = std::function<AbstractLibMaterial*(const std::string& name)>;

class FaceGroup : public PersistentObject {
public:
    FaceGroup() = default;
    ~FaceGroup() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    FaceGroups* ownerList() const { return m_owner; }
    // Appends the group to `list` (null: none); the group leaves its former list first.
    void setOwnerList(FaceGroups* list);
    // The mesh object whose data the indices address; null without one.
    MeshObject* meshObject() const;

    const std::string& materialName() const { return m_materialName.text(); }
    void setMaterialName(const std::string& name) { m_materialName = SharedName(name); }
    void setMaterialName(SharedName name) { m_materialName = std::move(name); }
    int lightMapIndex() const { return m_lightMapIndex; }
    void setLightMapIndex(int index) { m_lightMapIndex = index; }
    // The number of the grouped drawing that last drew the group; 0 before any.
    std::uint32_t renderGroupId() const { return m_renderGroupId; }
    void setRenderGroupId(std::uint32_t id) { m_renderGroupId = id; }
    // The number of the grouped drawing after `previous`: one more, wrapping round past the
    // largest number to 1, so that no drawing takes the 0 of the groups never drawn.
    static std::uint32_t nextRenderGroupId(std::uint32_t previous) { return previous == UINT32_MAX ? 1 : previous + 1; }

    AbstractLibMaterial* materialCache() const { return m_materialCache; }
    // The library material of materialName(); none for an empty name or no lookup.
    void prepareMaterialLibraryCache(const MaterialLookup& lookup);
    void dropMaterialLibraryCache() { m_materialCache = nullptr; }

    // Appends the group's triangles (three items each) to the lists that are not null.
    virtual void addToTriangles(AffineVectorList* list, AffineVectorList* texCoords, AffineVectorList* normals) const;
    virtual int triangleCount() const = 0;
    // Sends the group's faces to GL (its material is the mesh object's business).
    virtual void buildList(RenderContextInfo& rci) = 0;
    virtual void reverse() {}
    virtual void prepare() {}
    // Why the group's indices do not fit `mesh`'s data; empty when they do. Readers check
    // every group when they finish, so that no index is ever read out of bounds.
    virtual std::string indexError(const MeshObject& mesh) const;

    void writeToFiler(VirtualWriter& writer) const override;
    void readFromFiler(VirtualReader& reader) override;

protected:
    // Switches the mesh object's lightmap to this group's when it differs from the last one
    // applied in this drawing.
    void applyLightmap(RenderContextInfo& rci);

private:
    friend class FaceGroups;

    FaceGroups* m_owner { nullptr };
    SharedName m_materialName;
    AbstractLibMaterial* m_materialCache { nullptr };
    int m_lightMapIndex { -1 };
    std::uint32_t m_renderGroupId { 0 };
};

// Opaque groups (no material, or one that is not blended) first, then by material name
// (ordinal), then by lightmap index.
int compareFaceGroupMaterials(const FaceGroup& a, const FaceGroup& b);

class Texture;
// Binds the texture to texture unit 1 as the lightmap, modulating what unit 0 draws.
void setupLightmapTexture(Texture& texture, RenderContextInfo& rci);

} // namespace engine
