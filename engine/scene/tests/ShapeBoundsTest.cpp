// Shape changes reach the cached boxes of the object and of every node above it, whether or
// not the object ever compiles a display list: the scene's ray cast and hierarchical culling
// read those boxes.

#include "engine/core/math/VectorGeometry.h"
#include "engine/scene/Annulus.h"
#include "engine/scene/ArrowLine.h"
#include "engine/scene/Capsule.h"
#include "engine/scene/Cube.h"
#include "engine/scene/Cylinder.h"
#include "engine/scene/Disk.h"
#include "engine/scene/DummyCube.h"
#include "engine/scene/Frustrum.h"
#include "engine/scene/ImmaterialSceneObject.h"
#include "engine/scene/Lines.h"
#include "engine/scene/Plane.h"
#include "engine/scene/Polygon.h"
#include "engine/scene/ProxyObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sphere.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Superellipsoid.h"
#include "engine/scene/Torus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace engine::test {
namespace {

template <typename T>
BaseSceneObject* make(BaseSceneObject& parent)
{
    return parent.addNewChild<T>();
}

template <typename T>
std::function<void(BaseSceneObject&)> change(void (T::*setter)(float), float value)
{
    return [setter, value](BaseSceneObject& object) { (static_cast<T&>(object).*setter)(value); };
}

// Gives the object the shape of another of its class, set up by `shape`.
template <typename T>
std::function<void(BaseSceneObject&)> assigned(std::function<void(T&)> shape)
{
    return [shape](BaseSceneObject& object) {
        T source;
        shape(source);
        object.assign(source);
    };
}

struct ShapeChangeCase {
    const char* label;
    BaseSceneObject* (*make)(BaseSceneObject&);
    std::function<void(BaseSceneObject&)> change;
};

void expectStaleBoxesAfterTheChange(const ShapeChangeCase& c)
{
    Scene scene;
    BaseSceneObject& root = scene.objects();
    auto* group = root.addNewChild<BaseSceneObject>();
    BaseSceneObject* object = c.make(*group);
    root.axisAlignedBoundingBoxAbsoluteEx();
    ASSERT_TRUE(object->bbChanges().empty()) << c.label;
    ASSERT_TRUE(root.bbChanges().empty()) << c.label;

    c.change(*object);
    EXPECT_TRUE(object->bbChanges().contains(BoundingBoxChange::Structure)) << c.label;
    EXPECT_TRUE(group->bbChanges().contains(BoundingBoxChange::Child)) << c.label;
    EXPECT_TRUE(root.bbChanges().contains(BoundingBoxChange::Child)) << c.label;
    // The cached world box is the one computed afresh from the new shape.
    const Aabb cached = object->axisAlignedBoundingBoxAbsoluteEx();
    const Aabb fresh = object->axisAlignedBoundingBoxAbsolute(false);
    EXPECT_EQ(cached.max, fresh.max) << c.label;
    EXPECT_EQ(cached.min, fresh.min) << c.label;
    // The root's own box is the unit cube.
    EXPECT_EQ(root.axisAlignedBoundingBoxAbsoluteEx().max.x, std::max(0.5f, fresh.max.x)) << c.label;
}

TEST(ShapeBounds, EveryShapeChangeMakesTheBoxesOfTheObjectAndOfTheNodesAboveItStale)
{
    const ShapeChangeCase cases[] = {
        { "plane", make<Plane>, change(&Plane::setWidth, 10) },
        { "sprite", make<Sprite>, change(&Sprite::setWidth, 10) },
        { "sprite size", make<Sprite>, [](BaseSceneObject& o) { static_cast<Sprite&>(o).setSize(10, 3); } },
        { "dummy cube", make<DummyCube>, change(&DummyCube::setCubeSize, 10) },
        { "disk", make<Disk>, change(&Disk::setOuterRadius, 5) },
        { "cylinder", make<Cylinder>, change(&Cylinder::setTopRadius, 5) },
        { "arrow", make<ArrowLine>, change(&ArrowLine::setBottomRadius, 5) },
        // It has no extent, but a changed drawing is a changed shape all the same.
        { "direct GL", make<DirectOpenGl>, [](BaseSceneObject& o) { static_cast<DirectOpenGl&>(o).setBlend(true); } },
        { "cylinder assigned", make<Cylinder>, assigned<Cylinder>([](Cylinder& c) { c.setTopRadius(5); }) },
    };
    for (const auto& c : cases)
        expectStaleBoxesAfterTheChange(c);
}

TEST(ShapeBounds, EveryShapeChangeOfTheSolidsAndLinesReachesTheCachedBoxes)
{
    const ShapeChangeCase cases[] = {
        { "cube", make<Cube>, change(&Cube::setCubeWidth, 10) },
        { "cube assigned", make<Cube>, assigned<Cube>([](Cube& c) { c.setCubeDepth(10); }) },
        { "capsule", make<Capsule>, change(&Capsule::setHeight, 10) },
        { "capsule assigned", make<Capsule>, assigned<Capsule>([](Capsule& c) { c.setRadius(5); }) },
        { "annulus", make<Annulus>, change(&Annulus::setTopRadius, 5) },
        { "annulus assigned", make<Annulus>, assigned<Annulus>([](Annulus& c) { c.setTopRadius(5); }) },
        { "torus", make<Torus>, change(&Torus::setMajorRadius, 5) },
        { "torus assigned", make<Torus>, assigned<Torus>([](Torus& c) { c.setMinorRadius(3); }) },
        { "frustrum", make<Frustrum>, change(&Frustrum::setBaseWidth, 10) },
        { "frustrum assigned", make<Frustrum>, assigned<Frustrum>([](Frustrum& c) { c.setHeight(4); }) },
        { "sphere", make<Sphere>, change(&Sphere::setRadius, 5) },
        { "sphere assigned", make<Sphere>, assigned<Sphere>([](Sphere& c) { c.setRadius(5); }) },
        { "superellipsoid assigned", make<Superellipsoid>,
            assigned<Superellipsoid>([](Superellipsoid& c) { c.setRadius(5); }) },
        { "lines", make<Lines>, [](BaseSceneObject& o) { static_cast<Lines&>(o).addNode(5, 0, 0); } },
        { "lines node moved", make<Lines>,
            [](BaseSceneObject& o) {
                auto& lines = static_cast<Lines&>(o);
                lines.nodes().beginUpdate();
                lines.nodes().addNode(1, 0, 0);
                lines.nodes().endUpdate();
                lines.axisAlignedBoundingBoxAbsoluteEx();
                lines.parent()->parent()->axisAlignedBoundingBoxAbsoluteEx();
                lines.nodes().node(0)->setX(5);
            } },
        { "lines assigned", make<Lines>, assigned<Lines>([](Lines& c) { c.addNode(0, 6, 0); }) },
        { "polygon", make<Polygon>, [](BaseSceneObject& o) { static_cast<Polygon&>(o).addNode(5, 0, 0); } },
        { "polygon node moved", make<Polygon>,
            [](BaseSceneObject& o) {
                auto& polygon = static_cast<Polygon&>(o);
                polygon.nodes().addNode(1, 0, 0);
                polygon.axisAlignedBoundingBoxAbsoluteEx();
                polygon.parent()->parent()->axisAlignedBoundingBoxAbsoluteEx();
                polygon.nodes().node(0)->setX(5);
            } },
        { "polygon assigned", make<Polygon>, assigned<Polygon>([](Polygon& c) { c.addNode(6, 0, 0); }) },
    };
    for (const auto& c : cases)
        expectStaleBoxesAfterTheChange(c);
}

// The box of a polygon holds its nodes, as the lines' box does, so that the scene's ray cast
// and culling find it where it is drawn.
TEST(ShapeBounds, APolygonsBoxHoldsItsNodes)
{
    Scene scene;
    auto* polygon = scene.objects().addNewChild<Polygon>();
    polygon->addNode(-4, 0, 0);
    polygon->addNode(4, 0, 0);
    polygon->addNode(0, 3, 0);
    const Aabb box = scene.objects().axisAlignedBoundingBoxAbsoluteEx();
    EXPECT_EQ(box.max, (Vector3f { 4, 3, 0.5f }));
    EXPECT_EQ(box.min, (Vector3f { -4, -3, -0.5f }));
    EXPECT_EQ(scene.rayCastIntersect({ 3.5f, 0.1f, 5, 1 }, { 0, 0, -1, 0 }), polygon);
}

// The plane grown after a first ray cast of the scene is found by the scene as by itself, as
// it is in a scene that never saw it small.
TEST(ShapeBounds, SceneRayCastFindsAPlaneGrownAfterTheFirstCast)
{
    const Vector4f start { 4, 0, 5, 1 };
    const Vector4f down { 0, 0, -1, 0 };
    Scene scene;
    auto* plane = scene.objects().addNewChild<Plane>();
    EXPECT_EQ(scene.rayCastIntersect(start, down), nullptr);
    plane->setWidth(10);
    ASSERT_TRUE(plane->rayCastIntersect(start, down));
    Vector4f point {};
    EXPECT_EQ(scene.rayCastIntersect(start, down, &point), plane);
    EXPECT_EQ(point, (Vector4f { 4, 0, 0, 1 }));

    Scene fresh;
    fresh.objects().addNewChild<Plane>()->setWidth(10);
    EXPECT_NE(fresh.rayCastIntersect(start, down), nullptr);
}

// A proxy's shape is its master's: the master grown after a first ray cast makes the proxy's
// box stale too, through a proxy of the proxy as well, and the scene finds both where they
// now reach.
TEST(ShapeBounds, SceneRayCastFindsTheProxiesOfAPlaneGrownAfterTheFirstCast)
{
    Scene scene;
    BaseSceneObject& root = scene.objects();
    auto* plane = root.addNewChild<Plane>();
    plane->position().setPoint(0, 50, 0);
    auto* proxy = root.addNewChild<BaseSceneObject>()->addNewChild<ProxyObject>();
    proxy->setMasterObject(plane);
    auto* proxyOfProxy = root.addNewChild<ProxyObject>();
    proxyOfProxy->position().setPoint(0, -50, 0);
    proxyOfProxy->setMasterObject(proxy);
    const Vector4f down { 0, 0, -1, 0 };
    const Vector4f overProxy { 4, 0, 5, 1 };
    const Vector4f overProxyOfProxy { 4, -50, 5, 1 };
    EXPECT_EQ(scene.rayCastIntersect(overProxy, down), nullptr);
    EXPECT_EQ(scene.rayCastIntersect(overProxyOfProxy, down), nullptr);

    plane->setWidth(10);
    EXPECT_EQ(scene.rayCastIntersect(overProxy, down), proxy);
    EXPECT_EQ(scene.rayCastIntersect(overProxyOfProxy, down), proxyOfProxy);

    // A proxy that left its master, or whose master went, no longer follows it.
    proxyOfProxy->setMasterObject(plane);
    delete proxy;
    plane->setWidth(20);
    delete plane;
    EXPECT_EQ(scene.rayCastIntersect(overProxyOfProxy, down), nullptr);
}

} // namespace
} // namespace engine::test
