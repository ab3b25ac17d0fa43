#pragma once
// Every Windows test program links AccessFaultCheck.cpp (see add_unit_tests), which records
// each access violation, stack overflow and illegal instruction the moment it happens, before
// any handler of the system's sees it, prints it, and fails the running test with it (or the
// program, for a fault outside any test; a stack overflow ends the program with its code). A
// window procedure's dispatcher may swallow such a fault and go on: without the check the test
// would stay green.

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

struct AccessFault {
    unsigned long code { 0 };          // EXCEPTION_ACCESS_VIOLATION, _STACK_OVERFLOW, ...
    std::uintptr_t address { 0 };      // for an access violation: the address read or written
    std::string module;                // the file name of the faulting instruction's module
    std::uintptr_t offset { 0 };       // the instruction's offset in it (its address without one)
    // "access violation reading 0x… at name.exe+0x…, called from name.dll+0x… < …", the callers
    // being the first few return addresses on the faulting thread's stack.
    std::string text;
};

// Declared by a test that faults on purpose: the faults while it lives, in any thread, are
// the test's own and fail nothing; records() gives them for the test to check.
class ExpectedAccessFaults {
public:
    ExpectedAccessFaults();
    ~ExpectedAccessFaults();
    ExpectedAccessFaults(const ExpectedAccessFaults&) = delete;
    ExpectedAccessFaults& operator=(const ExpectedAccessFaults&) = delete;

    std::vector<AccessFault> records() const;

private:
    long m_first;
};

} // namespace testsupport
