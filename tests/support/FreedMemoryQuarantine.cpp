// The program's operator new and delete, which keep and mark deleted memory while a
// FreedMemoryQuarantine lives (see FreedMemoryQuarantine.h).

#include "FreedMemoryQuarantine.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

#include <malloc.h>
#include <windows.h>

namespace {

// A 64-bit pointer read from a filled block is 0xFEFEFEFEFEFEFEFE, not a valid address, so
// following it faults.
constexpr unsigned char deletedByte = 0xFE;

struct KeptBlock {
    unsigned char* data;
    size_t size;
};

// Blocks beyond the store's capacity are freed as usual.
constexpr size_t keptCapacity = 1 << 16;
// A fixed array, since a growing container would call operator delete under keptMutex and lock it
// twice.
KeptBlock keptBlocks[keptCapacity];
size_t keptCount = 0;
bool keepingDeleted = false;
std::mutex keptMutex;
PVOID faultHandler = nullptr;
LONG faults = 0;

// Runs on the faulting thread, hence the interlocked count; the fault then goes on to the other
// handlers.
LONG CALLBACK countFault(EXCEPTION_POINTERS* exception)
{
    if (exception->ExceptionRecord->ExceptionCode == EXCEPTION_ACCESS_VIOLATION)
        InterlockedIncrement(&faults);
    return EXCEPTION_CONTINUE_SEARCH;
}

bool stillMarked(const KeptBlock& block)
{
    for (size_t i = 0; i < block.size; ++i)
        if (block.data[i] != deletedByte)
            return false;
    return true;
}

} // namespace

void* operator new(size_t size)
{
    // A request for 0 bytes still gets a block of its own. Memory comes from malloc so that _msize
    // and free can take it later.
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    if (!memory)
        return;
    {
        const std::lock_guard lock(keptMutex);
        if (keepingDeleted && keptCount < keptCapacity) {
            // The heap is asked for the size, as this form of delete is not told it.
            const size_t size = _msize(memory);
            std::memset(memory, deletedByte, size);
            keptBlocks[keptCount++] = { static_cast<unsigned char*>(memory), size };
            return;
        }
    }
    std::free(memory);
}

void operator delete(void* memory, size_t) noexcept { operator delete(memory); }

namespace testsupport {

// One quarantine at a time: the handler, the count and the kept blocks are shared by the whole
// program.
FreedMemoryQuarantine::FreedMemoryQuarantine()
{
    const std::lock_guard lock(keptMutex);
    keepingDeleted = true;
    faults = 0;
    faultHandler = AddVectoredExceptionHandler(1, countFault);
}

FreedMemoryQuarantine::~FreedMemoryQuarantine()
{
    const std::lock_guard lock(keptMutex);
    RemoveVectoredExceptionHandler(faultHandler);
    keepingDeleted = false;
    // Uses free directly: operator delete would wait for the lock held here.
    for (size_t i = 0; i < keptCount; ++i)
        std::free(keptBlocks[i].data);
    keptCount = 0;
}

// Two faults and one overwritten block give 3; a block counts once however many of its bytes
// changed.
int FreedMemoryQuarantine::usesAfterDelete() const
{
    const std::lock_guard lock(keptMutex);
    int uses = static_cast<int>(faults);
    for (size_t i = 0; i < keptCount; ++i)
        uses += stillMarked(keptBlocks[i]) ? 0 : 1;
    return uses;
}

} // namespace testsupport
