// Linked into the Windows test programs that guard deleted blocks of every size from start to
// end (add_unit_tests' GUARD_SMALL_BLOCKS): blocks that static initialisation allocates before
// this guard exists come from malloc. Between tests, blocks freed go back unguarded
// (FreedUnguardedBetweenTests.h).

#include "FreedPageHeap.h"
#include "FreedUnguardedBetweenTests.h"

namespace {

const testsupport::GuardEveryBlock wholeProgram;

const bool betweenTestsUnguarded = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new testsupport::FreedUnguardedBetweenTests);
    return true;
}();

} // namespace
