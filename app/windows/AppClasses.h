#pragma once
// The application's registration list: every class its layouts may create, after those of
// the libraries it builds on. Programs and test programs call it at start-up.

namespace app {

// Registers the toolkit's controls, the data controls, the engine's core, scene and mesh
// classes, the skinned controls and the skinned forms' components (once; later calls do
// nothing).
void registerAppClasses();

} // namespace app
