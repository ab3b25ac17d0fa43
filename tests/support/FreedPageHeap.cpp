// The program's operator new and delete, which give every block but small ones pages of its
// own and take all access away from a deleted block's pages (see FreedPageHeap.h).
//
// Blocks come from one reserved arena, in runs of a power of two pages each: a 16-byte header
// that names the run's size class and whether the block went back unguarded, then the block. New
// runs are cut from the arena's unused end, committed a step at a time; runs that left the kept
// ring, and blocks freed unguarded, wait in a pool per class. Should the arena run out, blocks
// come from malloc, unguarded. Nothing here allocates through operator new, and one lock guards
// it all.

#include "FreedPageHeap.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#include <windows.h>

namespace {

using testsupport::freedBlocksKept;
using testsupport::smallestGuardedBlock;

constexpr std::size_t pageSize = 4096;
constexpr unsigned classCount = 22;                          // runs of 1 to 2^21 pages (8 GB)
constexpr std::size_t arenaPages = std::size_t(1) << 22;     // 16 GB of addresses, no memory
constexpr std::size_t commitStepPages = 4096;                // 16 MB
constexpr std::uint32_t noRun = UINT32_MAX;

// One word, read whole as a block is deleted: a block deleted twice faults on its first byte.
struct alignas(16) Header {
    unsigned pageClass : 31;
    unsigned pooled : 1;  // deleted while blocks went back unguarded: a second delete faults
};

SRWLOCK lock = SRWLOCK_INIT;
std::atomic<unsigned> everyBlockGuards { 0 };
std::atomic<unsigned> blocksFreedUnguarded { 0 };
unsigned char* arena = nullptr;
bool arenaMissing = false;
std::uint32_t* nextInPool = nullptr;   // per run's first page: the next run of its class's pool
std::uint32_t poolHead[classCount];
std::size_t cutPages = 0;              // the arena's pages handed out so far
std::size_t committedPages = 0;        // its pages committed so far, from the start

struct KeptRun {
    std::uint32_t page;
    unsigned pageClass;
};
KeptRun kept[freedBlocksKept];
std::size_t keptNext = 0;
std::size_t keptCount = 0;

class Locked {
public:
    Locked() { AcquireSRWLockExclusive(&lock); }
    ~Locked() { ReleaseSRWLockExclusive(&lock); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;
};

bool arenaReady()
{
    if (arena || arenaMissing)
        return arena != nullptr;
    arena = static_cast<unsigned char*>(VirtualAlloc(nullptr, arenaPages * pageSize, MEM_RESERVE, PAGE_NOACCESS));
    nextInPool = static_cast<std::uint32_t*>(
        VirtualAlloc(nullptr, arenaPages * sizeof *nextInPool, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    if (!arena || !nextInPool) {
        arenaMissing = true;
        arena = nullptr;
        return false;
    }
    for (std::uint32_t& head : poolHead)
        head = noRun;
    return true;
}

unsigned char* pageAddress(std::size_t page) { return arena + page * pageSize; }
std::size_t runPages(unsigned pageClass) { return std::size_t(1) << pageClass; }

constexpr std::size_t largestBlock = (std::size_t(1) << (classCount - 1)) * pageSize - sizeof(Header);

// The class of the smallest run of at least <pages>, which is at most that of the largest.
unsigned classFor(std::size_t pages)
{
    unsigned pageClass = 0;
    while (runPages(pageClass) < pages)
        ++pageClass;
    return pageClass;
}

bool commit(std::size_t page, std::size_t pages)
{
    return VirtualAlloc(pageAddress(page), pages * pageSize, MEM_COMMIT, PAGE_READWRITE) != nullptr;
}

// Taking access away from a page the program has touched costs a flush of it from the TLB,
// however it is done. A one-page run keeps its memory, so that it serves again without a page
// fault; a longer run gives its memory back.
void takeAccessAway(std::size_t page, unsigned pageClass)
{
    DWORD previous = 0;
    if (pageClass == 0)
        VirtualProtect(pageAddress(page), pageSize, PAGE_NOACCESS, &previous);
    else
        VirtualFree(pageAddress(page), runPages(pageClass) * pageSize, MEM_DECOMMIT);
}

bool giveAccessBack(std::size_t page, unsigned pageClass)
{
    DWORD previous = 0;
    if (pageClass == 0)
        return VirtualProtect(pageAddress(page), pageSize, PAGE_READWRITE, &previous);
    return commit(page, runPages(pageClass));
}

// The first page of a committed run of the class, or noRun.
std::uint32_t takeRun(unsigned pageClass)
{
    if (std::uint32_t& head = poolHead[pageClass]; head != noRun) {
        const std::uint32_t page = head;
        head = nextInPool[page];
        return page;
    }
    const std::size_t end = cutPages + runPages(pageClass);
    if (end > arenaPages)
        return noRun;
    if (end > committedPages) {
        const std::size_t until = std::min(arenaPages, std::max(end, committedPages + commitStepPages));
        if (!commit(committedPages, until - committedPages))
            return noRun;
        committedPages = until;
    }
    const std::size_t page = cutPages;
    cutPages = end;
    return static_cast<std::uint32_t>(page);
}

// Puts a run whose pages have access into the pool of its class.
void pool(std::uint32_t page, unsigned pageClass)
{
    nextInPool[page] = poolHead[pageClass];
    poolHead[pageClass] = page;
}

// Takes access away from the run and keeps it; the oldest run kept, once the ring is full, gets
// pages again and goes to its pool (or, should they not come, stays away for good).
void keep(std::uint32_t page, unsigned pageClass)
{
    takeAccessAway(page, pageClass);
    KeptRun& slot = kept[keptNext];
    if (keptCount == freedBlocksKept && giveAccessBack(slot.page, slot.pageClass))
        pool(slot.page, slot.pageClass);
    slot = { page, pageClass };
    keptNext = (keptNext + 1) % freedBlocksKept;
    keptCount = std::min(keptCount + 1, freedBlocksKept);
}

// The arena is set once, before any block of it exists: no lock is needed to read it.
bool inArena(const void* memory)
{
    const auto* byte = static_cast<const unsigned char*>(memory);
    return arena && byte >= arena && byte < arena + arenaPages * pageSize;
}

std::size_t smallestBlockGuardedNow()
{
    return everyBlockGuards.load(std::memory_order_relaxed) ? 1 : smallestGuardedBlock;
}

} // namespace

testsupport::GuardEveryBlock::GuardEveryBlock() { ++everyBlockGuards; }
testsupport::GuardEveryBlock::~GuardEveryBlock() { --everyBlockGuards; }
testsupport::BlocksFreedUnguarded::BlocksFreedUnguarded() { ++blocksFreedUnguarded; }
testsupport::BlocksFreedUnguarded::~BlocksFreedUnguarded() { --blocksFreedUnguarded; }

void* operator new(std::size_t size)
{
    if (size >= smallestBlockGuardedNow() && size <= largestBlock) {
        const Locked locked;
        const unsigned pageClass = classFor((sizeof(Header) + size + pageSize - 1) / pageSize);
        if (arenaReady()) {
            if (const std::uint32_t page = takeRun(pageClass); page != noRun) {
                auto* header = reinterpret_cast<Header*>(pageAddress(page));
                header->pageClass = pageClass;
                header->pooled = 0;
                return header + 1;
            }
        }
    }
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    if (!inArena(memory)) {
        std::free(memory);
        return;
    }
    // A block deleted twice faults here, on its header, before the lock is taken (a window
    // procedure's dispatcher may swallow the fault); one that went back unguarded, whose header
    // can still be read, is made to fault.
    auto* header = static_cast<Header*>(memory) - 1;
    const Header word = *header;
    if (word.pooled)
        RaiseException(EXCEPTION_ACCESS_VIOLATION, EXCEPTION_NONCONTINUABLE, 0, nullptr);
    const unsigned pageClass = word.pageClass;
    const bool unguarded = blocksFreedUnguarded.load(std::memory_order_relaxed) > 0;
    const auto page = static_cast<std::uint32_t>((reinterpret_cast<const unsigned char*>(header) - arena) / pageSize);
    const Locked locked;
    if (unguarded) {
        header->pooled = 1;
        pool(page, pageClass);
    } else {
        keep(page, pageClass);
    }
}

void operator delete(void* memory, std::size_t) noexcept { operator delete(memory); }
