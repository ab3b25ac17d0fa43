#pragma once
// The program's cadence: a timer of the case's form that moves the scene's time on at every
// tick, as a program that animates its view calls the scene's progress.

#include "Scene.h"

namespace app::sweep {

// Starts the cadence of the case's scene: each tick moves its time on by a tenth of a second.
void startCadence(tk::sweep::Scene& scene);
// Stops it, where the form is still there.
void stopCadence(tk::sweep::Scene& scene);

} // namespace app::sweep
