#pragma once
// A listener of the test framework, installed by the programs that guard deleted blocks of every
// size throughout (GuardEveryBlockInProgram.cpp), that lets blocks go straight back to the heap
// (testsupport::BlocksFreedUnguarded) while no test, no test suite's setup or teardown and no
// global environment's runs: from the program's start until the environments are set up (main's
// own code; a sweep's registration, which builds a scene of each class to learn the names of its
// parts and binds no handler to it), and from the end of each test to the start of the next test
// or suite, some two hundred blocks a test (the results, the printed lines, the next test's
// records). A test's fixture is made after the start and deleted before the end, so its blocks
// stay guarded, and so do those freed as a suite's shared objects or the global environments are
// set up or torn down, which may free what a test keeps a pointer to. The scope is the whole
// process's: a block another thread frees meanwhile goes back unguarded too.

#include "FreedPageHeap.h"

#include <gtest/gtest.h>

#include <optional>

namespace testsupport {

class FreedUnguardedBetweenTests : public testing::EmptyTestEventListener {
public:
    void OnEnvironmentsSetUpStart(const testing::UnitTest&) override;
    void OnEnvironmentsSetUpEnd(const testing::UnitTest&) override;
    void OnTestSuiteStart(const testing::TestSuite&) override;
    void OnTestStart(const testing::TestInfo&) override;
    void OnTestEnd(const testing::TestInfo& test) override;
    void OnTestSuiteEnd(const testing::TestSuite&) override;
    void OnEnvironmentsTearDownStart(const testing::UnitTest&) override;

private:
    std::optional<BlocksFreedUnguarded> m_unguarded { std::in_place };
};

} // namespace testsupport
