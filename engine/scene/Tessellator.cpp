/*
 * Chooses the tessellator routines that polygon filling uses: an installed replacement if there is
 * one, otherwise the platform's, which outside Windows is a set that does nothing.
 */
#include "engine/scene/Tessellator.h"

#include "engine/scene/RoutinesReplacement.h"

namespace engine {

#ifdef _WIN32
TessellatorRoutines& platformTessellatorRoutines();
#else
namespace {

// Where the platform has no tessellator: no polygon is filled.
class NoTessellatorRoutines : public TessellatorRoutines {
public:
    // The other methods ignore this null handle, so a whole polygon can be passed through them
    // without effect, and the sink receives no callbacks.
    void* create() override { return nullptr; }
    void destroy(void*) override {}
    void setNormal(void*, double, double, double) override {}
    void beginPolygon(void*, TessellatorSink&) override {}
    void beginContour(void*) override {}
    void vertex(void*, const double[3], void*) override {}
    void endContour(void*) override {}
    void endPolygon(void*) override {}
};

} // namespace

TessellatorRoutines& platformTessellatorRoutines()
{
    // The static object outlives the call, which keeps the returned reference valid.
    static NoTessellatorRoutines routines;
    return routines;
}
#endif

TessellatorRoutines& tessellatorRoutines()
{
    return RoutinesReplacement<TessellatorRoutines>::inUse(platformTessellatorRoutines());
}

TessellatorRoutines* setTessellatorRoutines(TessellatorRoutines* routines)
{
    return RoutinesReplacement<TessellatorRoutines>::replace(routines);
}

} // namespace engine
