#include "AccessFaultCheck.h"
#include "FaultInPaint.h"
#include "FreedPageHeap.h"
#include "FreedUnguardedBetweenTests.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace {

using testsupport::ExpectedAccessFaults;
using testsupport::freedBlocksKept;
using testsupport::paintRunsToItsEnd;
using testsupport::smallestGuardedBlock;

// An object as the toolkit's are: a table of virtual functions and fields, one of them a copy
// of another's old value.
class Tab {
public:
    virtual ~Tab() = default;
    virtual int width() const { return 80; }
    int index { 4 };
    int oldIndex { 4 };
    char caption[64] {};
};
static_assert(sizeof(Tab) >= smallestGuardedBlock);

bool readable(const void* address)
{
    MEMORY_BASIC_INFORMATION page {};
    VirtualQuery(address, &page, sizeof page);
    return page.State == MEM_COMMIT && (page.Protect & (PAGE_READONLY | PAGE_READWRITE)) != 0;
}

std::uintptr_t at(const volatile void* address) { return reinterpret_cast<std::uintptr_t>(address); }

// The paint goes on with a tab that was deleted before it: each use faults, the copy of a field
// onto another too, though the value copied would be the same.
TEST(FreedPageHeap, ADeletedObjectFaultsWhenThePaintTouchesIt)
{
    struct Case {
        const char* name;
        std::function<void(Tab*)> use;
        std::function<std::uintptr_t(Tab*)> address;
        const char* kind;
    };
    const Case cases[] = {
        { "field read", [](Tab* tab) { static_cast<void>(*static_cast<volatile int*>(&tab->index)); },
          [](Tab* tab) { return at(&tab->index); }, "access violation reading" },
        { "field copied onto another", [](Tab* tab) { tab->oldIndex = tab->index; },
          [](Tab* tab) { return at(&tab->index); }, "access violation reading" },
        { "field written", [](Tab* tab) { tab->caption[10] = 'x'; },
          [](Tab* tab) { return at(&tab->caption[10]); }, "access violation writing" },
        { "virtual call", [](Tab* tab) { static_cast<void>(tab->width()); },
          [](Tab* tab) { return at(tab); }, "access violation reading" },
        { "deleted again", [](Tab* tab) { ::operator delete(tab); },
          [](Tab* tab) { return at(tab) - 16; }, "access violation reading" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tab* const tab = new Tab;
        delete tab;
        const ExpectedAccessFaults expected;
        EXPECT_FALSE(paintRunsToItsEnd([&] { c.use(tab); }));
        const auto faults = expected.records();
        EXPECT_EQ(faults.size(), 1u);
        if (faults.empty())
            continue;
        EXPECT_EQ(faults[0].address, c.address(tab));
        EXPECT_EQ(faults[0].text.rfind(c.kind, 0), 0u) << faults[0].text;
    }
}

TEST(FreedPageHeap, BlocksOfEverySizeAreAlignedAndWholeAndWithoutAccessOnceDeleted)
{
    for (const std::size_t size : { smallestGuardedBlock, std::size_t(4080), std::size_t(4081), std::size_t(70000),
                                    std::size_t(3) << 20 }) {
        SCOPED_TRACE(size);
        auto* block = new unsigned char[size];
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 16, 0u);
        std::memset(block, 0xA5, size);
        delete[] block;
        EXPECT_FALSE(readable(block));
        EXPECT_FALSE(readable(block + size - 1));
    }
}

// A small block comes from the C library's heap, unless a guard of every block lives as it is
// allocated: then it loses all access once deleted, also after the guard has gone.
TEST(FreedPageHeap, BlocksSmallerThanTheFloorAreGuardedWhileAGuardOfEveryBlockLives)
{
    auto* unguarded = new std::uint32_t(7);
    delete unguarded;
    EXPECT_TRUE(readable(unguarded));

    std::uint32_t* guarded = nullptr;
    {
        const testsupport::GuardEveryBlock guard;
        guarded = new std::uint32_t(7);
    }
    delete guarded;
    EXPECT_FALSE(readable(guarded));
}

// While a case builds, the blocks it frees go back at once and serve again, whatever their
// size, and one deleted twice faults; a block made meanwhile but deleted after loses its access.
TEST(FreedPageHeap, BlocksFreedWhileBuildingServeAgainAndOnesDeletedLaterLoseAccess)
{
    const testsupport::GuardEveryBlock guard;
    std::uint32_t* keptForLater = nullptr;
    {
        const testsupport::BlocksFreedUnguarded building;
        auto* temporary = new std::uint32_t(7);
        delete temporary;
        EXPECT_TRUE(readable(temporary));
        const std::unique_ptr<std::uint32_t> next(new std::uint32_t(8));
        EXPECT_EQ(next.get(), temporary);

        for (const std::size_t size : { sizeof(Tab), std::size_t(12288) }) {
            SCOPED_TRACE(size);
            auto* block = new unsigned char[size];
            delete[] block;
            EXPECT_TRUE(readable(block));
            EXPECT_TRUE(readable(block + size - 1));
            const std::unique_ptr<unsigned char[]> next(new unsigned char[size]);
            EXPECT_EQ(next.get(), block);
        }

        auto* deletedTwice = new std::uint32_t(10);
        delete deletedTwice;
        const ExpectedAccessFaults expected;
        EXPECT_FALSE(paintRunsToItsEnd([&] { ::operator delete(deletedTwice); }));
        EXPECT_EQ(expected.records().size(), 1u);

        keptForLater = new std::uint32_t(9);
    }
    delete keptForLater;
    EXPECT_FALSE(readable(keptForLater));
}

// Whether a block of every size freed now goes back unguarded.
bool freedUnguarded()
{
    const testsupport::GuardEveryBlock guard;
    auto* block = new std::uint32_t(7);
    delete block;
    return readable(block);
}

// Driven by hand through a run of tests: blocks go back unguarded from the start until the
// environments are set up, after that, and between suites; not while the environments are set
// up, as a suite is set up, in a test, after a suite's last test (its teardown follows) or while
// the environments are torn down.
TEST(FreedUnguardedBetweenTests, BlocksGoBackUnguardedOnlyWhileNoTestSuiteOrEnvironmentRuns)
{
    const testing::UnitTest& program = *testing::UnitTest::GetInstance();
    const testing::TestSuite& suite = *program.current_test_suite();
    const testing::TestInfo& last = *suite.GetTestInfo(suite.total_test_count() - 1);
    testsupport::FreedUnguardedBetweenTests listener;
    EXPECT_TRUE(freedUnguarded()) << "before the environments are set up";
    listener.OnEnvironmentsSetUpStart(program);
    EXPECT_FALSE(freedUnguarded()) << "as the environments are set up";
    listener.OnEnvironmentsSetUpEnd(program);
    EXPECT_TRUE(freedUnguarded()) << "after the environments are set up";
    listener.OnTestSuiteStart(suite);
    EXPECT_FALSE(freedUnguarded()) << "as a suite is set up";
    listener.OnTestStart(last);
    EXPECT_FALSE(freedUnguarded()) << "in a test";
    listener.OnTestEnd(last);
    EXPECT_FALSE(freedUnguarded()) << "after the last test of a suite, as its teardown comes";
    listener.OnTestSuiteEnd(suite);
    EXPECT_TRUE(freedUnguarded()) << "between suites";
    listener.OnEnvironmentsTearDownStart(program);
    EXPECT_FALSE(freedUnguarded()) << "as the environments are torn down";
}

// Ends a test of this suite as the listener would: whether blocks go back unguarded after it.
bool freedUnguardedAfter(const testing::TestInfo& test)
{
    testsupport::FreedUnguardedBetweenTests listener;
    listener.OnTestStart(test);
    listener.OnTestEnd(test);
    return freedUnguarded();
}

// The suite's first test is followed by this one, which runs; this one only by a disabled test,
// which does not, so that the suite's teardown comes after it.
TEST(FreedUnguardedBetweenTests, AfterATestTheNextToRunOfItsSuiteDecides)
{
    const testing::UnitTest& program = *testing::UnitTest::GetInstance();
    EXPECT_TRUE(freedUnguardedAfter(*program.current_test_suite()->GetTestInfo(0)));
    EXPECT_FALSE(freedUnguardedAfter(*program.current_test_info()));
}

TEST(FreedUnguardedBetweenTests, DISABLED_FollowsTheLastToRun) { }

// A fixture that makes small blocks as it is made and as it sets up, as fixtures make the forms
// that their tests delete.
class SmallBlocks : public ::testing::Test {
protected:
    SmallBlocks()
        : m_made(new std::uint32_t(7))
    {
    }
    void SetUp() override { m_setUp = new std::uint32_t(8); }

    std::uint32_t* m_made;
    std::uint32_t* m_setUp { nullptr };
};
using GuardedSmallBlocks = testsupport::GuardingEveryBlock<SmallBlocks>;

TEST_F(GuardedSmallBlocks, AGuardedFixturesBlocksOfEverySizeLoseAllAccessOnceDeleted)
{
    for (std::uint32_t* block : { m_made, m_setUp }) {
        delete block;
        EXPECT_FALSE(readable(block));
    }
}

TEST(FreedPageHeap, LiveBlocksNeverShareAPage)
{
    std::unique_ptr<Tab> tabs[64];
    for (auto& tab : tabs)
        tab = std::make_unique<Tab>();
    for (std::size_t i = 1; i < std::size(tabs); ++i) {
        const auto page = [](const std::unique_ptr<Tab>& tab) { return at(tab.get()) / 4096; };
        EXPECT_NE(page(tabs[i]), page(tabs[i - 1]));
    }
}

// The latest deleted blocks keep no access; the oldest of them gets it back, and serves again,
// once the ring of kept blocks is full.
TEST(FreedPageHeap, ADeletedBlockStaysWithoutAccessUntilTheKeptOnesHaveAllComeAfterIt)
{
    Tab* const first = new Tab;
    delete first;
    for (std::size_t i = 1; i < freedBlocksKept; ++i)
        delete new Tab;
    EXPECT_FALSE(readable(first));
    delete new Tab;
    EXPECT_TRUE(readable(first));
    const std::unique_ptr<Tab> again(new Tab);
    EXPECT_EQ(again.get(), first);
}

} // namespace
