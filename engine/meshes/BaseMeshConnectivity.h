#pragma once
// The edge connectivity of a whole mesh: one face-group connectivity per visible mesh
// object, made when the mesh is set, and the mesh's silhouette as the sum of theirs.
// Silhouettes read the objects' vertices as they are at that moment, so the connectivity of
// an animated mesh stays valid while its faces stay the same.

#include "engine/core/BaseConnectivity.h"
#include "engine/meshes/FaceGroupConnectivity.h"

#include <memory>
#include <vector>

namespace engine {

class BaseMesh;

class BaseMeshConnectivity : public BaseConnectivity {
public:
    explicit BaseMeshConnectivity(bool precomputeFaceNormal) : BaseConnectivity(precomputeFaceNormal) {}
    // Face normals are computed once for a rigid mesh, at every silhouette for an actor.
    explicit BaseMeshConnectivity(const BaseMesh& baseMesh);

    const BaseMesh* baseMesh() const { return m_baseMesh; }
    // Drops the face-group connectivities and makes one per visible mesh object of `mesh`
    // (null: none). Refuses, as FaceGroupConnectivity does, objects whose face groups are
    // not of vertex indices or draw quads.
    void setBaseMesh(const BaseMesh* mesh);

    int connectivityCount() const { return static_cast<int>(m_faceGroupConnectivities.size()); }
    FaceGroupConnectivity& faceGroupConnectivity(int index) const { return *m_faceGroupConnectivities.at(std::size_t(index)); }

    // Keeping the face-group connectivities clears each; otherwise they are dropped.
    void clear(bool keepFaceGroupConnectivities);
    void rebuildEdgeList();

    int edgeCount() const override;
    int faceCount() const override;
    // The silhouettes of every face-group connectivity, in order, into one. When a connected
    // mesh object has left the mesh since, the mesh is connected again first.
    void createSilhouette(const SilhouetteParameters& parameters, std::unique_ptr<Silhouette>& silhouette,
        bool addToSilhouette) override;

private:
    // Whether every connected mesh object is still one of the mesh's.
    bool connectsLiveObjects() const;

    const BaseMesh* m_baseMesh { nullptr };
    std::vector<std::unique_ptr<FaceGroupConnectivity>> m_faceGroupConnectivities;
};

} // namespace engine
