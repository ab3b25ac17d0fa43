// Lights and fog: the light setters, the per-frame upload of the light slots against the
// recording GL, and the fog parameters a context receives.

#include "TestScene.h"

#include "engine/core/gl/GlConstants.h"
#include "engine/core/gl/StateCache.h"
#include "engine/core/tests/FakeContext.h"
#include "engine/core/tests/RecordingGl.h"
#include "engine/scene/FogEnvironment.h"
#include "engine/scene/LightSource.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace engine::test {
namespace {


// Checks the light and fog objects first through their setters, then through the GL calls they
// cause. Upload tests set the driver's light limit, switch the cached lights on, clear the
// recorded calls where only new ones matter, and run setupLights on the slots. They then compare
// both sides: the cached lighting state and the arguments the recording GL received. The fog tests
// do the same with applyFog, and also read the context's events to see who activated it.
TEST(LightSource, SpotCutOffTakesAConeUpToNinetyDegreesOrNone)
{
    LightSource light;
    // The cases run in order on one light, so a refused value shows as the one before it: 120
    // leaves 45, -1 leaves 180 and 90.5 leaves 90. 180 stands for no cone and is the only value
    // above 90 that is taken.
    const struct {
        float value;
        float expected;
    } cases[] = { { 45, 45 }, { 120, 45 }, { 180, 180 }, { -1, 180 }, { 90, 90 }, { 90.5f, 90 }, { 0, 0 } };
    for (const auto& c : cases) {
        light.setSpotCutOff(c.value);
        EXPECT_EQ(light.spotCutOff(), c.expected) << "after " << c.value;
    }
}

TEST(LightSource, OnlyPositionalLightsAreAttenuated)
{
    LightSource light;
    EXPECT_FALSE(light.attenuated());
    light.setLinearAttenuation(0.5f);
    EXPECT_TRUE(light.attenuated());
    light.setLightStyle(LightStyle::Parallel);
    EXPECT_FALSE(light.attenuated());
    // The factor is not set again: the parallel style only ignored it, and it counts once more as
    // soon as the style changes.
    light.setLightStyle(LightStyle::ParallelSpot);
    EXPECT_TRUE(light.attenuated());
}

TEST(LightSource, SpotDirectionAndColourChangesReachTheScene)
{
    TestScene scene;
    scene.createRoot();
    auto* light = new LightSource(scene.root);
    scene.root->addChild(light);
    light->matrix();

    scene.notifications = 0;
    light->spotDirection().setX(1);
    EXPECT_GT(scene.notifications, 0);
    EXPECT_TRUE(light->changes().contains(ObjectChange::Transformation));

    scene.notifications = 0;
    light->diffuse().setRed(0.5f);
    EXPECT_GT(scene.notifications, 0);

    // Neither call changes anything: the light already shines, and 120 is out of range, so the
    // cut-off stays as it was.
    scene.notifications = 0;
    light->setShining(true);
    light->setSpotCutOff(120);
    EXPECT_EQ(scene.notifications, 0);
}

// Lights in a scene tree with a fake context current, whose GL offers `maxLights` lights.
class SetupLightsTest : public ::testing::Test {
protected:
    // Fills slots 0 and 1 with lights whose ids match their slots; the other six slots stay null,
    // so the tests also cover empty ones.
    SetupLightsTest()
    {
        scene.createRoot();
        m_context.createContext(nullptr);
        m_context.activate();
        for (int i = 0; i < 2; ++i) {
            auto* light = new LightSource(scene.root);
            light->setLightId(i);
            scene.root->addChild(light);
            slots[static_cast<std::size_t>(i)] = light;
        }
    }
    ~SetupLightsTest() override { m_context.deactivate(); }

    LightingState& lighting() { return m_context.glStates().lighting(); }

    // Switches every cached light on, so that switching one off shows as a GL call.
    void enableAll(int count)
    {
        for (int k = 0; k < count; ++k)
            lighting().setLightEnabling(k, true);
        // Forgets the calls made by the switching itself, leaving only those of the code under
        // test.
        driver.clear();
    }

    RecordingGl driver;
    TestScene scene;
    std::array<LightSource*, 8> slots {};

private:
    FakeContext m_context;
};

TEST_F(SetupLightsTest, ADarkLightIsSwitchedOffWithoutItsParameters)
{
    driver.integers[GL_MAX_LIGHTS] = 8;
    slots[1]->setShining(false);
    slots[0]->diffuse().setColor(0.25f, 0.5f, 0.75f, 1);
    enableAll(8);

    setupLights(slots, 8);

    EXPECT_TRUE(lighting().lightEnabling(0));
    // Light 1 has a source that does not shine and lights 2 to 7 have no source; both kinds must
    // end up off.
    for (int k = 1; k < 8; ++k)
        EXPECT_FALSE(lighting().lightEnabling(k)) << "light " << k;
    for (const GlCall& call : driver.callsNamed("lightfv"))
        EXPECT_EQ(call.arguments[0], GL_LIGHT0) << "a parameter of a dark light was sent";
    // These colour values are exact in binary, so floats recorded as doubles can be compared for
    // equality.
    const std::vector<double> diffuse { GL_LIGHT0, GL_DIFFUSE, 0.25, 0.5, 0.75, 1 };
    EXPECT_NE(std::find_if(driver.calls.begin(), driver.calls.end(),
                  [&](const GlCall& c) { return c.name == "lightfv" && c.arguments == diffuse; }),
        driver.calls.end());
}

TEST_F(SetupLightsTest, LightsBeyondTheFrameLimitAreOff)
{
    driver.integers[GL_MAX_LIGHTS] = 8;
    enableAll(8);
    // The driver offers eight lights and slot 1 holds a shining one, so only the limit of 1 passed
    // here can switch it off.
    setupLights(slots, 1);
    EXPECT_TRUE(lighting().lightEnabling(0));
    EXPECT_FALSE(lighting().lightEnabling(1));
}

TEST_F(SetupLightsTest, ADriverWithMoreLightsThanTheCacheHolds)
{
    driver.integers[GL_MAX_LIGHTS] = 32;
    enableAll(lightCount);
    // Driver and caller both say 32 while there are only eight slots, so setupLights itself has to
    // stop at what the slots and the cache hold.
    EXPECT_NO_THROW(setupLights(slots, 32));
    // Starts at 2 because slots 0 and 1 hold shining lights.
    for (int k = 2; k < lightCount; ++k)
        EXPECT_FALSE(lighting().lightEnabling(k)) << "light " << k;
}

TEST_F(SetupLightsTest, AParallelLightShinesAlongItsSpotDirection)
{
    driver.integers[GL_MAX_LIGHTS] = 8;
    LightSource& light = *slots[0];
    light.setLightStyle(LightStyle::Parallel);
    light.position().setPoint(5, 5, 5);
    setupLights(slots, 8);

    const std::vector<GlCall> placed = driver.callsNamed("lightfv");
    ASSERT_FALSE(placed.empty());
    // GL gets the spot direction with w = 0, which makes it a directional light. The cache,
    // checked next, keeps the light's own position (5, 5, 5) with the same w, so the two differ on
    // purpose.
    EXPECT_EQ(placed.front().arguments, (std::vector<double> { GL_LIGHT0, GL_POSITION, 0, 0, -1, 0 }));
    EXPECT_EQ(lighting().lightPosition(0), (Vector4f { 5, 5, 5, 0 }));

    // A positional spot with a cone sends its position as held, then its spot direction.
    driver.clear();
    light.setLightStyle(LightStyle::Spot);
    light.setSpotCutOff(30);
    setupLights(slots, 8);
    const std::vector<GlCall> spot = driver.callsNamed("lightfv");
    // The two calls indexed below must exist; calls for further parameters may follow them.
    ASSERT_GE(spot.size(), 2u);
    EXPECT_EQ(spot[0].arguments, (std::vector<double> { GL_LIGHT0, GL_POSITION, 5, 5, 5, 1 }));
    EXPECT_EQ(spot[1].arguments, (std::vector<double> { GL_LIGHT0, GL_SPOT_DIRECTION, 0, 0, -1 }));
    EXPECT_EQ(lighting().lightPosition(0), (Vector4f { 5, 5, 5, 1 }));
}

// Creates the context but leaves it inactive, so each test decides whether applyFog finds it
// current. The added extension is the one that defines the fog distance mode parameter.
class FogTest : public ::testing::Test {
protected:
    FogTest()
        : driver(std::string(RecordingGl::defaultExtensions) + " GL_NV_fog_distance")
    {
        context.createContext(nullptr);
    }

    RecordingGl driver;
    FakeContext context;
    FogEnvironment fog;
};

TEST_F(FogTest, ExponentialFogTakesItsDensityFromTheColourAlpha)
{
    fog.fogColor().setColor(0.1f, 0.2f, 0.3f, 0.3f);
    fog.setFogMode(FogMode::Exp);
    fog.setFogDistance(FogDistance::EyeRadial);
    fog.applyFog(&context);

    // The context was not current, so applyFog activated it and released it again.
    EXPECT_EQ(context.events, (std::vector<std::string> { "activate", "deactivate" }));
    const std::vector<GlCall> modes = driver.callsNamed("fogi");
    ASSERT_EQ(modes.size(), 2u);
    EXPECT_EQ(modes[0].arguments, (std::vector<double> { GL_FOG_MODE, GL_EXP }));
    EXPECT_EQ(modes[1].arguments, (std::vector<double> { GL_FOG_DISTANCE_MODE_NV, GL_EYE_RADIAL_NV }));
    const std::vector<GlCall> values = driver.callsNamed("fogf");
    ASSERT_EQ(values.size(), 3u);
    // The density is the colour's alpha. It is written 0.3f because the recorded double comes from
    // a float and would not equal 0.3.
    EXPECT_EQ(values[0].arguments, (std::vector<double> { GL_FOG_DENSITY, 0.3f }));
    EXPECT_EQ(values[1].arguments, (std::vector<double> { GL_FOG_START, 10 }));
    EXPECT_EQ(values[2].arguments, (std::vector<double> { GL_FOG_END, 1000 }));
    EXPECT_EQ(driver.callsNamed("fogfv").at(0).arguments,
        (std::vector<double> { GL_FOG_COLOR, 0.1f, 0.2f, 0.3f, 0.3f }));
}

TEST_F(FogTest, LinearFogSendsNoDensityAndNothingWithoutAContext)
{
    fog.applyFog(nullptr);
    EXPECT_TRUE(driver.calls.empty());

    context.activate();
    fog.applyFog(&context);
    // The one event is the test's own activation: a context already current is neither activated
    // again nor released.
    EXPECT_EQ(context.events, (std::vector<std::string> { "activate" }));
    EXPECT_EQ(driver.callsNamed("fogi").at(0).arguments, (std::vector<double> { GL_FOG_MODE, GL_LINEAR }));
    // Start and end only; the density is the third value that exponential fog sends.
    EXPECT_EQ(driver.callsNamed("fogf").size(), 2u);
    context.deactivate();
}

TEST_F(FogTest, DefaultValuesIgnoreTheColour)
{
    fog.fogColor().setColor(1, 0, 0, 1);
    EXPECT_TRUE(fog.isAtDefaultValues());
    fog.setFogEnd(500);
    EXPECT_FALSE(fog.isAtDefaultValues());

    FogEnvironment copy;
    copy.assign(fog);
    EXPECT_EQ(copy.fogEnd(), 500);
    // The colour is copied even though it does not count as a departure from the defaults.
    EXPECT_EQ(copy.fogColor().color(), (Vector4f { 1, 0, 0, 1 }));
}

} // namespace
} // namespace engine::test
