#pragma once
// A listener of the test framework, installed by the programs that guard deleted blocks of every
// size throughout (GuardEveryBlockInProgram.cpp), that lets the blocks freed while only the
// framework runs go straight back to the heap (testsupport::BlocksFreedUnguarded): from the
// program's start to its first test, and from the end of each test to the start of the next,
// some two hundred blocks a test (the results, the printed lines, the next test's records). A
// test's fixture is made after the start and deleted before the end, so its blocks stay guarded;
// so are those freed as a test suite's shared objects or the global environment are torn down,
// which may free what a test left a pointer to.

#include "FreedPageHeap.h"

#include <gtest/gtest.h>

#include <optional>

namespace testsupport {

class FreedUnguardedBetweenTests : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override;
    void OnTestEnd(const testing::TestInfo& test) override;
    void OnTestSuiteEnd(const testing::TestSuite&) override;
    void OnEnvironmentsTearDownStart(const testing::UnitTest&) override;

private:
    std::optional<BlocksFreedUnguarded> m_unguarded { std::in_place };
};

} // namespace testsupport
