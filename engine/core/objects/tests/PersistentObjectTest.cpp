/*
 * Checks that persistent objects save, load, clone, assign and get created from a stream, using
 * small test classes that store an archive version and one integer. The expected bytes are written
 * out by hand, so a change in the stream format shows up as a mismatch. Several failing calls are
 * followed by a look at the target's value or the count of live objects, which shows what a throw
 * leaves behind.
 */
#include "TestFolder.h"
#include "TestObjects.h"

#include "engine/core/objects/BinaryReader.h"
#include "engine/core/objects/FilerExceptions.h"
#include "engine/core/objects/FileStreamHooks.h"
#include "toolkit/base/MemoryStream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace engine {
namespace {

using test::OtherTestObject;
using test::TestObject;

class SignedObject : public TestObject {
public:
    using TestObject::TestObject;
    std::string fileSignature() const override { return "SIG"; }
};

TEST(PersistentObjectTest, StreamsStartWithTheSignatureAndCheckIt)
{
    const SignedObject object(5);
    // After the signature each integer is a type byte 2 and one value byte: 02 00 is version 0, 02
    // 05 is the value 5. The explicit length 7 is needed because the zero byte would otherwise end
    // the literal early.
    EXPECT_EQ(object.saveToString(), std::string("SIG\x02\x00\x02\x05", 7));

    SignedObject loaded;
    loaded.loadFromString(std::string("SIG\x02\x00\x02\x07", 7));
    EXPECT_EQ(loaded.value(), 7);
    for (const std::string& bad : { std::string("SIX\x02\x00\x02\x07", 7), std::string("SI") }) {
        SignedObject other(1);
        EXPECT_THROW(other.loadFromString(bad), InvalidFileSignature);
        // The value is still 1 because the signature is checked before the object reads its own
        // data.
        EXPECT_EQ(other.value(), 1);
    }
}

TEST(PersistentObjectTest, UnknownArchiveVersionsNameTheClassAndTheStream)
{
    TestObject object;
    try {
        object.loadFromString(std::string("\x02\x03\x02\x07", 4));
        FAIL();
    } catch (const FilerException& e) {
        EXPECT_STREQ(e.what(), "TTestObjectUnknown archive version: 3");
    }
    // Type byte 3 announces a two-byte integer, low byte first: 00 01 is 256.
    tk::MemoryStream stream(std::string_view("\x03\x00\x01", 3));
    stream.setName("keys.bin");
    try {
        object.loadFromStream(stream);
        FAIL();
    } catch (const FilerException& e) {
        EXPECT_STREQ(e.what(), "TTestObjectUnknown archive version: 256 (keys.bin)");
    }
}

TEST(PersistentObjectTest, ClonesAndAssignsOnlyWithinTheExactClass)
{
    const TestObject original(42);
    const auto clone = original.createClone();
    ASSERT_TRUE(clone);
    const PersistentObject& cloned = *clone;
    EXPECT_EQ(typeid(cloned), typeid(TestObject));
    EXPECT_EQ(static_cast<TestObject&>(*clone).value(), 42);

    OtherTestObject child(1);
    // The exact class counts in both directions: a parent is refused as the source for its child,
    // and a child for its parent.
    EXPECT_THROW(child.assign(original), tk::ConvertError);
    EXPECT_EQ(child.value(), 1);
    TestObject parent(2);
    EXPECT_THROW(parent.assign(child), tk::ConvertError);
}

TEST(PersistentObjectTest, CreationFromAFilerMakesTheNamedClassAndReadsIt)
{
    tk::MemoryStream stream(std::string("\x02\x00\x02\x09", 4));
    const auto reader = BinaryReader::create(stream);
    const auto made = createPersistentObjectFromFiler(OtherTestObject::staticClassInfo(), *reader);
    const PersistentObject& object = *made;
    EXPECT_EQ(typeid(object), typeid(OtherTestObject));
    EXPECT_EQ(static_cast<const TestObject&>(object).value(), 9);

    // The reader is reused, so the stream has to be rewound before each new creation.
    stream.setPosition(0);
    EXPECT_EQ(createFromFiler<TestObject>(*reader)->value(), 9);

    stream.setPosition(0);
    EXPECT_THROW(createPersistentObjectFromFiler(test::NotPersistentObject::staticClassInfo(), *reader), tk::ReadError);
    // Only the object held by made is left: the one from createFromFiler was a temporary, and the
    // refused creation left no test object.
    EXPECT_EQ(TestObject::alive(), 1);
}

TEST(PersistentObjectTest, FilesGoThroughTheFileRoutine)
{
    const std::string path = (testsupport::testFolder() / "persistent-object-test.bin").string();
    TestObject(9).saveToFile(path);
    TestObject loaded;
    loaded.loadFromFile(path);
    EXPECT_EQ(loaded.value(), 9);
    std::remove(path.c_str());
    try {
        loaded.loadFromFile(path);
        FAIL();
    } catch (const tk::Exception& e) {
        EXPECT_EQ(e.message(), "File not found: \"" + path + "\"");
    }
}

} // namespace
} // namespace engine
