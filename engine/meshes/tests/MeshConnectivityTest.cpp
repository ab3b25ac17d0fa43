// Mesh connectivity: the faces a mesh object's face groups give, the silhouettes of a whole
// mesh over the objects' own (borrowed) vertex lists, and what it refuses.

#include "MeshFixtures.h"

#include "engine/core/tests/ListValues.h"
#include "engine/meshes/Actor.h"
#include "engine/meshes/BaseMeshConnectivity.h"
#include "engine/meshes/FreeForm.h"
#include "engine/meshes/VertexIndexFaceGroup.h"
#include "toolkit/base/Exception.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace engine {
namespace {

using test::values;

// Nothing in the tests frees the group made here with new: setOwnerList puts it into the mesh's
// own list, where faceGroup(i) finds it later. The reference is only a handle for further changes.
VertexIndexFaceGroup& addVertexIndexGroup(MeshObject& mesh, FaceGroupMode mode, const std::vector<int>& indices)
{
    auto* group = new VertexIndexFaceGroup;
    group->setOwnerList(&mesh.faceGroups());
    group->setMode(mode);
    for (const int index : indices)
        group->add(index);
    return *group;
}

// The unit cube [0, 1]^3 over its 8 corners, one triangle group wound counter-clockwise
// seen from outside; corners 4 to 7 make the top (z = 1).
MeshObject& addIndexedCube(BaseMesh& mesh)
{
    auto* cube = new MeshObject(&mesh.meshObjects());
    cube->setMode(MeshObjectMode::FaceGroups);
    // The order is part of the contract: a corner's place is its index in the table below, and the
    // tests raise the top by writing to places 4 to 7.
    for (const Vector3f& p : { Vector3f { 0, 0, 0 }, Vector3f { 1, 0, 0 }, Vector3f { 1, 1, 0 }, Vector3f { 0, 1, 0 },
             Vector3f { 0, 0, 1 }, Vector3f { 1, 0, 1 }, Vector3f { 1, 1, 1 }, Vector3f { 0, 1, 1 } })
        cube->vertices().add(p);
    std::vector<int> indices;
    const int faces[6][4] = { { 0, 3, 2, 1 }, { 4, 5, 6, 7 }, { 0, 1, 5, 4 }, { 2, 3, 7, 6 }, { 1, 2, 6, 5 }, { 0, 4, 7, 3 } };
    // A quad a, b, c, d becomes the triangles a, b, c and a, c, d, which keeps its winding: 4, 5,
    // 6, 7 gives 4, 5, 6 and 4, 6, 7. Six quads make 36 indices, so 12 faces.
    for (const auto& f : faces)
        indices.insert(indices.end(), { f[0], f[1], f[2], f[0], f[2], f[3] });
    addVertexIndexGroup(*cube, FaceGroupMode::Triangles, indices);
    return *cube;
}

SilhouetteParameters seenFrom(const Vector3f& point)
{
    // Only the viewpoint is set; the other parameters keep their defaults.
    SilhouetteParameters parameters;
    parameters.seenFrom = point;
    return parameters;
}

// The points of the silhouette's edges, in order.
std::vector<Vector3f> outlinePoints(const Silhouette& silhouette)
{
    // An edge takes two indices in a row, so a corner shared by two edges comes out twice: a
    // closed outline of four edges gives 8 points from 4 vertices.
    std::vector<Vector3f> points;
    for (const int index : values(silhouette.indices()))
        points.push_back(silhouette.vertices().get(index).xyz());
    return points;
}

TEST(MeshConnectivityTest, FaceGroupsGiveTheirTrianglesByMode)
{
    struct Case {
        FaceGroupMode mode;
        std::vector<int> indices;
        std::vector<int> faces;
    };
    // In the first case the seventh index starts a triangle that is never completed and is
    // dropped. The second triangle of the strip is 3, 2, 1 and not 1, 2, 3, because every other
    // triangle of a strip has to be turned round to keep the winding. The fan repeats its first
    // index in each triangle. Fewer than three indices give no face, and no error.
    const Case cases[] = {
        { FaceGroupMode::Triangles, { 0, 1, 2, 2, 1, 3, 4 }, { 0, 1, 2, 2, 1, 3 } },
        { FaceGroupMode::FlatTriangles, { 0, 1, 2 }, { 0, 1, 2 } },
        { FaceGroupMode::TriangleStrip, { 0, 1, 2, 3 }, { 0, 1, 2, 3, 2, 1 } },
        { FaceGroupMode::TriangleFan, { 0, 1, 2, 3, 4 }, { 0, 1, 2, 0, 2, 3, 0, 3, 4 } },
        { FaceGroupMode::TriangleStrip, { 0, 1 }, {} },
        { FaceGroupMode::TriangleFan, {}, {} },
    };
    for (const Case& c : cases) {
        FreeForm form;
        auto* mesh = new MeshObject(&form.meshObjects());
        mesh->setMode(MeshObjectMode::FaceGroups);
        // Five vertices cover the largest index used, 4. They lie on the parabola y = x * x, where
        // no three points are in line, so three different indices always make a triangle with an
        // area.
        for (int i = 0; i < 5; ++i)
            mesh->vertices().add(float(i), float(i * i), 0.f);
        addVertexIndexGroup(*mesh, c.mode, c.indices);
        const FaceGroupConnectivity connectivity(*mesh, true);
        EXPECT_EQ(values(connectivity.faceVertexIndex()), c.faces) << int(c.mode) << " of " << c.indices.size();
        // Addresses are compared, as a copy with equal contents would pass a comparison of values.
        EXPECT_EQ(&connectivity.vertices(), &mesh->vertices()) << "borrowed, not copied";
    }
}

// A face group of some other kind than vertex indices.
class OtherFaceGroup : public FaceGroup {
public:
    int triangleCount() const override { return 0; }
    void buildList(RenderContextInfo&) override {}
};

// The unsupported group is in each half the second one, behind a good group of 12 triangles, so a
// refusal comes when faces could already have been collected.
TEST(MeshConnectivityTest, QuadsAndGroupsOfOtherKindsAreRefusedLeavingNoFaces)
{
    FreeForm form;
    MeshObject& cube = addIndexedCube(form);
    addVertexIndexGroup(cube, FaceGroupMode::Quads, { 0, 1, 2, 3 });
    try {
        // The message is checked too, which EXPECT_THROW cannot do, hence the try block; FAIL
        // leaves the test if nothing is thrown.
        FaceGroupConnectivity connectivity(cube, true);
        FAIL() << "quads accepted";
    } catch (const tk::AssertionFailed& error) {
        EXPECT_NE(std::string(error.what()).find("Not supported"), std::string::npos) << error.what();
    }
    EXPECT_THROW(form.generateSilhouette(seenFrom({ 0.5f, 0.5f, 10 })), tk::AssertionFailed);

    // Place 1 is the quad group, since the cube's triangles went in first at 0. It has to go
    // before the second half, or its refusal could hide that of the new group.
    delete cube.faceGroups().faceGroup(1);
    (new OtherFaceGroup)->setOwnerList(&cube.faceGroups());
    // Made without a mesh object and given one afterwards: an exception from the constructor would
    // leave no connectivity whose counts could be read below.
    FaceGroupConnectivity connectivity(true);
    try {
        connectivity.setMeshObject(&cube);
        FAIL() << "a group without vertex indices accepted";
    } catch (const tk::AssertionFailed& error) {
        EXPECT_NE(std::string(error.what()).find("Method only works for descendants of TFGVertexIndexList."),
            std::string::npos)
            << error.what();
    }
    // Zero and not 12: the faces of the good first group must not stay behind either.
    EXPECT_EQ(connectivity.faceCount(), 0);
    EXPECT_EQ(connectivity.edgeCount(), 0);
}

// The viewpoint lies over the middle of the cube, inside x and y of 0 to 1, so the four sides and
// the bottom face away and just the two top triangles face it. Their shared diagonal has a facing
// triangle on both sides and is no outline, which leaves the top's four edges.
TEST(MeshConnectivityTest, ACubeSeenFromAboveIsOutlinedByItsTopAlsoAfterItsVerticesMoved)
{
    FreeForm form;
    MeshObject& cube = addIndexedCube(form);
    for (const bool prepared : { false, true }) {
        SCOPED_TRACE(prepared ? "prepared connectivity" : "connectivity made for the silhouette");
        if (prepared)
            form.buildSilhouetteConnectivityData();
        const std::unique_ptr<Silhouette> silhouette = form.generateSilhouette(seenFrom({ 0.5f, 0.5f, 10 }));
        ASSERT_TRUE(silhouette);
        const std::vector<Vector3f> points = outlinePoints(*silhouette);
        EXPECT_EQ(points.size(), 8u) << "the four edges of the top";
        EXPECT_TRUE(std::all_of(points.begin(), points.end(), [](const Vector3f& p) { return p.z == 1; }));
        // The 8 indices share 4 vertices: each corner is stored once.
        EXPECT_EQ(silhouette->vertices().count(), 4);
    }

    // The top raised: the outline follows the vertices where they now are, and building the
    // silhouette left them as they were.
    for (int i = 4; i < 8; ++i)
        cube.vertices().put(i, cube.vertices().get(i) + Vector3f { 0, 0, 1 });
    // Connected while the top is at z = 2 and then raised again to 3: an outline at 2 would show
    // that positions were kept from the time of building.
    form.buildSilhouetteConnectivityData();
    for (int i = 4; i < 8; ++i)
        cube.vertices().put(i, cube.vertices().get(i) + Vector3f { 0, 0, 1 });
    const std::vector<Vector3f> points = outlinePoints(*form.generateSilhouette(seenFrom({ 0.5f, 0.5f, 10 })));
    EXPECT_EQ(points.size(), 8u);
    EXPECT_TRUE(std::all_of(points.begin(), points.end(), [](const Vector3f& p) { return p.z == 3; }));
    // Still the cube's 8 corners, so making silhouettes added nothing to the list they borrow.
    EXPECT_EQ(cube.vertices().count(), 8);

    BaseMeshConnectivity connectivity(form);
    connectivity.clear(true);
    // Clearing empties the connectivity of each object but keeps the entry itself, from which
    // rebuildEdgeList can gather the faces again.
    EXPECT_EQ(connectivity.connectivityCount(), 1);
    EXPECT_EQ(connectivity.faceCount(), 0);
    EXPECT_EQ(cube.vertices().count(), 8) << "clearing leaves the mesh's vertices alone";
    connectivity.rebuildEdgeList();
    EXPECT_EQ(connectivity.faceCount(), 12);
    // 12 triangles have 36 sides and each edge is shared by two, which makes 18: the cube's 12
    // edges and one diagonal for each of its 6 sides.
    EXPECT_EQ(connectivity.edgeCount(), 18);
}

TEST(MeshConnectivityTest, OnlyVisibleObjectsAreConnectedAndObjectsWithoutGroupsGiveNothing)
{
    FreeForm form;
    addIndexedCube(form);
    addIndexedCube(form).setVisible(false);
    test::addUnitCube(*new MeshObject(&form.meshObjects())); // triangles, as an STL model loads
    BaseMeshConnectivity connectivity(form);
    EXPECT_TRUE(connectivity.precomputeFaceNormal());
    // The hidden cube is left out, while the object without groups still counts as a connectivity,
    // though with no faces: all 12 come from the first cube.
    EXPECT_EQ(connectivity.connectivityCount(), 2);
    EXPECT_EQ(connectivity.faceCount(), 12);

    std::unique_ptr<Silhouette> silhouette;
    // The pointer starts out null, so this call has to make the silhouette. The last argument
    // chooses between replacing (false, 8 indices stay 8) and appending (true, 8 become 16).
    connectivity.createSilhouette(seenFrom({ 0.5f, 0.5f, 10 }), silhouette, false);
    EXPECT_EQ(silhouette->indices().count(), 8);
    connectivity.createSilhouette(seenFrom({ 0.5f, 0.5f, 10 }), silhouette, false);
    EXPECT_EQ(silhouette->indices().count(), 8) << "replaced";
    connectivity.createSilhouette(seenFrom({ 0.5f, 0.5f, 10 }), silhouette, true);
    EXPECT_EQ(silhouette->indices().count(), 16) << "appended";

    // An actor's vertices move from frame to frame: its face normals are not kept.
    Actor actor;
    addIndexedCube(actor);
    EXPECT_FALSE(BaseMeshConnectivity(actor).precomputeFaceNormal());

    FreeForm stl;
    test::addUnitCube(*new MeshObject(&stl.meshObjects()));
    // With no faces at all the result is an empty silhouette and not a null pointer, so callers
    // can read its lists without a check.
    const std::unique_ptr<Silhouette> empty = stl.generateSilhouette(seenFrom({ 0.5f, 0.5f, 10 }));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->indices().count(), 0);
    EXPECT_EQ(empty->vertices().count(), 0);
}

// A prepared connectivity borrows the objects' vertex lists: objects replaced since must not
// be read, so the mesh is connected again.
TEST(MeshConnectivityTest, APreparedConnectivityFollowsObjectsReplacedSince)
{
    FreeForm form;
    addIndexedCube(form);
    form.buildSilhouetteConnectivityData();
    form.meshObjects().clean();
    // There is one object before and after, so a count of objects would not reveal the exchange.
    // The new top is at 1 + 5 = 6, still below the viewpoint; the old lists would give 1.
    addIndexedCube(form).translate({ 0, 0, 5 });
    const std::vector<Vector3f> points = outlinePoints(*form.generateSilhouette(seenFrom({ 0.5f, 0.5f, 10 })));
    EXPECT_EQ(points.size(), 8u);
    EXPECT_TRUE(std::all_of(points.begin(), points.end(), [](const Vector3f& p) { return p.z == 6; }));
}

} // namespace
} // namespace engine
