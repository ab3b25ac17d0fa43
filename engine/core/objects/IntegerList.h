#pragma once
// A list of 32-bit signed integers: index lists (faces, strips, silhouettes), with sorting,
// binary search and sorted insertion.

#include "engine/core/objects/TypedList.h"

#include <cstdint>

namespace engine {

class IntegerList : public TypedList<std::int32_t> {
public:
    IntegerList() = default;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    using TypedList::add;
    void add(std::int32_t first, std::int32_t second) { addValues({ first, second }); }
    void add(std::int32_t first, std::int32_t second, std::int32_t third) { addValues({ first, second, third }); }
    void add(const IntegerList& other) { addList(other); }
    void addIntegers(std::span<const std::int32_t> values) { addValues(values); }
    void addIntegers(const IntegerList& other) { addList(other); }

    // Appends base, base + delta, base + 2 delta, ... (`count` items).
    void addSerie(std::int32_t base, std::int32_t delta, int count);

    // 0 for an empty list.
    std::int32_t minInteger() const;
    std::int32_t maxInteger() const;

    void sort();
    // Sorts, then keeps one item of every run of equal values.
    void sortAndRemoveDuplicates();

    // For a list sorted ascending: the index of an item equal to `value`, or -1.
    int binarySearch(std::int32_t value) const;
    // With `bestFit`, a miss returns the index of the last item below `value` (-1 when
    // none); `found` says whether `value` is in the list.
    int binarySearch(std::int32_t value, bool bestFit, bool& found) const;
    // Inserts `value` in sorted position (after an equal item) and returns its index; -1
    // without inserting when `ignoreDuplicates` and `value` is there already.
    int addSorted(std::int32_t value, bool ignoreDuplicates = false);
    void removeSorted(std::int32_t value);

    void offset(std::int32_t delta);
    // Items first .. first + count - 1.
    void offset(std::int32_t delta, int first, int count);
};

} // namespace engine
