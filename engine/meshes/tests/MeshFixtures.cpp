/*
 * Fills mesh objects with small fixed data, so that tests can state the expected counts and
 * coordinates as plain numbers. One function writes a cube into an object the caller already has;
 * the other makes its own objects and groups and hands them to the caller's list as they are made,
 * so nothing is freed here. Both append and clear nothing first: a second call on the same target
 * doubles its contents.
 */
#include "MeshFixtures.h"

#include "engine/meshes/IndexTexCoordFaceGroup.h"
#include "engine/meshes/VertexNormalTexIndexFaceGroup.h"

namespace engine::test {

void addUnitCube(MeshObject& mesh)
{
    const Vector3f p[8] = { { 0, 0, 0 }, { 1, 0, 0 }, { 1, 1, 0 }, { 0, 1, 0 }, { 0, 0, 1 }, { 1, 0, 1 }, { 1, 1, 1 },
        { 0, 1, 1 } };
    // Each face as a quad, counter-clockwise seen from outside.
    const int faces[6][4] = { { 0, 3, 2, 1 }, { 4, 5, 6, 7 }, { 0, 1, 5, 4 }, { 2, 3, 7, 6 }, { 1, 2, 6, 5 },
        { 0, 4, 7, 3 } };
    // Corners are repeated for each triangle, as Triangles mode has no indices: 6 sides of 2
    // triangles give 36 vertices.
    for (const auto& f : faces) {
        mesh.vertices().add(p[f[0]], p[f[1]], p[f[2]]);
        mesh.vertices().add(p[f[0]], p[f[2]], p[f[3]]);
    }
    mesh.setMode(MeshObjectMode::Triangles);
}

void fillEveryKind(MeshObjectList& list)
{
    auto* triangles = new MeshObject(&list);
    triangles->setName("triangles");
    triangles->vertices().add(Vector3f { 0, 0, 0 }, Vector3f { 1, 0, 0 }, Vector3f { 0, 1, 0 });
    triangles->normals().add(Vector3f { 0, 0, 1 }, Vector3f { 0, 0, 1 }, Vector3f { 0, 0, 1 });
    triangles->texCoords().add(Vector3f { 0, 0, 0 }, Vector3f { 1, 0, 0 }, Vector3f { 0, 1, 0 });
    triangles->lightMapTexCoords().add(Vector3f { 0.5f, 0.5f, 0 }, Vector3f { 1, 0.5f, 0 }, Vector3f { 0.5f, 1, 0 });
    triangles->colors().add(1, 0, 0, 1);
    triangles->colors().add(0, 1, 0, 1);
    triangles->colors().add(0, 0, 1, 0.5f);
    // One item for three vertices: the lists of an object need not be equally long.
    triangles->texCoordsEx(1).add(1, 2, 3, 4);
    triangles->setRenderingOptions({ MeshObjectRenderingOption::GroupByMaterial });
    triangles->setTangentsTexCoordIndex(3);
    triangles->setVisible(false);

    auto* strip = new MeshObject(&list);
    strip->setName("strip");
    strip->setMode(MeshObjectMode::TriangleStrip);
    // Integer division and remainder make a zigzag: (0, 0), (0, 1), (1, 0), (1, 1), (2, 0).
    for (int i = 0; i < 5; ++i)
        strip->vertices().add(float(i / 2), float(i % 2), 0.f);
    strip->setUseVbo(false);

    auto* grouped = new MeshObject(&list);
    grouped->setName("groups");
    grouped->setMode(MeshObjectMode::FaceGroups);
    for (int i = 0; i < 6; ++i)
        grouped->vertices().add(float(i), float(i * i), float(-i));
    // Two normals for six vertices are enough, as the fan below picks them by its own indices, 0
    // or 1.
    grouped->normals().add(Vector3f { 0, 0, 1 }, Vector3f { 0, 1, 0 });
    grouped->texCoords().add(Vector3f { 0, 0, 0 }, Vector3f { 1, 1, 0 });

    auto* quads = new VertexIndexFaceGroup;
    quads->setOwnerList(&grouped->faceGroups());
    quads->setMode(FaceGroupMode::Quads);
    quads->setMaterialName("metal");
    quads->setLightMapIndex(2);
    // Read in fours: the quads 0, 1, 2, 3 and 2, 3, 4, 5.
    for (const int index : { 0, 1, 2, 3, 2, 3, 4, 5 })
        quads->add(index);

    auto* fan = new VertexNormalTexIndexFaceGroup;
    fan->setOwnerList(&grouped->faceGroups());
    fan->setMode(FaceGroupMode::TriangleFan);
    fan->setMaterialName("rubber");
    // The normal and texture indices are always opposite, as in (0, 0, 1) and (1, 1, 0), so mixing
    // them up shows.
    for (int i = 0; i < 5; ++i)
        fan->add(i, i % 2, (i + 1) % 2);

    auto* textured = new IndexTexCoordFaceGroup;
    textured->setOwnerList(&grouped->faceGroups());
    textured->setMode(FaceGroupMode::TriangleStrip);
    for (int i = 0; i < 4; ++i)
        textured->add(5 - i, 0.25f * i, 1 - 0.25f * i);
}

} // namespace engine::test
