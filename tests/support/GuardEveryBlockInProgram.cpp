// Linked into the Windows test programs that guard deleted blocks of every size from start to
// end (add_unit_tests' GUARD_SMALL_BLOCKS): blocks that static initialisation allocates before
// this guard exists come from malloc. While only main's own code or the test framework runs,
// blocks freed go back unguarded (FreedUnguardedBetweenTests.h).

#include "FreedPageHeap.h"
#include "FreedUnguardedBetweenTests.h"

namespace {

const testsupport::GuardEveryBlock wholeProgram;

const bool betweenTestsUnguarded = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new testsupport::FreedUnguardedBetweenTests);
    return true;
}();

} // namespace
