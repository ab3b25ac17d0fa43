// A small tree of scene objects with behaviours and effects, written as a component
// stream, turned into text and read back into an equal tree.

#include "TestScene.h"

#include "engine/scene/ArrowLine.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Cylinder.h"
#include "engine/scene/CustomSceneObject.h"
#include "engine/scene/DummyCube.h"
#include "engine/scene/LightSource.h"
#include "engine/scene/Plane.h"
#include "engine/scene/ProxyObject.h"
#include "engine/scene/Sprite.h"
#include "toolkit/base/MemoryStream.h"
#include "toolkit/base/ObjectText.h"
#include "toolkit/base/Writer.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine::test {
namespace {

// Builds trees in code, turns them into text and back, and compares the copy with the original in
// two ways. expectEqualTrees walks both trees side by side and checks what scene objects have in
// common; each test then checks the settings of its own classes and finally turns the copy into
// text again, which catches a stored property that neither of them looks at. Test classes have to
// be registered before anything is read, since objects are created by their stored class name.
// Nodes are owned by the root and linked with addChild, so owner and parent may differ.
void expectEqualTrees(BaseSceneObject& a, BaseSceneObject& b)
{
    EXPECT_EQ(a.className(), b.className());
    EXPECT_EQ(a.name(), b.name());
    // Compared without tolerance: the values stored as text have to give exactly the same matrix
    // when read.
    EXPECT_EQ(a.matrix(), b.matrix()) << a.name();
    EXPECT_EQ(a.visible(), b.visible());
    EXPECT_EQ(a.showAxes(), b.showAxes());
    EXPECT_EQ(a.rotation().asVector(), b.rotation().asVector());
    EXPECT_EQ(a.tagFloat(), b.tagFloat());
    EXPECT_EQ(a.objectsSorting(), b.objectsSorting());
    EXPECT_EQ(a.visibilityCulling(), b.visibilityCulling());
    // A collection that exists but is empty counts as none, since it is not stored and the copy
    // will lack it.
    EXPECT_EQ(a.hasBehaviours() && a.behaviours().count() > 0, b.hasBehaviours() && b.behaviours().count() > 0);
    if (a.hasBehaviours() && b.hasBehaviours()) {
        // A fatal failure leaves this function, so the loop never asks for an item that one side
        // lacks. The calling test carries on.
        ASSERT_EQ(a.behaviours().count(), b.behaviours().count());
        for (int i = 0; i < a.behaviours().count(); ++i) {
            EXPECT_EQ(a.behaviours().item(i)->className(), b.behaviours().item(i)->className());
            EXPECT_EQ(a.behaviours().item(i)->name(), b.behaviours().item(i)->name());
        }
    }
    // Only the number of effects is compared here; their names and classes are left to the
    // comparison of the texts.
    EXPECT_EQ(a.hasEffects() ? a.effects().count() : 0, b.hasEffects() ? b.effects().count() : 0);
    ASSERT_EQ(a.count(), b.count());
    // The counts are known to be equal at this point, so each child has its counterpart.
    for (int i = 0; i < a.count(); ++i)
        expectEqualTrees(*a.child(i), *b.child(i));
}

TEST(SceneStream, TreeWithBehavioursAndEffectsSurvivesTextAndBack)
{
    registerTestClasses();
    BaseSceneObject root;
    root.setName("Root");
    auto* arm = new BaseSceneObject(&root);
    arm->setName("Arm");
    root.addChild(arm);
    arm->position().setPoint(1, 2, 3);
    arm->setTurnAngle(30);
    arm->setShowAxes(true);
    arm->setTagFloat(2.5f);
    auto& spin = static_cast<CountingBehaviour&>(arm->addNewBehaviour(CountingBehaviour::staticItemClass()));
    spin.setName("spin");
    spin.value = 7;
    arm->addNewEffect(TestEffect::staticItemClass()).setName("glow");
    auto* hand = new BaseSceneObject(&root);
    hand->setName("Hand");
    arm->addChild(hand);
    hand->scale().setVector(2, 2, 2);
    hand->setVisible(false);
    auto* proxy = new ProxyObject(&root);
    proxy->setName("Copy");
    root.addChild(proxy);
    // Stored as a reference to another object in the tree, which has to be found again on reading.
    proxy->setMasterObject(arm);
    proxy->setProxyOptions({ ProxyOption::Objects });
    root.effects(); // an empty collection is not stored
    root.setObjectsSorting(ObjectsSorting::RenderFarthestFirst);
    arm->setVisibilityCulling(VisibilityCulling::Hierarchical);
    auto* body = new SceneObject(&root);
    body->setName("Body");
    hand->addChild(body);
    body->material().setBlendingMode(BlendingMode::Additive);

    const std::string text = tk::componentToText(root);
    EXPECT_NE(text.find("BehavioursData"), std::string::npos);
    // The arm's own effects are written before its nested Hand, so the search from there on covers
    // Hand, Body and Copy, none of which has effects.
    EXPECT_EQ(text.find("EffectsData", text.find("object Hand")), std::string::npos);

    // Read without an owner, so the pointer here has to free the whole copy.
    std::unique_ptr<tk::Component> read(tk::componentFromText(text, nullptr));
    auto* copy = dynamic_cast<BaseSceneObject*>(read.get());
    ASSERT_NE(copy, nullptr);
    expectEqualTrees(root, *copy);
    // Arm and Copy are direct children of the root, so the search can stay on that level. Body
    // lies two levels further down, below Hand, and needs the full search.
    auto* readArm = copy->findChild("Arm", true);
    ASSERT_NE(readArm, nullptr);
    EXPECT_EQ(static_cast<CountingBehaviour&>(readArm->behaviours().behaviour(0)).value, 7);
    EXPECT_FLOAT_EQ(readArm->turnAngle(), 30);
    auto* readProxy = dynamic_cast<ProxyObject*>(copy->findChild("Copy", true));
    ASSERT_NE(readProxy, nullptr);
    // The reference has to lead to the arm of the copy, not to the one in the original tree.
    EXPECT_EQ(readProxy->masterObject(), readArm);
    EXPECT_EQ(readProxy->proxyOptions(), ProxyOptions { ProxyOption::Objects });
    auto* readBody = dynamic_cast<SceneObject*>(copy->findChild("Body", false));
    ASSERT_NE(readBody, nullptr);
    EXPECT_EQ(readBody->material().blendingMode(), BlendingMode::Additive);
    // Nothing stores this separately: it follows from the additive blending mode that was read.
    EXPECT_TRUE(readBody->blended());
    // Saving the copy has to give the same text, which also shows that no default was turned into
    // a stored value on the way.
    EXPECT_EQ(tk::componentToText(*copy), text);
}

TEST(SceneStream, CameraAndLightKeepTheirSettings)
{
    registerTestClasses();
    BaseSceneObject root;
    root.setName("Root");
    auto* target = new BaseSceneObject(&root);
    target->setName("Target");
    root.addChild(target);
    auto* camera = new Camera(&root);
    camera->setName("Eye");
    root.addChild(camera);
    camera->setTargetObject(target);
    camera->setCameraStyle(CameraStyle::PerspectiveKeepFov);
    camera->setKeepFovMode(CameraKeepFovMode::VerticalFov);
    camera->setFocalLength(35);
    camera->setNearPlaneBias(2);
    auto* light = new LightSource(&root);
    light->setName("Lamp");
    root.addChild(light);
    light->setLightStyle(LightStyle::Omni);
    light->setSpotCutOff(30);
    light->diffuse().setColor(0.5f, 0.25f, 1, 1);
    light->spotDirection().setVector(0, -1, 0);

    const std::string text = tk::componentToText(root);
    // Neither property was touched above, and a property still at its default is not written.
    EXPECT_EQ(text.find("SceneScale"), std::string::npos);
    EXPECT_EQ(text.find("Shining"), std::string::npos);

    std::unique_ptr<tk::Component> read(tk::componentFromText(text, nullptr));
    auto* copy = dynamic_cast<BaseSceneObject*>(read.get());
    ASSERT_NE(copy, nullptr);
    expectEqualTrees(root, *copy);
    auto* readCamera = dynamic_cast<Camera*>(copy->findChild("Eye", true));
    ASSERT_NE(readCamera, nullptr);
    // As with the proxy, the target has to be the object within the copy.
    EXPECT_EQ(readCamera->targetObject(), copy->findChild("Target", true));
    EXPECT_EQ(readCamera->cameraStyle(), CameraStyle::PerspectiveKeepFov);
    EXPECT_EQ(readCamera->keepFovMode(), CameraKeepFovMode::VerticalFov);
    EXPECT_EQ(readCamera->focalLength(), 35);
    EXPECT_EQ(readCamera->nearPlaneBias(), 2);
    auto* readLight = dynamic_cast<LightSource*>(copy->findChild("Lamp", true));
    ASSERT_NE(readLight, nullptr);
    EXPECT_EQ(readLight->lightStyle(), LightStyle::Omni);
    EXPECT_EQ(readLight->spotCutOff(), 30);
    EXPECT_EQ(readLight->diffuse().color(), (Vector4f { 0.5f, 0.25f, 1, 1 }));
    // A direction carries w = 0, which has to survive even though only three components were
    // given.
    EXPECT_EQ(readLight->spotDirection().asVector(), (Vector4f { 0, -1, 0, 0 }));
    EXPECT_EQ(tk::componentToText(*copy), text);
}

TEST(SceneStream, PrimitivesKeepTheirShapesAndOmitTheirDefaults)
{
    registerTestClasses();
    BaseSceneObject root;
    root.setName("Root");
    auto* dummy = new DummyCube(&root);
    dummy->setName("Axes");
    dummy->setShowAxes(true);
    dummy->setCubeSize(2);
    root.addChild(dummy);
    auto* arrow = new ArrowLine(&root);
    arrow->setName("Load");
    arrow->setTopArrowHeadRadius(0.25f);
    arrow->setParts({ ArrowLinePart::Line, ArrowLinePart::BottomArrow });
    dummy->addChild(arrow);
    auto* cylinder = new Cylinder(&root);
    cylinder->setName("Mount");
    cylinder->setAlignment(CylinderAlignment::Bottom);
    cylinder->setSlices(7);
    dummy->addChild(cylinder);
    auto* sprite = new Sprite(&root);
    sprite->setName("Backdrop");
    sprite->setSize(150, 106);
    root.addChild(sprite);
    auto* plane = new Plane(&root);
    plane->setName("Floor");
    plane->setYScope(0.5f);
    plane->setXTiles(3);
    root.addChild(plane);

    const std::string text = tk::componentToText(root);
    EXPECT_NE(text.find("object Axes: TGLDummyCube"), std::string::npos) << text;
    // Sets are written in the order of the enumeration, with the stored identifiers rather than
    // the C++ names.
    EXPECT_NE(text.find("Parts = [alLine, alBottomArrow]"), std::string::npos) << text;
    EXPECT_NE(text.find("Alignment = caBottom"), std::string::npos) << text;
    // Written even at zero, unlike the defaults in the loop below.
    EXPECT_NE(text.find("Rotation = 0"), std::string::npos) << text;
    // Searches the text of the whole tree, so none of the objects may write these. YScope, which
    // was set, does not match XScope.
    for (const char* omitted : { "AlphaChannel", "XScope", "Stacks", "NormalDirection", "Amalgamate" })
        EXPECT_EQ(text.find(omitted), std::string::npos) << omitted;

    std::unique_ptr<tk::Component> read(tk::componentFromText(text, nullptr));
    auto* copy = dynamic_cast<BaseSceneObject*>(read.get());
    ASSERT_NE(copy, nullptr);
    expectEqualTrees(root, *copy);
    EXPECT_EQ(tk::componentToText(*copy), text);
    auto* readArrow = dynamic_cast<ArrowLine*>(copy->findChild("Load", false));
    ASSERT_NE(readArrow, nullptr);
    EXPECT_EQ(readArrow->topArrowHeadRadius(), 0.25f);
    // Not set above: reading must leave the value the class starts with.
    EXPECT_EQ(readArrow->bottomRadius(), 0.1f);

    // Stored values out of range go through the setters' limits.
    std::string invalid = text;
    // Old and new strings have equal lengths, so the rest of the text stays in place. The find
    // relies on the values set above; if one were missing, replace would throw and the test would
    // fail there.
    invalid.replace(invalid.find("Slices = 7"), 10, "Slices = 0");
    invalid.replace(invalid.find("XTiles = 3"), 10, "XTiles = 0");
    invalid.replace(invalid.find("YScope = 0.5"), 12, "YScope = 4.0");
    std::unique_ptr<tk::Component> limited(tk::componentFromText(invalid, nullptr));
    auto* limitedRoot = dynamic_cast<BaseSceneObject*>(limited.get());
    ASSERT_NE(limitedRoot, nullptr);
    // A count of 0 slices ends at 16 and not at the nearest valid number. Tiles and scope are
    // clamped instead: 0 becomes 1, and 4.0 becomes 1.
    EXPECT_EQ(dynamic_cast<Cylinder*>(limitedRoot->findChild("Mount", false))->slices(), 16);
    auto* limitedPlane = dynamic_cast<Plane*>(limitedRoot->findChild("Floor", false));
    EXPECT_EQ(limitedPlane->xTiles(), 1);
    EXPECT_EQ(limitedPlane->yScope(), 1);
}

} // namespace
} // namespace engine::test
