/*
 * Opens and closes a single unguarded scope, m_unguarded, as the test framework reports progress:
 * callbacks ahead of setup, tests or global teardown reset it, and those that follow them emplace
 * it.
 */
#include "FreedUnguardedBetweenTests.h"

namespace testsupport {

namespace {

// Whether no test of <test>'s suite runs after it, so that the suite's teardown comes next.
bool lastToRunInItsSuite(const testing::TestInfo& test)
{
    const testing::TestSuite* suite = testing::UnitTest::GetInstance()->current_test_suite();
    if (!suite)
        return true;
    bool after = false;
    for (int i = 0; i < suite->total_test_count(); ++i) {
        const testing::TestInfo* other = suite->GetTestInfo(i);
        if (after && other->should_run())
            return false;
        // Updated after the check, so the test itself and those before it don't count: in a suite
        // A, B, C with C filtered out, B is the last.
        after = after || other == &test;
    }
    return true;
}

} // namespace

void FreedUnguardedBetweenTests::OnEnvironmentsSetUpStart(const testing::UnitTest&) { m_unguarded.reset(); }

void FreedUnguardedBetweenTests::OnEnvironmentsSetUpEnd(const testing::UnitTest&) { m_unguarded.emplace(); }

void FreedUnguardedBetweenTests::OnTestSuiteStart(const testing::TestSuite&) { m_unguarded.reset(); }

void FreedUnguardedBetweenTests::OnTestStart(const testing::TestInfo&) { m_unguarded.reset(); }

void FreedUnguardedBetweenTests::OnTestEnd(const testing::TestInfo& test)
{
    // No event announces the suite's teardown, so after the last test the scope stays closed until
    // OnTestSuiteEnd.
    if (!lastToRunInItsSuite(test))
        m_unguarded.emplace();
}

void FreedUnguardedBetweenTests::OnTestSuiteEnd(const testing::TestSuite&) { m_unguarded.emplace(); }

void FreedUnguardedBetweenTests::OnEnvironmentsTearDownStart(const testing::UnitTest&) { m_unguarded.reset(); }

} // namespace testsupport
