/*
 * Checks mesh objects and mesh object lists against values worked out by hand. A test builds a
 * small mesh in memory, directly or through the shared fixtures, then asks for extents, triangles,
 * area, volume, normals or tangents. Objects constructed with a list pointer join that list, and
 * the list then answers for its members together. Several tests change a mesh between two queries,
 * so they also check that derived data follows the vertices instead of going stale.
 */
#include "MeshFixtures.h"

#include "engine/core/math/MatrixGeometry.h"
#include "engine/core/tests/ListValues.h"
#include "engine/meshes/MeshesClasses.h"
#include "MathExpectations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

using test::inf;
using test::values;

TEST(MeshObjectTest, ANewObjectHasItsDefaultsAndEmptyExtents)
{
    // An object without vertices reports an inverted box, infinity for min and minus infinity for
    // max, so the first point merged into it sets both corners.
    MeshObject mesh;
    EXPECT_EQ(mesh.mode(), MeshObjectMode::Triangles);
    EXPECT_TRUE(mesh.isVisible());
    EXPECT_EQ(mesh.tangentsTexCoordIndex(), 1);
    EXPECT_EQ(mesh.binormalsTexCoordIndex(), 2);
    EXPECT_TRUE(mesh.useVbo());
    EXPECT_EQ(mesh.texCoordsExCount(), 0);

    // The cache starts stale: no zero box before any vertex exists.
    Vector3f min, max;
    mesh.getExtents(min, max);
    EXPECT_EQ(min, (Vector3f { inf, inf, inf }));
    EXPECT_EQ(max, (Vector3f { -inf, -inf, -inf }));

    // Extents are taken per component: from (1, 2, 3) and (-1, 5, 0) the minimum is (-1, 2, 0),
    // which is not itself a vertex.
    mesh.vertices().add(1.f, 2.f, 3.f);
    mesh.vertices().add(-1.f, 5.f, 0.f);
    mesh.getExtents(min, max);
    EXPECT_EQ(min, (Vector3f { -1, 2, 0 }));
    EXPECT_EQ(max, (Vector3f { 1, 5, 3 }));
    // Overwriting a vertex through the list must invalidate the cached box just as adding does.
    // The vertices are now (4, 4, 4) and (-1, 5, 0), so the box runs from (-1, 4, 0) to (4, 5, 4)
    // and its middle is (1.5, 4.5, 2).
    mesh.vertices().put(0, Vector3f { 4, 4, 4 });
    EXPECT_EQ(mesh.extents().max, (Vector3f { 4, 5, 4 }));
    EXPECT_EQ(mesh.barycenter(), (Vector4f { 1.5f, 4.5f, 2, 0 }));
    // The point is a corner of the box but no vertex, so the answer comes from the box, and its
    // faces count as inside.
    EXPECT_TRUE(mesh.pointInObject({ 4, 5, 0 }));
    EXPECT_FALSE(mesh.pointInObject({ 4, 5.5f, 0 }));

    // Asking for set 2 creates the sets up to that index, hence a count of 3. Even a read through
    // this accessor can therefore enlarge the mesh.
    mesh.texCoordsEx(2);
    EXPECT_EQ(mesh.texCoordsExCount(), 3);
    EXPECT_THROW(mesh.texCoordsEx(-1), tk::AssertionFailed);
    EXPECT_THROW(mesh.setTangentsTexCoordIndex(-1), tk::AssertionFailed);
}

TEST(MeshObjectTest, TriangleCountsAndExtractionFollowTheMode)
{
    MeshObject mesh;
    // Seven vertices do not divide into triangles: 7 / 3 gives 2, and the seventh vertex is left
    // over.
    for (int i = 0; i < 7; ++i)
        mesh.vertices().add(float(i), 0.f, 0.f);
    EXPECT_EQ(mesh.triangleCount(), 2);
    AffineVectorList normals;
    normals.add(1.f, 1.f, 1.f);
    // Extraction answers differently from the count here: with these seven vertices it returns
    // nothing, although triangleCount() is 2. Callers can't size buffers from one and fill them
    // from the other.
    EXPECT_EQ(mesh.extractTriangles(nullptr, &normals)->count(), 0);

    mesh.setMode(MeshObjectMode::TriangleStrip);
    // A strip gives a triangle for each vertex after the first two, so 7 - 2 = 5.
    EXPECT_EQ(mesh.triangleCount(), 5);
    // With texture coordinates equal to the vertices, the two extracted lists must match item by
    // item, which shows that both follow the same corner order.
    mesh.texCoords().assign(mesh.vertices());
    AffineVectorList texCoords;
    const auto triangles = mesh.extractTriangles(&texCoords);
    ASSERT_EQ(triangles->count(), 15);
    // Item 3 is the first corner of the second triangle. That triangle uses vertices 1, 2 and 3
    // and starts at vertex 3, because odd strip triangles are turned.
    EXPECT_EQ(triangles->get(3), (Vector3f { 3, 0, 0 }));
    EXPECT_EQ(values(texCoords), values(*triangles));

    mesh.vertices().setCount(2);
    EXPECT_EQ(mesh.triangleCount(), 0);
    // With one vertex, count - 2 would be -1; the result has to stop at 0.
    mesh.vertices().setCount(1);
    EXPECT_EQ(mesh.triangleCount(), 0);
}

TEST(MeshObjectTest, AUnitCubeHasVolumeOneAndAreaSix)
{
    MeshObjectList list;
    test::addUnitCube(*new MeshObject(&list));
    EXPECT_EQ(list.triangleCount(), 12);
    EXPECT_NEAR(list.volume(), 1.f, 1e-6f);
    EXPECT_NEAR(list.area(), 6.f, 1e-5f);

    // Moved and scaled by the mesh's matrix: the volume and area of the world-space cube.
    Matrix4f matrix = Matrix4f::identity();
    // Doubling the edges multiplies the volume by 8 and the area by 4, giving 8 and 24. The shift
    // by (10, -3, 5) changes neither, because the signed volume of a closed surface does not
    // depend on its position.
    matrix.x.x = matrix.y.y = matrix.z.z = 2;
    matrix.w = { 10, -3, 5, 1 };
    EXPECT_NEAR(list.volume(matrix), 8.f, 1e-4f);
    EXPECT_NEAR(list.area(matrix), 24.f, 1e-4f);

    // Turned inside out, the signed volume changes sign; hidden objects do not count.
    list.meshObject(0)->vertices().reverse();
    // Reversing the whole vertex list reverses the corners within each triangle, and the triples
    // stay together because twelve triangles use 36 vertices, a multiple of three.
    EXPECT_NEAR(list.volume(), -1.f, 1e-6f);
    list.meshObject(0)->setVisible(false);
    EXPECT_EQ(list.area(), 0.f);
    EXPECT_EQ(list.extractTriangles()->count(), 0);
}

TEST(MeshObjectTest, AnEmptyListHasItsNeutralAnswers)
{
    MeshObjectList list;
    Vector3f min, max;
    // The empty list starts from 1e30 rather than from the infinities an empty object reports, so
    // code that detects "no extents" must not compare both against the same value.
    list.getExtents(min, max);
    EXPECT_EQ(min, (Vector3f { 1e30f, 1e30f, 1e30f }));
    EXPECT_EQ(max, (Vector3f { -1e30f, -1e30f, -1e30f }));
    EXPECT_TRUE(list.useVbo());
    EXPECT_EQ(list.area(), 0.f);
    EXPECT_EQ(list.volume(), 0.f);
    EXPECT_EQ(list.findMeshByName(""), nullptr);
}

TEST(MeshObjectTest, ListsGatherTheirVisibleObjects)
{
    MeshObjectList list;
    test::fillEveryKind(list);
    EXPECT_EQ(list.findMeshByName("strip"), list.meshObject(1));
    // Names are compared with their letter case, unlike the material names of the OBJ loader.
    EXPECT_EQ(list.findMeshByName("Strip"), nullptr);
    EXPECT_FALSE(list.useVbo());
    list.setUseVbo(true);
    EXPECT_TRUE(list.useVbo());

    // The hidden triangle object is left out; the strip gives 3 triangles, the groups
    // 4 + 3 + 2, which also give texture coordinates and normals (the strip has none).
    AffineVectorList texCoords, normals;
    const auto triangles = list.extractTriangles(&texCoords, &normals);
    // The 3 + 9 visible triangles give 12 * 3 = 36 corners, but the attribute lists get just the
    // groups' 9 * 3 = 27. They are not parallel to the triangles when an object lacks an
    // attribute, so one index can't serve both.
    EXPECT_EQ(triangles->count(), 36);
    EXPECT_EQ(texCoords.count(), 27);
    EXPECT_EQ(normals.count(), 27);
    // The triangle count includes the hidden object's single triangle, which the extraction above
    // leaves out.
    EXPECT_EQ(list.triangleCount(), 1 + 3 + 9);

    Vector3f min, max;
    list.getExtents(min, max);
    EXPECT_EQ(min, (Vector3f { 0, 0, -5 }));
    EXPECT_EQ(max, (Vector3f { 5, 25, 0 }));
}

TEST(MeshObjectTest, ObjectsLeaveTheirListWhenDestroyed)
{
    MeshObjectList list;
    auto* first = new MeshObject(&list);
    new MeshObject(&list);
    EXPECT_EQ(first->ownerList(), &list);
    // The destructor has to take the object out of its list; otherwise the count would stay 2 and
    // the list would keep a dangling pointer.
    delete first;
    EXPECT_EQ(list.count(), 1);
}

TEST(MeshObjectTest, NormalsSumTheFaceNormalsOfSharedVertices)
{
    // Two triangles folded along the edge 0-1: one in z = 0, one in x = 0.
    MeshObject mesh;
    // Triangle 0-2-1 faces +z and triangle 0-1-3 faces +x. Vertices 0 and 1 belong to both, so
    // their sum (1, 0, 1) is normalized to (h, 0, h), while 2 and 3 keep the normal of their
    // single face.
    mesh.vertices().add(0.f, 0.f, 0.f);
    mesh.vertices().add(0.f, 1.f, 0.f);
    mesh.vertices().add(1.f, 0.f, 0.f);
    mesh.vertices().add(0.f, 0.f, 1.f);
    IntegerList indices;
    indices.add(0, 2, 1);
    indices.add(0, 1, 3);
    mesh.buildNormals(indices, MeshObjectMode::Triangles);
    const float h = std::sqrt(0.5f);
    ASSERT_EQ(mesh.normals().count(), 4);
    EXPECT_TRUE(isNear(mesh.normals().get(0), { h, 0, h }, 1e-6f));
    EXPECT_TRUE(isNear(mesh.normals().get(1), { h, 0, h }, 1e-6f));
    EXPECT_TRUE(isNear(mesh.normals().get(2), { 0, 0, 1 }, 1e-6f));
    EXPECT_TRUE(isNear(mesh.normals().get(3), { 1, 0, 0 }, 1e-6f));

    // With normal indices the old normals stay and each vertex gets one new normal.
    IntegerList normalIndices;
    mesh.buildNormals(indices, MeshObjectMode::Triangles, &normalIndices);
    ASSERT_EQ(mesh.normals().count(), 8);
    // New normals start after the four old ones and are numbered by first use. The indices 0, 2,
    // 1, 0, 1, 3 meet vertex 0 first (4), then 2 (5), 1 (6) and 3 (7), so normal 6 belongs to
    // vertex 1, not to vertex 2.
    const std::vector<int> expected { 4, 5, 6, 4, 6, 7 };
    EXPECT_EQ(std::vector<int>(normalIndices.list(), normalIndices.list() + 6), expected);
    EXPECT_TRUE(isNear(mesh.normals().get(4), { h, 0, h }, 1e-6f));
    EXPECT_TRUE(isNear(mesh.normals().get(7), { 1, 0, 0 }, 1e-6f));

    // A strip's odd triangles are turned so that both face the same way.
    MeshObject strip;
    // Taken in plain order, triangle 1-2-3 would face -z and cancel the +z of triangle 0-1-2 at
    // the shared vertices 1 and 2, leaving them no direction.
    for (const Vector3f v : { Vector3f { 0, 0, 0 }, Vector3f { 1, 0, 0 }, Vector3f { 0, 1, 0 }, Vector3f { 1, 1, 0 } })
        strip.vertices().add(v);
    IntegerList serie;
    serie.addSerie(0, 1, 4);
    strip.buildNormals(serie, MeshObjectMode::TriangleStrip);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(isNear(strip.normals().get(i), { 0, 0, 1 }, 1e-6f));
    // FaceGroups does not say how a flat index list forms triangles, so the call is refused by an
    // assertion.
    EXPECT_THROW(strip.buildNormals(serie, MeshObjectMode::FaceGroups), tk::AssertionFailed);
}

TEST(MeshObjectTest, TangentSpaceFollowsTheTextureDirections)
{
    // A quad in the plane z = 0 textured with s along y and t along -x: each direction
    // runs from the corner with the middle coordinate toward falling coordinates.
    MeshObject mesh;
    const Vector3f corners[] = { { 0, 0, 0 }, { 0, 1, 0 }, { -1, 1, 0 }, { 0, 0, 0 }, { -1, 1, 0 }, { -1, 0, 0 } };
    for (const Vector3f& v : corners) {
        mesh.vertices().add(v);
        mesh.normals().add(0.f, 0.f, 1.f);
        // Here s = y and t = -x. Falling s points along -y, which gives the tangent (0, -1, 0),
        // and falling t points along +x, which gives the binormal (1, 0, 0).
        mesh.texCoords().add(v.y, -v.x, 0.f);
    }
    mesh.buildTangentSpace();
    ASSERT_EQ(mesh.tangents().count(), 6);
    ASSERT_EQ(mesh.binormals().count(), 6);
    for (int i = 0; i < 6; ++i) {
        const Vector4f tangent = mesh.tangents().get(i);
        const Vector4f binormal = mesh.binormals().get(i);
        EXPECT_TRUE(isNear(tangent.xyz(), { 0, -1, 0 }, 1e-6f));
        EXPECT_TRUE(isNear(binormal.xyz(), { 1, 0, 0 }, 1e-6f));
        EXPECT_EQ(tangent.w, 0.f);
    }

    // Turning binormals off must also drop the six from the first call, and the tangents are
    // replaced rather than appended, so their count stays 6 instead of 12.
    mesh.buildTangentSpace(false, true);
    EXPECT_EQ(mesh.binormals().count(), 0);
    EXPECT_EQ(mesh.tangents().count(), 6);
}

TEST(MeshObjectTest, AssignCopiesEverythingButTheOwner)
{
    registerMeshesClasses();
    MeshObjectList list;
    test::fillEveryKind(list);
    for (int i = 0; i < list.count(); ++i) {
        const MeshObject& source = *list.meshObject(i);
        MeshObject copy;
        // Gives the copy six extra coordinate sets beforehand, so assign() must also shrink the
        // target to the source's count.
        copy.texCoordsEx(5);
        copy.assign(source);
        EXPECT_EQ(copy.ownerList(), nullptr);
        EXPECT_EQ(copy.name(), source.name());
        EXPECT_EQ(copy.mode(), source.mode());
        EXPECT_EQ(copy.texCoordsExCount(), source.texCoordsExCount());
        EXPECT_EQ(copy.faceGroups().count(), source.faceGroups().count());
        // Copied face groups must point at the copy. A group still tied to the source would read
        // the source's vertices, and would dangle once the source is gone.
        for (int g = 0; g < copy.faceGroups().count(); ++g)
            EXPECT_EQ(copy.faceGroups().faceGroup(g)->meshObject(), &copy);
        EXPECT_EQ(values(*copy.extractTriangles()), values(*source.extractTriangles()));
        copy.clear();
        EXPECT_EQ(copy.vertices().count(), 0);
        EXPECT_EQ(copy.faceGroups().count(), 0);
    }
}

} // namespace
} // namespace engine
