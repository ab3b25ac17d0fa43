#pragma once
// Finds objects used after they were deleted, in a test program that compiles
// FreedMemoryQuarantine.cpp among its sources (it replaces the program's operator new and
// delete). While a quarantine lives, memory given back to operator delete is filled with a
// pattern and kept instead of freed: a virtual call or a pointer read through a deleted object
// then faults, and a write into one shows. Both are counted, also a fault the system swallows
// (as it does in some window procedures).

namespace testsupport {

class FreedMemoryQuarantine {
public:
    FreedMemoryQuarantine();
    // Frees the memory kept.
    ~FreedMemoryQuarantine();
    FreedMemoryQuarantine(const FreedMemoryQuarantine&) = delete;
    FreedMemoryQuarantine& operator=(const FreedMemoryQuarantine&) = delete;

    // The access faults since the quarantine began, and the blocks kept that were written to
    // after they were deleted.
    int usesAfterDelete() const;
};

} // namespace testsupport
