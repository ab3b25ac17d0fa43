#include "engine/core/system/MemoryPrefault.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <numeric>
#include <vector>

namespace engine {
namespace {

// Mapping pages ahead of their writes, or offering them large pages, keeps what the memory
// holds, however the range lies against page edges, and an empty range or one inside a page
// changes nothing.
TEST(MemoryPrefaultTest, KeepsWhatTheMemoryHoldsWhereverTheRangeLies)
{
    constexpr std::size_t size = 5 * 4096 + 123;
    struct Range {
        std::size_t offset, bytes;
    };
    for (const Range range : {Range {0, size}, Range {1, size - 1}, Range {4095, 4098}, Range {100, 200},
             Range {4096, 0}, Range {size - 1, 1}}) {
        SCOPED_TRACE(range.offset);
        std::vector<std::uint8_t> memory(size);
        std::iota(memory.begin(), memory.end(), std::uint8_t(7));
        const std::vector<std::uint8_t> before = memory;
        prefaultForWriting(memory.data() + range.offset, range.bytes);
        EXPECT_EQ(memory, before);
        adviseLargePages(memory.data() + range.offset, range.bytes);
        EXPECT_EQ(memory, before);
    }
    // Fresh memory the allocator hands over, offered large pages, mapped and then written
    // through, then offered large pages again with what it holds.
    const std::size_t bytes = std::size_t(1) << 23;
    std::unique_ptr<std::uint8_t[]> fresh(new std::uint8_t[bytes]);
    adviseLargePages(fresh.get(), bytes);
    prefaultForWriting(fresh.get(), bytes);
    for (std::size_t i = 0; i < bytes; i += 4096)
        fresh[i] = std::uint8_t(i >> 12);
    adviseLargePages(fresh.get() + 4096, bytes - 8192);
    for (std::size_t i = 0; i < bytes; i += 4096)
        ASSERT_EQ(fresh[i], std::uint8_t(i >> 12)) << i;
}

} // namespace
} // namespace engine
