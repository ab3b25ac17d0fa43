/*
 * Covers the objects a material is made of: blending parameters, face and depth properties, and
 * the texture and texture collection it gets from installed factories. Plain tests set values and
 * read them back, copy whole materials and count change reports through an owner. The texture
 * tests swap the global factories for fakes that write into one shared log, so the order of apply
 * and unApply can be compared as a list of strings. Those factories and the current GL entry
 * points are process-wide, so the fixture has to put both back when a test ends.
 */
#include "engine/textures/Material.h"
#include "engine/textures/TexturesClasses.h"

#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/StateCache.h"
#include "engine/core/RenderContextInfo.h"
#include "engine/core/tests/RecordingGl.h"

#include "toolkit/base/ClassRegistry.h"
#include "toolkit/base/Exception.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// While separate blending is off, the alpha factors read as the colour factors; switching it on
// lets them differ.
TEST(BlendingParametersTest, AlphaFactorsFollowTheColourFactorsUntilSeparate)
{
    BlendingParameters params;
    params.setBlendFuncSFactor(BlendFunction::One);
    EXPECT_EQ(params.alphaBlendFuncSFactor(), BlendFunction::One);
    // With separate blending off this write doesn't show: the getter still answers One from the
    // colour factor, not Zero.
    params.setAlphaBlendFuncSFactor(BlendFunction::Zero);
    EXPECT_EQ(params.alphaBlendFuncSFactor(), BlendFunction::One);

    // The alpha destination is set before the colour destination, so a colour setter that still
    // carried its value over to alpha would turn DstAlpha into SrcColor and fail the check.
    params.setSeparateBlendFunc(true);
    params.setAlphaBlendFuncDFactor(BlendFunction::DstAlpha);
    params.setBlendFuncDFactor(BlendFunction::SrcColor);
    EXPECT_EQ(params.alphaBlendFuncDFactor(), BlendFunction::DstAlpha);

    // Switching back drops the separate value from view: the destination reads SrcColor again, not
    // the DstAlpha set above.
    params.setSeparateBlendFunc(false);
    EXPECT_EQ(params.alphaBlendFuncSFactor(), BlendFunction::One);
    EXPECT_EQ(params.alphaBlendFuncDFactor(), BlendFunction::SrcColor);
}

// Both classes are parts of a material, but neither can stand in for the other, so assign reports
// the mismatch by throwing.
TEST(BlendingParametersTest, AssignFromAnotherClassFails)
{
    BlendingParameters params;
    DepthProperties depth;
    EXPECT_THROW(params.assign(depth), tk::Exception);
}

// Copies keep every setting: the blending parameters of a material and the depth clamp of
// depth properties included.
TEST(MaterialCopyTest, CopiesKeepEverySetting)
{
    // The values stand away from those of a new material, for example shininess 40 against 0 and
    // far depth 0.5 against 1, so a setting that assign skipped would show.
    Material source;
    source.frontProperties().ambient().setColor(0.1f, 0.2f, 0.3f, 0.4f);
    source.frontProperties().setShininess(40);
    source.backProperties().diffuse().setColor(0.5f, 0.6f, 0.7f, 0.8f);
    source.setBlendingMode(BlendingMode::Custom);
    source.blendingParams().setUseAlphaFunc(true);
    source.blendingParams().setBlendFuncDFactor(BlendFunction::One);
    source.depthProperties().setDepthClamp(true);
    source.depthProperties().setZFar(0.5f);
    source.setMaterialOptions({ MaterialOption::NoLighting });
    source.setFaceCulling(FaceCulling::NoCull);
    source.setPolygonMode(PolygonMode::Points);

    Material copy;
    copy.assign(source);
    EXPECT_EQ(copy.frontProperties().ambient().color(), source.frontProperties().ambient().color());
    EXPECT_EQ(copy.frontProperties().shininess(), 40);
    EXPECT_EQ(copy.backProperties().diffuse().color(), source.backProperties().diffuse().color());
    EXPECT_EQ(copy.blendingMode(), BlendingMode::Custom);
    EXPECT_TRUE(copy.blendingParams().useAlphaFunc());
    EXPECT_EQ(copy.blendingParams().blendFuncDFactor(), BlendFunction::One);
    // The source never sets an alpha factor; One is expected because the copied separate switch is
    // off and alpha follows colour.
    EXPECT_EQ(copy.blendingParams().alphaBlendFuncDFactor(), BlendFunction::One);
    EXPECT_TRUE(copy.depthProperties().depthClamp());
    EXPECT_EQ(copy.depthProperties().zFar(), 0.5f);
    EXPECT_EQ(copy.materialOptions(), MaterialOptions { MaterialOption::NoLighting });
    EXPECT_EQ(copy.faceCulling(), FaceCulling::NoCull);
    EXPECT_EQ(copy.polygonMode(), PolygonMode::Points);

    // Depth properties are also assigned directly, without a material around them, to check their
    // own assign.
    DepthProperties depth;
    depth.assign(source.depthProperties());
    EXPECT_TRUE(depth.depthClamp());
}

// An owner that counts the change reports of its material.
class Owner : public tk::Persistent, public Notifiable {
public:
    // Keeps the sender as well as the count, so a test can tell which object the owner was told
    // about.
    void notifyChange(tk::Persistent* sender) override { senders.push_back(sender); }
    std::vector<tk::Persistent*> senders;
};

TEST(MaterialCopyTest, ChangesReachTheOwnerOnlyWhenSomethingChanges)
{
    Owner owner;
    Material material(&owner);
    // The change starts in a colour inside the face properties and travels up, and the owner must
    // see the material as sender, not the colour. How many reports arrive is left open here.
    material.frontProperties().diffuse().setRed(0.25f);
    ASSERT_FALSE(owner.senders.empty());
    EXPECT_EQ(owner.senders.back(), &material);

    owner.senders.clear();
    // None of these three calls alters anything: a new material is already Opaque with shininess
    // 0, and a near depth of -3 is clamped to the 0 it already holds.
    material.setBlendingMode(BlendingMode::Opaque);
    material.depthProperties().setZNear(-3);
    material.frontProperties().setShininess(0);
    EXPECT_TRUE(owner.senders.empty());
    material.setBlendingMode(BlendingMode::Additive);
    // One real change gives exactly one report.
    EXPECT_EQ(owner.senders.size(), 1u);
}

// A texture and a collection that write what is done with them into one log.
class FakeTexture : public MaterialTexture {
public:
    // The log is held by reference and belongs to the fixture, so it must outlive each fake.
    explicit FakeTexture(std::vector<std::string>& log) : m_log(log) {}
    bool enabled() const override { return isEnabled; }
    void apply(RenderContextInfo&) override { m_log.push_back("texture.apply"); }
    void unApply(RenderContextInfo&) override { m_log.push_back("texture.unApply"); }
    bool prepareBuildList() override { return true; }
    void destroyHandles() override {}
    bool isEnabled { true };

private:
    std::vector<std::string>& m_log;
};

class FakeCollection : public tk::Persistent, public MaterialTextureCollection {
public:
    explicit FakeCollection(std::vector<std::string>& log) : m_log(log) {}
    tk::Persistent& persistent() override { return *this; }
    int count() const override { return items; }
    // Only unit 0 can ever read as enabled, since that unit decides whether the material's own
    // texture is used.
    bool isTextureEnabled(int unit) const override { return unit == 0 && unitZeroEnabled; }
    void apply(RenderContextInfo&) override { m_log.push_back("collection.apply"); }
    void unApply(RenderContextInfo&) override { m_log.push_back("collection.unApply"); }
    void loaded() override {}
    int items { 1 };
    bool unitZeroEnabled { false };

private:
    std::vector<std::string>& m_log;
};

class MaterialTextureTest : public ::testing::Test {
protected:
    MaterialTextureTest()
    {
        // The factories capture this fixture, so they must not stay installed after it is gone.
        setMaterialTextureFactories({
            [this](Material&) { return std::make_unique<FakeTexture>(log); },
            [this](Material&) { return std::make_unique<FakeCollection>(log); },
        });
        m_driver.install(m_gl);
        setCurrentGl(&m_gl);
    }
    ~MaterialTextureTest() override
    {
        // Runs before the members are destroyed, so nothing global still points at m_gl or at the
        // capturing factories.
        setCurrentGl(nullptr);
        setMaterialTextureFactories(m_previousFactories);
    }

    // The textures library's own, put back for the tests that follow.
    MaterialTextureFactories m_previousFactories = (registerTexturesClasses(), materialTextureFactories());

    std::vector<std::string> log;
    engine::test::RecordingGl m_driver;
    EntryPoints m_gl;
    // Built over the entry points before the constructor body has the driver fill them; it has to
    // stay declared after m_gl, as members are initialised in declaration order.
    StateCache m_cache { m_gl };
};

TEST_F(MaterialTextureTest, AnEnabledUnitZeroItemReplacesTheTextureAndOtherItemsFollowIt)
{
    struct Case {
        bool texture;
        bool collection;
        bool unitZeroEnabled;
        std::vector<std::string> applied;
        std::vector<std::string> undone;
    };
    // Row two shows the nesting: texture then collection on apply, the reverse on unApply. In row
    // three the texture exists and is enabled, yet it is neither applied nor undone because the
    // collection has unit zero.
    const Case cases[] = {
        { true, false, false, { "texture.apply" }, { "texture.unApply" } },
        { true, true, false, { "texture.apply", "collection.apply" }, { "collection.unApply", "texture.unApply" } },
        { true, true, true, { "collection.apply" }, { "collection.unApply" } },
        { false, true, false, { "collection.apply" }, { "collection.unApply" } },
    };
    for (const Case& c : cases) {
        Material material;
        // The result is dropped because the call is made for its effect: asking for the texture
        // makes the factory create it.
        if (c.texture)
            material.texture();
        // The cast holds because the fixture's factory makes nothing but FakeCollection.
        if (c.collection)
            static_cast<FakeCollection*>(material.textureEx())->unitZeroEnabled = c.unitZeroEnabled;
        RenderContextInfo rci;
        rci.glStates = &m_cache;
        log.clear();
        material.apply(rci);
        EXPECT_EQ(log, c.applied);
        log.clear();
        EXPECT_FALSE(material.unApply(rci));
        EXPECT_EQ(log, c.undone);
    }
}

TEST(TexturesClassesTest, MaterialClassesAreRegistered)
{
    registerTexturesClasses();
    // Stored text names classes by these strings, so a renamed class could no longer be found when
    // such text is read.
    for (const char* name : { "TGLMaterial", "TGLFaceProperties", "TGLDepthProperties", "TGLBlendingParameters",
                              "TGLMaterialLibrary", "TGLShader" })
        EXPECT_NE(tk::getClass(name), nullptr) << name;
}

} // namespace
