/*
 * Turns the face groups of a mesh object into indexed triangles for the base connectivity. Setting
 * a mesh object attaches its vertex list and then rebuilds the faces, so the indices added refer
 * to the list just attached. The rebuild starts from an empty connectivity and returns to one when
 * a group is refused halfway.
 */
#include "engine/meshes/FaceGroupConnectivity.h"

#include "engine/meshes/MeshObject.h"
#include "engine/meshes/VertexIndexFaceGroup.h"
#include "toolkit/base/Exception.h"

namespace engine {

FaceGroupConnectivity::FaceGroupConnectivity(const MeshObject& meshObject, bool precomputeFaceNormal)
    : Connectivity(precomputeFaceNormal)
{
    setMeshObject(&meshObject);
}

void FaceGroupConnectivity::setMeshObject(const MeshObject* meshObject)
{
    attachVertices(meshObject ? &meshObject->vertices() : nullptr);
    m_meshObject = meshObject;
    rebuildEdgeList();
}

void FaceGroupConnectivity::rebuildEdgeList()
{
    clear();
    if (!m_meshObject)
        return;
    try {
        addFaceGroupFaces();
    } catch (...) {
        clear();
        throw;
    }
}

void FaceGroupConnectivity::addFaceGroupFaces()
{
    const FaceGroups& groups = m_meshObject->faceGroups();
    for (int g = 0; g < groups.count(); ++g) {
        const auto* group = dynamic_cast<const VertexIndexFaceGroup*>(groups.faceGroup(g));
        TK_ASSERT(group, "Method only works for descendants of TFGVertexIndexList.");
        const std::int32_t* index = group->vertexIndices().list();
        const int n = group->vertexIndices().count();
        switch (group->mode()) {
        case FaceGroupMode::Triangles:
        case FaceGroupMode::FlatTriangles:
            // By the index count: a derived group may count its triangles otherwise.
            for (int t = 0; t < n / 3; ++t)
                addIndexedFace(index[3 * t], index[3 * t + 1], index[3 * t + 2]);
            break;
        case FaceGroupMode::TriangleStrip:
            // Indices 0 to 4 give the triangles 0 1 2, 3 2 1 and 2 3 4. Without turning the odd
            // windows round, neighbouring faces would have opposite windings. Fewer than three
            // indices give no face.
            for (int k = 0; k + 2 < n; ++k) {
                if (k % 2 == 0)
                    addIndexedFace(index[k], index[k + 1], index[k + 2]);
                else
                    addIndexedFace(index[k + 2], index[k + 1], index[k]);
            }
            break;
        case FaceGroupMode::TriangleFan:
            // Five indices give 0 1 2, 0 2 3 and 0 3 4.
            for (int k = 2; k < n; ++k)
                addIndexedFace(index[0], index[k - 1], index[k]);
            break;
        default:
            TK_ASSERT(false, "Not supported");
        }
    }
}

} // namespace engine
