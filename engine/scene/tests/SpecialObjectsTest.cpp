// The proxy and the render point.

#include "TestScene.h"

#include "engine/scene/ProxyObject.h"
#include "engine/scene/RenderPoint.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

namespace engine::test {
namespace {

TEST(ProxyObject, BarycentreIsComputedWithoutMovingTheProxy)
{
    TestScene scene;
    scene.root = new BaseSceneObject;
    scene.root->setScene(&scene);
    auto* master = new BaseSceneObject(scene.root);
    auto* proxy = new ProxyObject(scene.root);
    scene.root->addChild(master);
    scene.root->addChild(proxy);
    // The master must differ from the proxy for this test to mean anything, since a proxy without
    // one answers its queries by itself.
    proxy->setMasterObject(master);
    proxy->position().setPoint(0.1f, 0.2f, 0.3f);
    const Vector4f before = proxy->position().asVector();
    // The matrix is asked for before the counter is zeroed, so reports caused by the set-up, such
    // as the move above, are not counted. From here only the queries in the loop could raise it.
    proxy->absoluteMatrix();
    scene.notifications = 0;
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(proxy->barycenterAbsolutePosition(), before);
    EXPECT_EQ(scene.notifications, 0);
    EXPECT_EQ(proxy->position().asVector(), before);
}

TEST(ProxyObject, ForgetsAFreedMasterAndAsksItForRayCasts)
{
    BaseSceneObject root;
    auto* master = new BaseSceneObject(&root);
    auto* proxy = new ProxyObject(&root);
    root.addChild(master);
    root.addChild(proxy);
    master->position().setPoint(0, 0, 100);
    proxy->setMasterObject(master);
    proxy->position().setPoint(0, 0, 5);
    Vector4f point;
    // The ray starts at the origin and runs along +z, so it meets the proxy at z = 5 and not the
    // master at z = 100. The hit is on the sphere round the master's unit cube, whose radius is
    // sqrt(3 * 0.25), about 0.866, which puts the point near z = 4.134.
    ASSERT_TRUE(proxy->rayCastIntersect(Vector4f::nullPoint(), Vector4f::zAxis(), &point));
    EXPECT_NEAR(point.z, 5 - std::sqrt(0.75f), 1e-4f);
    EXPECT_NE(proxy->generateSilhouette({}), nullptr);
    delete master;
    EXPECT_EQ(proxy->masterObject(), nullptr);
    EXPECT_FALSE(proxy->rayCastIntersect(Vector4f::nullPoint(), Vector4f::zAxis()));
    EXPECT_EQ(proxy->generateSilhouette({}), nullptr);
}

// A proxy reached again through its own master (itself, or a proxy of it) answers as a proxy
// without a master instead of asking round the cycle for ever.
TEST(ProxyObject, AProxyCycleEndsEveryQuery)
{
    const Vector4f start { 0, 0, 5, 1 };
    const Vector4f down { 0, 0, -1, 0 };
    for (const bool pair : { false, true }) {
        BaseSceneObject root;
        auto* first = new ProxyObject(&root);
        auto* second = new ProxyObject(&root);
        root.addChild(first);
        root.addChild(second);
        // Without a pair, the first proxy is its own master and the second stands for that one.
        // With a pair, each is the other's master. Both are queried, so a cycle is entered from
        // either end.
        first->setMasterObject(pair ? second : first);
        second->setMasterObject(first);
        for (ProxyObject* proxy : { first, second }) {
            SCOPED_TRACE(pair ? "a pair" : "its own master");
            EXPECT_FALSE(proxy->rayCastIntersect(start, down));
            // These half extents of 0.5 are the answer of a proxy without a master, and no proxy
            // is scaled or moved here, so the absolute queries below give the same size round the
            // origin.
            EXPECT_EQ(proxy->axisAlignedDimensionsUnscaled(), (Vector4f { 0.5f, 0.5f, 0.5f, 0 }));
            EXPECT_EQ(proxy->axisAlignedDimensions(), (Vector4f { 0.5f, 0.5f, 0.5f, 0 }));
            EXPECT_EQ(proxy->barycenterAbsolutePosition(), Vector4f::nullPoint());
            EXPECT_EQ(proxy->generateSilhouette({}), nullptr);
            EXPECT_EQ(proxy->axisAlignedBoundingBoxAbsoluteEx().max, (Vector3f { 0.5f, 0.5f, 0.5f }));
        }
    }
}

TEST(RenderPoint, UnregisteringKeepsTheOrderAndClearTellsEveryPartyLastFirst)
{
    RenderPoint point;
    std::vector<std::string> told;
    RenderPoint::CallBackId ids[3];
    for (int i = 0; i < 3; ++i)
        ids[i] = point.registerCallBack({}, [&told, i](RenderPoint&) { told.push_back("freed " + std::to_string(i)); });
    point.unRegisterCallBack(ids[1]);
    EXPECT_EQ(point.callBackCount(), 2);
    // The id is already gone, so a second call with it must change nothing, least of all drop one
    // of the two parties left.
    point.unRegisterCallBack(ids[1]);
    EXPECT_EQ(point.callBackCount(), 2);
    point.clear();
    EXPECT_EQ(told, (std::vector<std::string> { "freed 2", "freed 0" }));
    EXPECT_EQ(point.callBackCount(), 0);
}

TEST(RenderPoint, APartyThatUnregistersInsideItsNotificationDropsNobody)
{
    std::vector<int> told;
    // Both locals stand outside the inner block because the point's destructor sends the
    // notifications, and these write to `told` and read `self` by reference.
    RenderPoint::CallBackId self = 0;
    {
        RenderPoint point;
        point.registerCallBack({}, [&told](RenderPoint&) { told.push_back(0); });
        point.registerCallBack({}, {}); // a party without a notification
        // The id is known only once the registration has returned, so the lambda captures `self`
        // by reference and reads it when notified.
        self = point.registerCallBack({}, [&told, &self](RenderPoint& p) {
            told.push_back(2);
            p.unRegisterCallBack(self);
        });
    }
    EXPECT_EQ(told, (std::vector<int> { 2, 0 }));
}

} // namespace
} // namespace engine::test
