#pragma once
// The ways the engine's events are raised as the program and its user raise them, and how its
// classes go into a case: each part in its own file.

#include "Sweep.h"

namespace app::sweep {

// Every part below.
void addEngineWays(tk::sweep::Sweep& sweep);

void addSceneObjectWays(tk::sweep::Sweep& sweep);
void addSceneWays(tk::sweep::Sweep& sweep);
void addViewerWays(tk::sweep::Sweep& sweep);
// The questions a picture of the view saved to a file asks the program.
void addSavedPictureWays(tk::sweep::Sweep& sweep);
void addMemoryViewerWays(tk::sweep::Sweep& sweep);
void addActorWays(tk::sweep::Sweep& sweep);
void addMaterialLibraryWays(tk::sweep::Sweep& sweep);
// The picture file of a cube's own material's texture.
void addOwnTextureWays(tk::sweep::Sweep& sweep);
// The events the engine's code assigns without publishing them.
void addEngineCodeEvents(tk::sweep::Sweep& sweep);

} // namespace app::sweep
