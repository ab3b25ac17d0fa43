#pragma once
// The sample models, in millimetres and in the coordinates of the application's scene
// (x forward along the bus, y up, z to the right), made for the scene the main window
// stores: it draws them at 0.009 scene units a millimetre, turns them about their y axis
// and hangs its load arrows below them, each from y = 0 down to its tip 1.5 units
// (about 167 mm) lower. The power unit stands on y = 0, above the arrows: engine forward
// over the engine's centre-of-gravity arrow at x = 361, gearbox behind over the gearbox's
// at x = -495. The same unit with its brackets reaches over its four mounts (front at
// x = 607.7, z = +/-315; rear at x = -103, z = +/-360). Each mount model, placed by the
// scene at its arrow, stands under that arrow's tip, and its centre bolt runs up inside the
// arrow's shaft to the bracket's foot on y = 0: the unit rests on its mounts. Unit and
// brackets stay within the stored camera's view through a whole turn of the scene.

#include "tools/Mesh.h"

namespace tools {

Mesh powerUnit();
Mesh powerUnitWithBrackets();
Mesh frontMount();
Mesh rearMount();

} // namespace tools
