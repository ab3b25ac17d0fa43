#pragma once

#include "engine/core/gl/EntryPoints.h"

namespace engine {

// The entry-point set of the rendering context that is current on the user-interface thread.
// While no context is current this is the inactive set, a closed set whose every GL call raises
// the silent abort and whose every flag is false.
EntryPoints& currentGl();
// Publishes a context's set as the current one; null puts the inactive set back.
void setCurrentGl(EntryPoints* entryPoints);
// The closed set used while no context is current.
EntryPoints& inactiveGl();

} // namespace engine
