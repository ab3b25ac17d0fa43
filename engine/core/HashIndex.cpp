#include "engine/core/HashIndex.h"

#include "engine/core/system/MemoryPrefault.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>
#include <vector>

namespace engine {

void HashIndex::clear()
{
    m_slots.reset();
    m_slotCount = 0;
    m_shift = 32;
    m_count = 0;
}

void HashIndex::place(const Slot& slot)
{
    const std::size_t mask = m_slotCount - 1;
    std::size_t i = homeOf(slot.hash);
    while (m_slots[i].number != 0)
        i = (i + 1) & mask;
    m_slots[i] = slot;
}

void HashIndex::insert(std::uint32_t hash, int item)
{
    if (2 * (m_count + 1) > m_slotCount)
        grow();
    place({hash, static_cast<std::uint32_t>(item) + 1});
    ++m_count;
}

void HashIndex::grow()
{
    const std::size_t oldCount = m_slotCount;
    const std::size_t count = oldCount == 0 ? 16 : 2 * oldCount;
    void* grown = std::realloc(m_slots.get(), count * sizeof(Slot));
    if (!grown)
        throw std::bad_alloc();
    (void)m_slots.release();
    m_slots.reset(static_cast<Slot*>(grown));
    Slot* slots = m_slots.get();
    // Every page of the new half is written now; they are mapped together.
    prefaultForWriting(slots + oldCount, (count - oldCount) * sizeof(Slot));
    std::memset(static_cast<void*>(slots + oldCount), 0, (count - oldCount) * sizeof(Slot));
    m_slotCount = count;
    m_shift = 32 - std::countr_zero(count);

    // Doubling adds one bit below a slot's home, so an item's new home is about twice its old
    // position. Moved from the top down, an item mostly lands above every slot still to move.
    // One whose search reaches below the slot it moves from (a home far behind its slot, or a
    // search wrapping past the table's end) may step over an item that moves away later and
    // leaves a gap there: the run of slots from the table's start to the first empty slot
    // past the highest such place is placed again.
    const std::size_t mask = count - 1;
    bool reachedBelow = false;
    std::size_t highestBelow = 0;
    for (std::size_t from = oldCount; from-- > 0;) {
        const Slot slot = slots[from];
        if (slot.number == 0)
            continue;
        slots[from] = {};
        std::size_t i = homeOf(slot.hash);
        for (;; i = (i + 1) & mask) {
            if (i < from) {
                reachedBelow = true;
                highestBelow = std::max(highestBelow, i);
            }
            if (slots[i].number == 0)
                break;
        }
        slots[i] = slot;
    }
    if (!reachedBelow)
        return;
    // No search crosses that empty slot: whatever lies beyond it was placed by searches that
    // stayed above the slots still to move.
    std::size_t end = highestBelow + 1;
    while (end < count && slots[end].number != 0)
        ++end;
    const std::vector<Slot> again(slots, slots + end);
    std::fill(slots, slots + end, Slot {});
    for (const Slot& slot : again)
        if (slot.number != 0)
            place(slot);
}

} // namespace engine
