#pragma once
// The edge connectivity of one mesh object: the triangles of its vertex-index face groups
// over the object's own vertex list, which it borrows rather than copies, so that the
// silhouettes of an animated mesh follow its vertices as they move.

#include "engine/core/Connectivity.h"

namespace engine {

class MeshObject;

class FaceGroupConnectivity : public Connectivity {
public:
    explicit FaceGroupConnectivity(bool precomputeFaceNormal) : Connectivity(precomputeFaceNormal) {}
    FaceGroupConnectivity(const MeshObject& meshObject, bool precomputeFaceNormal);

    const MeshObject* meshObject() const { return m_meshObject; }
    // Works on the object's vertices (null: its own again) and adds the object's faces. The
    // object must outlive the connectivity or be replaced first.
    void setMeshObject(const MeshObject* meshObject);
    // Clears the faces and edges and adds those of the mesh object's face groups again, in
    // order: triangle lists by their triangles, strips by their windows (odd ones reversed),
    // fans around their first index. Any group that is not of vertex indices, or that draws
    // quads, is refused with an assertion failure, which leaves the connectivity empty.
    void rebuildEdgeList();

private:
    void addFaceGroupFaces();

    const MeshObject* m_meshObject { nullptr };
};

} // namespace engine
