/*
 * Checks how one texture-coordinate or per-unit call fans out to texture units, by comparing the
 * GL calls a recording driver collected with the expected ones. The fixture wires the recorder,
 * entry points, state cache and coordinator together, so a test sets a mapping, makes a call and
 * reads back both the record and the cache. The record grows until it is cleared, so the tests
 * clear it before a step whose exact calls matter. The last test builds its own set with a
 * different extension string.
 */
#include "engine/core/tests/RecordingGl.h"

#include "engine/core/gl/MultitextureCoordinator.h"
#include "engine/core/gl/StateCache.h"

#include "toolkit/base/Exception.h"

#include <gtest/gtest.h>

using namespace engine;
using engine::test::call;
using engine::test::GlCall;
using engine::test::RecordingGl;
using Strings = std::vector<std::string>;

namespace {

class MultitextureCoordinatorTest : public ::testing::Test {
protected:
    MultitextureCoordinatorTest() { m_driver.install(m_gl); }

    // The units fed by one texture-coordinate call.
    std::vector<double> coordinateUnits()
    {
        // Clearing first leaves just the calls of this one coordinate in the record, so whatever a
        // test recorded earlier is gone after this helper. The plain call counts as unit 0; the
        // multitexture call carries its unit in the first argument.
        m_driver.clear();
        m_coordinator.texCoord2f(0.25f, 0.75f);
        std::vector<double> units;
        for (const GlCall& made : m_driver.calls)
            units.push_back(made.name == "texCoord2f" ? 0 : made.arguments[0] - GL_TEXTURE0);
        return units;
    }

    // Declaration order matters: the cache is built from the entry points and the coordinator from
    // both. The fixture's constructor body fills the entry points only after these members have
    // been built.
    RecordingGl m_driver;
    EntryPoints m_gl;
    StateCache m_states { m_gl };
    MultitextureCoordinator m_coordinator { m_gl, m_states };
};

} // namespace

TEST_F(MultitextureCoordinatorTest, EachMappingFeedsItsUnits)
{
    EXPECT_EQ(m_coordinator.mapTexCoordMode(), MapTexCoordMode::Null);
    EXPECT_TRUE(coordinateUnits().empty());
    m_coordinator.mapTexCoordToMain();
    EXPECT_EQ(coordinateUnits(), std::vector<double> {0});
    m_coordinator.mapTexCoordToSecond();
    EXPECT_EQ(coordinateUnits(), std::vector<double> {1});
    // The mask has one bit per unit: 0x0A is binary 1010, so units 1 and 3 are fed.
    m_coordinator.mapTexCoordToArbitrary(0x0Au);
    EXPECT_EQ(coordinateUnits(), (std::vector<double> {1, 3}));
    EXPECT_EQ(m_coordinator.bitWiseMapping(), 0x0Au);

    m_coordinator.mapTexCoordToDual();
    m_driver.clear();
    m_coordinator.texCoord2f(0.25f, 0.75f);
    EXPECT_EQ(m_driver.calls,
              (std::vector<GlCall> {call("texCoord2f", {0.25, 0.75}), call("multiTexCoord2f", {GL_TEXTURE1, 0.25, 0.75})}));
}

TEST_F(MultitextureCoordinatorTest, UnitCallsSelectUnitsThroughTheStateCache)
{
    m_coordinator.mapTexCoordToDual();
    m_coordinator.enable(GL_TEXTURE_2D);
    // Unit 0 is already active, so it needs no select; unit 1 is selected afterwards and stays
    // active.
    EXPECT_EQ(m_driver.calls, (std::vector<GlCall> {call("enable", {GL_TEXTURE_2D}), call("activeTexture", {GL_TEXTURE1}),
                                                    call("enable", {GL_TEXTURE_2D})}));
    EXPECT_EQ(m_states.bindings().activeTexture(), 1u);

    m_driver.clear();
    m_coordinator.texCoordPointer(2, GL_FLOAT, 0, nullptr);
    // Unlike the active unit above, the client unit is put back to 0 after the last pointer.
    EXPECT_EQ(m_driver.names(),
              (Strings {"texCoordPointer", "clientActiveTexture", "texCoordPointer", "clientActiveTexture"}));
    EXPECT_EQ(m_driver.calls.back(), call("clientActiveTexture", {GL_TEXTURE0}));

    // Unit 1 is still active from the enable, so both units need a select. Ending on unit 0 shows
    // that unit 2 was served first, as listed.
    m_coordinator.mapTexCoordToArbitrary(std::vector<GLenum> {GL_TEXTURE2, GL_TEXTURE0});
    m_driver.clear();
    m_coordinator.texGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    EXPECT_EQ(m_driver.names(), (Strings {"activeTexture", "texGeni", "activeTexture", "texGeni"}));
    EXPECT_EQ(m_states.bindings().activeTexture(), 0u);
}

TEST_F(MultitextureCoordinatorTest, AForbiddenSecondUnitIsNeverFed)
{
    m_coordinator.forbidSecondTextureUnit();
    m_coordinator.mapTexCoordToSecond();
    EXPECT_EQ(m_coordinator.mapTexCoordMode(), MapTexCoordMode::Null);
    m_coordinator.enable(GL_TEXTURE_2D);
    EXPECT_TRUE(coordinateUnits().empty());

    // With unit 1 forbidden, the dual mapping shrinks to its remaining unit 0, while the
    // second-unit mapping above became Null.
    m_coordinator.mapTexCoordToDual();
    EXPECT_EQ(m_coordinator.mapTexCoordMode(), MapTexCoordMode::Main);

    m_coordinator.mapTexCoordToArbitrary(std::vector<GLenum> {GL_TEXTURE0, GL_TEXTURE1, GL_TEXTURE2});
    EXPECT_EQ(coordinateUnits(), (std::vector<double> {0, 2}));
    // Units 0 and 2 remain, which gives 1 + 4 = 5.
    EXPECT_EQ(m_coordinator.bitWiseMapping(), 5u);
}

TEST_F(MultitextureCoordinatorTest, BracketsApplyOnlyTheFinalMappingAndTheStateStackRestores)
{
    m_coordinator.mapTexCoordToMain();
    m_coordinator.beginUpdate();
    m_coordinator.mapTexCoordToDual();
    // Inside a bracket the mode still reports the applied mapping, while the mask already reports
    // the pending one: units 0 and 1 give 3.
    EXPECT_EQ(m_coordinator.mapTexCoordMode(), MapTexCoordMode::Main);
    EXPECT_EQ(m_coordinator.bitWiseMapping(), 3u);
    m_coordinator.beginUpdate();
    m_coordinator.mapTexCoordToMain();
    m_coordinator.endUpdate();
    // The inner end closed just one level, so the bracket is still open and the state stack
    // refuses a push.
    EXPECT_THROW(m_coordinator.pushState(), tk::AssertionFailed);
    m_coordinator.endUpdate();
    EXPECT_EQ(m_coordinator.mapTexCoordMode(), MapTexCoordMode::Main);
    EXPECT_THROW(m_coordinator.endUpdate(), tk::AssertionFailed);

    // Adding 4 to Main's mask of 1 gives 5 and turns the mode into Arbitrary.
    m_coordinator.mapTexCoordToArbitraryAdd(4);
    EXPECT_EQ(m_coordinator.bitWiseMapping(), 5u);

    m_coordinator.pushState();
    m_coordinator.mapTexCoordToDual();
    m_coordinator.popState();
    EXPECT_EQ(m_coordinator.mapTexCoordMode(), MapTexCoordMode::Arbitrary);
    EXPECT_EQ(coordinateUnits(), (std::vector<double> {0, 2}));
    EXPECT_THROW(m_coordinator.popState(), tk::AssertionFailed);

    m_coordinator.mapTexCoordToNull();
    // Null has no mask to report, so asking for it throws instead of returning 0.
    EXPECT_THROW(m_coordinator.bitWiseMapping(), tk::AssertionFailed);
}

TEST(MultitextureCoordinator, MultitextureMappingsNeedTheExtension)
{
    // The extension string lacks multitexturing, so mappings that need unit 1 throw and leave the
    // earlier Main mapping in place.
    RecordingGl driver("GL_EXT_texture3D");
    EntryPoints gl;
    driver.install(gl);
    StateCache states(gl);
    MultitextureCoordinator coordinator(gl, states);
    coordinator.mapTexCoordToMain();
    EXPECT_THROW(coordinator.mapTexCoordToSecond(), tk::AssertionFailed);
    EXPECT_THROW(coordinator.mapTexCoordToDual(), tk::AssertionFailed);
    EXPECT_EQ(coordinator.mapTexCoordMode(), MapTexCoordMode::Main);
}
