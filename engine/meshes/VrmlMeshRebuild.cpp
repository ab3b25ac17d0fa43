#include "engine/meshes/VrmlMeshRebuild.h"

#include "engine/core/math/VectorGeometry.h"
#include "engine/meshes/MeshIndexUtils.h"
#include "engine/meshes/MeshObject.h"
#include "engine/meshes/VertexNormalTexIndexFaceGroup.h"
#include "engine/meshes/VrmlVectorFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

const char* const ListNames[] = { "Normal", "Texture coordinate" };

// The item of `list` for a corner: at its own index when it has one, else at its vertex's.
Vector3f cornerItem(const AffineVectorList& list, const IntegerList& own, int corner, int vertex, const char* what)
{
    const int index = corner < own.count() && own.get(corner) >= 0 ? own.get(corner) : vertex;
    if (index >= list.count())
        throw VrmlFileError(std::string(what) + " index " + std::to_string(index) + " outside 0.."
            + std::to_string(list.count() - 1));
    return list.get(index);
}

// Whether two face normals lie within the crease angle (whose cosine is `limit`) of each
// other; a normal that is not a number does not break the smoothing.
bool withinCrease(const Vector3f& own, const Vector3f& other, float limit)
{
    const float cosine = dotProduct(own, other) / (vectorLength(other) * vectorLength(own));
    return cosine > limit || std::isnan(cosine);
}

// The triangles around one vertex, each once, and the distinct face normals among them: the
// smoothing is decided once per distinct normal, so that a fan of many triangles in one plane
// costs no more than a few.
struct VertexFan {
    std::vector<int> triangles;
    std::vector<Vector3f> normals;
    std::vector<int> counts;
    // Per triangle, its normal's place in `normals`.
    std::vector<int> kinds;
    std::vector<bool> smooth;
    Vector3f sum {};

    void add(int triangle, const Vector3f& normal)
    {
        if (!triangles.empty() && triangles.back() == triangle)
            return;
        triangles.push_back(triangle);
        sum = sum + normal;
        const auto kind = static_cast<std::size_t>(std::find_if(normals.begin(), normals.end(),
                                                       [&](const Vector3f& known) {
                                                           return std::memcmp(&known, &normal, sizeof normal) == 0;
                                                       })
            - normals.begin());
        if (kind == normals.size()) {
            normals.push_back(normal);
            counts.push_back(0);
        }
        ++counts[kind];
        kinds.push_back(static_cast<int>(kind));
    }

    // A triangle's corner is smoothed when every other triangle around lies within the crease.
    void decide(float limit)
    {
        smooth.assign(normals.size(), true);
        for (std::size_t d = 0; d < normals.size(); ++d) {
            bool all = counts[d] < 2 || withinCrease(normals[d], normals[d], limit);
            for (std::size_t e = 0; all && e < normals.size(); ++e)
                all = e == d || withinCrease(normals[d], normals[e], limit);
            smooth[d] = all;
        }
    }
};

// One normal per corner of the triangles: each corner's face normal, or the normalised sum
// of the face normals around its vertex when all of them lie within the crease angle of its
// own face's.
void smoothNormals(const AffineVectorList& corners, const IntegerList& vertexIndices, float creaseAngle,
    AffineVectorList& normals)
{
    const int triangles = corners.count() / 3;
    std::vector<Vector3f> faces(static_cast<std::size_t>(triangles));
    for (int t = 0; t < triangles; ++t) {
        const Vector3f v0 = corners.get(3 * t);
        faces[static_cast<std::size_t>(t)] = normalized(
            crossProduct(normalized(corners.get(3 * t + 1) - v0), normalized(corners.get(3 * t + 2) - v0)));
    }
    std::unordered_map<int, VertexFan> around;
    for (int t = 0; t < triangles; ++t)
        for (int k = 0; k < 3; ++k)
            around[vertexIndices.get(3 * t + k)].add(t, faces[static_cast<std::size_t>(t)]);
    const float limit = std::cos(creaseAngle);
    for (auto& [vertex, fan] : around)
        fan.decide(limit);
    for (int t = 0; t < triangles; ++t) {
        const Vector3f own = faces[static_cast<std::size_t>(t)];
        for (int k = 0; k < 3; ++k) {
            const VertexFan& fan = around[vertexIndices.get(3 * t + k)];
            // The triangles around a vertex are listed in ascending order.
            const auto place = std::lower_bound(fan.triangles.begin(), fan.triangles.end(), t) - fan.triangles.begin();
            const bool smooth = fan.smooth[static_cast<std::size_t>(fan.kinds[static_cast<std::size_t>(place)])];
            normals.add(fan.triangles.size() > 1 && smooth ? normalized(fan.sum) : own);
        }
    }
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
            smoothNormals(vertices, vertexIndices, creaseAngle, normals);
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
