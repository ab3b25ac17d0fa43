/*
 * Checks that files are stored, loaded and measured as raw bytes, first on disk and then with the
 * file system replaced by a map. The MemoryFiles fixture hooks in memory streams that write
 * themselves back to the map when destroyed, and an existence check on that map. It records the
 * openings, so a test can compare their number and modes.
 */
#include "engine/core/text/ByteFiles.h"

#include "engine/core/objects/FileStreamHooks.h"
#include "TestFolder.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/MemoryStream.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

using namespace engine;

namespace {

std::string pathOf(const char* name)
{
    return (testsupport::testFolder() / name).string();
}

// Keeps the files of a test in memory, to show that every access goes through the hooks.
class MemoryFiles : public ::testing::Test {
protected:
    struct Opening {
        std::string name;
        FileOpenMode mode;
    };

    void SetUp() override
    {
        setCreateFileStreamHook([this](const std::string& name, FileOpenMode mode) -> std::unique_ptr<tk::Stream> {
            m_openings.push_back({ name, mode });
            // Indexing makes an entry for a name not yet there; the stream keeps a reference to
            // it, which std::map leaves valid when other entries are added.
            auto stream = std::make_unique<FileInMemory>(m_files[name]);
            // A stream opened with Create starts empty, so the old bytes are dropped; other modes
            // start with a copy of them.
            if (mode != FileOpenMode::Create)
                stream->loadFromStream(*std::make_unique<tk::MemoryStream>(m_files[name]));
            return stream;
        });
        setFileStreamExistsHook([this](const std::string& name) { return m_files.count(name) != 0; });
    }

    void TearDown() override
    {
        // Both hooks capture this fixture, so they are taken out before it is destroyed.
        setCreateFileStreamHook({});
        setFileStreamExistsHook({});
    }

    // A memory stream that stores its bytes under its file name when it is closed.
    class FileInMemory : public tk::MemoryStream {
    public:
        explicit FileInMemory(std::string& file) : m_file(file) {}
        ~FileInMemory() override { m_file = dataString(); }

    private:
        std::string& m_file;
    };

    std::map<std::string, std::string> m_files;
    std::vector<Opening> m_openings;
};

} // namespace

TEST(ByteFiles, StoreLoadAndSizeOnDisk)
{
    const std::string name = pathOf("bytes.bin");
    // The length is given because the text starts with a zero byte, where the constructor would
    // otherwise stop.
    const std::string data("\0\x01\xff text\r\n", 10);
    storeBytesToFile(name, data);
    EXPECT_EQ(loadBytesFromFile(name), data);
    EXPECT_EQ(fileByteSize(name), 10);

    // Storing again empties the file first; empty data leaves an empty file.
    storeBytesToFile(name, "");
    EXPECT_EQ(loadBytesFromFile(name), "");
    EXPECT_EQ(fileByteSize(name), 0);
}

TEST(ByteFiles, MissingFilesAreEmpty)
{
    const std::string name = pathOf("absent.bin");
    EXPECT_EQ(loadBytesFromFile(name), "");
    EXPECT_EQ(fileByteSize(name), 0);
    EXPECT_THROW(storeBytesToFile(pathOf("no-such-folder/file.bin"), "x"), tk::Exception);
}

TEST_F(MemoryFiles, EveryAccessGoesThroughTheFileStreamRoutine)
{
    storeBytesToFile("picture.name", "cube.bmp");
    EXPECT_EQ(m_files["picture.name"], "cube.bmp");
    EXPECT_EQ(loadBytesFromFile("picture.name"), "cube.bmp");
    EXPECT_EQ(fileByteSize("picture.name"), 8);
    EXPECT_EQ(loadBytesFromFile("elsewhere"), "");
    EXPECT_EQ(fileByteSize("elsewhere"), 0);

    // The store, the load and the size of picture.name make one opening each; the two calls on
    // elsewhere add none.
    ASSERT_EQ(m_openings.size(), 3u) << "a missing file is never opened";
    EXPECT_EQ(m_openings[0].mode, FileOpenMode::Create);
    EXPECT_EQ(m_openings[1].mode, FileOpenMode::ReadDenyNone);
    EXPECT_EQ(m_openings[2].mode, FileOpenMode::ReadDenyNone);
}
