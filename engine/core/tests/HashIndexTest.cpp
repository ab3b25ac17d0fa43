// The hash index finds every item again however its hashes crowd, through every doubling.

#include "engine/core/HashIndex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace engine {
namespace {

// Finds `item` among items whose hashes are hashes[item].
int findItem(const HashIndex& index, const std::vector<std::uint32_t>& hashes, int item)
{
    return index.find(hashes[std::size_t(item)], [item](int candidate) { return candidate == item; });
}

TEST(HashIndexTest, FindsEveryItemThroughEveryDoublingHoweverItsHashesCrowd)
{
    // Hashes crowding the table's start (long runs that doubling must take apart), its end
    // (searches wrapping round to the start), one hash many times over, and well-spread ones.
    const auto crowdedStart = [](std::uint32_t i) { return i % 97; };
    const auto crowdedEnd = [](std::uint32_t i) { return 0xFFFFFFFFu - i % 89; };
    const auto spread = [](std::uint32_t i) { return HashIndex::mix(i); };
    const auto mixed = [](std::uint32_t i) {
        switch (i % 4) {
        case 0: return i % 61;
        case 1: return 0xFFFFFFFFu - i % 53;
        case 2: return 0x80000000u;
        default: return HashIndex::mix(i);
        }
    };
    const std::vector<std::uint32_t (*)(std::uint32_t)> kinds {+crowdedStart, +crowdedEnd, +spread, +mixed};
    for (std::size_t kind = 0; kind < kinds.size(); ++kind) {
        SCOPED_TRACE(kind);
        const int count = kind == 2 ? 200000 : 3000;
        std::vector<std::uint32_t> hashes;
        HashIndex index;
        for (int item = 0; item < count; ++item) {
            hashes.push_back(kinds[kind](std::uint32_t(item)));
            index.insert(hashes.back(), item);
            // Right after each doubling, every item so far.
            if ((item & (item + 1)) == 0 || item == count - 1)
                for (int known = 0; known <= item; ++known)
                    ASSERT_EQ(findItem(index, hashes, known), known) << "after " << item;
        }
        // Absent items are not found, under a hash that is there or one that is not.
        EXPECT_EQ(index.find(hashes[0], [](int) { return false; }), -1);
        EXPECT_EQ(index.find(0x12345678u, [count](int item) { return item == count; }), -1);
    }
}

TEST(HashIndexTest, AnEmptyOrClearedIndexFindsNothing)
{
    HashIndex index;
    EXPECT_EQ(index.find(7, [](int) { return true; }), -1);
    index.prefetch(7);
    for (int item = 0; item < 100; ++item)
        index.insert(7, item);
    EXPECT_EQ(index.find(7, [](int item) { return item == 99; }), 99);
    index.clear();
    EXPECT_EQ(index.find(7, [](int) { return true; }), -1);
    index.insert(7, 5);
    EXPECT_EQ(index.find(7, [](int) { return true; }), 5);
}

} // namespace
} // namespace engine
