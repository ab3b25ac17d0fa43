#include "engine/meshes/VrmlMeshRebuild.h"

#include "engine/meshes/CreaseSmoothing.h"
#include "engine/meshes/MeshIndexUtils.h"
#include "engine/meshes/MeshObject.h"
#include "engine/meshes/VertexNormalTexIndexFaceGroup.h"
#include "engine/meshes/VrmlVectorFile.h"

#include <vector>

namespace engine {

namespace {

// The index of a corner's item: its own index when it has one, else its vertex's.
int itemIndex(const IntegerList& own, int corner, int vertex)
{
    return own.get(corner) >= 0 ? own.get(corner) : vertex;
}

// Whether the group's corners take their items from `list`: only when the list has items and
// every corner's index lies inside it. A group whose indices were dropped (none) or outrun the
// list goes without its items.
bool takesItemsFrom(const AffineVectorList& list, const IntegerList& own, const IntegerList& vertexIndices, int corners)
{
    if (list.count() == 0 || own.count() < corners)
        return false;
    for (int c = 0; c < corners; ++c) {
        const int index = itemIndex(own, c, vertexIndices.get(c));
        if (index < 0 || index >= list.count())
            return false;
    }
    return true;
}

} // namespace

void rebuildVrmlMesh(MeshObject& mesh, float creaseAngle)
{
    if (mesh.vertices().count() == 0)
        return;
    const bool hasTexCoords = mesh.texCoords().count() > 0;
    AffineVectorList gatheredVertices, gatheredNormals, gatheredTexCoords;
    std::vector<VertexNormalTexIndexFaceGroup*> oldGroups;
    for (int g = 0; g < mesh.faceGroups().count(); ++g)
        if (auto* group = dynamic_cast<VertexNormalTexIndexFaceGroup*>(mesh.faceGroups().faceGroup(g)))
            oldGroups.push_back(group);
    for (const VertexNormalTexIndexFaceGroup* group : oldGroups) {
        const IntegerList& vertexIndices = group->vertexIndices();
        const int corners = vertexIndices.count() / 3 * 3;
        AffineVectorList vertices, normals, texCoords;
        // The lists grow once, not by small steps that copy them again and again.
        for (AffineVectorList* list : { &vertices, &normals, &texCoords })
            list->adjustCapacityToAtLeast(corners);
        const bool ownNormals = takesItemsFrom(mesh.normals(), group->normalIndices(), vertexIndices, corners);
        const bool ownTexCoords = takesItemsFrom(mesh.texCoords(), group->texCoordIndices(), vertexIndices, corners);
        for (int c = 0; c < corners; ++c) {
            const int vertex = vertexIndices.get(c);
            if (vertex < 0 || vertex >= mesh.vertices().count())
                throw VrmlFileError("Vertex index " + std::to_string(vertex) + " outside 0.."
                    + std::to_string(mesh.vertices().count() - 1));
            vertices.add(mesh.vertices().get(vertex));
            if (ownNormals)
                normals.add(mesh.normals().get(itemIndex(group->normalIndices(), c, vertex)));
            if (ownTexCoords)
                texCoords.add(mesh.texCoords().get(itemIndex(group->texCoordIndices(), c, vertex)));
            else if (hasTexCoords)
                texCoords.add(Vector3f {});
        }
        if (!ownNormals)
            appendCreaseNormals(vertices, vertexIndices, creaseAngle, normals);
        std::unique_ptr<IntegerList> indices = buildDeduplicatedIndices(vertices, &normals, hasTexCoords ? &texCoords : nullptr);
        if (hasTexCoords)
            keepReferencedItems(texCoords, *indices);
        keepReferencedItems(normals, *indices);
        compactAndRemapIndices(vertices, *indices);
        indices->offset(gatheredVertices.count());

        auto* merged = new VertexIndexFaceGroup;
        merged->setOwnerList(&mesh.faceGroups());
        merged->setMode(group->mode());
        merged->setMaterialName(group->materialName());
        merged->setVertexIndices(*indices);
        gatheredVertices.add(vertices);
        gatheredNormals.add(normals);
        gatheredTexCoords.add(texCoords);
    }
    // The merged groups were appended in order; the old ones leave.
    for (VertexNormalTexIndexFaceGroup* old : oldGroups)
        delete old;
    if (gatheredVertices.count() > 0)
        mesh.vertices().assign(gatheredVertices);
    if (gatheredNormals.count() > 0)
        mesh.normals().assign(gatheredNormals);
    if (gatheredTexCoords.count() > 0)
        mesh.texCoords().assign(gatheredTexCoords);
}

} // namespace engine
