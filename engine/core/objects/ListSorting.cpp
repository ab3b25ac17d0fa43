/*
 * Supplies the element access, comparison and swap that the shared partitionSort needs for plain
 * integers and for float keys with a parallel object list. The keyed sort hands short ranges to an
 * insertion sort, and both of its paths move key and object together.
 */
#include "engine/core/objects/ListSorting.h"

#include "engine/core/objects/PersistentObjectList.h"
#include "engine/core/objects/QuickSort.h"
#include "engine/core/objects/SingleList.h"

#include <utility>

namespace engine {

// Reports no change to any list; IntegerList::sort calls changed() after it, and calls it only for
// two or more items.
void quickSortIntegers(std::int32_t* items, int low, int high)
{
    partitionSort(
        low, high, [items](int i) { return items[i]; }, compareValues<std::int32_t>,
        [items](int i, int j) { std::swap(items[i], items[j]); },
        [items](int left, int right) { quickSortIntegers(items, left, right); });
}

namespace {

// Below this many items per range the insertion sort is faster than partitioning.
constexpr int insertionSortLimit = 16;

void insertionSort(int minIndex, int maxIndex, float* keys, PersistentObjectList& objects)
{
    for (int i = minIndex + 1; i <= maxIndex; ++i) {
        const float key = keys[i];
        tk::Persistent* const object = objects.item(i);
        int j = i;
        // The strict comparison stops at an equal key, which keeps equal keys in their order. For
        // 3, 1 the key 1 is held aside, 3 moves up a slot, and 1 goes into the gap with its
        // object.
        while (j > minIndex && keys[j - 1] > key) {
            keys[j] = keys[j - 1];
            objects.setItem(j, objects.item(j - 1));
            --j;
        }
        keys[j] = key;
        objects.setItem(j, object);
    }
}

void sortKeysWithObjects(int minIndex, int maxIndex, float* keys, PersistentObjectList& objects)
{
    if (maxIndex - minIndex < 1)
        return;
    // The difference is one less than the item count, so ranges of up to 16 items go this way.
    if (maxIndex - minIndex < insertionSortLimit) {
        insertionSort(minIndex, maxIndex, keys, objects);
        return;
    }
    partitionSort(
        minIndex, maxIndex, [keys](int i) { return keys[i]; }, compareValues<float>,
        [keys, &objects](int i, int j) {
            std::swap(keys[i], keys[j]);
            // Must mirror the key swap, or objects would end up under other keys.
            objects.exchange(i, j);
        },
        [keys, &objects](int left, int right) { sortKeysWithObjects(left, right, keys, objects); });
}

} // namespace

void sortSingleListWithObjects(int minIndex, int maxIndex, SingleList& keys, PersistentObjectList& objects)
{
    sortKeysWithObjects(minIndex, maxIndex, keys.list(), objects);
}

} // namespace engine
