// The dummy cube, the plane and the sprite against the recording GL.

#include "TestScene.h"

#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/EntryPoints.h"
#include "engine/core/gl/MultitextureCoordinator.h"
#include "engine/core/gl/StateCache.h"
#include "engine/core/gl/Transformation.h"
#include "engine/core/math/MatrixGeometry.h"
#include "engine/core/RenderContextInfo.h"
#include "engine/core/tests/FakeContext.h"
#include "engine/core/tests/RecordingGl.h"
#include "engine/scene/DummyCube.h"
#include "engine/scene/Plane.h"
#include "engine/scene/Sprite.h"
#include "toolkit/base/Exception.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace engine::test {
namespace {


// A child that draws one point each time its commands are built, and can fail.
class MarkerObject : public SceneObject {
public:
    explicit MarkerObject(tk::Component* owner = nullptr) : SceneObject(owner)
    {
        // Drawing directly gives the marker no display list of its own, so the newList counts in
        // the tests below belong to the cubes.
        setObjectStyle({ ObjectStyle::DirectDraw });
    }
    void buildList(RenderContextInfo&) override
    {
        // Counted before the throw, so a failed build counts as well.
        ++builds;
        if (fail)
            throw tk::Exception("child failed");
        // The point lies off the corners of the cubes drawn here, so a test can tell the child's
        // vertex from the cube's.
        currentGl().vertex3f(7, 7, 7);
    }
    int builds { 0 };
    bool fail { false };
};

class PrimitivesTest : public ::testing::Test {
protected:
    PrimitivesTest()
    {
        registerTestClasses();
        // The context must exist and be active before its state cache and transformation are
        // handed to m_rci, which keeps plain pointers into it.
        m_context.createContext(nullptr);
        m_context.activate();
        m_rci.glStates = &m_context.glStates();
        m_rci.pipelineTransformation = &m_context.pipelineTransformation();
        // With neither sorting nor culling, objects are drawn in tree order and none is skipped
        // for its position.
        m_rci.objectsSorting = ObjectsSorting::None;
        m_rci.visibilityCulling = VisibilityCulling::None;
        // The root draws nothing of its own, not even an empty list.
        m_root.setObjectStyle({ ObjectStyle::DirectDraw });
        m_context.multitextureCoordinator().mapTexCoordToMain();
    }
    ~PrimitivesTest() override
    {
        // The children go while the context is still active, because a cube may own a display
        // list. Left to m_root's own destructor, they would go after the deactivation.
        m_root.deleteChildren();
        m_context.deactivate();
    }

    // The root owns the new object whatever its parent is; the parent decides just its place in
    // the scene tree.
    template <typename T>
    T* add(BaseSceneObject* parent)
    {
        auto* object = new T(&m_root);
        parent->addChild(object);
        return object;
    }
    void render()
    {
        // Clearing first makes each count in the tests a count for one frame.
        m_driver.clear();
        m_root.render(m_rci);
    }

    // Members are destroyed in reverse order: the root first, then m_rci, then the context it
    // points into, and the driver last.
    RecordingGl m_driver;
    FakeContext m_context;
    RenderContextInfo m_rci;
    BaseSceneObject m_root;
};

TEST_F(PrimitivesTest, DummyCubeDrawsItsWireCubeOnlyWhenAskedAndAlwaysItsChildren)
{
    auto* cube = add<DummyCube>(&m_root);
    auto* child = add<MarkerObject>(cube);
    render();
    // The marker emits its vertex without a begin, so zero begins means the cube itself drew
    // nothing.
    EXPECT_EQ(m_driver.count("begin"), 0);
    EXPECT_EQ(child->builds, 1);

    cube->setVisibleAtRunTime(true);
    cube->setCubeSize(2);
    render();
    // The child's material follows with colours of its own.
    EXPECT_EQ(m_driver.callsNamed("color4fv").front(), (GlCall { "color4fv", { 1, 1, 1, 1 } }));
    EXPECT_EQ(m_driver.callsNamed("lineStipple"), (std::vector<GlCall> { { "lineStipple", { 1, 0xCCCC } } }));
    // Ten vertices in the strip and three separate edges, all on the corners of the cube.
    const std::vector<GlCall> vertices = m_driver.callsNamed("vertex3f");
    // Ten strip vertices, three edges of two vertices and the marker's single point: 10 + 6 + 1 =
    // 17.
    ASSERT_EQ(vertices.size(), 17u);
    // The loop stops short of the last vertex, which is the child's. A cube of size 2 reaches from
    // -1 to 1, so each coordinate has magnitude 1.
    for (std::size_t i = 0; i + 1 < vertices.size(); ++i)
        for (const double coordinate : vertices[i].arguments)
            EXPECT_EQ(std::fabs(coordinate), 1);
    EXPECT_EQ(vertices.back().arguments, (std::vector<double> { 7, 7, 7 }));
}

TEST_F(PrimitivesTest, DummyCubeVetoHidesItsWholeSubtreeForThatFrame)
{
    auto* cube = add<DummyCube>(&m_root);
    cube->setVisibleAtRunTime(true);
    auto* child = add<MarkerObject>(cube);
    bool allow = false;
    // The handler captures allow by reference, so the test can lift the veto later without
    // installing a new handler.
    cube->onVisibilityDetermination = [&](DummyCube&, RenderContextInfo&, bool& visible) { visible = allow; };
    render();
    // Matrix loads and mode switches account for all recorded calls: neither the cube, although
    // visible at run time, nor its child left a trace.
    EXPECT_EQ(m_driver.calls.size(), m_driver.callsNamed("loadMatrixf").size() + m_driver.callsNamed("matrixMode").size());
    EXPECT_EQ(child->builds, 0);
    allow = true;
    render();
    EXPECT_EQ(child->builds, 1);
}

// Counting newList, callList and builds together tells three cases apart: recording (1, 1, one
// more build), replay (0, 1, no build) and drawing inside an outer list, which adds no list calls.
TEST_F(PrimitivesTest, AmalgamatedSubtreeIsRecordedOnceAndReplayedUntilAChange)
{
    auto* cube = add<DummyCube>(&m_root);
    cube->setAmalgamate(true);
    auto* inner = add<DummyCube>(cube);
    inner->setAmalgamate(true);
    auto* child = add<MarkerObject>(inner);
    render();
    EXPECT_EQ(m_driver.count("newList"), 1);  // the inner cube draws into the outer list
    EXPECT_EQ(m_driver.count("endList"), 1);
    EXPECT_EQ(m_driver.count("callList"), 1);
    EXPECT_EQ(child->builds, 1);
    render();
    EXPECT_EQ(m_driver.count("newList"), 0);
    EXPECT_EQ(m_driver.count("callList"), 1);
    EXPECT_EQ(child->builds, 1);

    // The cube is not visible at run time, yet changing its size still discards the recorded list,
    // so the child is built a second time.
    cube->setCubeSize(3);
    render();
    EXPECT_EQ(m_driver.count("newList"), 1);
    EXPECT_EQ(child->builds, 2);

    // The list holds the view it was recorded under: a moved camera records it again.
    m_rci.pipelineTransformation->setViewMatrix(createTranslationMatrix(Vector3f { 0, 0, -5 }));
    render();
    EXPECT_EQ(m_driver.count("newList"), 1);
    EXPECT_EQ(child->builds, 3);

    // Switched off, the outer cube renders normally and the inner one records its own list.
    cube->setAmalgamate(false);
    render();
    // This single list is the inner cube's. It could not replay anything earlier, since until now
    // its commands went into the outer list, hence the fourth build.
    EXPECT_EQ(m_driver.count("newList"), 1);
    EXPECT_EQ(m_driver.count("callList"), 1);
    EXPECT_EQ(child->builds, 4);
}

TEST_F(PrimitivesTest, AmalgamationWhoseChildThrowsLeavesTheListClosedAndCompilesAgain)
{
    auto* cube = add<DummyCube>(&m_root);
    cube->setAmalgamate(true);
    auto* child = add<MarkerObject>(cube);
    child->fail = true;
    // The exception must pass through render to the caller, but the list has to be ended on the
    // way out: GL rejects a newList while another list is open.
    EXPECT_THROW(render(), tk::Exception);
    EXPECT_EQ(m_driver.count("newList"), 1);
    EXPECT_EQ(m_driver.count("endList"), 1);
    EXPECT_FALSE(m_rci.glStates->insideList());
    // If this flag stayed set, a later amalgamating cube would take itself for a nested one and
    // record no list.
    EXPECT_FALSE(m_rci.amalgamating);
    child->fail = false;
    render();
    // The list broken off by the exception is not replayed; the next frame compiles a new one.
    EXPECT_EQ(m_driver.count("newList"), 1);
    EXPECT_EQ(m_driver.count("callList"), 1);
    // The recorder logs callList as one call and does not replay the list's contents, so the
    // vertex appears once, from the compilation.
    EXPECT_EQ(m_driver.callsNamed("vertex3f").size(), 1u);
}

TEST(DummyCube, BarycentreIsTheAverageOfTheChildren)
{
    BaseSceneObject root;
    auto* cube = new DummyCube(&root);
    root.addChild(cube);
    cube->position().setPoint(5, 0, 0);
    // Without children there is nothing to average, and the cube's own position is the answer.
    EXPECT_EQ(cube->barycenterAbsolutePosition(), (Vector4f { 5, 0, 0, 1 }));
    auto* a = new BaseSceneObject(&root);
    auto* b = new BaseSceneObject(&root);
    cube->addChild(a);
    cube->addChild(b);
    a->position().setPoint(1, 0, 0);
    b->position().setPoint(3, 2, 0);
    // The children's local positions average to (2, 1, 0); the cube's offset of (5, 0, 0) brings
    // that to (7, 1, 0).
    EXPECT_EQ(cube->barycenterAbsolutePosition(), (Vector4f { 7, 1, 0, 1 }));
    // The ray runs straight through the cube's own position and still reports no hit.
    EXPECT_FALSE(cube->rayCastIntersect({ 5, 0, 10, 1 }, { 0, 0, -1, 0 }));
}

TEST(Plane, RayCastHitsFromEitherSideWithinTheRectangle)
{
    Plane plane;
    plane.setWidth(2);
    plane.setHeight(4);
    struct Case {
        const char* what;
        Vector4f start;
        Vector4f vector;
        bool hit;
        Vector4f point;
        // The normal faces the side the ray comes from: 1 for a ray travelling towards -Z, -1 for
        // one travelling towards +Z.
        float normalZ;
    };
    // Width 2 and height 4 put the edges at x = ±1 and y = ±2, so x = 1.5 misses while the corner
    // (1, 2) counts as a hit. The directions need not be unit length: from z = 3, (0, 0, -2)
    // arrives after 1.5 steps.
    const Case cases[] = {
        { "from the front", { 0.5f, 1, 3, 1 }, { 0, 0, -2, 0 }, true, { 0.5f, 1, 0, 1 }, 1 },
        { "from behind", { 0.5f, 1, -3, 1 }, { 0, 0, 1, 0 }, true, { 0.5f, 1, 0, 1 }, -1 },
        { "starting on the plane", { 0.25f, -1, 0, 1 }, { 1, 0, -1, 0 }, true, { 0.25f, -1, 0, 1 }, 1 },
        { "away from it", { 0, 0, 3, 1 }, { 0, 0, 1, 0 }, false, {}, 0 },
        { "parallel", { 0, 0, 3, 1 }, { 1, 0, 0, 0 }, false, {}, 0 },
        { "beside it", { 1.5f, 0, 3, 1 }, { 0, 0, -1, 0 }, false, {}, 0 },
        { "on its edge", { 1, 2, 3, 1 }, { 0, 0, -1, 0 }, true, { 1, 2, 0, 1 }, 1 },
    };
    for (const Case& c : cases) {
        Vector4f point;
        Vector4f normal;
        ASSERT_EQ(plane.rayCastIntersect(c.start, c.vector, &point, &normal), c.hit) << c.what;
        if (!c.hit)
            continue;
        EXPECT_EQ(point, c.point) << c.what;
        EXPECT_EQ(normal, (Vector4f { 0, 0, c.normalZ, 0 })) << c.what;
    }
    // The distance is signed and measured to the unbounded plane: (3, 3) lies outside the
    // rectangle, yet the result is simply z.
    EXPECT_FLOAT_EQ(plane.pointDistance({ 3, 3, -2, 1 }), -2);
}

TEST_F(PrimitivesTest, PlaneDrawsOneQuadOrAGridOfTilesWithTheirTextureRange)
{
    auto* plane = add<Plane>(&m_root);
    plane->setXOffset(0.5f);
    plane->setXTiles(2);
    plane->setYTiles(3);
    render();
    // The single quad is drawn as two triangles, hence six vertices.
    EXPECT_EQ(m_driver.count("vertex3f"), 6);
    // Tiled texture: S from the offset over one unit per tile.
    const std::vector<GlCall> texCoords = m_driver.callsNamed("texCoord2f");
    ASSERT_EQ(texCoords.size(), 6u);
    // S runs from 0.5 to 0.5 + 2 = 2.5 and T from 0 to 3. The first vertex has the upper end of
    // both ranges, the third the lower.
    EXPECT_EQ(texCoords[0].arguments, (std::vector<double> { 2.5, 3 }));
    EXPECT_EQ(texCoords[2].arguments, (std::vector<double> { 0.5, 0 }));

    plane->setStyle({});
    render();
    // With the style emptied, each of the 2 x 3 tiles is drawn as two triangles of its own: 36
    // vertices.
    EXPECT_EQ(m_driver.count("vertex3fv"), 2 * 3 * 6);
    // The grid holds tile corners, one more than the tiles in each direction: 3 + 1 rows of 2 + 1
    // points.
    ASSERT_EQ(plane->grid().size(), 4u);
    EXPECT_EQ(plane->grid()[0].size(), 3u);
    // Without tiling the texture spans the scopes once.
    double maxS = 0;
    double maxT = 0;
    for (const GlCall& call : m_driver.callsNamed("texCoord2f")) {
        maxS = std::max(maxS, call.arguments[0]);
        maxT = std::max(maxT, call.arguments[1]);
    }
    EXPECT_EQ(maxS, 1);
    EXPECT_EQ(maxT, 1);

    plane->setXTiles(4);
    // Changing the tile count drops the cached grid at once; the next render builds it anew with 4
    // + 1 points a row.
    EXPECT_TRUE(plane->grid().empty());
    render();
    EXPECT_EQ(m_driver.count("vertex3fv"), 4 * 3 * 6);
    EXPECT_EQ(plane->grid()[0].size(), 5u);
}

TEST(Plane, ScopesStayAtMostOneAndTileCountsInRange)
{
    Plane plane;
    plane.setXScope(2);
    plane.setYScope(0.25f);
    plane.setXTiles(0);
    plane.setYTiles(-2);
    // The count stays at 1 afterwards, so a value above the limit is ignored, not lowered to
    // maxSubdivisions.
    plane.setYTiles(maxSubdivisions + 1);
    EXPECT_EQ(plane.xScope(), 1);
    EXPECT_EQ(plane.yScope(), 0.25f);
    EXPECT_EQ(plane.xTiles(), 1);
    EXPECT_EQ(plane.yTiles(), 1);
    const auto silhouette = plane.generateSilhouette({ {}, {}, SilhouetteStyle::Omni, true });
    // The outline has four corners and four edges of two indices each; the cap is two triangles of
    // three.
    EXPECT_EQ(silhouette->vertices().count(), 4);
    EXPECT_EQ(silhouette->indices().count(), 8);
    EXPECT_EQ(silhouette->capIndices().count(), 6);
}

// The sprite's corners as the camera sees them.
std::vector<Vector4f> eyeCorners(const std::vector<GlCall>& calls, const Matrix4f& modelView)
{
    std::vector<Vector4f> corners;
    // Calls other than vertex3f are skipped. The w of 1 lets the matrix's translation act on the
    // corners.
    for (const GlCall& call : calls)
        if (call.name == "vertex3f")
            corners.push_back(transformVector(Vector4f { float(call.arguments[0]), float(call.arguments[1]),
                float(call.arguments[2]), 1 }, modelView));
    return corners;
}

TEST_F(PrimitivesTest, SpriteFacesTheCameraFromAnyDirection)
{
    auto* sprite = add<Sprite>(&m_root);
    sprite->setSize(4, 2);
    sprite->position().setPoint(1, 2, 3);
    // The views are an unturned camera, one turned by 1 radian about Y, and one that is both
    // tilted and moved.
    const Matrix4f views[] = {
        Matrix4f::identity(),
        createRotationMatrixY(std::sin(1.0f), std::cos(1.0f)),
        multiplyMatrices(createRotationMatrixX(0.7f), createTranslationMatrix(Vector3f { 1, -2, -10 })),
    };
    for (const Matrix4f& view : views) {
        m_rci.pipelineTransformation->setViewMatrix(view);
        render();
        // The object's matrix is applied first and the view second; swapping them would give other
        // eye coordinates.
        const Matrix4f modelView = multiplyMatrices(sprite->absoluteMatrix(), view);
        const std::vector<Vector4f> corners = eyeCorners(m_driver.calls, modelView);
        ASSERT_EQ(corners.size(), 4u);
        const Vector4f centre = transformVector(Vector4f { 0, 0, 0, 1 }, modelView);
        // Half of the 4 x 2 size, going anticlockwise from the top right corner.
        const float expected[4][2] = { { 2, 1 }, { -2, 1 }, { -2, -1 }, { 2, -1 } };
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(corners[i].x - centre.x, expected[i][0], 1e-4f);
            EXPECT_NEAR(corners[i].y - centre.y, expected[i][1], 1e-4f);
            // Equal depth at all four corners is what makes the sprite face the camera.
            EXPECT_NEAR(corners[i].z, centre.z, 1e-4f);
        }
    }
}

TEST_F(PrimitivesTest, SpriteRotatesAboutTheViewingAxisAndMirrorsItsTexture)
{
    auto* sprite = add<Sprite>(&m_root);
    sprite->setRotation(90);
    sprite->setMirrorU(true);
    render();
    EXPECT_EQ(m_driver.callsNamed("rotatef"), (std::vector<GlCall> { { "rotatef", { 90, 0, 0, 1 } } }));
    // Balanced pushes and pops keep the sprite's rotation from leaking into whatever is drawn
    // next.
    EXPECT_EQ(m_driver.count("pushMatrix"), m_driver.count("popMatrix"));
    const std::vector<GlCall> texCoords = m_driver.callsNamed("texCoord2f");
    ASSERT_EQ(texCoords.size(), 4u);
    // The first corner is the top right one. Mirroring gives it S = 0 and the top left S = 1,
    // while T stays 1.
    EXPECT_EQ(texCoords[0].arguments, (std::vector<double> { 0, 1 }));
    EXPECT_EQ(texCoords[1].arguments, (std::vector<double> { 1, 1 }));
}

TEST(Sprite, AlphaChannelIsKeptWithinZeroAndOne)
{
    Sprite sprite;
    sprite.setAlphaChannel(1.5f);
    // Out-of-range values are clamped to the nearer limit: 1.5 becomes 1 and -0.5 becomes 0.
    EXPECT_EQ(sprite.alphaChannel(), 1);
    sprite.setAlphaChannel(-0.5f);
    EXPECT_EQ(sprite.alphaChannel(), 0);
    EXPECT_TRUE(sprite.objectStyle().contains(ObjectStyle::NoVisibilityCulling));
}

} // namespace
} // namespace engine::test
