#include "engine/core/system/MemoryPrefault.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace engine {

namespace {

// The advice for each request, or NoAdvice where the system has none.
constexpr int NoAdvice = -1;
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
constexpr int PopulateForWriting = MADV_POPULATE_WRITE;
#else
constexpr int PopulateForWriting = NoAdvice;
#endif
#if defined(__linux__) && defined(MADV_HUGEPAGE)
constexpr int LargePages = MADV_HUGEPAGE;
#else
constexpr int LargePages = NoAdvice;
#endif

// Gives the advice for the whole pages inside the range. A kernel without the advice refuses
// it; the memory is then used as it would have been without.
void adviseWholePages(void* begin, std::size_t bytes, int advice)
{
    if (advice == NoAdvice)
        return;
#if defined(__linux__)
    constexpr std::uintptr_t pageMask = 4095;
    const auto address = reinterpret_cast<std::uintptr_t>(begin);
    const std::uintptr_t first = (address + pageMask) & ~pageMask;
    const std::uintptr_t end = (address + bytes) & ~pageMask;
    if (end > first)
        (void)madvise(reinterpret_cast<void*>(first), end - first, advice);
#else
    (void)begin;
    (void)bytes;
#endif
}

} // namespace

void prefaultForWriting(void* begin, std::size_t bytes) { adviseWholePages(begin, bytes, PopulateForWriting); }

void adviseLargePages(void* begin, std::size_t bytes) { adviseWholePages(begin, bytes, LargePages); }

} // namespace engine
