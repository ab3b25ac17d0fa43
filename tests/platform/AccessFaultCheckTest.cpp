#include "AccessFaultCheck.h"
#include "FaultInPaint.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>

namespace {

using testsupport::ExpectedAccessFaults;
using testsupport::paintRunsToItsEnd;

// A page that was committed and then decommitted: every access to it faults.
class FreedPage {
public:
    FreedPage()
        : m_page(static_cast<volatile int*>(VirtualAlloc(nullptr, 4096, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE)))
    {
        *m_page = 1;
        VirtualFree(const_cast<int*>(m_page), 4096, MEM_DECOMMIT);
    }
    ~FreedPage() { VirtualFree(const_cast<int*>(m_page), 0, MEM_RELEASE); }
    FreedPage(const FreedPage&) = delete;
    FreedPage& operator=(const FreedPage&) = delete;

    volatile int* address() const { return m_page; }

private:
    volatile int* m_page;
};

// The size of this program's image, in which its own instructions lie.
std::uintptr_t imageSize()
{
    const auto* image = reinterpret_cast<const unsigned char*>(GetModuleHandleW(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(image);
    return reinterpret_cast<const IMAGE_NT_HEADERS*>(image + dos->e_lfanew)->OptionalHeader.SizeOfImage;
}

std::string programName()
{
    wchar_t path[MAX_PATH];
    const std::wstring full(path, GetModuleFileNameW(nullptr, path, MAX_PATH));
    const std::wstring name = full.substr(full.find_last_of(L"\\/") + 1);
    return std::string(name.begin(), name.end());
}

// A fault in a paint ends the paint and nothing else: the test would go on green. The check
// records it with the address touched and the module and offset of the instruction.
TEST(AccessFaultCheck, RecordsAFaultThatThePaintsDispatcherSwallows)
{
    const FreedPage freed;
    volatile int* const address = freed.address();
    struct Case {
        const char* name;
        std::function<void()> body;
        unsigned long code;
        std::uintptr_t address;
        std::string kind;
    };
    const Case cases[] = {
        { "read", [address] { static_cast<void>(*address); }, EXCEPTION_ACCESS_VIOLATION,
          reinterpret_cast<std::uintptr_t>(address), "access violation reading" },
        { "write", [address] { *address = 2; }, EXCEPTION_ACCESS_VIOLATION,
          reinterpret_cast<std::uintptr_t>(address), "access violation writing" },
        { "illegal instruction", [] { __builtin_trap(); }, EXCEPTION_ILLEGAL_INSTRUCTION, 0, "illegal instruction" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ExpectedAccessFaults expected;
        EXPECT_FALSE(paintRunsToItsEnd(c.body));
        const auto faults = expected.records();
        ASSERT_EQ(faults.size(), 1u);
        EXPECT_EQ(faults[0].code, c.code);
        EXPECT_EQ(faults[0].address, c.address);
        EXPECT_EQ(faults[0].module, programName());
        EXPECT_LT(faults[0].offset, imageSize());
        EXPECT_EQ(faults[0].text.rfind(c.kind, 0), 0u) << faults[0].text;
        EXPECT_NE(faults[0].text.find(" at " + programName() + "+0x"), std::string::npos) << faults[0].text;
        EXPECT_NE(faults[0].text.find(", called from " + programName() + "+0x"), std::string::npos) << faults[0].text;
    }
}

TEST(AccessFaultCheck, APaintWithoutAFaultRecordsNothing)
{
    const ExpectedAccessFaults expected;
    EXPECT_TRUE(paintRunsToItsEnd([] {}));
    EXPECT_TRUE(expected.records().empty());
}

// Faults on purpose, run only by tests/platform/access-fault-fails-its-test, which checks that
// each fails its test, or the program, with its record.
TEST(UndeclaredFault, DISABLED_InAPaint)
{
    const FreedPage freed;
    paintRunsToItsEnd([&freed] { static_cast<void>(*freed.address()); });
}

TEST(UndeclaredFault, DISABLED_None)
{
}

class UndeclaredFaultAfterItsTests : public ::testing::Test {
protected:
    static void TearDownTestSuite()
    {
        const FreedPage freed;
        paintRunsToItsEnd([&freed] { *freed.address() = 3; });
    }
};

TEST_F(UndeclaredFaultAfterItsTests, DISABLED_None)
{
}

// Calls itself until the stack ends: depth never comes back to zero before that.
int overflow(int depth)
{
    volatile char frame[256];
    frame[0] = static_cast<char>(depth);
    return depth == 0 ? 0 : overflow(depth + 1) + frame[0];
}

TEST(UndeclaredFault, DISABLED_StackOverflowInAPaint)
{
    paintRunsToItsEnd([] { overflow(1); });
}

} // namespace
