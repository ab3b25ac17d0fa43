#include "engine/core/HashIndex.h"

namespace engine {

void HashIndex::clear()
{
    m_slots.clear();
    m_slots.shrink_to_fit();
    m_count = 0;
}

void HashIndex::place(const Slot& slot)
{
    const std::size_t mask = m_slots.size() - 1;
    std::size_t i = slot.hash & mask;
    while (m_slots[i].item >= 0)
        i = (i + 1) & mask;
    m_slots[i] = slot;
}

void HashIndex::insert(std::uint32_t hash, int item)
{
    if (2 * (m_count + 1) > m_slots.size()) {
        std::vector<Slot> old(m_slots.empty() ? 16 : 2 * m_slots.size());
        old.swap(m_slots);
        for (const Slot& slot : old)
            if (slot.item >= 0)
                place(slot);
    }
    place({hash, item});
    ++m_count;
}

} // namespace engine
