#include "engine/core/gl/CurrentGl.h"

namespace engine {

namespace {

EntryPoints* current = nullptr;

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
    return current ? *current : inactiveGl();
}

void setCurrentGl(EntryPoints* entryPoints)
{
    current = entryPoints;
}

} // namespace engine
