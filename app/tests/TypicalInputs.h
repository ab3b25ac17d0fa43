#pragma once
// The inputs of an ordinary city bus's power unit, where the tests of the calculation and
// of its window start.

#include "app/MountLoadInputs.h"

namespace app::test {

// Masses in kg, distances in m, angles in degrees, stiffnesses in N/m; the engine and the
// gearbox on the centre line, the gearbox on no mounts of its own.
MountLoadInputs typicalInputs();

} // namespace app::test
