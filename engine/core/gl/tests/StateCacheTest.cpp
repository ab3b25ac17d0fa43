/*
 * Checks that the state cache forwards a GL call only when a value really changes, and that its
 * cached values stay in step with GL. A recording driver stands in for GL, so the tests compare
 * call names and arguments with what the cache reports. Display lists get most attention: recorded
 * calls do not run, so they must reach GL without altering the cache, and playing a list must not
 * leave GL different from it. Other tests cover bindings, blending, materials, lights, index
 * ranges, queries and limits.
 */
#include "engine/core/tests/RecordingGl.h"

#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/StateCache.h"

#include "toolkit/base/Exception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace engine;
using engine::test::call;
using engine::test::GlCall;
using engine::test::RecordingGl;
using Strings = std::vector<std::string>;

namespace {

class StateCacheTest : public ::testing::Test {
protected:
    StateCacheTest()
    {
        m_driver.install(m_gl);
        setCurrentGl(&m_gl);
    }
    // Other code may reach GL through the current pointer, so it is cleared before the entry
    // points in this fixture go away.
    ~StateCacheTest() override { setCurrentGl(nullptr); }

    RecordingGl m_driver;
    EntryPoints m_gl;
    StateCache m_cache { m_gl };
};

// These are GL's initial material colours, black serving for both emission and specular. The cache
// starts from them, so setting them on a fresh cache sends nothing.
constexpr Vector4f black {0, 0, 0, 1};
constexpr Vector4f defaultAmbient {0.2f, 0.2f, 0.2f, 1};
constexpr Vector4f defaultDiffuse {0.8f, 0.8f, 0.8f, 1};

} // namespace

TEST_F(StateCacheTest, RepeatedValuesReachGlOnce)
{
    struct Case {
        const char* glName;
        std::function<void(StateCache&)> set;
    };
    // Each value differs from the one the cache starts with, otherwise even the first call would
    // be skipped. The cases share one cache, so a new case must not depend on a state that an
    // earlier one changed.
    const Case cases[] = {
        {"enable", [](StateCache& c) { c.enable(State::Blend); }},
        {"depthMask", [](StateCache& c) { c.depthStencil().setDepthWriteMask(false); }},
        {"depthFunc", [](StateCache& c) { c.depthStencil().setDepthFunc(ComparisonFunction::LessEqual); }},
        {"lineWidth", [](StateCache& c) { c.rasterization().setLineWidth(2); }},
        {"viewport", [](StateCache& c) { c.rasterization().setViewPort({0, 0, 640, 480}); }},
        {"blendFunc", [](StateCache& c) { c.blending().setBlendFunc(BlendFunction::SrcAlpha, BlendFunction::OneMinusSrcAlpha); }},
        {"alphaFunc", [](StateCache& c) { c.blending().setAlphaFunction(ComparisonFunction::Greater, 0.5f); }},
        {"polygonMode", [](StateCache& c) { c.rasterization().setPolygonMode(PolygonMode::Lines); }},
        {"stencilFunc", [](StateCache& c) { c.depthStencil().setStencilFunc(ComparisonFunction::Equal, 1, 0xFF); }},
        {"clearColor", [](StateCache& c) { c.blending().setColorClearValue({0.1f, 0.2f, 0.3f, 1}); }},
        {"bindBuffer", [](StateCache& c) { c.bindings().setArrayBufferBinding(5); }},
        {"useProgram", [](StateCache& c) { c.bindings().setCurrentProgram(3); }},
        {"pixelStoref", [](StateCache& c) { c.pixelStore().setAlignment(PixelStoreState::PixelDirection::Unpack, 1); }},
        {"activeTexture", [](StateCache& c) { c.bindings().setActiveTexture(2); }},
    };
    for (const Case& tested : cases) {
        SCOPED_TRACE(tested.glName);
        m_driver.clear();
        tested.set(m_cache);
        tested.set(m_cache);
        EXPECT_EQ(m_driver.names(), Strings {tested.glName});
    }
}

TEST_F(StateCacheTest, NaNIsAlwaysSent)
{
    // NaN compares unequal even to itself, so the cached value never matches and both calls go
    // out.
    m_cache.rasterization().setLineWidth(NAN);
    m_cache.rasterization().setLineWidth(NAN);
    EXPECT_EQ(m_driver.count("lineWidth"), 2);
}

TEST_F(StateCacheTest, RecordingSendsEveryCallAndKeepsTheCache)
{
    m_cache.newList(7, GL_COMPILE);
    // Drops the calls newList itself makes before recording starts, so the expected names begin
    // with the recorded ones.
    m_driver.clear();
    m_cache.enable(State::Blend);
    m_cache.enable(State::Blend);
    m_cache.depthStencil().setDepthWriteMask(false);
    m_cache.depthStencil().setDepthWriteMask(false);
    m_cache.endList();
    // Repeats are not filtered while recording, because the state at the time the list is played
    // is unknown. Blend therefore stays off in the cache and depth writes stay on.
    EXPECT_EQ(m_driver.names(), (Strings {"enable", "enable", "depthMask", "depthMask", "endList"}));
    EXPECT_FALSE(m_cache.states().contains(State::Blend));
    EXPECT_TRUE(m_cache.depthStencil().depthWriteMask());
    EXPECT_FALSE(m_cache.insideList());
}

TEST_F(StateCacheTest, CallingAListRestoresExactlyTheGroupsItTouched)
{
    // The three calls touch three attribute groups: the blend function belongs to the colour
    // buffer, the depth function to the depth buffer, and enabling Blend to the enable group.
    m_cache.newList(1, GL_COMPILE);
    m_cache.blending().setBlendFunc(BlendFunction::SrcAlpha, BlendFunction::One);
    m_cache.depthStencil().setDepthFunc(ComparisonFunction::Always);
    m_cache.enable(State::Blend);
    m_cache.endList();
    m_cache.newList(2, GL_COMPILE);
    m_cache.endList();
    m_driver.clear();

    m_cache.callList(1);
    m_cache.callList(2);
    const double touched = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_ENABLE_BIT;
    // Pushing and popping the touched groups puts GL back to what the cache believes. List 2
    // recorded nothing, so it is called without the pair.
    EXPECT_EQ(m_driver.calls, (std::vector<GlCall> {call("pushAttrib", {touched}), call("callList", {1}),
                                                    call("popAttrib", {}), call("callList", {2})}));

    // Recording a list again forgets what it touched before.
    m_cache.newList(1, GL_COMPILE);
    m_cache.endList();
    m_driver.clear();
    m_cache.callList(1);
    EXPECT_EQ(m_driver.names(), Strings {"callList"});
}

TEST_F(StateCacheTest, NewListUnbindsVertexBuffersAndRejectsWhatItCannotTrack)
{
    m_cache.bindings().setArrayBufferBinding(4);
    m_driver.clear();
    m_cache.newList(3, GL_COMPILE);
    // Unbinding and disabling come before newList, so they take effect at once instead of being
    // recorded, and the cached buffer binding becomes 0.
    EXPECT_EQ(m_driver.calls.front(), call("bindBuffer", {GL_ARRAY_BUFFER, 0}));
    EXPECT_EQ(m_driver.count("disableVertexAttribArray"), 16);
    EXPECT_EQ(m_driver.names().back(), "newList");
    EXPECT_EQ(m_cache.bindings().arrayBufferBinding(), 0u);
    m_cache.endList();

    // Executing while compiling would change GL behind the cache, and numbers outside the table
    // have no place for their touched groups. The refusals come before recording starts, so
    // insideList stays false.
    EXPECT_THROW(m_cache.newList(3, GL_COMPILE_AND_EXECUTE), tk::AssertionFailed);
    EXPECT_THROW(m_cache.newList(0, GL_COMPILE), tk::AssertionFailed);
    EXPECT_THROW(m_cache.newList(StateCache::trackedListCount + 1, GL_COMPILE), tk::AssertionFailed);
    EXPECT_FALSE(m_cache.insideList());
    m_driver.clear();
    // A list beyond the tracked range can still be called, but without a push and pop, since
    // nothing is known about what it touches.
    m_cache.callList(StateCache::trackedListCount + 1);
    EXPECT_EQ(m_driver.names(), Strings {"callList"});
}

TEST_F(StateCacheTest, TextureBindOnAnotherUnitRestoresTheActiveUnit)
{
    // Binding needs unit 3 active, so the cache selects it, binds, and returns to unit 0. Callers
    // can rely on their active unit being unchanged.
    m_cache.bindings().setTextureBinding(3, TextureTarget::Texture2D, 9);
    EXPECT_EQ(m_driver.calls, (std::vector<GlCall> {call("activeTexture", {GL_TEXTURE0 + 3}),
                                                    call("bindTexture", {GL_TEXTURE_2D, 9}),
                                                    call("activeTexture", {GL_TEXTURE0})}));
    EXPECT_EQ(m_cache.bindings().activeTexture(), 0u);
    EXPECT_EQ(m_cache.bindings().textureBinding(3, TextureTarget::Texture2D), 9u);

    // A repeated bind costs no GL call but still tells when the texture was asked for.
    const double firstTime = m_cache.bindings().textureBindingTime(3, TextureTarget::Texture2D);
    m_driver.clear();
    m_cache.bindings().setTextureBinding(3, TextureTarget::Texture2D, 9);
    EXPECT_TRUE(m_driver.calls.empty());
    // The binding time must strictly increase, so it is updated even though the bind itself is
    // skipped.
    EXPECT_GT(m_cache.bindings().textureBindingTime(3, TextureTarget::Texture2D), firstTime);

    // NoShape has no GL target: the request is ignored without an exception, and its time stays 0.
    m_cache.bindings().setTextureBinding(2, TextureTarget::NoShape, 9);
    EXPECT_TRUE(m_driver.calls.empty());
    EXPECT_EQ(m_cache.bindings().textureBindingTime(2, TextureTarget::NoShape), 0);

    // Inside a list the unit is selected and restored with every bind.
    m_cache.newList(1, GL_COMPILE);
    m_driver.clear();
    m_cache.bindings().setTextureBinding(0, TextureTarget::Texture2D, 9);
    // Unit 0 is already active here, yet it is selected explicitly, because another unit may be
    // active when the list is played.
    EXPECT_EQ(m_driver.names(), (Strings {"activeTexture", "bindTexture", "activeTexture"}));
    m_cache.endList();
    // The bind was recorded, not executed, so the cached binding is still 0.
    EXPECT_EQ(m_cache.bindings().textureBinding(0, TextureTarget::Texture2D), 0u);
}

TEST_F(StateCacheTest, BlendFunctionComparesAllFourFactors)
{
    m_cache.blending().setBlendFuncSeparate(BlendFunction::SrcAlpha, BlendFunction::OneMinusSrcAlpha, BlendFunction::One,
                                 BlendFunction::Zero);
    m_driver.clear();
    // glBlendFunc resets the alpha factors too, so it must be sent.
    m_cache.blending().setBlendFunc(BlendFunction::SrcAlpha, BlendFunction::OneMinusSrcAlpha);
    // The colour factors already match, but the alpha factors One and Zero do not. Comparing just
    // the colour pair would skip the call and leave the old alpha factors in GL.
    EXPECT_EQ(m_driver.names(), Strings {"blendFunc"});
    EXPECT_EQ(m_cache.blending().blendSrcAlpha(), BlendFunction::SrcAlpha);
    EXPECT_EQ(m_cache.blending().blendDstAlpha(), BlendFunction::OneMinusSrcAlpha);

    m_driver.clear();
    // The previous call set colour and alpha alike, so all four factors match and nothing is sent.
    m_cache.blending().setBlendFuncSeparate(BlendFunction::SrcAlpha, BlendFunction::OneMinusSrcAlpha, BlendFunction::SrcAlpha,
                                 BlendFunction::OneMinusSrcAlpha);
    EXPECT_TRUE(m_driver.calls.empty());
}

TEST_F(StateCacheTest, MaterialColoursSendOnlyWhatChanged)
{
    // Only the alpha differs from the initial emission. Nothing is sent, so the emission's alpha
    // does not count as a change.
    const Vector4f emission {0, 0, 0, 0.5f};
    m_cache.lighting().setMaterialColors(CullFaceMode::Front, emission, defaultAmbient, defaultDiffuse, black, 0);
    EXPECT_TRUE(m_driver.calls.empty());

    // For the diffuse colour the alpha does count, and this one change sends a single materialfv
    // for GL_DIFFUSE.
    const Vector4f translucent {0.8f, 0.8f, 0.8f, 0.5f};
    m_cache.lighting().setMaterialColors(CullFaceMode::Front, black, defaultAmbient, translucent, black, 0);
    ASSERT_EQ(m_driver.names(), Strings {"materialfv"});
    EXPECT_EQ(m_driver.calls[0].arguments[1], GL_DIFFUSE);

    // A reset makes the cached colours count as unknown. The default values, skipped on a fresh
    // cache, are now all sent: four colours for the back face.
    m_cache.lighting().resetMaterialColors();
    m_driver.clear();
    m_cache.lighting().setMaterialColors(CullFaceMode::Back, black, defaultAmbient, defaultDiffuse, black, 0);
    EXPECT_EQ(m_driver.names(), Strings(4, "materialfv"));
    // The colours are cached per face, so a call must name one face; both at once are refused.
    EXPECT_THROW(m_cache.lighting().setMaterialColors(CullFaceMode::FrontAndBack, black, black, black, black, 0),
                 tk::AssertionFailed);
}

TEST_F(StateCacheTest, DisablingColourTrackingSendsTheCachedMaterialsAgain)
{
    // While colour tracking is on, each glColor overwrites material values in GL without the cache
    // noticing. Turning it off therefore has to send the cached values again.
    m_cache.enable(State::ColorMaterial);
    m_driver.clear();
    m_cache.disable(State::ColorMaterial);
    EXPECT_EQ(m_driver.count("disable"), 1);
    // Ten calls cover both faces with five parameters each: four colours and the shininess.
    EXPECT_EQ(m_driver.count("materialfv") + m_driver.count("materiali"), 10);
}

TEST_F(StateCacheTest, MaterialAlphaFollowsLighting)
{
    m_cache.lighting().setMaterialAlphaChannel(CullFaceMode::Front, 0.25f);
    // With lighting off the visible alpha comes from the current colour, so that colour is read
    // back from GL and sent again with the new alpha.
    EXPECT_EQ(m_driver.names(), (Strings {"getFloatv", "color4fv"}));

    m_cache.enable(State::Lighting);
    m_driver.clear();
    m_cache.lighting().setMaterialAlphaChannel(CullFaceMode::Front, 0.25f);
    m_cache.lighting().setMaterialAlphaChannel(CullFaceMode::Front, 0.25f);
    // With lighting on the alpha lives in the diffuse material. The RGB part keeps its cached 0.8,
    // and the repeated call is skipped.
    ASSERT_EQ(m_driver.names(), Strings {"materialfv"});
    EXPECT_EQ(m_driver.calls[0].arguments, (std::vector<double> {GL_FRONT, GL_DIFFUSE, 0.8f, 0.8f, 0.8f, 0.25f}));
    EXPECT_EQ(m_cache.lighting().materialDiffuse(CullFaceMode::Front).w, 0.25f);
}

TEST_F(StateCacheTest, LightsKeepTheirIndicesAndTellListeners)
{
    int notifications = 0;
    m_cache.lighting().onLightsChanged = [&](LightingState&) { ++notifications; };
    m_cache.lighting().setLightEnabling(3, true);
    m_cache.lighting().setLightEnabling(1, true);
    m_cache.lighting().setLightEnabling(1, true);
    // Light 3 was enabled first, yet the indices are kept in ascending order. The repeated enable
    // of light 1 adds no light and no notification.
    EXPECT_EQ(m_cache.lighting().lightNumber(), 2);
    EXPECT_EQ(m_cache.lighting().lightIndices()[0], 1);
    EXPECT_EQ(m_cache.lighting().lightIndices()[1], 3);
    EXPECT_EQ(notifications, 2);
    EXPECT_EQ(m_driver.calls, (std::vector<GlCall> {call("enable", {GL_LIGHT0 + 3}), call("enable", {GL_LIGHT0 + 1})}));

    m_cache.lighting().setSpotCutoff(1, 90);
    // Shader data is packed by position among the enabled lights, not by light index, so light 1
    // is in slot 0. The cosine of 90 degrees is 0 up to rounding, hence the tolerance.
    EXPECT_NEAR(m_cache.lighting().shaderLightStates().spotCosCutoffExponent[0].x, 0, 1e-6);
    EXPECT_EQ(m_cache.lighting().spotCutoff(1), 90);

    // Positions are cached for shaders only.
    m_driver.clear();
    m_cache.lighting().setLightPosition(3, {1, 2, 3, 1});
    EXPECT_TRUE(m_driver.calls.empty());
    // Light 3 is the second enabled light, so its position lands in slot 1.
    EXPECT_EQ(m_cache.lighting().shaderLightStates().position[1], (Vector4f {1, 2, 3, 1}));

    // With the fixed-function path off, light values are just cached. Light 2 is not enabled and
    // still keeps its colour.
    m_cache.lighting().setFixedFunctionPipeLight(false);
    m_cache.lighting().setLightDiffuse(2, {1, 0, 0, 1});
    EXPECT_TRUE(m_driver.calls.empty());
    EXPECT_EQ(m_cache.lighting().lightDiffuse(2), (Vector4f {1, 0, 0, 1}));
    // Light indices run from 0 to lightCount - 1, so lightCount itself is refused.
    EXPECT_THROW(m_cache.lighting().setLightEnabling(lightCount, true), tk::AssertionFailed);
}

TEST_F(StateCacheTest, ResetCurrentTextureUnbindsEveryUnitAndEndsOnUnitZero)
{
    // The cache reads this limit from the driver to know how many units to unbind.
    m_driver.integers[GL_MAX_TEXTURE_IMAGE_UNITS] = 16;
    m_cache.bindings().setActiveTexture(5);
    m_cache.bindings().setTextureBinding(5, TextureTarget::Texture2D, 3);
    m_driver.clear();
    m_cache.bindings().resetCurrentTexture();
    std::vector<double> units;
    for (const GlCall& made : m_driver.calls) {
        if (made.name == "activeTexture")
            units.push_back(made.arguments[0] - GL_TEXTURE0);
    }
    // Counting down from 15 makes unit 0 the last one selected, so no extra call is needed to end
    // there.
    EXPECT_EQ(units, (std::vector<double> {15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(m_cache.bindings().activeTexture(), 0u);
    EXPECT_EQ(m_cache.bindings().textureBinding(5, TextureTarget::Texture2D), 0u);
}

TEST_F(StateCacheTest, IndexesOutsideTheTablesFailWithoutWriting)
{
    // The indices used are the table sizes themselves, one past the last entry, or -1. The check
    // must come before both the table write and the GL call, which is why the record has to stay
    // empty.
    const std::function<void()> outside[] = {
        [&] { m_cache.bindings().setTextureBinding(BindingState::textureUnitCount, TextureTarget::Texture2D, 1); },
        [&] { m_cache.bindings().setActiveTexture(BindingState::textureUnitCount); },
        [&] { m_cache.blending().setEnableBlend(BlendingState::drawBufferCount, true); },
        [&] { m_cache.blending().setColorWriteMask(-1, {}); },
        [&] { m_cache.rasterization().setEnableClipDistance(RasterizationState::clipDistanceCount, true); },
        [&] { m_cache.rasterization().setCurrentVertexAttrib(RasterizationState::vertexAttribCount, {}); },
        [&] { m_cache.rasterization().setSampleMaskValue(RasterizationState::sampleMaskCount, 0); },
        [&] { m_cache.bindings().setBufferIndexedBinding(1, BufferBindingTarget::Uniform, BindingState::indexedBindingCount, 16); },
    };
    for (const auto& set : outside)
        EXPECT_THROW(set(), tk::AssertionFailed);
    // Samplers differ from the setters above: a unit outside the table is ignored without an
    // exception.
    m_cache.bindings().setSamplerBinding(BindingState::textureUnitCount, 1);
    EXPECT_TRUE(m_driver.calls.empty());
}

TEST_F(StateCacheTest, IndexedBindingsAndQueries)
{
    m_cache.bindings().setBufferIndexedBinding(4, BufferBindingTarget::Uniform, 0, 256);
    m_cache.bindings().setBufferIndexedBinding(4, BufferBindingTarget::Uniform, 0, 256);
    // The arguments are buffer, target, index and size, and the identical second call is filtered
    // out.
    EXPECT_EQ(m_driver.names(), Strings {"bindBufferBase"});
    // An indexed bind also sets the general binding of that target in GL, so the cache has to
    // follow it.
    EXPECT_EQ(m_cache.bindings().uniformBufferBinding(), 4u);
    // The extra argument selects the range form, which is sent although buffer and index are
    // unchanged.
    m_cache.bindings().setBufferIndexedBinding(4, BufferBindingTarget::Uniform, 0, 16, 64);
    EXPECT_EQ(m_driver.names().back(), "bindBufferRange");

    m_cache.beginQuery(QueryType::SamplesPassed, 8);
    EXPECT_EQ(m_cache.currentQuery(QueryType::SamplesPassed), 8u);
    // GL allows one active query per target, so a second begin throws until the first has ended.
    // An end without a begin throws as well.
    EXPECT_THROW(m_cache.beginQuery(QueryType::SamplesPassed, 9), tk::AssertionFailed);
    m_cache.endQuery(QueryType::SamplesPassed);
    EXPECT_THROW(m_cache.endQuery(QueryType::SamplesPassed), tk::AssertionFailed);
}

TEST_F(StateCacheTest, BindingsInsideVertexArraysAndLimits)
{
    m_cache.bindings().setVertexArrayBinding(2);
    m_cache.bindings().setArrayBufferBinding(0);
    m_cache.bindings().setArrayBufferBinding(0);
    // With a vertex array bound, buffer binds are not filtered, so setting 0 twice sends both
    // calls.
    EXPECT_EQ(m_driver.count("bindBuffer"), 2);

    m_driver.integers[GL_MAX_TEXTURE_SIZE] = 4096;
    EXPECT_EQ(m_cache.limits().maxTextureSize(), 4096u);
    EXPECT_EQ(m_cache.limits().maxTextureSize(), 4096u);
    // A limit is read from GL on first use and kept, so the second question costs no call.
    EXPECT_EQ(m_driver.count("getIntegerv"), 1);
    // The anisotropy limit comes back as 0 without another getIntegerv, so callers have to cope
    // with a 0 here.
    EXPECT_EQ(m_cache.limits().maxTextureAnisotropy(), 0u);
    EXPECT_EQ(m_driver.count("getIntegerv"), 1);
}
