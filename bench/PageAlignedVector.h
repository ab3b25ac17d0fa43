#pragma once
// Arrays that start on a page boundary. Where a store's address agrees with a later load's in
// its low twelve bits, the processor may hold the load back until it has compared the whole
// addresses; so where two sides' arrays fall within their pages moves a streaming row by up to
// 10%. With every array at the start of a page, all sides read and write at the same offsets.

#include <cstddef>
#include <new>
#include <vector>

namespace bench {

template <class T>
struct PageAlignedAllocator {
    using value_type = T;
    static constexpr std::align_val_t pageSize{4096};

    PageAlignedAllocator() = default;
    template <class U>
    PageAlignedAllocator(const PageAlignedAllocator<U>&)
    {
    }

    T* allocate(std::size_t count) { return static_cast<T*>(::operator new(count * sizeof(T), pageSize)); }
    void deallocate(T* items, std::size_t) { ::operator delete(items, pageSize); }

    template <class U>
    bool operator==(const PageAlignedAllocator<U>&) const
    {
        return true;
    }
};

template <class T>
using PageAlignedVector = std::vector<T, PageAlignedAllocator<T>>;

} // namespace bench
