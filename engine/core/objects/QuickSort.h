#pragma once
// The partition sort the lists share: Hoare partitioning around the middle item, recursing
// into the left part and looping on the right one. Not stable.
//
//   get(i) gives the item at i, compare(a, b) is negative / zero / positive,
//   swap(i, j) exchanges two positions, sortLeft(low, high) sorts a left part (usually
//   this same routine, or one that picks another method for small parts).

namespace engine {

template <typename Get, typename Compare, typename Swap, typename SortLeft>
void partitionSort(int low, int high, Get get, Compare compare, Swap swap, SortLeft sortLeft)
{
    int i = low;
    do {
        i = low;
        int j = high;
        const auto pivot = get(low + (high - low) / 2);
        do {
            while (compare(get(i), pivot) < 0)
                ++i;
            while (compare(get(j), pivot) > 0)
                --j;
            if (i <= j) {
                swap(i, j);
                ++i;
                --j;
            }
        } while (i <= j);
        if (low < j)
            sortLeft(low, j);
        low = i;
    } while (i < high);
}

// Three-way comparison of ordered values; NaN compares equal to everything.
template <typename T>
int compareValues(const T& a, const T& b)
{
    return (b < a) - (a < b);
}

} // namespace engine
