/*
 * Fills the one sweep it is given by passing it to each part in turn; nothing is kept here.
 */
#include "EngineWays.h"

namespace app::sweep {

void addEngineWays(tk::sweep::Sweep& sweep)
{
    addSceneObjectWays(sweep);
    addSceneWays(sweep);
    addViewerWays(sweep);
    addSavedPictureWays(sweep);
    addMemoryViewerWays(sweep);
    addActorWays(sweep);
    addMaterialLibraryWays(sweep);
    addOwnTextureWays(sweep);
    addEngineCodeEvents(sweep);
}

} // namespace app::sweep
