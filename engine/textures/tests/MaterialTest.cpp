/*
 * Applies materials through a state cache to a recording GL driver and checks what they leave
 * behind. Each test sets up the material and the render record, calls apply, then reads the cache
 * for the resulting state or the driver for the calls that were made. The cache keeps its state
 * between applies, so many tests first put it in the opposite state, and those that inspect calls
 * clear the recording just before the step under test. Two further tests cover the extension flags
 * of the entry points themselves.
 */
#include "engine/textures/Material.h"

#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/StateCache.h"
#include "engine/core/RenderContextInfo.h"
#include "engine/core/tests/RecordingGl.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace engine;
using engine::test::GlCall;
using engine::test::RecordingGl;

namespace {

// A driver, its entry points made current, its state cache and a render record over them.
class MaterialTest : public ::testing::Test {
protected:
    // A derived fixture can pass another extension string; it has to reach the driver before
    // install, which happens in the body.
    explicit MaterialTest(std::string extensions = RecordingGl::defaultExtensions) : m_driver(std::move(extensions))
    {
        // The entry points are filled first and made current second, so whoever asks for the
        // current GL finds them ready.
        m_driver.install(m_gl);
        setCurrentGl(&m_gl);
        m_rci.glStates = &m_cache;
        // The buffer allows lighting, culling and depth testing here. Fog is left as the record
        // has it, and the default test expects it to be off.
        m_rci.bufferLighting = true;
        m_rci.bufferFaceCull = true;
        m_rci.bufferDepthTest = true;
    }
    // m_gl dies with the fixture, so the global pointer to it is cleared first.
    ~MaterialTest() override { setCurrentGl(nullptr); }

    // Reads the cache's view of the state, not the recorded calls; use sent() or the driver to
    // learn whether a call was made.
    bool enabled(State state) const { return m_cache.states().contains(state); }
    bool sent(const std::string& name) const { return m_driver.count(name) > 0; }

    RecordingGl m_driver;
    EntryPoints m_gl;
    StateCache m_cache { m_gl };
    RenderContextInfo m_rci;
    Material m_material;
};

TEST_F(MaterialTest, DefaultMaterialSetsTheStateOfALitOpaqueSurface)
{
    // These are switched on beforehand so that the later checks prove the material turns them off,
    // not that they were off to begin with.
    m_cache.enable(State::ColorMaterial);
    m_cache.enable(State::Blend);
    m_cache.enable(State::AlphaTest);
    m_material.apply(m_rci);

    EXPECT_FALSE(enabled(State::ColorMaterial));
    EXPECT_EQ(m_cache.rasterization().polygonMode(), PolygonMode::Fill);
    EXPECT_TRUE(enabled(State::Lighting));
    const LightingState& lighting = m_cache.lighting();
    for (CullFaceMode face : { CullFaceMode::Front, CullFaceMode::Back }) {
        EXPECT_EQ(lighting.materialAmbient(face), (Vector4f { 0.2f, 0.2f, 0.2f, 1 }));
        EXPECT_EQ(lighting.materialDiffuse(face), (Vector4f { 0.8f, 0.8f, 0.8f, 1 }));
        EXPECT_EQ(lighting.materialSpecular(face), opaqueBlack);
        EXPECT_EQ(lighting.materialEmission(face), opaqueBlack);
        EXPECT_EQ(lighting.materialShininess(face), 0);
    }
    EXPECT_TRUE(enabled(State::CullFace));
    EXPECT_FALSE(enabled(State::Blend));
    EXPECT_FALSE(enabled(State::AlphaTest));
    EXPECT_FALSE(enabled(State::Fog));
    // No texture was asked for, so the material has none and must not bind one.
    EXPECT_FALSE(sent("bindTexture"));
    EXPECT_TRUE(enabled(State::DepthTest));
    EXPECT_TRUE(m_cache.depthStencil().depthWriteMask());
    EXPECT_EQ(m_cache.depthStencil().depthFunc(), ComparisonFunction::LessEqual);
    EXPECT_EQ(m_cache.rasterization().depthRangeNear(), 0);
    EXPECT_EQ(m_cache.rasterization().depthRangeFar(), 1);
    EXPECT_FALSE(m_material.blended());
}

// Culling can be left to the buffer or fixed by the material, while fog and depth testing follow
// the buffer's switches here.
TEST_F(MaterialTest, BufferSwitchesAndFaceCullingDecideCullingFogAndDepthTest)
{
    struct Case {
        FaceCulling culling;
        bool bufferFaceCull;
        bool bufferFog;
        bool bufferDepthTest;
        bool cull;
        bool backColorsSent;
    };
    // BufferDefault takes the buffer's switch, as rows one and two show. Cull still culls in row
    // three although the buffer says no, and NoCull doesn't in row four although it says yes.
    const Case cases[] = {
        { FaceCulling::BufferDefault, false, true, false, false, true },
        { FaceCulling::BufferDefault, true, false, true, true, true },
        { FaceCulling::Cull, false, true, true, true, false },
        { FaceCulling::NoCull, true, false, false, false, true },
    };
    // One material and one cache serve all rows, so row two has to switch culling on after row one
    // left it off, and row four has to switch it off again.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.culling));
        m_material.setFaceCulling(c.culling);
        m_material.backProperties().setShininess(c.cull ? 7 : 9);
        m_rci.bufferFaceCull = c.bufferFaceCull;
        m_rci.bufferFog = c.bufferFog;
        m_rci.bufferDepthTest = c.bufferDepthTest;
        const int shininessBefore = m_cache.lighting().materialShininess(CullFaceMode::Back);
        m_material.apply(m_rci);
        EXPECT_EQ(enabled(State::CullFace), c.cull);
        EXPECT_EQ(enabled(State::Fog), c.bufferFog);
        EXPECT_EQ(enabled(State::DepthTest), c.bufferDepthTest);
        EXPECT_EQ(m_cache.lighting().materialShininess(CullFaceMode::Back),
                  c.backColorsSent ? m_material.backProperties().shininess() : shininessBefore);
    }
}

TEST_F(MaterialTest, NoLightingSendsTheFrontDiffuseAsTheCurrentColour)
{
    m_material.frontProperties().diffuse().setColor(1, 0, 0, 0.5f);
    // Both options override the render record, which asks for lighting and fog.
    m_material.setMaterialOptions({ MaterialOption::NoLighting, MaterialOption::IgnoreFog });
    m_rci.bufferFog = true;
    // Lighting starts enabled so that its absence afterwards is the material's doing, and the
    // recording is cleared so that only calls from apply are counted.
    m_cache.enable(State::Lighting);
    m_driver.clear();
    m_material.apply(m_rci);

    EXPECT_FALSE(enabled(State::Lighting));
    EXPECT_FALSE(enabled(State::Fog));
    // The exact count matters: without it the loop below would pass even if no colour had been
    // sent.
    EXPECT_EQ(m_driver.count("color4fv"), 1);
    for (const GlCall& call : m_driver.calls) {
        if (call.name == "color4fv")
            EXPECT_EQ(call.arguments, (std::vector<double> { 1, 0, 0, 0.5 }));
    }
}

TEST_F(MaterialTest, BlendingModesFollowTheirTable)
{
    struct Case {
        BlendingMode mode;
        bool blend;
        bool alphaTest;
        BlendFunction source;
        BlendFunction destination;
        // This and the reference value are compared only in rows that turn the alpha test on;
        // elsewhere they are filler.
        ComparisonFunction alphaFunction;
        float alphaReference;
        bool blended;
    };
    using B = BlendFunction;
    using C = ComparisonFunction;
    // The alpha test rows expect SrcAlpha and One, left over from Additive, and Opaque expects
    // DstColor and Zero, left over from Modulate. Inserting or moving a row therefore changes what
    // the rows after it must expect.
    const Case cases[] = {
        { BlendingMode::Transparency, true, true, B::SrcAlpha, B::OneMinusSrcAlpha, C::Greater, 0, true },
        { BlendingMode::Additive, true, true, B::SrcAlpha, B::One, C::Greater, 0, true },
        { BlendingMode::AlphaTest50, false, true, B::SrcAlpha, B::One, C::GreaterEqual, 0.5f, false },
        { BlendingMode::AlphaTest100, false, true, B::SrcAlpha, B::One, C::GreaterEqual, 1, false },
        { BlendingMode::Modulate, true, true, B::DstColor, B::Zero, C::Greater, 0, true },
        { BlendingMode::Opaque, false, false, B::DstColor, B::Zero, C::Greater, 0, false },
        // Custom with default parameters: no alpha test, source alpha over one minus it.
        { BlendingMode::Custom, true, false, B::SrcAlpha, B::OneMinusSrcAlpha, C::Greater, 0, false },
    };
    // The modes run in this order so that the ones that set no blend function show that they
    // leave the previous one alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        m_material.setBlendingMode(c.mode);
        m_material.apply(m_rci);
        EXPECT_EQ(enabled(State::Blend), c.blend);
        EXPECT_EQ(enabled(State::AlphaTest), c.alphaTest);
        EXPECT_EQ(m_cache.blending().blendSrcRGB(), c.source);
        EXPECT_EQ(m_cache.blending().blendDstRGB(), c.destination);
        // With the alpha test off its function and reference have no effect, so they are not
        // compared.
        if (c.alphaTest) {
            EXPECT_EQ(m_cache.blending().alphaFunc(), c.alphaFunction);
            EXPECT_EQ(m_cache.blending().alphaRef(), c.alphaReference);
        }
        // blended() is not the same as the Blend state: Custom turns blending on here and still
        // answers false.
        EXPECT_EQ(m_material.blended(), c.blended);
    }
}

TEST_F(MaterialTest, CustomBlendingAppliesItsParameters)
{
    BlendingParameters& params = m_material.blendingParams();
    params.setUseAlphaFunc(true);
    params.setAlphaFuncType(ComparisonFunction::Less);
    params.setAlphaFuncRef(0.25f);
    // Turned on before the factors are set, so the colour source and the alpha source can differ.
    params.setSeparateBlendFunc(true);
    params.setBlendFuncSFactor(BlendFunction::One);
    params.setAlphaBlendFuncDFactor(BlendFunction::Zero);
    m_material.setBlendingMode(BlendingMode::Custom);
    m_material.apply(m_rci);

    EXPECT_TRUE(enabled(State::AlphaTest));
    EXPECT_EQ(m_cache.blending().alphaFunc(), ComparisonFunction::Less);
    EXPECT_EQ(m_cache.blending().alphaRef(), 0.25f);
    EXPECT_TRUE(enabled(State::Blend));
    EXPECT_EQ(m_cache.blending().blendSrcRGB(), BlendFunction::One);
    // Nobody set the alpha source, so it keeps SrcAlpha; had it followed the colour source it
    // would be One.
    EXPECT_EQ(m_cache.blending().blendSrcAlpha(), BlendFunction::SrcAlpha);
    EXPECT_EQ(m_cache.blending().blendDstAlpha(), BlendFunction::Zero);

    // Changed parameters reach the cache with the next apply, so the material is applied again
    // before checking.
    params.setUseBlendFunc(false);
    m_material.apply(m_rci);
    EXPECT_FALSE(enabled(State::Blend));
}

// With both ignore switches set, a pass keeps control of blending and depth state whatever the
// material asks for.
TEST_F(MaterialTest, IgnoreRequestsLeaveBlendingAndDepthStateAlone)
{
    m_rci.ignoreBlendingRequests = true;
    m_rci.ignoreDepthRequests = true;
    // Both depth values differ from the defaults, so a material that overlooked the switch would
    // have something to send.
    m_material.depthProperties().setDepthWrite(false);
    m_material.depthProperties().setZNear(0.5f);
    // Names as the driver records them; a call to one of these during apply fails the test.
    const std::set<std::string> untouchable { "blendFunc", "blendFuncSeparate", "alphaFunc", "depthMask",
                                              "depthFunc", "depthRange" };
    for (BlendingMode mode : { BlendingMode::Opaque, BlendingMode::Transparency, BlendingMode::AlphaTest50,
                               BlendingMode::Custom }) {
        SCOPED_TRACE(static_cast<int>(mode));
        // Each state starts against what some mode or the buffer wants: Opaque would turn blending
        // off, Transparency would turn the alpha test on, and the buffer asks for depth testing.
        m_cache.enable(State::Blend);
        m_cache.disable(State::AlphaTest);
        m_cache.disable(State::DepthTest);
        // Cleared after the switches above so that the recording holds nothing but the calls made
        // by apply.
        m_driver.clear();
        m_material.setBlendingMode(mode);
        m_material.apply(m_rci);
        EXPECT_TRUE(enabled(State::Blend));
        EXPECT_FALSE(enabled(State::AlphaTest));
        EXPECT_FALSE(enabled(State::DepthTest));
        for (const GlCall& call : m_driver.calls)
            EXPECT_FALSE(untouchable.count(call.name)) << call.name;
    }
    // The material asked for no depth writes, so a mask that is still true shows the request never
    // arrived.
    EXPECT_TRUE(m_cache.depthStencil().depthWriteMask());
}

TEST_F(MaterialTest, DepthPropertiesReachTheCache)
{
    DepthProperties& depth = m_material.depthProperties();
    // The buffer allows depth testing in this fixture, yet the material can still switch it off
    // for itself.
    depth.setDepthTest(false);
    depth.setDepthWrite(false);
    depth.setDepthCompareFunction(ComparisonFunction::Always);
    // Depths are clamped to the range 0 to 1: -1 is stored as 0 and 2 as 1.
    depth.setZNear(-1);
    depth.setZFar(2);
    EXPECT_EQ(depth.zNear(), 0);
    EXPECT_EQ(depth.zFar(), 1);
    // Quarters are exact in binary, so the float settings compare equal to the double values read
    // from the cache.
    depth.setZNear(0.25f);
    depth.setZFar(0.75f);
    depth.setDepthClamp(true);
    m_material.apply(m_rci);

    EXPECT_FALSE(enabled(State::DepthTest));
    EXPECT_FALSE(m_cache.depthStencil().depthWriteMask());
    EXPECT_EQ(m_cache.depthStencil().depthFunc(), ComparisonFunction::Always);
    EXPECT_EQ(m_cache.rasterization().depthRangeNear(), 0.25);
    EXPECT_EQ(m_cache.rasterization().depthRangeFar(), 0.75);
    // The default driver lacks depth clamping, so the material does not ask for it.
    EXPECT_FALSE(enabled(State::DepthClamp));
}

class MaterialDepthClampTest : public MaterialTest {
protected:
    // Extension names are separated by spaces, so the added name needs the leading one or it would
    // merge with the last default name.
    MaterialDepthClampTest() : MaterialTest(std::string(RecordingGl::defaultExtensions) + " GL_ARB_depth_clamp") {}
};

// Applies with the clamp on and then off, so the material must also clear the state that it set
// itself.
TEST_F(MaterialDepthClampTest, DepthClampIsSwitchedWhereTheContextOffersIt)
{
    m_material.depthProperties().setDepthClamp(true);
    m_material.apply(m_rci);
    EXPECT_TRUE(enabled(State::DepthClamp));
    m_material.depthProperties().setDepthClamp(false);
    m_material.apply(m_rci);
    EXPECT_FALSE(enabled(State::DepthClamp));
}

TEST_F(MaterialTest, PolygonModeLinesTurnsTheLineStippleOff)
{
    // Enabled beforehand so that the check sees the material turn it off.
    m_cache.enable(State::LineStipple);
    m_material.setPolygonMode(PolygonMode::Lines);
    m_material.apply(m_rci);
    EXPECT_EQ(m_cache.rasterization().polygonMode(), PolygonMode::Lines);
    EXPECT_FALSE(enabled(State::LineStipple));
}

TEST_F(MaterialTest, UnApplyWithoutTextureMakesNoGlCall)
{
    m_material.apply(m_rci);
    // Drops the calls made by apply, leaving only what unApply does to be examined.
    m_driver.clear();
    EXPECT_FALSE(m_material.unApply(m_rci));
    EXPECT_TRUE(m_driver.calls.empty());
}

} // namespace

namespace {

// A masked extension must stay hidden even when the entry points are filled again from a driver
// that still lists it.
TEST_F(MaterialDepthClampTest, AMaskedExtensionStaysAbsentAcrossInitialisation)
{
    // Has to hold first; otherwise the extension would read as absent without any masking.
    ASSERT_TRUE(m_gl.has(GlExtension::ARB_depth_clamp));
    m_gl.maskExtension(GlExtension::ARB_depth_clamp);
    EXPECT_FALSE(m_gl.has(GlExtension::ARB_depth_clamp));
    // The second install reads the same extension string, so only a remembered mask can keep the
    // extension out.
    m_driver.install(m_gl);
    EXPECT_FALSE(m_gl.has(GlExtension::ARB_depth_clamp));
    // The mask hides one extension and leaves the others alone.
    EXPECT_TRUE(m_gl.has(GlExtension::ARB_multitexture));

    // The material decides by the same flag, so the masked extension also keeps the clamp state
    // off.
    m_material.depthProperties().setDepthClamp(true);
    m_material.apply(m_rci);
    EXPECT_FALSE(enabled(State::DepthClamp));
}

TEST(CurrentGlTest, WithNoCurrentContextEveryExtensionReadsAsAbsent)
{
    // currentGl() must still return something that can be asked when no entry points are set.
    setCurrentGl(nullptr);
    // Count closes the enumeration, so an extension added before it is covered without touching
    // this loop.
    for (int i = 0; i < static_cast<int>(GlExtension::Count); ++i)
        EXPECT_FALSE(currentGl().has(static_cast<GlExtension>(i))) << i;
}

} // namespace
