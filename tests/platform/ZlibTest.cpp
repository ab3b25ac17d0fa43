/*
 * Round-trips repetitive text through zlib, and checks that half a compressed stream is refused.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

TEST(Zlib, DeflateAtMaximumLevelThenInflateGivesTheInputBack)
{
    std::string input;
    for (int i = 0; i < 2000; ++i)
        input += "mount " + std::to_string(i % 37) + "; ";

    // The size goes in as the buffer's capacity and comes back as the bytes used; compressBound
    // covers the worst case.
    uLongf packedSize = compressBound(input.size());
    std::vector<Bytef> packed(packedSize);
    ASSERT_EQ(compress2(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(input.data()),
                        input.size(), Z_BEST_COMPRESSION),
              Z_OK);
    // The text repeats every 37 entries, 360 bytes, well inside deflate's 32 KB window, so 19458
    // bytes must shrink below 4864.
    EXPECT_LT(packedSize, input.size() / 4);

    std::string output(input.size(), '\0');
    uLongf outputSize = output.size();
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(output.data()), &outputSize, packed.data(), packedSize),
              Z_OK);
    EXPECT_EQ(outputSize, input.size());
    EXPECT_EQ(output, input);
}

TEST(Zlib, TruncatedStreamIsReportedNotAccepted)
{
    const std::string input(1000, 'x');
    uLongf packedSize = compressBound(input.size());
    std::vector<Bytef> packed(packedSize);
    ASSERT_EQ(compress(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(input.data()), input.size()),
              Z_OK);

    std::string output(input.size(), '\0');
    uLongf outputSize = output.size();
    // The output has room for all 1000 bytes, so only the missing input can cause the error.
    EXPECT_NE(uncompress(reinterpret_cast<Bytef*>(output.data()), &outputSize, packed.data(), packedSize / 2),
              Z_OK);
}
