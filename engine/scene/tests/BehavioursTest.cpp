// Behaviours and effects: which collection takes which class, their stream form and the
// name paths.

#include "TestScene.h"

#include "toolkit/base/Exception.h"
#include "toolkit/base/MemoryStream.h"
#include "toolkit/base/Reader.h"
#include "toolkit/base/Writer.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

// Drives the behaviour and effect collections of a BaseSceneObject and compares counts, name paths
// and stored bytes with expected ones. The fixture registers the test classes before each test,
// because a stored collection names its items' classes as text and reading has to find them by
// that name. In the stream tests an inner block ends the Writer before the bytes are looked at,
// and expected bytes are built with a second Writer, so no test depends on how integers and
// strings are encoded.
class BehavioursTest : public ::testing::Test {
protected:
    void SetUp() override { registerTestClasses(); }
};

TEST_F(BehavioursTest, EachCollectionRefusesTheOtherKind)
{
    BaseSceneObject node;
    EXPECT_THROW(node.addNewBehaviour(TestEffect::staticItemClass()), tk::AssertionFailed);
    EXPECT_THROW(node.addNewEffect(CountingBehaviour::staticItemClass()), tk::AssertionFailed);
    Behaviour& first = node.getOrCreateBehaviour(CountingBehaviour::staticItemClass());
    EXPECT_EQ(&node.getOrCreateBehaviour(CountingBehaviour::staticItemClass()), &first);
    node.addNewEffect(TestEffect::staticItemClass());
    // One of each: the two refused adds left nothing behind, and the second getOrCreateBehaviour
    // call found the first item instead of making another.
    EXPECT_EQ(node.behaviours().count(), 1);
    EXPECT_EQ(node.effects().count(), 1);
}

TEST_F(BehavioursTest, NamePathsFollowTheOwner)
{
    BaseSceneObject node;
    EXPECT_EQ(node.behaviours().namePath(), "TGLBehaviours");
    EXPECT_EQ(node.effects().namePath(), "TGLObjectEffects");
    // The collections already exist here, so their paths must follow the owner's current name and
    // not one taken when they were made.
    node.setName("Cube1");
    EXPECT_EQ(node.behaviours().namePath(), "Cube1.Behaviours");
    EXPECT_EQ(node.effects().namePath(), "Cube1.Effects");
}

TEST_F(BehavioursTest, AnEffectIsStoredAsItemDataAndTwoZeros)
{
    BaseSceneObject node;
    node.addNewEffect(TestEffect::staticItemClass()).setName("glow");
    tk::MemoryStream written;
    {
        tk::Writer writer(written);
        node.effects().item(0)->writeToFiler(writer);
    }
    tk::MemoryStream expected;
    {
        tk::Writer writer(expected);
        // The first 0 and the name are the item's data; the last two zeros are what the effect
        // adds.
        writer.writeInteger(0);
        writer.writeString("glow");
        writer.writeInteger(0);
        writer.writeInteger(0);
    }
    EXPECT_EQ(written.dataString(), expected.dataString());
}

TEST_F(BehavioursTest, AnOlderCollectionGivesEachEffectItsLastIntegerOnly)
{
    // No signature: the count, then per item its class name and the effect's version.
    tk::MemoryStream stream;
    {
        tk::Writer writer(stream);
        writer.writeInteger(2);
        writer.writeString("TTestEffect");
        writer.writeInteger(0);
        writer.writeString("TGLObjectEffect");
        writer.writeInteger(0);
    }
    // Writing left the position at the end, so without this the Reader would find nothing.
    stream.setPosition(0);
    tk::Reader reader(stream);
    BaseSceneObject node;
    node.effects().readFromFiler(reader);
    EXPECT_EQ(node.effects().count(), 2);
    // Ending exactly at the end shows that one integer was taken per effect; reading the longer
    // form, with a name, would have run into the next class name.
    EXPECT_EQ(stream.position(), stream.size());
}

TEST_F(BehavioursTest, CollectionsRoundTripAndBadVersionsAreRefused)
{
    BaseSceneObject node;
    auto& behaviour = static_cast<CountingBehaviour&>(node.addNewBehaviour(CountingBehaviour::staticItemClass()));
    behaviour.setName("spin");
    behaviour.value = 42;
    tk::MemoryStream stream;
    {
        tk::Writer writer(stream);
        node.behaviours().writeToFiler(writer);
    }
    BaseSceneObject copy;
    stream.setPosition(0);
    {
        tk::Reader reader(stream);
        copy.behaviours().readFromFiler(reader);
    }
    // Stops the test here if the collection is empty, since behaviour(0) below needs an item.
    ASSERT_EQ(copy.behaviours().count(), 1);
    auto& read = static_cast<CountingBehaviour&>(copy.behaviours().behaviour(0));
    EXPECT_EQ(read.name(), "spin");
    EXPECT_EQ(read.value, 42);

    // The same collection with the behaviour's version turned to 1.
    std::string bytes = stream.dataString();
    tk::MemoryStream versionOne;
    {
        tk::Writer writer(versionOne);
        writer.writeInteger(0);
        writer.writeString("spin");
        writer.writeInteger(1);
    }
    tk::MemoryStream good;
    {
        tk::Writer writer(good);
        writer.writeInteger(0);
        writer.writeString("spin");
        writer.writeInteger(0);
    }
    // Searching for the whole run 0, "spin", 0 finds the behaviour's data wherever the
    // collection's own header and class name end.
    const auto at = bytes.find(good.dataString());
    // Replacing at npos would throw std::out_of_range and hide the real cause.
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, good.dataString().size(), versionOne.dataString());
    tk::MemoryStream bad(bytes);
    tk::Reader reader(bad);
    BaseSceneObject refused;
    EXPECT_THROW(refused.behaviours().readFromFiler(reader), tk::AssertionFailed);
    // The item whose version was refused must not stay behind half read.
    EXPECT_EQ(refused.behaviours().count(), 0);
}

} // namespace
} // namespace engine::test
