/*
 * Keeps one plain pointer to the published entry-point set and falls back to a set built and
 * closed on first use while that pointer is null.
 */
#include "engine/core/gl/CurrentGl.h"

namespace engine {

namespace {

EntryPoints* currentEntryPoints = nullptr;

} // namespace

EntryPoints& inactiveGl()
{
    static EntryPoints inactive;
    static const bool closed = (inactive.close(), true);
    (void)closed;
    return inactive;
}

EntryPoints& currentGl()
{
    return currentEntryPoints ? *currentEntryPoints : inactiveGl();
}

void setCurrentGl(EntryPoints* entryPoints)
{
    currentEntryPoints = entryPoints;
}

} // namespace engine
