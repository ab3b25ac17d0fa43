// An animated actor drawn by the real driver in a top-level window's context: a square whose
// two morph targets stand in the left and in the right half of the view, stepped from one
// frame to the next by the scene's time; pixels are read from the back buffer before any swap.

#include "engine/core/gl/GlConstants.h"
#include "engine/core/gl/StateCache.h"
#include "engine/core/RenderContextInfo.h"
#include "engine/core/tests/WindowContext.h"
#include "engine/meshes/Actor.h"
#include "engine/meshes/MorphableMeshObject.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <vector>

using namespace engine;
using engine::test::WindowContext;

namespace {

// The unit square at x = left, as two triangles facing the viewer.
void addSquare(BaseMeshObject& object, float left)
{
    const Vector3f a { left, 0, 0 }, b { left + 1, 0, 0 }, c { left + 1, 1, 0 }, d { left, 1, 0 };
    object.vertices().add(a, b, c);
    object.vertices().add(a, c, d);
}

class ActorGlTest : public ::testing::Test {
protected:
    static constexpr int viewWidth = 160;
    static constexpr int viewHeight = 80;

    ActorGlTest()
    {
        m_context.createContext(nullptr);
        m_context.activate();
    }
    ~ActorGlTest() override { m_context.deactivate(); }

    EntryPoints& gl() { return m_context.gl(); }

    // The lit pixels of the left and of the right half of the view [0, 2] x [0, 1].
    std::array<int, 2> render(Actor& actor)
    {
        gl().viewport(0, 0, viewWidth, viewHeight);
        gl().clearColor(0, 0, 0, 1);
        gl().clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        gl().matrixMode(GL_PROJECTION);
        gl().loadIdentity();
        gl().ortho(0, 2, 0, 1, -10, 10);
        gl().matrixMode(GL_MODELVIEW);
        gl().loadIdentity();
        StateCache& states = m_context.glStates();
        states.enable(State::Lighting);
        states.lighting().setLightEnabling(0, true);
        RenderContextInfo rci;
        rci.glStates = &states;
        actor.doRender(rci, true, false);
        gl().finish();
        std::vector<std::array<unsigned char, 4>> pixels(std::size_t(viewWidth) * viewHeight);
        gl().readPixels(0, 0, viewWidth, viewHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        std::array<int, 2> lit {};
        for (int y = 0; y < viewHeight; ++y)
            for (int x = 0; x < viewWidth; ++x)
                if (pixels[std::size_t(y) * viewWidth + x][0] > 40)
                    ++lit[x < viewWidth / 2 ? 0 : 1];
        return lit;
    }

    WindowContext m_context { viewWidth, viewHeight };
};

TEST_F(ActorGlTest, TheScenesTimeStepsTheActorToItsNextFrameOnScreen)
{
    Actor actor;
    auto* square = new MorphableMeshObject(&actor.meshObjects());
    addSquare(*square, 0);
    addSquare(*new MeshMorphTarget(&square->morphTargets()), 0);
    addSquare(*new MeshMorphTarget(&square->morphTargets()), 1);
    actor.setEndFrame(1);
    actor.setFrameInterpolation(ActorFrameInterpolation::None);
    actor.setAnimationMode(ActorAnimationMode::Loop);

    const int half = viewWidth / 2 * viewHeight;
    const std::array<int, 2> first = render(actor);
    EXPECT_GT(first[0], half / 2);
    EXPECT_EQ(first[1], 0);

    actor.doProgress({ 0.15, 0.15 });
    ASSERT_EQ(actor.currentFrame(), 1);
    const std::array<int, 2> second = render(actor);
    EXPECT_EQ(second[0], 0);
    EXPECT_GT(second[1], half / 2);
}

} // namespace
