// Skeletons and skins against the recording GL: the bones drawn over a mesh, and skinned or
// morphed vertices reaching the buffer objects.

#include "SkeletonFixtures.h"

#include "engine/core/gl/Context.h"
#include "engine/core/gl/StateCache.h"
#include "engine/core/RenderContextInfo.h"
#include "engine/core/tests/FakeContext.h"
#include "engine/meshes/MeshesClasses.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using test::GlCall;

// The constructor makes the context current and lends its state cache to m_rci, so the drawing
// code and the tests look at the same GL state. Members are destroyed in reverse order: m_form
// goes first and m_driver last. The destructor body runs before any of that, so deactivate() still
// finds the context and the recorder alive.
class SkeletonDrawingTest : public ::testing::Test {
protected:
    SkeletonDrawingTest()
    {
        registerMeshesClasses();
        m_context.createContext(nullptr);
        m_context.activate();
        m_rci.glStates = &m_context.glStates();
    }
    ~SkeletonDrawingTest() override { m_context.deactivate(); }

    // The recorded calls among `wanted`, each with its arguments.
    std::vector<GlCall> only(const std::vector<std::string>& wanted) const
    {
        std::vector<GlCall> result;
        for (const GlCall& call : m_driver.calls)
            for (const std::string& name : wanted)
                if (call.name == name)
                    result.push_back(call);
        return result;
    }

    test::RecordingGl m_driver;
    test::FakeContext m_context;
    RenderContextInfo m_rci;
    FreeForm m_form;
};

TEST_F(SkeletonDrawingTest, BonesAreDrawnAsColouredPointsJoinedToTheirParents)
{
    test::buildTwoBoneSkeleton(m_form.skeleton());
    m_form.skeleton().morphTo(test::childMoved);
    // The drawn points come from the global matrices, which have to be brought up to the new pose
    // before the drawing.
    m_form.skeleton().rootBones().prepareGlobalMatrices();
    m_context.glStates().enable(State::Lighting);
    // Cleared after the state change, so that the recording holds the calls of buildList alone.
    m_driver.clear();
    m_form.skeleton().rootBones().buildList(m_rci);

    EXPECT_FALSE(m_context.glStates().states().contains(State::Lighting));
    EXPECT_EQ(m_context.glStates().rasterization().pointSize(), 5);
    const std::vector<GlCall> drawn = only({ "color3f", "begin", "color4f", "vertex3f", "end" });
    // The root has no parent bone, so it gives a point and no line. The tip's colour 0xFF00FF00
    // arrives as (0, 1, 0, 1), and its line runs from the root to (1, 1, 0).
    const std::vector<GlCall> expected {
        { "color3f", { 1, 1, 1 } },
        { "begin", { GL_POINTS } },
        { "color4f", { 1, 1, 1, 1 } },
        { "vertex3f", { 0, 0, 0 } },
        { "end", {} },
        { "begin", { GL_POINTS } },
        { "color4f", { 0, 1, 0, 1 } },
        { "vertex3f", { 1, 1, 0 } },
        { "end", {} },
        { "begin", { GL_LINES } },
        { "vertex3f", { 0, 0, 0 } },
        { "vertex3f", { 1, 1, 0 } },
        { "end", {} },
    };
    // Unequal lengths end the test here, because the loop indexes both lists by the length of one.
    ASSERT_EQ(drawn.size(), expected.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_EQ(drawn[i].name, expected[i].name) << i;
        EXPECT_EQ(drawn[i].arguments, expected[i].arguments) << i;
    }
}

TEST_F(SkeletonDrawingTest, SkinnedAndMorphedVerticesUploadAgain)
{
    SkeletonMeshObject& skin = test::bindTwoBoneSkin(m_form);
    new MeshMorphTarget(&skin.morphTargets());
    // The target holds the vertices of the bind pose, so morphing to it after the root has moved
    // two units along Z changes the vertex data once more.
    skin.morphTargets().target(0)->vertices().assign(skin.vertices());
    const auto uploadsOfOneDrawing = [&] {
        m_driver.clear();
        skin.buildList(m_rci);
        return m_driver.count("bufferData");
    };
    ASSERT_GT(uploadsOfOneDrawing(), 0);
    EXPECT_EQ(uploadsOfOneDrawing(), 0);
    m_form.skeleton().morphTo(test::rootMoved);
    m_form.skeleton().morphMesh(false);
    EXPECT_GT(uploadsOfOneDrawing(), 0) << "skinned";
    EXPECT_EQ(uploadsOfOneDrawing(), 0);
    skin.morphTo(0);
    EXPECT_GT(uploadsOfOneDrawing(), 0) << "morphed";
}

} // namespace
} // namespace engine
