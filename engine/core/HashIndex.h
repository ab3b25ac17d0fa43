#pragma once
// An open-addressing hash table of item numbers for items kept elsewhere (in a list): it
// finds an item again by its hash and an equality test on the item number, in constant
// time on average. Used to look up vertices and edges while a mesh is built.

#include <cstdint>
#include <vector>

namespace engine {

class HashIndex {
public:
    void clear();
    // The item with this hash for which isWanted(item) holds; -1 when there is none.
    template <typename IsWanted>
    int find(std::uint32_t hash, IsWanted&& isWanted) const
    {
        if (m_slots.empty())
            return -1;
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot& slot = m_slots[i];
            if (slot.item < 0)
                return -1;
            if (slot.hash == hash && isWanted(slot.item))
                return slot.item;
        }
    }
    // Adds an item number; the caller has made sure that no equal item is indexed yet.
    void insert(std::uint32_t hash, int item);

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
        std::uint32_t hash { 0 };
        std::int32_t item { -1 }; // -1 for an empty slot
    };

    void place(const Slot& slot);

    std::vector<Slot> m_slots; // a power of two in size, at most half full
    std::size_t m_count { 0 };
};

} // namespace engine
