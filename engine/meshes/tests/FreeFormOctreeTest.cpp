// The free form's octree queries in world space, point-in-mesh, and the bound on the walk that
// point-in-mesh takes.

#include "MeshFixtures.h"

#include "engine/core/math/MatrixGeometry.h"
#include "engine/meshes/FreeForm.h"
#include "engine/meshes/SurfaceCrossings.h"
#include "toolkit/base/Exception.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace engine {
namespace {

// A unit cube centred on (centreX, 0, 0) in the mesh's space.
void addCube(FreeForm& form, float centreX)
{
    auto* mesh = new MeshObject(&form.meshObjects());
    test::addUnitCube(*mesh);
    mesh->vertices().translate(Vector3f { centreX - 0.5f, -0.5f, -0.5f });
}

// The cube centred on the origin, moved to x = 10 and scaled by 2: it spans [9, 11] x [-1, 1]².
void placeCube(FreeForm& form)
{
    addCube(form, 0);
    form.position().setPoint(10, 0, 0);
    form.scale().setVector(2, 2, 2);
    form.buildOctree(3);
}

TEST(FreeFormOctreeTest, EveryQueryNeedsTheOctreeBuiltFirst)
{
    FreeForm form;
    test::addUnitCube(*new MeshObject(&form.meshObjects()));
    const std::function<void()> queries[] = {
        [&] { form.octreeRayCastIntersect({ 0, 0, 0, 1 }, { 1, 0, 0, 0 }); },
        [&] { form.octreeSphereSweepIntersect({ 0, 0, 0, 1 }, { 1, 0, 0, 0 }, 1, 1); },
        [&] { form.octreeTriangleIntersect({ 0, 0, 0 }, { 1, 0, 0 }, { 0, 1, 0 }); },
        [&] { form.octreePointInMesh({ 0.5f, 0.5f, 0.5f, 1 }); },
        [&] { form.octreeAabbIntersect({ { 0, 0, 0 }, { 1, 1, 1 } }, Matrix4f::identity(), Matrix4f::identity()); },
    };
    for (const auto& query : queries) {
        try {
            query();
            ADD_FAILURE() << "no assertion failure";
        } catch (const tk::AssertionFailed& failure) {
            EXPECT_NE(failure.message().find("Octree must be prepared before use"), std::string::npos);
        }
    }
    EXPECT_EQ(form.octree(), nullptr);
}

TEST(FreeFormOctreeTest, RayCastsHitTheNearerFaceInWorldSpace)
{
    FreeForm form;
    placeCube(form);
    Vector4f point, normal;
    ASSERT_TRUE(form.octreeRayCastIntersect({ 0, 0.2f, -0.4f, 1 }, { 1, 0, 0, 0 }, &point, &normal));
    EXPECT_NEAR(point.x, 9, 1e-5);
    EXPECT_NEAR(point.y, 0.2f, 1e-5);
    EXPECT_NEAR(point.z, -0.4f, 1e-5);
    EXPECT_LT(normal.x, 0);
    ASSERT_TRUE(form.octreeRayCastIntersect({ 20, 0.2f, -0.4f, 1 }, { -1, 0, 0, 0 }, &point, &normal));
    EXPECT_NEAR(point.x, 11, 1e-5);
    EXPECT_GT(normal.x, 0);
    form.setNormalsOrientation(MeshNormalsOrientation::Invert);
    ASSERT_TRUE(form.octreeRayCastIntersect({ 0, 0.2f, -0.4f, 1 }, { 1, 0, 0, 0 }, nullptr, &normal));
    EXPECT_GT(normal.x, 0);
    EXPECT_FALSE(form.octreeRayCastIntersect({ 0, 5, -0.4f, 1 }, { 1, 0, 0, 0 }));
}

TEST(FreeFormOctreeTest, PointInMeshIsTrueInsideTheCubeOnly)
{
    FreeForm form;
    placeCube(form);
    // The answer must not depend on the random direction of the walk.
    for (int attempt = 0; attempt < 25; ++attempt) {
        EXPECT_TRUE(form.octreePointInMesh({ 10, 0, 0, 1 }));
        EXPECT_TRUE(form.octreePointInMesh({ 9.1f, 0.9f, -0.7f, 1 }));
        EXPECT_FALSE(form.octreePointInMesh({ 8.5f, 0, 0, 1 }));
        EXPECT_FALSE(form.octreePointInMesh({ 10, 0, 1.5f, 1 }));
    }
}

TEST(FreeFormOctreeTest, PointInMeshIsFalseInTheGapBetweenTwoCubesInsideTheirBox)
{
    FreeForm form;
    addCube(form, -2);
    addCube(form, 2);
    form.buildOctree(2);
    for (int attempt = 0; attempt < 25; ++attempt) {
        EXPECT_TRUE(form.octreePointInMesh({ -2, 0.1f, 0.2f, 1 }));
        EXPECT_TRUE(form.octreePointInMesh({ 2.4f, 0.1f, -0.4f, 1 }));
        EXPECT_FALSE(form.octreePointInMesh({ 0, 0.1f, 0.2f, 1 }));
    }
}

TEST(FreeFormOctreeTest, PointInMeshHoldsOffTheOriginUnderUnevenScalesAndUnderAScaledParent)
{
    // A cube away from the mesh's origin; the cube turned by 45 degrees about z and stretched
    // 8 times along x (faces whose normals the stretch turns askew); a cube whose parent scales
    // it by 10. Each with points inside and outside, in world space.
    struct Case {
        const char* name;
        Vector4f inside, outside;
    };
    FreeForm offOrigin;
    addCube(offOrigin, 2.5f);
    offOrigin.buildOctree(2);

    FreeForm stretched;
    addCube(stretched, 0);
    stretched.meshObjects().meshObject(0)->vertices().transformAsPoints(createRotationMatrixZ(0.785398f));
    stretched.scale().setVector(8, 1, 1);
    stretched.buildOctree(2);

    FreeForm parent;
    auto* child = parent.addNewChild<FreeForm>();
    addCube(*child, 0);
    parent.scale().setVector(10, 10, 10);
    child->buildOctree(2);

    const std::pair<const FreeForm*, Case> cases[] = {
        { &offOrigin, { "off the origin", { 2.9f, 0.1f, 0.2f, 1 }, { 3.1f, 0.1f, 0.2f, 1 } } },
        { &stretched, { "stretched", { -3, 0.01f, 0.02f, 1 }, { -3, 0.5f, 0.02f, 1 } } },
        { child, { "scaled parent", { 0.4f, 0.2f, 0.3f, 1 }, { 6, 0.2f, 0.3f, 1 } } },
    };
    for (const auto& [form, c] : cases) {
        for (int attempt = 0; attempt < 40; ++attempt) {
            EXPECT_TRUE(form->octreePointInMesh(c.inside)) << c.name;
            EXPECT_FALSE(form->octreePointInMesh(c.outside)) << c.name;
        }
    }
}

TEST(FreeFormOctreeTest, SphereSweepTriangleAndBoxQueriesWorkInWorldSpace)
{
    FreeForm form;
    placeCube(form);
    // The sweep's velocity and radius are in the mesh's own units (half the world's here).
    Vector4f point, normal;
    ASSERT_TRUE(form.octreeSphereSweepIntersect({ 5, 0.2f, -0.4f, 1 }, { 1, 0, 0, 0 }, 10, 0.5f, &point, &normal));
    EXPECT_NEAR(point.x, 9, 1e-5);
    EXPECT_NEAR(point.y, 0.2f, 1e-5);
    EXPECT_NEAR(point.z, -0.4f, 1e-5);
    EXPECT_LT(normal.x, 0);
    EXPECT_FALSE(form.octreeSphereSweepIntersect({ 5, 0.2f, -0.4f, 1 }, { -1, 0, 0, 0 }, 10, 0.5f));

    EXPECT_TRUE(form.octreeTriangleIntersect({ 8, 0.2f, 0.1f }, { 9.5f, 0.2f, 0.1f }, { 8, 0.5f, 0.3f }));
    EXPECT_FALSE(form.octreeTriangleIntersect({ 8, 0.2f, 0.1f }, { 8.5f, 0.2f, 0.1f }, { 8, 0.5f, 0.3f }));
    EXPECT_FALSE(form.octreeTriangleIntersect({ 9.5f, 0.2f, 0.1f }, { 10, 0.2f, 0.1f }, { 9.5f, 0.5f, 0.3f }));

    // A box of half-size 0.25 about its own origin, placed on the face x = 9, then inside.
    const Aabb box { { -0.25f, -0.25f, -0.25f }, { 0.25f, 0.25f, 0.25f } };
    const Matrix4f onFace = createTranslationMatrix(Vector3f { 9, 0.3f, 0.2f });
    AffineVectorList triangles;
    ASSERT_TRUE(form.octreeAabbIntersect(box, onFace, inverseMatrix(onFace), &triangles));
    ASSERT_GT(triangles.count(), 0);
    for (int i = 0; i < triangles.count(); ++i)
        EXPECT_NEAR(triangles.get(i).x, 0, 1e-5) << "the face, in the box's space";
    const Matrix4f inside = createTranslationMatrix(Vector3f { 10, 0, 0 });
    EXPECT_FALSE(form.octreeAabbIntersect(box, inside, inverseMatrix(inside)));
}

TEST(FreeFormOctreeTest, AnOctreeOverAnEmptyMeshFindsNothing)
{
    FreeForm form;
    form.buildOctree(2);
    ASSERT_NE(form.octree(), nullptr);
    EXPECT_EQ(form.octree()->triangleCountMesh(), 0);
    EXPECT_FALSE(form.octreeRayCastIntersect({ 0, 0, 0, 1 }, { 1, 0, 0, 0 }));
    EXPECT_FALSE(form.octreeSphereSweepIntersect({ 0, 0, 0, 1 }, { 1, 0, 0, 0 }, 1, 1));
    EXPECT_FALSE(form.octreePointInMesh({ 0, 0, 0, 1 }));
}

TEST(FreeFormOctreeTest, TheCrossingWalkEndsWhenItCannotAdvance)
{
    struct Case {
        const char* name;
        float length;
        Vector4f hit;
    };
    // A surface that reports the same entering hit before the point again and again, as
    // rounding does far from the origin; and a walk of length 0.
    const Case cases[] = {
        { "a hit that repeats", 1, { 0, 0, 0, 1 } },
        { "no length", 0, { 0.5f, 0, 0, 1 } },
    };
    for (const Case& c : cases) {
        int casts = 0;
        const bool inside = pointInsideByCrossings({ 1, 0, 0, 1 }, { 1, 0, 0, 0 }, c.length,
            [&](const Vector4f&, const Vector4f&, Vector4f& point, Vector4f& normal) {
                ++casts;
                point = c.hit;
                normal = { -1, 0, 0, 0 };
                return true;
            });
        EXPECT_TRUE(inside) << c.name;
        EXPECT_EQ(casts, maxSurfaceCrossingSteps) << c.name;
    }
}

} // namespace
} // namespace engine
