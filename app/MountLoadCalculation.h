#pragma once
// The load calculation of the power unit's four mounts: static loads of the front and rear
// pairs, normal and tangential forces of each mount, dynamic and torque shares, bracket
// totals, compressions and heights under load, the gearbox moment, the centre-of-gravity
// distances and the masses.
//
// Intermediate values are computed in extended precision (long double); each result is
// stored as a double into the results, and later steps read the stored values. Divisions by
// zero give infinities or NaNs and the calculation goes on. The inputs must have passed
// calculationInputProblem (at most one offset of each pair is non-zero).

#include "app/MountLoadInputs.h"
#include "app/MountLoadResults.h"
#include "app/SelectedMounts.h"

namespace app {

// Writes the results step by step. An exception from `mounts` (read for the tangential
// heights only) leaves the results written before it in place and the rest unchanged. The
// gearbox moment stays unchanged when the gearbox-mount choice is Unselected.
void calculateMountLoads(const MountLoadInputs& inputs, const SelectedMounts& mounts, MountLoadResults& results);

} // namespace app
