/*
 * Writes archives with ZipWriter and reads them back with the separate readZip(), comparing names
 * and contents as maps. The inputs range from an empty entry to random bytes, and a second test
 * checks that a writer can be used again after finish().
 */
#include "toolkit/document/ZipWriter.h"

#include "ZipContents.h"

#include <gtest/gtest.h>

#include <random>

using namespace tk::doc;

TEST(ZipWriterTest, EntriesReadBackWhateverTheirContent)
{
    // The fixed seed gives the same noise, and so the same archive size, on each run.
    std::mt19937 random(7);
    std::string noise(5000, '\0');
    for (char& c : noise)
        c = static_cast<char>(random());
    const std::map<std::string, std::string> entries {
        { "empty", "" },
        { "short.txt", "ab" },
        { "folder/repeated.xml", std::string(100000, 'x') + "<end/>" },
        { "noise.bin", noise },
        { "имя.txt", "non-ASCII name" },
    };
    ZipWriter zip;
    for (const auto& [name, content] : entries)
        zip.add(name, content);
    const std::vector<std::uint8_t> archive = zip.finish();

    EXPECT_EQ(test::readZip(archive), entries);
    // The repeated text is compressed, the noise is not inflated beyond its size.
    EXPECT_LT(archive.size(), 5000u + 2000u);
}

TEST(ZipWriterTest, FinishStartsAFreshArchive)
{
    ZipWriter zip;
    zip.add("first", "1");
    // The archive is dropped on purpose: only the reset that finish() performs matters here.
    zip.finish();
    zip.add("second", "2");
    EXPECT_EQ(test::readZip(zip.finish()), (std::map<std::string, std::string> { { "second", "2" } }));
}
