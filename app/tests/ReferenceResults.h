#pragma once
// An independent computation of the load results, for checking the application's: the
// physics set out another way, and comparisons that name the value that differs.

#include "app/MountLoadInputs.h"
#include "app/MountLoadResults.h"

#include <string>

namespace app::test {

// `frontMountLength` and `rearMountLength` are the lengths of the mounts selected in the
// catalogue, from which the tangential heights start.
MountLoadResults referenceResults(const MountLoadInputs& in, double frontMountLength, double rearMountLength);

// Each value within `tolerance` relative to the expected one (absolute below 1).
void expectClose(double actual, double expected, const std::string& what, double tolerance = 1e-12);
void expectResultsClose(const MountLoadResults& actual, const MountLoadResults& expected, double tolerance = 1e-12);

} // namespace app::test
