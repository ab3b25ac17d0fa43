#pragma once
// The sample models, in millimetres and in the coordinates of the application's scene
// (x forward along the bus, y up, z to the side): the power unit with its centres of
// gravity at x = 361 (engine) and x = -495 (gearbox), the same unit with the brackets that
// reach its four mounts (front at x = 607.7, z = +/-315; rear at x = -103, z = +/-360),
// and the front and rear mount, each centred on its own origin.

#include "tools/Mesh.h"

namespace tools {

Mesh powerUnit();
Mesh powerUnitWithBrackets();
Mesh frontMount();
Mesh rearMount();

} // namespace tools
