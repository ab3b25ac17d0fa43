/*
 * Checks file streams against real files in the test folder: writing, seeking, truncating and
 * reading back, then the errors raised when a file can't be opened or created. Each stream lives
 * in its own block so that it is closed before the file is opened again or removed.
 */
#include "toolkit/base/FileStream.h"

#include "TestFolder.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/MemoryStream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

using namespace tk;

namespace {

std::string temporaryPath(const std::string& leaf)
{
    // From C++20 on u8string() holds char8_t, so the bytes are copied through iterators into a
    // plain std::string.
    const auto path = (testsupport::testFolder() / std::filesystem::u8path(leaf)).u8string();
    return { path.begin(), path.end() };
}

} // namespace

TEST(FileStream, WritesReadsSeeksAndResizes)
{
    // A Cyrillic file name checks the UTF-8 path handling.
    const std::string path = temporaryPath("tk_file_\xD1\x82\xD0\xB5\xD1\x81\xD1\x82.bin");
    {
        FileStream file(path, FileMode::Create);
        EXPECT_EQ(file.fileName(), path);
        file.writeBuffer("0123456789", 10);
        // Ten bytes leave the position at 10; three back is 7, so "ab" replaces "78", and cutting
        // to 8 bytes leaves "0123456a".
        file.seek(-3, SeekOrigin::Current);
        file.writeBuffer("ab", 2);
        file.setSize(8);
        EXPECT_EQ(file.size(), 8);
    }
    EXPECT_TRUE(fileExists(path));
    {
        FileStream file(path, FileMode::OpenRead);
        char buffer[16] {};
        EXPECT_EQ(file.read(buffer, sizeof buffer), 8u);
        EXPECT_EQ(std::string(buffer, 8), "0123456a");
        EXPECT_THROW(file.readBuffer(buffer, 1), ReadError);
        // Writing to a stream opened for reading reports zero bytes instead of throwing.
        EXPECT_EQ(file.write("x", 1), 0u);
    }
    MemoryStream copy;
    copy.loadFromFile(path);
    EXPECT_EQ(copy.dataString(), "0123456a");
    std::filesystem::remove(std::filesystem::u8path(path));
    EXPECT_FALSE(fileExists(path));
}

TEST(FileStream, OpeningFailuresNameTheFile)
{
    // The parent directory doesn't exist, so creating the file fails as well as opening it.
    const std::string missing = temporaryPath("tk_no_such_dir/missing.stl");
    try {
        FileStream file(missing, FileMode::OpenRead);
        FAIL();
    } catch (const FileOpenError& e) {
        EXPECT_EQ(e.message().rfind("Cannot open file \"" + missing + "\". ", 0), 0u) << e.what();
    }
    try {
        FileStream file(missing, FileMode::Create);
        FAIL();
    } catch (const FileCreateError& e) {
        EXPECT_EQ(e.message().rfind("Cannot create file \"" + missing + "\". ", 0), 0u) << e.what();
    }
}
