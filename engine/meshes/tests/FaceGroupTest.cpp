/*
 * Tests how a mesh's face groups turn their index lists into triangles, and how they are sorted,
 * saved and removed. A fixture gives each test a mesh with eight recognisable vertices, and the
 * tests attach groups of various modes to it. The unrolled corners are then compared with the
 * vertices expected from the indices. Counting, unrolling, extracting and looking up a triangle
 * must agree on the same order and must leave out incomplete faces.
 */
#include "MeshFixtures.h"

#include "engine/core/tests/ListValues.h"
#include "engine/meshes/IndexTexCoordFaceGroup.h"
#include "engine/meshes/MeshObject.h"
#include "engine/meshes/MeshesClasses.h"
#include "engine/meshes/VertexNormalTexIndexFaceGroup.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

using test::values;

// The points lie on a parabola, so three different indices always span a real triangle and a wrong
// index shows up. With z = 1, even p(0) differs from the zero item that stands in for missing
// data.
Vector3f p(int i)
{
    return { float(i), float(i * i), 1 };
}

std::vector<Vector3f> points(std::initializer_list<int> indices)
{
    std::vector<Vector3f> result;
    for (const int i : indices)
        result.push_back(p(i));
    return result;
}

// A face-group mesh object with vertices p(0) .. p(count - 1).
class FaceGroupTest : public ::testing::Test {
protected:
    // Runs before each test, so groups and lists added by one test do not reach the next.
    void SetUp() override
    {
        registerMeshesClasses();
        mesh.setMode(MeshObjectMode::FaceGroups);
        for (int i = 0; i < 8; ++i)
            mesh.vertices().add(p(i));
    }

    // Creates the group on the heap and attaches it to the mesh's list; the tests keep only a
    // reference.
    template <typename Group>
    Group& addGroup(FaceGroupMode mode, std::initializer_list<int> indices)
    {
        auto* group = new Group;
        group->setOwnerList(&mesh.faceGroups());
        group->setMode(mode);
        // The qualified call is needed because a derived group may have its own add, which hides
        // this one, as with the index and coordinates added to IndexTexCoordFaceGroup below.
        for (const int i : indices)
            group->VertexIndexFaceGroup::add(i);
        return *group;
    }

    MeshObject mesh;
};

TEST_F(FaceGroupTest, TriangleCountsFollowTheMode)
{
    struct Case {
        FaceGroupMode mode;
        int indices;
        int triangles;
    };
    // Separate triangles give n / 3, strips and fans n - 2 but not less than 0, and quads two for
    // each whole four: 11 indices hold 2 quads, thus 4 triangles.
    const Case cases[] = {
        { FaceGroupMode::Triangles, 7, 2 },
        { FaceGroupMode::FlatTriangles, 6, 2 },
        { FaceGroupMode::TriangleStrip, 2, 0 },
        { FaceGroupMode::TriangleStrip, 6, 4 },
        { FaceGroupMode::TriangleFan, 5, 3 },
        { FaceGroupMode::TriangleFan, 1, 0 },
        { FaceGroupMode::Quads, 8, 4 },
        // Only whole quads count.
        { FaceGroupMode::Quads, 6, 2 },
        { FaceGroupMode::Quads, 11, 4 },
        { FaceGroupMode::Quads, 3, 0 },
    };
    for (const Case& c : cases) {
        // Counting needs only the mode and the number of indices, so the group belongs to no mesh
        // here.
        VertexIndexFaceGroup group;
        group.setMode(c.mode);
        group.vertexIndices().addSerie(0, 1, c.indices);
        EXPECT_EQ(group.triangleCount(), c.triangles) << int(c.mode) << " with " << c.indices;
    }
}

TEST_F(FaceGroupTest, FansAndStripsConvertToTriangleLists)
{
    auto& fan = addGroup<VertexIndexFaceGroup>(FaceGroupMode::TriangleFan, { 0, 1, 2, 3, 4 });
    fan.convertToList();
    EXPECT_EQ(fan.mode(), FaceGroupMode::Triangles);
    // Each triangle joins the first index to the next neighbouring pair: 0 1 2, 0 2 3, 0 3 4.
    EXPECT_EQ(values(fan.vertexIndices()), (std::vector<int> { 0, 1, 2, 0, 2, 3, 0, 3, 4 }));

    auto& strip = addGroup<VertexIndexFaceGroup>(FaceGroupMode::TriangleStrip, { 0, 1, 2, 3 });
    strip.convertToList();
    // The second triangle of a strip, 1 2 3, is written as 3 2 1, because its corners run the
    // other way round and would otherwise face backwards.
    EXPECT_EQ(values(strip.vertexIndices()), (std::vector<int> { 0, 1, 2, 3, 2, 1 }));

    // Quads are left as they are, so after convertToList a caller must still check the mode.
    auto& quads = addGroup<VertexIndexFaceGroup>(FaceGroupMode::Quads, { 0, 1, 2, 3 });
    quads.convertToList();
    EXPECT_EQ(quads.mode(), FaceGroupMode::Quads);
}

TEST_F(FaceGroupTest, AddToTrianglesUnrollsEveryModeAndKeepsTheListsInStep)
{
    addGroup<VertexIndexFaceGroup>(FaceGroupMode::Quads, { 0, 1, 2, 3, 4, 5, 6, 7 });
    addGroup<VertexIndexFaceGroup>(FaceGroupMode::TriangleFan, { 7, 6, 5, 4 });
    AffineVectorList triangles, texCoords;
    mesh.faceGroups().addToTriangles(&triangles, &texCoords, nullptr);
    // A quad 0 1 2 3 splits into 0 1 2 and 0 2 3, and the groups follow each other in list order.
    EXPECT_EQ(values(triangles), points({ 0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7, 7, 6, 5, 7, 5, 4 }));
    // No texture coordinates in the mesh: zero items, as many as vertices.
    EXPECT_EQ(values(texCoords), std::vector<Vector3f>(18));
    // Two quads give 4 triangles and the fan of four indices gives 2, which makes the 18 corners
    // above.
    EXPECT_EQ(mesh.triangleCount(), 6);
    EXPECT_EQ(values(*mesh.extractTriangles()), values(triangles));
}

// The fan's normals come from its own, shorter, normal index list: three corners of one
// triangle, never an index beyond that list.
TEST_F(FaceGroupTest, NormalAndTextureIndicesAreReadWithinTheirOwnLists)
{
    mesh.normals().add(Vector3f { 1, 0, 0 }, Vector3f { 0, 1, 0 }, Vector3f { 0, 0, 1 });
    mesh.texCoords().add(Vector3f { 0.5f, 0, 0 }, Vector3f { 0, 0.5f, 0 });
    auto& fan = addGroup<VertexNormalTexIndexFaceGroup>(FaceGroupMode::TriangleFan, { 0, 1, 2, 3, 4 });
    // Three indices unroll to one triangle, in the order z, x, y of the normals added above.
    fan.normalIndices().add(2, 0, 1);
    fan.texCoordIndices().add(1, 0);
    fan.texCoordIndices().add(1, 0);
    AffineVectorList triangles, texCoords, normals;
    fan.addToTriangles(&triangles, &texCoords, &normals);
    // The three lists come out at different lengths: 9 corners, 6 texture coordinates and 3
    // normals.
    EXPECT_EQ(triangles.count(), 9);
    EXPECT_EQ(values(normals), (std::vector<Vector3f> { { 0, 0, 1 }, { 1, 0, 0 }, { 0, 1, 0 } }));
    const Vector3f s { 0.5f, 0, 0 }, t { 0, 0.5f, 0 };
    // The four indices 1 0 1 0 stand for t s t s; as a fan they give t s t and then t t s.
    EXPECT_EQ(values(texCoords), (std::vector<Vector3f> { t, s, t, t, t, s }));
}

TEST_F(FaceGroupTest, GroupsWithTheirOwnTextureCoordinatesUnrollThem)
{
    auto& fan = addGroup<IndexTexCoordFaceGroup>(FaceGroupMode::TriangleFan, {});
    // One call stores an index together with its coordinates, so both lists grow in step.
    for (int i = 0; i < 4; ++i)
        fan.add(i, float(i), 0.f);
    AffineVectorList triangles, texCoords;
    fan.addToTriangles(&triangles, &texCoords, nullptr);
    EXPECT_EQ(values(triangles), points({ 0, 1, 2, 0, 2, 3 }));
    EXPECT_EQ(values(texCoords),
        (std::vector<Vector3f> { { 0, 0, 0 }, { 1, 0, 0 }, { 2, 0, 0 }, { 0, 0, 0 }, { 2, 0, 0 }, { 3, 0, 0 } }));

    // Quads unroll as their vertices do, whole quads only, so the lists stay in step.
    fan.setMode(FaceGroupMode::Quads);
    // The fifth index starts a second quad that stays incomplete, so the result is still two
    // triangles.
    fan.add(4, 4.f, 0.f);
    // addToTriangles appends to the lists it gets, so the fan's output has to go first.
    triangles.clear();
    texCoords.clear();
    fan.addToTriangles(&triangles, &texCoords, nullptr);
    EXPECT_EQ(values(triangles), points({ 0, 1, 2, 0, 2, 3 }));
    EXPECT_EQ(values(texCoords),
        (std::vector<Vector3f> { { 0, 0, 0 }, { 1, 0, 0 }, { 2, 0, 0 }, { 0, 0, 0 }, { 2, 0, 0 }, { 3, 0, 0 } }));
}

TEST_F(FaceGroupTest, TriangleDataWalksTheGroupsToTheTriangle)
{
    addGroup<VertexIndexFaceGroup>(FaceGroupMode::Triangles, { 5, 6, 7 });
    addGroup<VertexIndexFaceGroup>(FaceGroupMode::Quads, { 0, 1, 2, 3 });
    Vector3f a, b, c;
    // Triangle numbers run on across the groups: 0 is the first group's, 1 and 2 are the halves of
    // the quad, so 2 is 0 2 3.
    mesh.getTriangleData(2, mesh.vertices(), a, b, c);
    EXPECT_EQ((std::vector<Vector3f> { a, b, c }), points({ 0, 2, 3 }));

    // Beyond the last triangle nothing changes; a corner beyond a shorter list reads zero.
    mesh.getTriangleData(3, mesh.vertices(), a, b, c);
    EXPECT_EQ(a, p(0));
    AffineVectorList shorter;
    shorter.add(p(0), p(1), p(2));
    // Triangle 0 uses indices 5, 6 and 7, beyond the three items of this list.
    mesh.getTriangleData(0, shorter, a, b, c);
    EXPECT_EQ((std::vector<Vector3f> { a, b, c }), std::vector<Vector3f>(3));

    AffineVectorList written;
    // The items must exist before setTriangleData can replace them.
    written.addNulls(8);
    // Triangle 1 is 0 1 2, so the values go to those places. Triangle 2 shares 0 and 2 and would
    // read the new values there as well.
    mesh.setTriangleData(1, written, p(10), p(11), p(12));
    EXPECT_EQ(written.get(0), p(10));
    EXPECT_EQ(written.get(1), p(11));
    EXPECT_EQ(written.get(2), p(12));
}

// The last two indices of a quad group of six make no face: nothing counts, extracts or walks
// a triangle that would read beyond the list.
TEST_F(FaceGroupTest, AQuadGroupWithAnIncompleteQuadUsesItsWholeQuadsOnly)
{
    addGroup<VertexIndexFaceGroup>(FaceGroupMode::Quads, { 0, 1, 2, 3, 4, 5 });
    mesh.normals().addNulls(8);
    mesh.texCoords().addNulls(8);
    EXPECT_EQ(mesh.triangleCount(), 2);
    EXPECT_EQ(values(*mesh.extractTriangles()), points({ 0, 1, 2, 0, 2, 3 }));
    // p(9) is not a vertex of the mesh, so an output that was written to would be noticed.
    Vector3f a = p(9), b = p(9), c = p(9);
    mesh.getTriangleData(2, mesh.vertices(), a, b, c);
    EXPECT_EQ((std::vector<Vector3f> { a, b, c }), points({ 9, 9, 9 }));
    mesh.buildTangentSpace();
    // There is one tangent for each vertex, including 4 to 7, which no whole quad uses.
    EXPECT_EQ(mesh.tangents().count(), 8);
}

// Grouped drawings are numbered without end: past the largest number the count starts again
// at 1, never at the 0 that marks a group not drawn yet.
TEST_F(FaceGroupTest, GroupedDrawingNumbersWrapRoundPastZero)
{
    // The step from 0x7FFFFFFF to 0x80000000 shows that the count is unsigned and uses the full 32
    // bits before it wraps.
    const std::pair<std::uint32_t, std::uint32_t> cases[] = { { 0, 1 }, { 1, 2 }, { 0x7FFFFFFF, 0x80000000 },
        { UINT32_MAX, 1 } };
    for (const auto& [previous, next] : cases)
        EXPECT_EQ(FaceGroup::nextRenderGroupId(previous), next) << previous;
    VertexIndexFaceGroup group;
    EXPECT_EQ(group.renderGroupId(), 0u);
    group.setRenderGroupId(UINT32_MAX);
    EXPECT_EQ(group.renderGroupId(), UINT32_MAX);
}

TEST_F(FaceGroupTest, SortingByMaterialPutsOpaqueGroupsFirstThenNamesThenLightmaps)
{
    test::FakeLibMaterial opaque("B"), transparent("A", true);
    // Returns null for an unknown name, including the empty one of the group without a material.
    const auto lookup = [&](const std::string& name) -> AbstractLibMaterial* {
        return name == "A" ? &transparent : name.starts_with("B") ? &opaque : nullptr;
    };
    auto& a = addGroup<VertexIndexFaceGroup>(FaceGroupMode::Triangles, {});
    a.setMaterialName("A");
    auto& b2 = addGroup<VertexIndexFaceGroup>(FaceGroupMode::Triangles, {});
    b2.setMaterialName("B");
    b2.setLightMapIndex(2);
    auto& none = addGroup<VertexIndexFaceGroup>(FaceGroupMode::Triangles, {});
    auto& b1 = addGroup<VertexIndexFaceGroup>(FaceGroupMode::Triangles, {});
    b1.setMaterialName("B");
    b1.setLightMapIndex(1);
    mesh.faceGroups().sortByMaterial(lookup);
    // The group without a material sorts as opaque, and its empty name comes before "B". The two
    // "B" groups follow by lightmap, 1 before 2. "A" is last although its name comes first, since
    // transparency outranks the name.
    const std::vector<FaceGroup*> expected { &none, &b1, &b2, &a };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(mesh.faceGroups().faceGroup(i), expected[static_cast<std::size_t>(i)]) << i;
    // Sorting leaves the material it looked up in each group; dropping the cache through the mesh
    // clears it again.
    EXPECT_EQ(a.materialCache(), &transparent);
    mesh.dropMaterialLibraryCache();
    EXPECT_EQ(a.materialCache(), nullptr);
}

TEST_F(FaceGroupTest, SortingByMaterialKeepsTheOrderOfGroupsOfOneMaterial)
{
    test::FakeLibMaterial opaque("B"), transparent("A", true);
    // "B" and "C" share one opaque material here, so only their names keep them apart in the
    // order.
    const auto lookup = [&](const std::string& name) -> AbstractLibMaterial* { return name == "A" ? &transparent : &opaque; };
    // Materials in turn, as a file of many short material switches makes them.
    const char* const materials[] = { "B", "A", "C", "B", "A", "B", "C", "A", "B" };
    std::vector<FaceGroup*> made;
    for (const char* material : materials) {
        made.push_back(&addGroup<VertexIndexFaceGroup>(FaceGroupMode::Triangles, {}));
        made.back()->setMaterialName(material);
    }
    mesh.faceGroups().sortByMaterial(lookup);
    // Positions in the order of creation: "B" at 0, 3, 5, 8, then "C" at 2, 6, then the
    // transparent "A" at 1, 4, 7, each rising as before the sort.
    const std::vector<std::size_t> expected { 0, 3, 5, 8, 2, 6, 1, 4, 7 };
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(mesh.faceGroups().faceGroup(static_cast<int>(i)), made[expected[i]]) << i;
}

TEST_F(FaceGroupTest, OnlyALightmappedGroupStoresItsIndex)
{
    auto& group = addGroup<VertexIndexFaceGroup>(FaceGroupMode::Triangles, { 0, 1, 2 });
    group.setMaterialName("m");
    // Version 0 and the name "m" as a UTF-16 string; version 1, the name and the index.
    const std::string plain = group.saveToString();
    // The length is passed explicitly because the bytes contain zeros, at which a string built
    // from the bare literal would end.
    EXPECT_EQ(plain.substr(0, 9), std::string("\x02\x00\x12\x01\x00\x00\x00m\x00", 9));
    group.setLightMapIndex(4);
    const std::string lightmapped = group.saveToString();
    EXPECT_EQ(lightmapped.substr(0, 11), std::string("\x02\x01\x12\x01\x00\x00\x00m\x00\x02\x04", 11));

    VertexIndexFaceGroup loaded;
    // Set beforehand to show that loading version 0, which carries no index, resets it to -1 and
    // does not keep the 7.
    loaded.setLightMapIndex(7);
    loaded.loadFromString(plain);
    EXPECT_EQ(loaded.lightMapIndex(), -1);
    EXPECT_EQ(loaded.materialName(), "m");
    loaded.loadFromString(lightmapped);
    EXPECT_EQ(loaded.lightMapIndex(), 4);
    // The group has been loaded twice by now, so loading replaces the indices and does not append
    // to them.
    EXPECT_EQ(values(loaded.vertexIndices()), (std::vector<int> { 0, 1, 2 }));
}

TEST_F(FaceGroupTest, AGroupDestroyedOnItsOwnLeavesItsList)
{
    auto* group = &addGroup<VertexIndexFaceGroup>(FaceGroupMode::Triangles, {});
    addGroup<VertexIndexFaceGroup>(FaceGroupMode::Triangles, {});
    // A group finds its mesh through the list that owns it.
    EXPECT_EQ(group->meshObject(), &mesh);
    // Deleting the group directly takes it out of the list, so the mesh is left with no pointer to
    // a destroyed group.
    delete group;
    EXPECT_EQ(mesh.faceGroups().count(), 1);
}

} // namespace
} // namespace engine
