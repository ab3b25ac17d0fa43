#pragma once
// The ways the toolkit's own events are raised, by the user through the screen, by the system and
// by a program, and how its classes go into a scene: every sweep starts from these, as the
// controls of every library derive from the toolkit's.

#include "Sweep.h"

namespace tk::sweep {

void addToolkitWays(Sweep& sweep);

// The ways only a form with the system's own frame takes: its system menu, opened by Alt+Space.
// A skinned frame has a menu of its own in its place.
void addSystemFrameWays(Sweep& sweep);

// The events the toolkit raises towards code that assigns them without publishing them (the
// application's), each bound to the scene's raiser, and their ways.
void addToolkitCodeEvents(Sweep& sweep);

} // namespace tk::sweep
