// The access-fault check of every Windows test program (see AccessFaultCheck.h): a first
// vectored exception handler records each fault as it happens, and a GoogleTest listener fails
// the running test with the faults recorded since it last looked.
//
// The handler runs on the faulting thread, perhaps with the stack all but spent: it writes into
// records kept in static storage, formats its line by hand and prints it with WriteFile, so that
// a fault that ends the program has been printed with its module and offset first. It lets the
// fault go on to the handlers it would have met without the check, but for a stack overflow,
// after which it ends the program.

#include "AccessFaultCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include <windows.h>

namespace {

// The last faults recorded, in a ring; the listener looks after each test.
constexpr LONG ringSize = 64;
// The callers named after the faulting instruction, found by unwinding its thread's stack.
constexpr int callersNamed = 4;

struct Record {
    DWORD code;
    ULONG_PTR address;
    ULONG_PTR offset;
    bool expected;
    CONTEXT frame;
    wchar_t path[MAX_PATH];
    char module[MAX_PATH];
    char callerModule[MAX_PATH];
    char text[(MAX_PATH + 32) * (1 + callersNamed) + 96];
};

Record ring[ringSize];
volatile LONG recorded = 0;          // faults recorded since the program started
volatile LONG unexpectedCount = 0;   // those of them no ExpectedAccessFaults was declared for
volatile LONG expecting = 0;         // ExpectedAccessFaults alive
LONG recordedSeen = 0;               // what the listener has looked at so far
LONG unexpectedSeen = 0;

// Appends to a line of fixed room, cutting what does not fit.
struct Line {
    char* next;
    char* end;

    void add(const char* text)
    {
        while (*text && next + 1 < end)
            *next++ = *text++;
        *next = '\0';
    }

    void addHex(ULONG_PTR value)
    {
        char digits[2 + 2 * sizeof value + 1] = "0x";
        int shift = 8 * sizeof value - 4;
        while (shift > 0 && ((value >> shift) & 0xF) == 0)
            shift -= 4;
        char* digit = digits + 2;
        for (; shift >= 0; shift -= 4)
            *digit++ = "0123456789abcdef"[(value >> shift) & 0xF];
        *digit = '\0';
        add(digits);
    }
};

const char* kindOf(const EXCEPTION_RECORD& exception)
{
    switch (exception.ExceptionCode) {
    case EXCEPTION_ACCESS_VIOLATION:
        switch (exception.ExceptionInformation[0]) {
        case 0: return "access violation reading";
        case 1: return "access violation writing";
        default: return "access violation executing";
        }
    case EXCEPTION_STACK_OVERFLOW: return "stack overflow";
    case EXCEPTION_ILLEGAL_INSTRUCTION: return "illegal instruction";
    default: return nullptr;
    }
}

// The file name of the module at <address> into <name>, and the address's offset in it; no
// module leaves the name empty and returns the address.
ULONG_PTR findModule(ULONG_PTR address, wchar_t (&path)[MAX_PATH], char (&name)[MAX_PATH])
{
    HMODULE module = nullptr;
    name[0] = '\0';
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(address), &module)
        || GetModuleFileNameW(module, path, MAX_PATH) == 0)
        return address;
    const wchar_t* file = path;
    for (const wchar_t* c = path; *c; ++c)
        if (*c == L'\\' || *c == L'/')
            file = c + 1;
    char* out = name;
    for (; *file && out + 1 < name + MAX_PATH; ++file)
        *out++ = *file < 0x80 ? static_cast<char>(*file) : '?';
    *out = '\0';
    return address - reinterpret_cast<ULONG_PTR>(module);
}

void addLocation(Line& line, const char* module, ULONG_PTR offset)
{
    if (module[0]) {
        line.add(module);
        line.add("+");
    }
    line.addHex(offset);
}

// Unwinds <frame> to its caller's; false at the stack's end, or where it would leave the part
// of the stack above this handler's frame, all of it committed.
bool unwind(CONTEXT& frame)
{
    MEMORY_BASIC_INFORMATION stack {};
    VirtualQuery(&stack, &stack, sizeof stack);
    const auto inStack = [&stack](DWORD64 at) {
        const auto low = reinterpret_cast<DWORD64>(stack.BaseAddress);
        return at >= low && at + 8 <= low + stack.RegionSize;
    };
    if (!inStack(frame.Rsp))
        return false;
    DWORD64 imageBase = 0;
    if (PRUNTIME_FUNCTION function = RtlLookupFunctionEntry(frame.Rip, &imageBase, nullptr)) {
        void* handlerData = nullptr;
        DWORD64 establisher = 0;
        RtlVirtualUnwind(UNW_FLAG_NHANDLER, imageBase, frame.Rip, function, &frame, &handlerData, &establisher, nullptr);
    } else {
        // A function without unwind data keeps its return address on the top of the stack.
        frame.Rip = *reinterpret_cast<const DWORD64*>(frame.Rsp);
        frame.Rsp += 8;
    }
    return frame.Rip != 0 && inStack(frame.Rsp);
}

void print(const char* text)
{
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), text, static_cast<DWORD>(std::strlen(text)), &written, nullptr);
}

LONG CALLBACK recordFault(EXCEPTION_POINTERS* exception)
{
    const EXCEPTION_RECORD& fault = *exception->ExceptionRecord;
    const char* kind = kindOf(fault);
    if (!kind)
        return EXCEPTION_CONTINUE_SEARCH;
    Record& record = ring[(InterlockedIncrement(&recorded) - 1) % ringSize];
    record.code = fault.ExceptionCode;
    record.address = fault.ExceptionCode == EXCEPTION_ACCESS_VIOLATION ? fault.ExceptionInformation[1] : 0;
    record.expected = expecting > 0;
    if (!record.expected)
        InterlockedIncrement(&unexpectedCount);
    record.offset = findModule(reinterpret_cast<ULONG_PTR>(fault.ExceptionAddress), record.path, record.module);

    Line line { record.text, record.text + sizeof record.text };
    line.add(kind);
    if (fault.ExceptionCode == EXCEPTION_ACCESS_VIOLATION) {
        line.add(" ");
        line.addHex(record.address);
    }
    line.add(" at ");
    addLocation(line, record.module, record.offset);
    record.frame = *exception->ContextRecord;
    for (int caller = 0; caller < callersNamed && unwind(record.frame); ++caller) {
        line.add(caller == 0 ? ", called from " : " < ");
        const ULONG_PTR offset = findModule(record.frame.Rip, record.path, record.callerModule);
        addLocation(line, record.callerModule, offset);
    }
    line.add(" (thread ");
    line.addHex(GetCurrentThreadId());
    line.add(")");

    print("access fault: ");
    print(record.text);
    print(record.expected ? " (expected)\n" : "\n");
    // A thread whose stack is spent cannot go on. Wine ends its process, but then reports the
    // exit code 0 to the runner that started it: the check ends it itself, with the fault's code.
    if (fault.ExceptionCode == EXCEPTION_STACK_OVERFLOW)
        TerminateProcess(GetCurrentProcess(), EXCEPTION_STACK_OVERFLOW);
    return EXCEPTION_CONTINUE_SEARCH;
}

// The first record of <from> onwards still in the ring.
LONG firstKept(LONG from)
{
    return std::max(from, recorded - ringSize);
}

// Fails the current test, or the test suite or program when no test runs, with each fault no
// ExpectedAccessFaults was declared for since the last call.
void failOnNewFaults(const char* where)
{
    const LONG until = recorded;
    const LONG unexpected = unexpectedCount;
    LONG failed = 0;
    for (LONG i = firstKept(recordedSeen); i < until; ++i) {
        const Record& record = ring[i % ringSize];
        if (!record.expected) {
            ADD_FAILURE() << "access fault " << where << ": " << record.text;
            ++failed;
        }
    }
    if (unexpected - unexpectedSeen > failed)
        ADD_FAILURE() << unexpected - unexpectedSeen - failed << " more access faults " << where
                      << ", printed as they happened";
    recordedSeen = until;
    unexpectedSeen = unexpected;
}

class FaultListener : public testing::EmptyTestEventListener {
    void OnTestSuiteStart(const testing::TestSuite&) override { failOnNewFaults("before this test suite"); }
    void OnTestEnd(const testing::TestInfo&) override { failOnNewFaults("in this test"); }
    void OnTestSuiteEnd(const testing::TestSuite&) override { failOnNewFaults("after this test suite's tests"); }
    void OnTestIterationEnd(const testing::UnitTest&, int) override { failOnNewFaults("after the tests"); }
};

// Installed as the program starts: the handler first in line, the listener after the result
// printer, so that a test it fails is printed as failed.
const bool installed = [] {
    AddVectoredExceptionHandler(1, recordFault);
    testing::UnitTest::GetInstance()->listeners().Append(new FaultListener);
    return true;
}();

} // namespace

namespace testsupport {

ExpectedAccessFaults::ExpectedAccessFaults()
    : m_first(recorded)
{
    InterlockedIncrement(&expecting);
}

ExpectedAccessFaults::~ExpectedAccessFaults()
{
    InterlockedDecrement(&expecting);
}

std::vector<AccessFault> ExpectedAccessFaults::records() const
{
    std::vector<AccessFault> faults;
    const LONG until = recorded;
    for (LONG i = firstKept(m_first); i < until; ++i) {
        const Record& record = ring[i % ringSize];
        faults.push_back({ record.code, record.address, record.module, record.offset, record.text });
    }
    return faults;
}

} // namespace testsupport
