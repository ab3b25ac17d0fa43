#include "engine/core/system/MemoryPrefault.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace engine {

namespace {

#if defined(__linux__)
// Gives the advice for the whole pages inside the range. A kernel without the advice refuses
// it; the memory is then used as it would have been without.
void adviseWholePages(void* begin, std::size_t bytes, int advice)
{
    constexpr std::uintptr_t pageMask = 4095;
    const auto address = reinterpret_cast<std::uintptr_t>(begin);
    const std::uintptr_t first = (address + pageMask) & ~pageMask;
    const std::uintptr_t end = (address + bytes) & ~pageMask;
    if (end > first)
        (void)madvise(reinterpret_cast<void*>(first), end - first, advice);
}
#endif

} // namespace

void prefaultForWriting(void* begin, std::size_t bytes)
{
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    adviseWholePages(begin, bytes, MADV_POPULATE_WRITE);
#else
    (void)begin;
    (void)bytes;
#endif
}

void adviseLargePages(void* begin, std::size_t bytes)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    adviseWholePages(begin, bytes, MADV_HUGEPAGE);
#else
    (void)begin;
    (void)bytes;
#endif
}

} // namespace engine
