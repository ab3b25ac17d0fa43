/*
 * Implements the integer list's series, extremes, sorting and sorted access. The sorted operations
 * share one binary search, whose best-fit result doubles as the insertion point, and they rely on
 * the list already being in ascending order. Code that writes items through the raw pointer calls
 * changed() itself afterwards.
 */
#include "engine/core/objects/IntegerList.h"

#include "engine/core/objects/ClassFactories.h"
#include "engine/core/objects/ListSorting.h"
#include "toolkit/base/ClassInfo.h"

#include <algorithm>

namespace engine {

const tk::ClassInfo& IntegerList::staticClassInfo()
{
    static const tk::ClassInfo info("TIntegerList", &BaseList::staticClassInfo(), {}, factoryOf<IntegerList>());
    return info;
}

void IntegerList::addSerie(std::int32_t base, std::int32_t delta, int count)
{
    if (count < 1)
        return;
    // Makes room for the whole series at once; the parameter hides count(), hence this->.
    adjustCapacityToAtLeast(this->count() + count);
    std::int32_t value = base;
    for (int i = 0; i < count; ++i) {
        add(value);
        // Added as unsigned so that overflow wraps instead of being undefined: 2147483647 + 1
        // becomes -2147483648.
        value = static_cast<std::int32_t>(static_cast<std::uint32_t>(value) + static_cast<std::uint32_t>(delta));
    }
}

std::int32_t IntegerList::minInteger() const
{
    return count() == 0 ? 0 : *std::min_element(list(), list() + count());
}

std::int32_t IntegerList::maxInteger() const
{
    return count() == 0 ? 0 : *std::max_element(list(), list() + count());
}

void IntegerList::sort()
{
    if (count() > 1) {
        quickSortIntegers(list(), 0, count() - 1);
        changed();
    }
}

void IntegerList::sortAndRemoveDuplicates()
{
    sort();
    // std::unique drops only equal neighbours, so the sort must come first: 3, 1, 3 becomes 1, 3,
    // 3 and then 1, 3.
    const auto end = std::unique(list(), list() + count());
    setCount(static_cast<int>(end - list()));
}

int IntegerList::binarySearch(std::int32_t value) const
{
    bool found = false;
    return binarySearch(value, false, found);
}

int IntegerList::binarySearch(std::int32_t value, bool bestFit, bool& found) const
{
    found = false;
    if (count() == 0)
        return -1;
    // Both bounds lie outside the open range: items up to low are below the value, items from high
    // on are above it. Searching 2, 5, 9 for 6 moves low to 1, then high to 2, and best fit
    // returns 1.
    int low = -1;
    int high = count();
    int result = -1;
    while (high > low + 1) {
        const int middle = low + (high - low) / 2;
        const std::int32_t item = get(middle);
        if (value < item) {
            high = middle;
        } else if (value == item) {
            result = middle;
            found = true;
            break;
        } else {
            low = middle;
        }
    }
    if (bestFit && !found)
        return low;
    return result;
}

int IntegerList::addSorted(std::int32_t value, bool ignoreDuplicates)
{
    bool found = false;
    const int index = binarySearch(value, true, found);
    if (ignoreDuplicates && found)
        return -1;
    // A miss below every item, or in an empty list, returns -1 and so inserts at 0.
    insert(index + 1, value);
    return index + 1;
}

void IntegerList::removeSorted(std::int32_t value)
{
    const int index = binarySearch(value);
    // Takes out a single match; further equal items stay.
    if (index >= 0)
        removeAt(index);
}

void IntegerList::offset(std::int32_t delta)
{
    offset(delta, 0, count());
}

void IntegerList::offset(std::int32_t delta, int first, int count)
{
    // The range is not checked here, so the caller must keep it within the list.
    std::int32_t* items = list();
    for (int i = first; i < first + count; ++i)
        items[i] = static_cast<std::int32_t>(static_cast<std::uint32_t>(items[i]) + static_cast<std::uint32_t>(delta));
    changed();
}

} // namespace engine
