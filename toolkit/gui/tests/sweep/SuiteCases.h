#pragma once
// The cases the test suite runs besides each event's first way and the ways marked inSuite:
// chosen by scripts/liveness-cover so that every liveness check of the libraries that some case
// makes fire fires in a case the suite runs, and listed in tests/platform/sweep-suite-cases, one
// case a line after the name of its program.

#include <optional>
#include <set>
#include <string>

namespace tk::sweep {

// The full names (Class.Event_Way_Deleted) of the cases the list holds for this program; none
// when the list cannot be read.
std::optional<std::set<std::string>> listedSuiteCases();

// Where the list is.
constexpr const char* suiteCasesFile = SWEEP_SUITE_CASES;

} // namespace tk::sweep
