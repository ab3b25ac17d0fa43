/*
 * Fills one set of plausible inputs by member name, for tests to take and vary.
 */
#include "TypicalInputs.h"

namespace app::test {

MountLoadInputs typicalInputs()
{
    MountLoadInputs in;
    in.masses = { .engine = 900, .joiningParts = 25, .fasteners = 5, .gearbox = 400, .frontBrackets = 20,
                  .rearBrackets = 15, .compressor = 30, .halfPropellerShaft = 12 };
    // The sideways offsets are not named here and keep their defaults. Here ak + ki + ib = 1.2,
    // the span between the supports in referenceResults.
    in.distances = { .ak = 0.35, .ki = 0.25, .ib = 0.6, .bd = 0.4, .be = 0.45, .ag = 0.3, .va = 0.35, .la = 0.2 };
    in.angles = { .frontMounts = 45, .rearMounts = 30, .powerUnit = 5 };
    in.stiffnesses = { .frontNormal = 1.2e6, .frontTangential = 8e5, .rearNormal = 1e6, .rearTangential = 6e5 };
    in.engineTorque = 1200;
    in.dynamicCoefficient = 0.6;
    in.frontFreeLength = 0.12;
    in.rearFreeLength = 0.1;
    in.gearboxMounts = GearboxMounts::Absent;
    return in;
}

} // namespace app::test
