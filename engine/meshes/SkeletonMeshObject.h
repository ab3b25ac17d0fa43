#pragma once
// A mesh object whose vertices follow the bones of its mesh's skeleton: every vertex has a
// row of bonesPerVertex (bone ID, weight) entries, parallel to the vertex and normal lists.
// prepareBoneMatrixInvertedMeshes() captures the bind pose (the vertices carried into each
// bone slot's bone space); applyCurrentSkeletonFrame() then deforms the vertices and normals
// on the processor from the bones' current global matrices. A bone ID that no bone carries
// counts as the identity.
//
// Stream form: the morphable mesh object's image, archive version 0, the row count, the
// bones per vertex and the capacity (integers), then the rows in use raw (8 bytes per entry:
// the bone ID as a 32-bit integer and the weight as a 32-bit float, little-endian).

#include "engine/meshes/MorphableMeshObject.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

class Skeleton;

struct VertexBoneWeight {
    std::int32_t boneID { 0 };
    float weight { 0 };
    bool operator==(const VertexBoneWeight&) const = default;
};
static_assert(sizeof(VertexBoneWeight) == 8);

class SkeletonMeshObject : public MorphableMeshObject {
public:
    SkeletonMeshObject();
    explicit SkeletonMeshObject(MeshObjectList* owner);
    ~SkeletonMeshObject() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    // The skeleton of the mesh that owns this object's list; null when there is none.
    Skeleton* skeleton() const;

    // --- The weight table ---
    // Rows in use; raising it past the capacity raises the capacity to the count plus 16.
    int vertexBoneWeightCount() const { return m_weightCount; }
    void setVertexBoneWeightCount(int count);
    // Rows the table is sized for.
    int vertexBoneWeightCapacity() const { return m_weightCapacity; }
    void setVertexBoneWeightCapacity(int capacity);
    // Entries per row; rows keep their first entries when it changes, new entries are (0, 0).
    int bonesPerVertex() const { return m_bonesPerVertex; }
    void setBonesPerVertex(int bonesPerVertex);
    // The row of vertex `index` (bonesPerVertex entries); no range check.
    VertexBoneWeight* boneWeights(int index) { return m_weights.data() + rowStart(index); }
    const VertexBoneWeight* boneWeights(int index) const { return m_weights.data() + rowStart(index); }

    // Appends a row whose first entry is (boneID, weight); bonesPerVertex becomes at least 1.
    void addWeightedBone(int boneID, float weight);
    // Appends a row starting with `weights`; bonesPerVertex grows to their count.
    void addWeightedBones(std::span<const VertexBoneWeight> weights);
    // The first vertex with that bone (weight 1), position and normal, appended (row, vertex
    // and normal) when there is none.
    int findOrAdd(int boneID, const Vector3f& vertex, const Vector3f& normal);
    // The first vertex whose row starts with exactly `weights` and that has that position
    // and normal, appended when there is none.
    int findOrAdd(std::span<const VertexBoneWeight> weights, const Vector3f& vertex, const Vector3f& normal);

    // --- Skinning ---
    // Captures the bind pose from the bones' current global matrices.
    void prepareBoneMatrixInvertedMeshes();
    // Deforms vertices and normals from the bones' current global matrices; without bind
    // copies it raises the list's index error.
    void applyCurrentSkeletonFrame(bool normalize);
    // Ragdoll mode: the bind copies go aside, and come back.
    void stashInvertedMeshes();
    void recoverInvertedMeshes();
    int boneMatrixInvertedMeshCount() const { return static_cast<int>(m_boneMatrixInvertedMeshes.size()); }

    void assign(const tk::Persistent& source) override;
    // Also empties the weight table and frees the bind copies.
    void clear() override;

    void writeToFiler(VirtualWriter& writer) const override;
    // Refuses a table whose capacity is below its count or whose size cannot be.
    void readFromFiler(VirtualReader& reader) override;

private:
    std::size_t rowStart(int index) const
    {
        return static_cast<std::size_t>(index) * static_cast<std::size_t>(m_bonesPerVertex);
    }
    // Reshapes the rows in use to the current width, keeping what fits.
    void reshapeTable(int oldBonesPerVertex);
    // A matrix of the bone carrying `boneID`, the identity when none does.
    Matrix4f boneMatrix(Skeleton* skeleton, int boneID) const;

    int m_weightCount { 0 };
    int m_weightCapacity { 0 };
    int m_bonesPerVertex { 0 };
    // The rows in use, bonesPerVertex entries each.
    std::vector<VertexBoneWeight> m_weights;
    std::vector<std::unique_ptr<BaseMeshObject>> m_boneMatrixInvertedMeshes;
    std::vector<std::unique_ptr<BaseMeshObject>> m_backupInvertedMeshes;
};

} // namespace engine
