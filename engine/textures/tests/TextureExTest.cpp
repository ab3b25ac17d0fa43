/*
 * Checks how a collection of extra textures puts its items on their texture units and takes them
 * off again, by reading back the GL calls a fake driver records. The fixture supplies items with
 * small bitmaps and turns the recorded calls into a short trace; a test clears the record, calls
 * apply, then unApply, and compares. Each apply is matched by an unApply, which pops the texture
 * matrices that apply pushed.
 */
#include "engine/textures/TextureEx.h"

#include "TexturesTestFixtures.h"

#include "engine/core/gl/MultitextureCoordinator.h"
#include "engine/core/gl/StateCache.h"
#include "engine/core/objects/Coordinates.h"
#include "engine/core/RenderContextInfo.h"
#include "engine/core/testing/FakeContext.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TexturesClasses.h"
#include "toolkit/graphics/Bitmap.h"

#include <gtest/gtest.h>

using namespace engine;
using engine::testing::FakeContext;
using engine::testing::FakeContextTest;
using engine::testing::GlCall;
using engine::testing::RecordingGl;

namespace {

// A collection of extra textures in a current fake context with four texture units.
class TextureExTest : public FakeContextTest {
protected:
    // This body runs before m_collection and the base fixture are destroyed, so the texture
    // handles are released while their items still exist.
    ~TextureExTest() override
    {
        for (int index = 0; index < m_collection.count(); ++index)
            m_collection.item(index)->texture().destroyHandles();
    }

    // Tests hold references to two items at once, so an item must keep its address when another is
    // added. The texture is enabled here because apply passes over disabled ones.
    TextureExItem& addItem(int unit)
    {
        TextureExItem& item = *m_collection.add();
        item.setTextureIndex(unit);
        item.texture().assign(tk::Bitmap(8, 8, tk::PixelFormat::Bit24));
        item.texture().setDisabled(false);
        return item;
    }

    // The calls that select units, bind, enable and handle texture matrices, as readable words.
    std::vector<std::string> unitTrace() const
    {
        std::vector<std::string> trace;
        for (const GlCall& call : m_driver.calls) {
            // Evaluated after the name has matched, so at() is not reached for calls recorded
            // without arguments, such as popMatrix.
            const auto argument = [&](std::size_t index) { return static_cast<GLenum>(call.arguments.at(index)); };
            if (call.name == "activeTexture")
                trace.push_back("unit " + std::to_string(argument(0) - GL_TEXTURE0));
            else if (call.name == "bindTexture")
                trace.push_back("bind");
            else if (call.name == "matrixMode")
                trace.push_back(argument(0) == GL_TEXTURE ? "texture matrices" : "model-view matrices");
            else if (call.name == "pushMatrix" || call.name == "popMatrix" || call.name == "loadIdentity" ||
                     call.name == "loadMatrixf")
                trace.push_back(call.name);
            else if ((call.name == "enable" || call.name == "disable") && argument(0) == GL_TEXTURE_2D)
                trace.push_back(call.name + " 2D");
        }
        return trace;
    }

    int unitCountQueries() const
    {
        int count = 0;
        for (const GlCall& call : m_driver.calls)
            count += call.name == "getIntegerv" && call.arguments.at(0) == GL_MAX_TEXTURE_UNITS ? 1 : 0;
        return count;
    }

    TextureEx m_collection;
};

TEST_F(TextureExTest, TwoItemsApplyOnTheirUnitsUnderTheirOwnMatricesAndUndoInTurn)
{
    addItem(1);
    TextureExItem& scaled = addItem(2);
    // A scale other than 1 makes this item load a matrix of its own, while the first item keeps
    // the identity.
    scaled.textureScale().setAsVector({ 2, 2, 1, 0 });
    ASSERT_FALSE(scaled.textureMatrixIsIdentity());
    // As the material does after streaming: the unscaled item loads the identity.
    m_collection.loaded();
    // Upload both first, so that the trace shows only what every frame sends.
    for (int index = 0; index < 2; ++index)
        m_collection.item(index)->texture().handle();
    m_driver.clear();
    m_driver.loadedMatrices.clear();

    m_collection.apply(m_rci);
    // Each item sets its matrix, then binds and enables its texture. Both steps return to unit 0,
    // and the matrix mode returns to model-view, so the code that follows finds the usual state.
    const std::vector<std::string> applied {
        "unit 1", "texture matrices", "pushMatrix", "loadIdentity", "model-view matrices", "unit 0",
        "unit 1", "bind", "enable 2D", "unit 0",
        "unit 2", "texture matrices", "pushMatrix", "loadMatrixf", "model-view matrices", "unit 0",
        "unit 2", "bind", "enable 2D", "unit 0",
    };
    EXPECT_EQ(unitTrace(), applied);
    // One matrix for two items, since the unscaled one goes through loadIdentity.
    ASSERT_EQ(m_driver.loadedMatrices.size(), 1u);
    const std::array<float, 16> twoByTwo { 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 };
    EXPECT_EQ(m_driver.loadedMatrices[0], twoByTwo);
    // Both take the mesh's texture coordinates.
    EXPECT_EQ(m_context.multitextureCoordinator().bitWiseMapping() & 0b110u, 0b110u);

    m_driver.clear();
    m_collection.unApply(m_rci);
    // Items are undone in the order they were applied, not in reverse. That works because each
    // unit has its own texture matrix stack, so each popMatrix must come while its item's unit is
    // active.
    const std::vector<std::string> undone {
        "unit 1", "disable 2D", "unit 0", "unit 1", "texture matrices", "popMatrix", "model-view matrices", "unit 0",
        "unit 2", "disable 2D", "unit 0", "unit 2", "texture matrices", "popMatrix", "model-view matrices", "unit 0",
    };
    EXPECT_EQ(unitTrace(), undone);
    EXPECT_FALSE(m_collection.item(0)->applied());
    EXPECT_FALSE(m_collection.item(1)->applied());
}

// With four units the valid numbers are 0 to 3. Unit 5 is past the end, while unit 3 exists, so
// nothing but the disabled flag keeps the second item off.
TEST_F(TextureExTest, UnitsPastTheContextsCountAndDisabledTexturesAreLeftAlone)
{
    TextureExItem& pastTheEnd = addItem(5);
    TextureExItem& disabled = addItem(3);
    disabled.texture().setDisabled(true);
    m_driver.clear();

    m_collection.apply(m_rci);
    EXPECT_FALSE(pastTheEnd.applied());
    EXPECT_FALSE(disabled.applied());
    m_collection.unApply(m_rci);
    EXPECT_TRUE(unitTrace().empty());
    EXPECT_EQ(m_context.glStates().bindings().activeTexture(), 0u);
}

TEST_F(TextureExTest, TheUnitCountIsAskedOncePerContext)
{
    addItem(1);
    for (int frame = 0; frame < 3; ++frame) {
        m_collection.apply(m_rci);
        m_collection.unApply(m_rci);
    }
    EXPECT_EQ(unitCountQueries(), 1);

    m_context.deactivate();
    FakeContext other;
    other.createContext(nullptr);
    other.activate();
    other.multitextureCoordinator().mapTexCoordToMain();
    m_collection.apply(m_rci);
    m_collection.unApply(m_rci);
    // The texture's handle in the second context has to be released while that context is still
    // current.
    m_collection.item(0)->texture().destroyHandles();
    other.deactivate();
    // Made current again for the fixture's destructor, which releases the handles in this context.
    m_context.activate();
    EXPECT_EQ(unitCountQueries(), 2);
}

TEST(TextureExItemTest, UnitsFollowItemIdsAndEnabledTexturesAreFoundByUnit)
{
    registerTexturesClasses();
    TextureEx collection;
    EXPECT_EQ(collection.add()->textureIndex(), 0);
    EXPECT_EQ(collection.add()->textureIndex(), 1);
    // Leaves one item, on unit 1. The next item still gets 2, so new units follow a running id,
    // not the item count, which would give 1 again.
    collection.tk::Collection::remove(0);
    TextureExItem& third = *collection.add();
    EXPECT_EQ(third.textureIndex(), 2);
    EXPECT_EQ(third.displayName(), "Tex [2]");
    third.setTextureIndex(-3);
    EXPECT_EQ(third.textureIndex(), 0);

    // Two items on unit 2, only one enabled.
    collection.item(0)->setTextureIndex(2);
    // Item 0 was never enabled, so the answer for unit 2 hangs on this item alone; the lookup has
    // to go on past a disabled match.
    third.setTextureIndex(2);
    third.texture().setDisabled(false);
    EXPECT_TRUE(collection.isTextureEnabled(2));
    EXPECT_FALSE(collection.isTextureEnabled(1));
    third.texture().setDisabled(true);
    EXPECT_FALSE(collection.isTextureEnabled(2));
}

} // namespace
