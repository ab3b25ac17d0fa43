#pragma once
// The two sorting routines behind the lists: an in-place integer quicksort, and the sort of
// a list of float keys that moves a parallel object list along with it (the render loop
// orders objects by distance with it every frame).

#include <cstdint>

namespace engine {

class PersistentObjectList;
class SingleList;

// Sorts items[low .. high] ascending.
void quickSortIntegers(std::int32_t* items, int low, int high);

// Sorts keys[minIndex .. maxIndex] ascending and applies every move to the same entries of
// `objects`, so each object stays with its key. Small ranges use a stable insertion sort.
void sortSingleListWithObjects(int minIndex, int maxIndex, SingleList& keys, PersistentObjectList& objects);

} // namespace engine
