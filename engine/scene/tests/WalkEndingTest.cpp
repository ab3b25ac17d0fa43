// A viewer draws a scene for two frames while a handler that the walk calls out to (a direct GL
// object's drawing, a dummy cube's visibility question) deletes what the walk stands in: the
// object drawn, its parent, a sibling still to be drawn, the scene or the viewer; or has the
// viewer let its context go. Each arrangement of the tree puts the handler under another step of
// the walk: a level that draws its children unsorted, sorted or blended last, an object drawn
// without the depth test, with effects, through a display list or with children of its own, an
// amalgamated or camera-invariant group, a proxy drawing its master, and a handler that throws
// once it has deleted. Nothing freed may be touched (the sanitizers tell), and the next frame
// draws what is left.

#include "TestScene.h"

#include "engine/core/gl/ContextManager.h"
#include "engine/core/tests/FakeContext.h"
#include "engine/core/tests/RecordingGl.h"
#include "engine/scene/Camera.h"
#include "engine/scene/DummyCube.h"
#include "engine/scene/ImmaterialSceneObject.h"
#include "engine/scene/MemoryViewer.h"
#include "engine/scene/Plane.h"
#include "engine/scene/ProxyObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneBuffer.h"
#include "engine/scene/SceneClasses.h"
#include "engine/textures/Material.h"
#include "engine/textures/PictureImage.h"
#include "engine/textures/Texture.h"
#include "toolkit/base/ComponentWatch.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace engine::test {
namespace {

// The raiser is the object whose handler deletes; the group holds it.
enum class Victim { Raiser, Group, Later, Scene, Viewer, Context };

const char* nameOf(Victim victim)
{
    constexpr const char* names[] = { "Raiser", "Group", "Later", "Scene", "Viewer", "Context" };
    return names[static_cast<int>(victim)];
}

// The scene: a camera, a dummy cube holding a direct GL object whose drawing deletes (the drawer)
// and a sibling drawn after it, and an object drawn last at the top level, which tells that a
// walk reached the end of the scene. The wrap-up of a frame must not be told of a frame whose
// scene went.
struct WalkScene {
    WalkScene()
    {
        scene = new Scene(&root);
        viewer = new MemoryViewer(&root);
        camera = scene->objects().addNewChild<Camera>();
        camera->position().setPoint(0, 0, 5);
        viewer->setCamera(camera);
        group = scene->objects().addNewChild<DummyCube>();
        drawer = group->addNewChild<DirectOpenGl>();
        raiser = drawer;
        later = group->addNewChild<DirectOpenGl>();
        later->position().setPoint(0, 0, 1);
        later->onRender = [this](DirectOpenGl&, RenderContextInfo&) { ++laterDrawn; };
        last = scene->objects().addNewChild<DirectOpenGl>();
        last->onRender = [this](DirectOpenGl&, RenderContextInfo&) { ++endsReached; };
        watchedViewer.reset(viewer);
        watchedScene.reset(scene);
        watchedLater.reset(later);
        drawer->onRender = [this](DirectOpenGl&, RenderContextInfo&) { fire(); };
        viewer->buffer().wrapUpRendering = [this](tk::Persistent*, RenderContextInfo&) {
            EXPECT_TRUE(watchedScene) << "a frame whose scene went was wrapped up";
        };
    }

    void remove(Victim victim)
    {
        switch (victim) {
        case Victim::Raiser:
            delete raiser;
            break;
        case Victim::Group:
            delete group;
            break;
        case Victim::Later:
            delete later;
            break;
        case Victim::Scene:
            delete scene;
            break;
        case Victim::Viewer:
            delete viewer;
            break;
        case Victim::Context:
            viewer->setBufferCount(viewer->bufferCount() + 1);
            break;
        }
    }

    // The first time it runs: removes the victim, then throws when the arrangement says so.
    void fire()
    {
        if (std::exchange(fired, true))
            return;
        remove(victim);
        if (thrower)
            throw std::runtime_error("drawing failed");
    }

    tk::Component root;
    Scene* scene { nullptr };
    MemoryViewer* viewer { nullptr };
    Camera* camera { nullptr };
    DummyCube* group { nullptr };
    DirectOpenGl* drawer { nullptr };
    // The object whose handler deletes: the drawer unless the arrangement gives another.
    BaseSceneObject* raiser { nullptr };
    DirectOpenGl* later { nullptr };
    DirectOpenGl* last { nullptr };
    tk::ComponentWatch<MemoryViewer> watchedViewer;
    tk::ComponentWatch<Scene> watchedScene;
    tk::ComponentWatch<DirectOpenGl> watchedLater;
    Victim victim { Victim::Raiser };
    bool thrower { false };
    bool fired { false };
    int laterDrawn { 0 };
    int endsReached { 0 };
};

// How the tree is arranged around the handler, and whether the handler throws once it deleted.
struct Arrangement {
    const char* name;
    std::function<void(WalkScene&)> arrange;
    bool thrower { false };
};

// A proxy drawn first draws the drawer, which is hidden.
void drawnByProxy(WalkScene& s)
{
    auto* proxy = s.group->addNewChild<ProxyObject>();
    proxy->moveFirst();
    proxy->setMasterObject(s.drawer);
    s.drawer->setVisible(false);
}

const std::vector<Arrangement>& arrangements()
{
    static const std::vector<Arrangement> all {
        { "BlendedLast", [](WalkScene&) {} },
        { "Unsorted", [](WalkScene& s) { s.group->setObjectsSorting(ObjectsSorting::None); } },
        { "FarthestFirst",
            [](WalkScene& s) {
                s.group->setObjectsSorting(ObjectsSorting::RenderFarthestFirst);
                s.drawer->position().setPoint(0, 0, -2);
            } },
        { "BothBlended",
            [](WalkScene& s) {
                s.drawer->setBlend(true);
                s.later->setBlend(true);
                s.drawer->position().setPoint(0, 0, -2);
            } },
        { "IgnoringDepth",
            [](WalkScene& s) { s.drawer->setObjectStyle(s.drawer->objectStyle() | ObjectStyle::IgnoreDepthBuffer); } },
        { "WithEffects", [](WalkScene& s) { s.drawer->addNewEffect(TestEffect::staticItemClass()); } },
        // An object drawn before the drawer has its effect join the list drawn after the whole
        // tree.
        { "WithAnAfterSceneEffect",
            [](WalkScene& s) {
                auto* first = s.group->addNewChild<DirectOpenGl>();
                first->moveFirst();
                auto& effect = static_cast<DrawingEffect&>(first->addNewEffect(DrawingEffect::staticItemClass()));
                effect.effectKind = EffectKind::AfterRender;
            } },
        { "ThroughAList", [](WalkScene& s) { s.drawer->setUseBuildList(true); } },
        { "WithChildren", [](WalkScene& s) { s.drawer->addNewChild<DirectOpenGl>(); } },
        { "Amalgamated", [](WalkScene& s) { s.group->setAmalgamate(true); } },
        { "CameraInvariant", [](WalkScene& s) { s.group->setCamInvarianceMode(CameraInvarianceMode::Position); } },
        { "ByProxy", drawnByProxy },
        // The master is in no tree and holds no children: only its own watch tells that it went,
        // before the proxy draws its effects.
        { "ByProxyOfALooseMaster",
            [](WalkScene& s) {
                auto* master = new DirectOpenGl(&s.root);
                master->addNewEffect(TestEffect::staticItemClass());
                master->onRender = s.drawer->onRender;
                s.drawer->onRender = DirectOpenGl::RenderEvent();
                auto* proxy = s.group->addNewChild<ProxyObject>();
                proxy->moveFirst();
                proxy->setMasterObject(master);
                s.raiser = master;
            } },
        // A plane drawn first reads its texture's picture, whose handler deletes.
        { "ByTexture",
            [](WalkScene& s) {
                auto* plane = s.group->addNewChild<Plane>();
                plane->moveFirst();
                auto& texture = dynamic_cast<Texture&>(*plane->material().texture());
                texture.setImageClassName(PicFileImage::staticClassInfo().name());
                static_cast<PicFileImage&>(texture.image()).setPictureFileName("plane.bmp");
                texture.setDisabled(false);
                texture.onTextureNeeded = [&s](tk::Persistent&, std::string&) { s.fire(); };
                s.raiser = plane;
            } },
        { "ByVisibility",
            [](WalkScene& s) {
                s.group->onVisibilityDetermination = [&s](DummyCube&, RenderContextInfo&, bool&) { s.fire(); };
            } },
        // The dummy cube is a proxy's master in no tree, without children, and its visibility
        // handler deletes.
        { "ByVisibilityOfALooseMaster",
            [](WalkScene& s) {
                auto* master = new DummyCube(&s.root);
                master->onVisibilityDetermination = [&s](DummyCube&, RenderContextInfo&, bool&) { s.fire(); };
                auto* proxy = s.group->addNewChild<ProxyObject>();
                proxy->moveFirst();
                proxy->setMasterObject(master);
                s.drawer->onRender = DirectOpenGl::RenderEvent();
                s.raiser = master;
            } },
        { "ThrowingFromAList", [](WalkScene& s) { s.drawer->setUseBuildList(true); }, true },
        { "Throwing", [](WalkScene&) {}, true },
        { "ThrowingByProxy", drawnByProxy, true },
    };
    return all;
}

class WalkEndingTest : public ::testing::TestWithParam<std::tuple<int, Victim>> {
protected:
    static void SetUpTestSuite()
    {
        setTextureMessageFunction([](const std::string&, const std::string&) {});
        registerSceneClasses();
        registerTestClasses();
        contextManager().addContextClass([]() -> std::unique_ptr<Context> { return std::make_unique<FakeContext>(); });
    }

    static void TearDownTestSuite() { setTextureMessageFunction(nullptr); }

    WalkEndingTest() { m_driver.integers[GL_MAX_TEXTURE_SIZE] = 4096; }

    RecordingGl m_driver;
};

TEST_P(WalkEndingTest, NothingFreedIsTouchedAndTheNextFrameDrawsWhatIsLeft)
{
    const Arrangement& arrangement = arrangements()[static_cast<std::size_t>(std::get<0>(GetParam()))];
    const Victim victim = std::get<1>(GetParam());
    WalkScene drawn;
    drawn.victim = victim;
    drawn.thrower = arrangement.thrower;
    arrangement.arrange(drawn);
    try {
        drawn.viewer->render();
    } catch (const std::runtime_error&) {
        EXPECT_TRUE(arrangement.thrower);
    }
    ASSERT_TRUE(drawn.fired) << "the handler never ran";
    if (!drawn.watchedViewer || !drawn.watchedScene)
        return;
    drawn.laterDrawn = 0;
    drawn.endsReached = 0;
    drawn.viewer->render();
    EXPECT_EQ(drawn.endsReached, 1) << "the next frame's walk ended early";
    EXPECT_EQ(drawn.laterDrawn, drawn.watchedLater ? 1 : 0);
}

// The buffer's own handlers, before and after the walk, delete the viewer, let its context go or
// delete the scene: the frame ends without touching what went, and the next one draws whole.
TEST_F(WalkEndingTest, TheBuffersHandlersAroundTheWalkMayDeleteTheViewerTheContextOrTheScene)
{
    using Assign = std::function<void(SceneBuffer&, WalkScene&)>;
    const std::vector<std::pair<const char*, Assign>> events {
        { "viewerBeforeRender", [](SceneBuffer& b, WalkScene& s) { b.viewerBeforeRender = [&s](tk::Persistent*) { s.fire(); }; } },
        { "beforeRender", [](SceneBuffer& b, WalkScene& s) { b.beforeRender = [&s](tk::Persistent*) { s.fire(); }; } },
        { "initiateRendering",
            [](SceneBuffer& b, WalkScene& s) { b.initiateRendering = [&s](tk::Persistent*, RenderContextInfo&) { s.fire(); }; } },
        { "wrapUpRendering",
            [](SceneBuffer& b, WalkScene& s) { b.wrapUpRendering = [&s](tk::Persistent*, RenderContextInfo&) { s.fire(); }; } },
        { "postRender", [](SceneBuffer& b, WalkScene& s) { b.postRender = [&s](tk::Persistent*) { s.fire(); }; } },
        { "afterRender", [](SceneBuffer& b, WalkScene& s) { b.afterRender = [&s](tk::Persistent*) { s.fire(); }; } },
    };
    for (const auto& [name, assign] : events)
        for (const Victim victim : { Victim::Viewer, Victim::Context, Victim::Scene }) {
            SCOPED_TRACE(std::string(name) + " deleting " + nameOf(victim));
            WalkScene drawn;
            drawn.drawer->onRender = DirectOpenGl::RenderEvent();
            drawn.victim = victim;
            assign(drawn.viewer->buffer(), drawn);
            drawn.viewer->render();
            EXPECT_TRUE(drawn.fired);
            if (!drawn.watchedViewer || !drawn.watchedScene)
                continue;
            drawn.endsReached = 0;
            drawn.viewer->render();
            EXPECT_EQ(drawn.endsReached, 1);
        }
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<int, Victim>>& info)
{
    const auto [arrangement, victim] = info.param;
    return std::string(arrangements()[static_cast<std::size_t>(arrangement)].name) + "_" + nameOf(victim);
}

INSTANTIATE_TEST_SUITE_P(EveryArrangementAndVictim, WalkEndingTest,
    ::testing::Combine(::testing::Range(0, static_cast<int>(arrangements().size())),
        ::testing::Values(Victim::Raiser, Victim::Group, Victim::Later, Victim::Scene, Victim::Viewer, Victim::Context)),
    caseName);

} // namespace
} // namespace engine::test
