// Each group of the state cache against its rule, one table of setters per group.
//
// Change rule: a repeated value reaches GL once; inside a display list every call is sent, the
// cache keeps its value (so the same call after the list is sent again) and calling the list
// saves and restores the setter's attribute group. Plain rule: a repeated value reaches GL
// once, inside a list too, and a list records nothing.

#include "engine/core/tests/RecordingGl.h"

#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/StateCache.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace engine;
using engine::test::GlCall;
using engine::test::RecordingGl;
using Strings = std::vector<std::string>;

namespace {

// One setter with the GL entry it must reach. The setter runs five times per case, on two
// different caches, so it takes the cache as an argument and may not depend on an earlier run.
struct RuleCase {
    const char* glName;
    std::function<void(StateCache&)> set;
    // The attribute group a list records; empty for the plain rule.
    std::optional<StateType> group;
};

using Pixels = PixelStoreState::PixelDirection;

// Runs the tables against caches whose GL calls land in a recorder instead of a driver, so no
// window is needed. The recorded entry points are also the current ones for the time of one test.
class StateGroupsTest : public ::testing::Test {
protected:
    StateGroupsTest()
    {
        // The entry table has to be filled before a cache is built on it, as the caches send their
        // calls through m_gl.
        m_driver.install(m_gl);
        setCurrentGl(&m_gl);
    }
    // The current pointer refers to a member of this fixture, so it is taken back before the
    // fixture goes. A later test would otherwise find it dangling.
    ~StateGroupsTest() override { setCurrentGl(nullptr); }

    // Takes one setter through four stages: twice on a fresh cache, twice inside a list, once
    // after the list, then a call of the list. The recorder is cleared in each stage before the
    // calls that count, so a comparison sees that stage alone.
    void expectRule(const RuleCase& tested)
    {
        SCOPED_TRACE(tested.glName);
        // A fresh cache per case keeps a value set by an earlier row from hiding the first call.
        // The clear drops whatever building the cache sent. After it the log must hold exactly one
        // entry, so an extra GL call under another name fails as well.
        auto cache = std::make_unique<StateCache>(m_gl);
        m_driver.clear();
        tested.set(*cache);
        tested.set(*cache);
        EXPECT_EQ(m_driver.names(), Strings {tested.glName});

        // The old cache already holds the value, so the list stage starts over with a new one. On
        // the old cache a plain setter would send nothing and the count would be 0 instead of 1.
        cache = std::make_unique<StateCache>(m_gl);
        cache->newList(1, GL_COMPILE);
        m_driver.clear();
        tested.set(*cache);
        tested.set(*cache);
        cache->endList();
        // Counting by name leaves out whatever closing the list logs. A grouped setter gives 2, as
        // both repeats were sent; a plain one gives 1.
        EXPECT_EQ(m_driver.count(tested.glName), tested.group ? 2 : 1);

        // Shows what the cache believes after the list. For a grouped setter it still holds the
        // value from before, so the call goes out. For a plain one it took the new value inside
        // the list, and the log stays empty.
        m_driver.clear();
        tested.set(*cache);
        EXPECT_EQ(m_driver.names(), tested.group ? Strings {tested.glName} : Strings {});

        m_driver.clear();
        cache->callList(1);
        // For a group the push must be the first call: after the list has run, the values to save
        // would already be the list's own. The plain case compares the whole log, so a stray push
        // or pop fails it.
        if (tested.group)
            EXPECT_EQ(m_driver.calls.front(), (GlCall {"pushAttrib", {static_cast<double>(toGl(*tested.group))}}));
        else
            EXPECT_EQ(m_driver.names(), Strings {"callList"});
    }

    void expectRules(const std::vector<RuleCase>& cases)
    {
        for (const RuleCase& tested : cases)
            expectRule(tested);
    }

    RecordingGl m_driver;
    EntryPoints m_gl;
};

// No value may be one that a fresh cache takes as already set, or the first stage would find an
// empty log. The same holds for the other tables.
TEST_F(StateGroupsTest, Bindings)
{
    expectRules({
        {"bindVertexArray", [](StateCache& c) { c.bindings().setVertexArrayBinding(2); }, {}},
        {"bindBuffer", [](StateCache& c) { c.bindings().setCopyReadBufferBinding(3); }, {}},
        {"useProgram", [](StateCache& c) { c.bindings().setCurrentProgram(4); }, {}},
        {"bindFramebuffer", [](StateCache& c) { c.bindings().setDrawFrameBuffer(5); }, {}},
        {"bindRenderbuffer", [](StateCache& c) { c.bindings().setRenderBuffer(6); }, {}},
        {"enable", [](StateCache& c) { c.bindings().setEnableTextureCubeMapSeamless(true); }, {}},
        {"activeTexture", [](StateCache& c) { c.bindings().setActiveTexture(1); }, StateType::Texture},
        {"bindSampler", [](StateCache& c) { c.bindings().setSamplerBinding(0, 7); }, StateType::Texture},
    });
}

// The GL name alone does not decide the rule: enable is plain here for a clip distance, while the
// lighting table has it grouped for a light.
TEST_F(StateGroupsTest, Rasterization)
{
    expectRules({
        {"viewport", [](StateCache& c) { c.rasterization().setViewPort({0, 0, 640, 480}); }, StateType::Viewport},
        {"depthRange", [](StateCache& c) { c.rasterization().setDepthRange(0.25, 0.75); }, StateType::Viewport},
        {"pointSize", [](StateCache& c) { c.rasterization().setPointSize(3); }, StateType::Point},
        {"pointParameterf", [](StateCache& c) { c.rasterization().setPointFadeThresholdSize(2); }, StateType::Point},
        {"lineWidth", [](StateCache& c) { c.rasterization().setLineWidth(2); }, StateType::Line},
        {"lineStipple", [](StateCache& c) { c.rasterization().setLineStipplePattern(0x0F0F); }, StateType::Line},
        {"cullFace", [](StateCache& c) { c.rasterization().setCullFaceMode(CullFaceMode::Front); }, StateType::Polygon},
        {"frontFace", [](StateCache& c) { c.rasterization().setFrontFace(FaceWinding::ClockWise); },
         StateType::Polygon},
        {"polygonMode", [](StateCache& c) { c.rasterization().setPolygonMode(PolygonMode::Lines); },
         StateType::Polygon},
        {"polygonOffset", [](StateCache& c) { c.rasterization().setPolygonOffset(1, 2); }, StateType::Polygon},
        {"sampleCoverage", [](StateCache& c) { c.rasterization().setSampleCoverage(0.5f, true); },
         StateType::Multisample},
        {"sampleMaski", [](StateCache& c) { c.rasterization().setSampleMaskValue(1, 0xF); }, StateType::Multisample},
        {"hint", [](StateCache& c) { c.rasterization().setLineSmoothHint(HintType::Nicest); }, StateType::Hint},
        {"scissor", [](StateCache& c) { c.rasterization().setScissorBox({1, 2, 3, 4}); }, StateType::Scissor},
        {"vertexAttrib4fv", [](StateCache& c) { c.rasterization().setCurrentVertexAttrib(2, {1, 2, 3, 4}); }, {}},
        {"provokingVertex", [](StateCache& c) { c.rasterization().setProvokingVertex(GL_FIRST_VERTEX_CONVENTION); },
         {}},
        {"enable", [](StateCache& c) { c.rasterization().setEnableClipDistance(3, true); }, {}},
    });
}

// The two indexed setters, enablei and colorMaski, are plain and the others grouped. Colour
// writing therefore follows one rule through setColorWriting and the other through
// setColorWriteMask.
TEST_F(StateGroupsTest, Blending)
{
    expectRules({
        {"blendFunc", [](StateCache& c) { c.blending().setBlendFunc(BlendFunction::SrcAlpha, BlendFunction::One); },
         StateType::ColorBuffer},
        {"blendFuncSeparate",
         [](StateCache& c) {
             // The alpha factors One and Zero differ from the colour factors SrcAlpha and One, so
             // a two-factor blendFunc could not express this state.
             c.blending().setBlendFuncSeparate(BlendFunction::SrcAlpha, BlendFunction::One, BlendFunction::One,
                                               BlendFunction::Zero);
         },
         StateType::ColorBuffer},
        {"blendEquation", [](StateCache& c) { c.blending().setBlendEquation(BlendEquation::Subtract); },
         StateType::ColorBuffer},
        {"blendColor", [](StateCache& c) { c.blending().setBlendColor({0.5f, 0.5f, 0.5f, 1}); },
         StateType::ColorBuffer},
        {"alphaFunc", [](StateCache& c) { c.blending().setAlphaFunction(ComparisonFunction::Greater, 0.5f); },
         StateType::ColorBuffer},
        {"logicOp", [](StateCache& c) { c.blending().setLogicOpMode(LogicOp::And); }, StateType::ColorBuffer},
        {"colorMask", [](StateCache& c) { c.blending().setColorWriting(true); }, StateType::ColorBuffer},
        {"clearColor", [](StateCache& c) { c.blending().setColorClearValue({0.1f, 0.2f, 0.3f, 1}); },
         StateType::ColorBuffer},
        {"clampColor", [](StateCache& c) { c.blending().setClampReadColor(GL_TRUE); }, StateType::ColorBuffer},
        {"enablei", [](StateCache& c) { c.blending().setEnableBlend(2, true); }, {}},
        {"colorMaski", [](StateCache& c) { c.blending().setColorWriteMask(1, ColorMask {ColorComponent::Red}); }, {}},
    });
}

// The stencil write mask has to go out as a single stencilMaskSeparate call. Sending front and
// back apart would put two names into the log and fail the first stage.
TEST_F(StateGroupsTest, DepthAndStencil)
{
    expectRules({
        {"stencilFunc", [](StateCache& c) { c.depthStencil().setStencilFunc(ComparisonFunction::Equal, 1, 0xFF); },
         StateType::StencilBuffer},
        {"stencilOp",
         [](StateCache& c) { c.depthStencil().setStencilOp(StencilOp::Replace, StencilOp::Keep, StencilOp::Increment); },
         StateType::StencilBuffer},
        {"stencilMaskSeparate", [](StateCache& c) { c.depthStencil().setStencilWriteMask(0xF); },
         StateType::StencilBuffer},
        {"clearStencil", [](StateCache& c) { c.depthStencil().setStencilClearValue(1); }, StateType::StencilBuffer},
        {"depthFunc", [](StateCache& c) { c.depthStencil().setDepthFunc(ComparisonFunction::LessEqual); },
         StateType::DepthBuffer},
        {"depthMask", [](StateCache& c) { c.depthStencil().setDepthWriteMask(false); }, StateType::DepthBuffer},
        {"clearDepth", [](StateCache& c) { c.depthStencil().setDepthClearValue(0.5f); }, StateType::DepthBuffer},
    });
}

// The scalar spot exponent and attenuation go out through the vector call too, so three rows share
// the name lightfv. Names are compared, not arguments.
TEST_F(StateGroupsTest, Lighting)
{
    expectRules({
        {"enable", [](StateCache& c) { c.lighting().setLightEnabling(2, true); }, StateType::Lighting},
        {"lightfv", [](StateCache& c) { c.lighting().setLightAmbient(1, {0.5f, 0.5f, 0.5f, 1}); }, StateType::Lighting},
        {"lightfv", [](StateCache& c) { c.lighting().setSpotExponent(1, 2); }, StateType::Lighting},
        {"lightfv", [](StateCache& c) { c.lighting().setQuadraticAttenuation(0, 0.5f); }, StateType::Lighting},
    });
}

// GL executes pixel store calls at once even while a list is compiled, so the cache can keep a
// value set inside a list.
TEST_F(StateGroupsTest, PixelStore)
{
    expectRules({
        {"pixelStorei", [](StateCache& c) { c.pixelStore().setSwapBytes(Pixels::Pack, true); }, {}},
        {"pixelStoref", [](StateCache& c) { c.pixelStore().setRowLength(Pixels::Unpack, 8); }, {}},
    });

    // The two directions are cached apart.
    StateCache cache(m_gl);
    m_driver.clear();
    // Both directions get the same value 1. With one shared entry the second call would pass for a
    // repeat, and the log would hold one call instead of two.
    cache.pixelStore().setAlignment(Pixels::Unpack, 1);
    cache.pixelStore().setAlignment(Pixels::Pack, 1);
    EXPECT_EQ(m_driver.calls, (std::vector<GlCall> {{"pixelStoref", {GL_UNPACK_ALIGNMENT, 1}},
                                                    {"pixelStoref", {GL_PACK_ALIGNMENT, 1}}}));
    EXPECT_EQ(cache.pixelStore().pixelStorage(Pixels::Unpack).alignment, 1);
    EXPECT_EQ(cache.pixelStore().pixelStorage(Pixels::Pack).alignment, 1);
}

} // namespace
