/*
 * Ties a quadric to the lifetime of a Quadric object and forwards its drawing calls to a
 * replaceable set of routines. quadricRoutines() picks the installed replacement or else the
 * platform's set. A Quadric asks for it once, at construction, so replacing the routines affects
 * only quadrics made later.
 */
#include "engine/scene/Quadric.h"

#include "engine/scene/RoutinesReplacement.h"

namespace engine {

#ifdef _WIN32
QuadricRoutines& platformQuadricRoutines();
#else
namespace {

// Where the platform has no quadric routines: nothing is drawn.
class NoQuadricRoutines : public QuadricRoutines {
public:
    // The null handle is harmless because the other methods here ignore it.
    void* create(NormalSmoothing, NormalDirection) override { return nullptr; }
    void destroy(void*) override {}
    void setOrientation(void*, NormalDirection) override {}
    void cylinder(void*, double, double, double, int, int) override {}
    void disk(void*, double, double, int, int) override {}
    void partialDisk(void*, double, double, int, int, double, double) override {}
};

} // namespace

QuadricRoutines& platformQuadricRoutines()
{
    static NoQuadricRoutines routines;
    return routines;
}
#endif

QuadricRoutines& quadricRoutines()
{
    return RoutinesReplacement<QuadricRoutines>::inUse(platformQuadricRoutines());
}

QuadricRoutines* setQuadricRoutines(QuadricRoutines* routines)
{
    return RoutinesReplacement<QuadricRoutines>::replace(routines);
}

// The initialisers run in declaration order: m_routines has to be bound before create() is called
// on it.
Quadric::Quadric(NormalSmoothing normals, NormalDirection orientation)
    : m_routines(quadricRoutines())
    , m_quadric(m_routines.create(normals, orientation))
    , m_orientation(orientation)
{
}

Quadric::~Quadric()
{
    // Uses the same routines that created the handle, even if a replacement has been installed or
    // removed since.
    m_routines.destroy(m_quadric);
}

void Quadric::useNormalOrientation()
{
    m_routines.setOrientation(m_quadric, m_orientation);
}

void Quadric::useInvertedOrientation()
{
    // Worked out from the orientation given at creation, not from the current one, so calling this
    // twice still leaves the quadric inverted.
    m_routines.setOrientation(m_quadric,
        m_orientation == NormalDirection::Outside ? NormalDirection::Inside : NormalDirection::Outside);
}

void Quadric::cylinder(double base, double top, double height, int slices, int stacks)
{
    m_routines.cylinder(m_quadric, base, top, height, slices, stacks);
}

void Quadric::disk(double inner, double outer, int slices, int loops)
{
    m_routines.disk(m_quadric, inner, outer, slices, loops);
}

void Quadric::partialDisk(double inner, double outer, int slices, int loops, double start, double sweep)
{
    m_routines.partialDisk(m_quadric, inner, outer, slices, loops, start, sweep);
}

} // namespace engine
