// Linked into the Windows test programs that guard deleted blocks of every size from start to
// end (add_unit_tests' GUARD_SMALL_BLOCKS): blocks that static initialisation allocates before
// this guard exists come from malloc.

#include "FreedPageHeap.h"

namespace {

const testsupport::GuardEveryBlock wholeProgram;

} // namespace
