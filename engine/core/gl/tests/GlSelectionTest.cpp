#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/EntryPoints.h"
#include "engine/core/gl/GlConstants.h"
#include "engine/core/gl/GlLibrary.h"
#include "engine/core/gl/SelectRenderModeTechnique.h"
#include "engine/core/objects/UpdatableComponent.h"
#include "engine/core/testing/WindowContext.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using engine::testing::WindowContext;

namespace {

// A square across the middle of the view at normalised depth z (-1 near, 1 far).
void drawSquare(EntryPoints& gl, float z)
{
    gl.begin(GL_QUADS);
    gl.vertex3f(-0.5f, -0.5f, z);
    gl.vertex3f(0.5f, -0.5f, z);
    gl.vertex3f(0.5f, 0.5f, z);
    gl.vertex3f(-0.5f, 0.5f, z);
    gl.end();
}

class GlSelectionTest : public ::testing::Test {
protected:
    GlSelectionTest()
    {
        m_context.createContext(nullptr);
        m_context.activate();
        m_gl.initialize();
        setCurrentGl(&m_gl);
        m_near.setName("Near");
        m_far.setName("Far");
    }
    ~GlSelectionTest() override { setCurrentGl(nullptr); }

    // Picks the two overlapping squares, the far one drawn first, until the hits fit; the
    // near one draws with `subNames` names of its own below its object name. Returns the
    // number of passes.
    int pick(int subNames)
    {
        int passes = 0;
        do {
            ++passes;
            m_technique.start();
            m_technique.setCurrentObject(&m_far);
            drawSquare(m_gl, 0.5f);
            m_technique.setCurrentObject(&m_near);
            for (int i = 0; i < subNames; ++i)
                m_gl.pushName(100 + i);
            drawSquare(m_gl, -0.5f);
            for (int i = 0; i < subNames; ++i)
                m_gl.popName();
        } while (!m_technique.stop());
        m_technique.fillPickingList(m_list);
        return passes;
    }

    [[maybe_unused]] bool m_loaded { loadOpenGlLibraries() };
    WindowContext m_context;
    EntryPoints m_gl;
    UpdatableComponent m_near;
    UpdatableComponent m_far;
    SelectRenderModeTechnique m_technique;
    PickList m_list { PickSortType::MinDepth };
};

TEST_F(GlSelectionTest, OverlappingSquaresComeNearestFirst)
{
    ASSERT_TRUE(m_context.isValid());
    ASSERT_TRUE(SelectRenderModeTechnique::isSupported());
    EXPECT_EQ(pick(0), 1);
    ASSERT_EQ(m_list.count(), 2);
    EXPECT_EQ(m_list.hit(0), &m_near);
    EXPECT_EQ(m_list.hit(1), &m_far);
    EXPECT_NEAR(m_list.nearDepth(0), 0.25f, 1e-3f);
    EXPECT_NEAR(m_list.farDepth(0), 0.25f, 1e-3f);
    EXPECT_NEAR(m_list.nearDepth(1), 0.75f, 1e-3f);
    EXPECT_TRUE(m_list.subObjects(0).empty());
}

TEST_F(GlSelectionTest, OverflowingHitsArePickedAgainWithALargerBuffer)
{
    // The near square's record takes 3 + 41 entries and the far one's 4: 48 entries, where
    // the first pass offers 32 and the second, with the guess doubled, 64.
    EXPECT_EQ(pick(40), 2);
    EXPECT_EQ(m_technique.objectCountGuess(), 16);
    ASSERT_EQ(m_list.count(), 2);
    EXPECT_EQ(m_list.hit(0), &m_near);
    EXPECT_EQ(m_list.hit(1), &m_far);
    std::vector<std::int32_t> subNames;
    for (int i = 0; i < 40; ++i)
        subNames.push_back(100 + i);
    EXPECT_EQ(m_list.subObjects(0), subNames);
    EXPECT_NEAR(m_list.nearDepth(0), 0.25f, 1e-3f);
    EXPECT_NEAR(m_list.nearDepth(1), 0.75f, 1e-3f);
}

} // namespace
