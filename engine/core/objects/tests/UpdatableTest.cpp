/*
 * Tests how change notifications travel from an object to its owner, and how file access can be
 * redirected through hooks. Subclasses that count the notifications they receive stand in as
 * owners, which makes batching and forwarding visible. The file tests share hooks that outlive a
 * single test, so a fixture clears them after each one.
 */
#include "engine/core/objects/DataFile.h"
#include "engine/core/objects/FileStreamHooks.h"
#include "engine/core/objects/UpdatableComponent.h"
#include "engine/core/objects/UpdatableObject.h"
#include "TestFolder.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/MemoryStream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace engine {
namespace {

// Counts every call that arrives and then passes it on, so the count does not depend on whether
// the base class reports further.
class CountingObject : public UpdatableObject {
public:
    using UpdatableObject::UpdatableObject;
    void notifyChange(tk::Persistent* sender) override
    {
        ++received;
        UpdatableObject::notifyChange(sender);
    }
    int received { 0 };
};

// Also remembers the sender, to show who appears as the source at each level of the ownership
// chain.
class CountingComponent : public UpdatableComponent {
public:
    using UpdatableComponent::UpdatableComponent;
    void notifyChange(tk::Persistent* sender) override
    {
        ++received;
        lastSender = sender;
        UpdatableComponent::notifyChange(sender);
    }
    int received { 0 };
    tk::Persistent* lastSender { nullptr };
};

TEST(UpdatableTest, ABracketReportsOnceAtTheOutermostEnd)
{
    CountingObject owner;
    UpdatableObject part(&owner);
    int events = 0;
    part.onNotifyChange = [&events, &part](tk::Persistent* sender) {
        ++events;
        EXPECT_EQ(sender, &part);
    };
    part.beginUpdate();
    part.beginUpdate();
    part.notifyChange(&part);
    part.notifyChange(&part);
    // Two begins need two ends. This one takes the depth from 2 to 1, so the two changes are still
    // held back; the second end reaches 0 and reports them as one.
    part.endUpdate();
    EXPECT_EQ(owner.received, 0);
    EXPECT_EQ(events, 0);
    part.endUpdate();
    EXPECT_EQ(owner.received, 1);
    EXPECT_EQ(events, 1);
    // Outside a bracket a change is reported at once. The handler still sees the part as the
    // sender although null was passed in.
    part.notifyChange(nullptr);
    EXPECT_EQ(owner.received, 2);
    EXPECT_EQ(events, 2);
}

TEST(UpdatableTest, AnUnbalancedEndAssertsAndKeepsNotifying)
{
    CountingObject owner;
    UpdatableObject part(&owner);
    EXPECT_THROW(part.endUpdate(), tk::AssertionFailed);
    // The depth must not stay at -1 after the failed end, or later changes would be judged against
    // a wrong depth. The next notification shows that they still get through.
    EXPECT_EQ(part.updating(), 0);
    part.notifyChange(&part);
    EXPECT_EQ(owner.received, 1);
}

TEST(UpdatableTest, ChangesClimbTheOwnershipChainOneLevelAtATime)
{
    CountingComponent scene;
    auto* object = new CountingComponent(&scene);
    UpdatableObject part(object);
    part.notifyChange(&part);
    EXPECT_EQ(object->received, 1);
    EXPECT_EQ(object->lastSender, &part);
    EXPECT_EQ(scene.received, 1);
    // The scene sees the component below it as the sender, not the part where the change began:
    // each level passes itself on.
    EXPECT_EQ(scene.lastSender, object);

    // Any other owner hears nothing, but the event still fires.
    tk::Component plainOwner;
    UpdatableObject loose(&plainOwner);
    int events = 0;
    loose.onNotifyChange = [&events](tk::Persistent*) { ++events; };
    loose.notifyChange(&loose);
    EXPECT_EQ(events, 1);
}

class FileHooksTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The hooks are set through free functions and are not tied to a test object, so they
        // would carry over into later tests. Empty functions remove them, also after a failed
        // check.
        setCreateFileStreamHook({});
        setFileStreamExistsHook({});
    }
    std::string path(const char* name) const { return (testsupport::testFolder() / name).string(); }
};

TEST_F(FileHooksTest, MissingFilesAreReportedByTheirNameExceptWhenCreating)
{
    for (const FileOpenMode mode : { FileOpenMode::Read, FileOpenMode::ReadDenyWrite, FileOpenMode::ReadDenyNone }) {
        try {
            openFileStream("no/such/file.dat", mode);
            FAIL();
        } catch (const tk::Exception& e) {
            EXPECT_EQ(e.message(), "File not found: \"no/such/file.dat\"");
        }
    }
    const std::string created = path("file-hooks-test.dat");
    // Removes a leftover from an earlier run, so that the next call really creates the file.
    std::remove(created.c_str());
    // The stream is a temporary and is closed at the end of the statement, so the byte is in the
    // file before its size is checked.
    openFileStream(created, FileOpenMode::Create)->writeBuffer("x", 1);
    EXPECT_TRUE(checkFileExists(created));
    EXPECT_EQ(openFileStream(created, FileOpenMode::Read)->size(), 1);
    std::remove(created.c_str());
}

TEST_F(FileHooksTest, InstalledHooksAnswerInstead)
{
    EXPECT_FALSE(areFileHooksInstalled());
    FileOpenMode seenMode {};
    setCreateFileStreamHook([&seenMode](const std::string&, FileOpenMode mode) -> std::unique_ptr<tk::Stream> {
        seenMode = mode;
        // A null result is passed through to the caller of openFileStream unchanged.
        return nullptr;
    });
    // One hook alone does not count as installed; the answer turns true once the exists hook is
    // set as well.
    EXPECT_FALSE(areFileHooksInstalled());
    EXPECT_EQ(openFileStream("missing.dat", FileOpenMode::ReadDenyWrite), nullptr);
    EXPECT_EQ(seenMode, FileOpenMode::ReadDenyWrite);
    setFileStreamExistsHook([](const std::string& name) { return name == "virtual.dat"; });
    EXPECT_TRUE(areFileHooksInstalled());
    EXPECT_TRUE(checkFileExists("virtual.dat"));
    // A caller that needs a stream gets an error rather than a null stream.
    DataFile file;
    // The first hook is still in place and returns null, so the load ends in a stream error.
    EXPECT_THROW(file.loadFromFile("dir/virtual.dat"), tk::StreamError);
}

TEST_F(FileHooksTest, DataFilesNameTheirResourceEvenWhenLoadingFails)
{
    const std::string existing = path("data-file-test.obj");
    // Creates an empty file and closes it at once, since the returned stream is not kept.
    openFileStream(existing, FileOpenMode::Create);
    DataFile file;
    try {
        file.loadFromFile(existing);
        FAIL();
    } catch (const tk::AssertionFailed& e) {
        // Searching backwards from position 0 can match only at the start, so this tests the
        // beginning of the message and lets other text follow.
        EXPECT_EQ(e.message().rfind("Import for TGLDataFile to " + existing + " not available.", 0), 0u) << e.message();
    }
    // The name is set although the load threw, and it holds the file name without its folder.
    EXPECT_EQ(file.resourceName(), "data-file-test.obj");
    tk::MemoryStream stream;
    EXPECT_THROW(file.saveToStream(stream), tk::AssertionFailed);
    EXPECT_TRUE(file.capabilities().read);
    EXPECT_FALSE(file.capabilities().write);
    const auto copy = file.createCopy(nullptr);
    const DataFile& copied = *copy;
    EXPECT_EQ(typeid(copied), typeid(DataFile));
    std::remove(existing.c_str());
}

} // namespace
} // namespace engine
