/*
 * Builds and answers the silhouette of a mesh by handing each call on to a list of per-object
 * connectivities. The list is filled only when a mesh is set, so later visibility changes do not
 * reach it by themselves. Edge and face totals are summed on demand. Before a silhouette is made,
 * the list is checked against the mesh's current objects and refilled if one of them has gone.
 */
#include "engine/meshes/BaseMeshConnectivity.h"

#include "engine/meshes/BaseMesh.h"

#include <algorithm>

namespace engine {

namespace {

bool animatesVertices(const BaseMesh* mesh)
{
    return mesh && mesh->animatesVertices();
}

} // namespace

BaseMeshConnectivity::BaseMeshConnectivity(const BaseMesh& baseMesh)
    : BaseConnectivity(!animatesVertices(&baseMesh))
{
    setBaseMesh(&baseMesh);
}

void BaseMeshConnectivity::setBaseMesh(const BaseMesh* mesh)
{
    // Clearing before the null test below means that setting null leaves an empty list.
    clear(false);
    m_baseMesh = mesh;
    // This must precede the loop, which passes the flag on to every new connectivity.
    setPrecomputeFaceNormal(!animatesVertices(mesh));
    if (!mesh)
        return;
    const MeshObjectList& objects = mesh->meshObjects();
    for (int i = 0; i < objects.count(); ++i) {
        const MeshObject& object = *objects.meshObject(i);
        if (object.isVisible())
            m_faceGroupConnectivities.push_back(std::make_unique<FaceGroupConnectivity>(object, precomputeFaceNormal()));
    }
}

void BaseMeshConnectivity::clear(bool keepFaceGroupConnectivities)
{
    if (!keepFaceGroupConnectivities) {
        m_faceGroupConnectivities.clear();
        return;
    }
    // The entries stay, still tied to their mesh objects.
    for (const auto& connectivity : m_faceGroupConnectivities)
        connectivity->clear();
}

void BaseMeshConnectivity::rebuildEdgeList()
{
    for (const auto& connectivity : m_faceGroupConnectivities)
        connectivity->rebuildEdgeList();
}

int BaseMeshConnectivity::edgeCount() const
{
    int count = 0;
    for (const auto& connectivity : m_faceGroupConnectivities)
        count += connectivity->edgeCount();
    return count;
}

int BaseMeshConnectivity::faceCount() const
{
    int count = 0;
    for (const auto& connectivity : m_faceGroupConnectivities)
        count += connectivity->faceCount();
    return count;
}

bool BaseMeshConnectivity::connectsLiveObjects() const
{
    if (!m_baseMesh)
        return true;
    const MeshObjectList& objects = m_baseMesh->meshObjects();
    std::vector<const MeshObject*> live;
    live.reserve(std::size_t(objects.count()));
    for (int i = 0; i < objects.count(); ++i)
        live.push_back(objects.meshObject(i));
    // Sorted for the binary searches below. Only addresses are compared, so a connected object
    // that has been destroyed is not dereferenced here.
    std::sort(live.begin(), live.end());
    return std::all_of(m_faceGroupConnectivities.begin(), m_faceGroupConnectivities.end(), [&live](const auto& connectivity) {
        return std::binary_search(live.begin(), live.end(), connectivity->meshObject());
    });
}

void BaseMeshConnectivity::createSilhouette(const SilhouetteParameters& parameters,
    std::unique_ptr<Silhouette>& silhouette, bool addToSilhouette)
{
    if (!connectsLiveObjects())
        setBaseMesh(m_baseMesh);
    if (!silhouette)
        silhouette = std::make_unique<Silhouette>();
    else if (!addToSilhouette)
        silhouette->flush();
    // Passing true makes each connectivity append; the flush above has already emptied a reused
    // silhouette once for all of them.
    for (const auto& connectivity : m_faceGroupConnectivities)
        connectivity->createSilhouette(parameters, silhouette, true);
}

} // namespace engine
