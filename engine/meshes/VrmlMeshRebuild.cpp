#include "engine/meshes/VrmlMeshRebuild.h"

#include "engine/meshes/CreaseSmoothing.h"
#include "engine/meshes/MeshIndexUtils.h"
#include "engine/meshes/MeshObject.h"
#include "engine/meshes/VertexNormalTexIndexFaceGroup.h"
#include "engine/meshes/VrmlVectorFile.h"

#include <vector>

namespace engine {

namespace {

const char* const ListNames[] = { "Normal", "Texture coordinate" };

// The item of `list` for a corner: at its own index when it has one, else at its vertex's.
Vector3f cornerItem(const AffineVectorList& list, const IntegerList& own, int corner, int vertex, const char* what)
{
    const int index = corner < own.count() && own.get(corner) >= 0 ? own.get(corner) : vertex;
    if (index < 0 || index >= list.count())
        throw VrmlFileError(std::string(what) + " index " + std::to_string(index) + " outside 0.."
            + std::to_string(list.count() - 1));
    return list.get(index);
}

} // namespace

void rebuildVrmlMesh(MeshObject& mesh, float creaseAngle)
{
    if (mesh.vertices().count() == 0)
        return;
    const bool hasNormals = mesh.normals().count() > 0;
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
        for (int c = 0; c < corners; ++c) {
            const int vertex = vertexIndices.get(c);
            vertices.add(cornerItem(mesh.vertices(), IntegerList(), c, vertex, "Vertex"));
            if (hasNormals)
                normals.add(cornerItem(mesh.normals(), group->normalIndices(), c, vertex, ListNames[0]));
            if (hasTexCoords)
                texCoords.add(cornerItem(mesh.texCoords(), group->texCoordIndices(), c, vertex, ListNames[1]));
        }
        if (!hasNormals)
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
