#pragma once
// An open-addressing hash table of item numbers for items kept elsewhere (in a list): it
// finds an item again by its hash and an equality test on the item number, in constant
// time on average. Used to look up vertices and edges while a mesh is built.
//
// A hash's search starts at the slot of its top bits and runs on to the first empty slot.
// The table is at most half full and doubles where it lies: its memory grows by
// reallocation, and an empty slot is all zero bits, so a large table costs a first touch of
// its pages only once, not once for every size it passes through.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace engine {

class HashIndex {
public:
    void clear();
    // The item with this hash for which isWanted(item) holds; -1 when there is none.
    template <typename IsWanted>
    int find(std::uint32_t hash, IsWanted&& isWanted) const
    {
        if (m_slotCount == 0)
            return -1;
        const std::size_t mask = m_slotCount - 1;
        for (std::size_t i = homeOf(hash);; i = (i + 1) & mask) {
            const Slot& slot = m_slots[i];
            if (slot.number == 0)
                return -1;
            if (slot.hash == hash && isWanted(slot.item()))
                return slot.item();
        }
    }
    // Adds an item number (0 or more); the caller has made sure that no equal item is indexed
    // yet.
    void insert(std::uint32_t hash, int item);
    // Starts loading the slot where a search for this hash begins, so that several searches
    // can wait for memory together.
    void prefetch(std::uint32_t hash) const
    {
        if (m_slotCount != 0)
            __builtin_prefetch(&m_slots[homeOf(hash)]);
    }

    // A well-mixed 32-bit hash of a 64-bit key.
    static std::uint32_t mix(std::uint64_t key)
    {
        key ^= key >> 33;
        key *= 0xFF51AFD7ED558CCDull;
        key ^= key >> 33;
        key *= 0xC4CEB9FE1A85EC53ull;
        key ^= key >> 33;
        return static_cast<std::uint32_t>(key);
    }

private:
    struct Slot {
        std::uint32_t hash;
        std::uint32_t number; // the item + 1; 0 for an empty slot
        int item() const { return static_cast<int>(number) - 1; }
    };
    struct FreeMemory {
        void operator()(void* memory) const { std::free(memory); }
    };

    std::size_t homeOf(std::uint32_t hash) const { return static_cast<std::size_t>(std::uint64_t(hash) >> m_shift); }
    void place(const Slot& slot);
    // Doubles the table (16 slots when there is none yet), keeping every item in it.
    void grow();

    std::unique_ptr<Slot[], FreeMemory> m_slots;
    std::size_t m_slotCount { 0 }; // a power of two
    int m_shift { 32 };            // 32 - log2(m_slotCount)
    std::size_t m_count { 0 };
};

} // namespace engine
