// The quadric routines of the platform's GLU library.

#include "engine/scene/Quadric.h"

#include <windows.h>

#include <GL/glu.h>

namespace engine {

namespace {

// Two-way choice: whatever is not Outside becomes GLU_INSIDE.
GLenum toGlu(NormalDirection orientation)
{
    return orientation == NormalDirection::Outside ? GLU_OUTSIDE : GLU_INSIDE;
}

// Smooth is handled by the default branch, which also gives a value outside the enumerators a
// valid GLU constant.
GLenum toGlu(NormalSmoothing normals)
{
    switch (normals) {
    case NormalSmoothing::Flat:
        return GLU_FLAT;
    case NormalSmoothing::None:
        return GLU_NONE;
    default:
        return GLU_SMOOTH;
    }
}

// Handles travel as void* so that Quadric.h needs no GLU header; the pointer passed in must be one
// that create() returned.
GLUquadric* quadric(void* handle)
{
    return static_cast<GLUquadric*>(handle);
}

// Wraps GLU behind the common interface. gluNewQuadric returns null when memory runs out, so every
// method that takes a handle tests it first, and a failed creation means that nothing is drawn.
class GluQuadricRoutines : public QuadricRoutines {
public:
    void* create(NormalSmoothing normals, NormalDirection orientation) override
    {
        GLUquadric* q = gluNewQuadric();
        if (!q)
            return nullptr;
        // All settings are made before the handle is given out; afterwards only the orientation
        // can be changed, through setOrientation.
        gluQuadricDrawStyle(q, GLU_FILL);
        gluQuadricNormals(q, toGlu(normals));
        gluQuadricOrientation(q, toGlu(orientation));
        gluQuadricTexture(q, GL_TRUE);
        return q;
    }
    void destroy(void* handle) override
    {
        if (handle)
            gluDeleteQuadric(quadric(handle));
    }
    void setOrientation(void* handle, NormalDirection orientation) override
    {
        if (handle)
            gluQuadricOrientation(quadric(handle), toGlu(orientation));
    }
    void cylinder(void* handle, double base, double top, double height, int slices, int stacks) override
    {
        if (handle)
            gluCylinder(quadric(handle), base, top, height, slices, stacks);
    }
    void disk(void* handle, double inner, double outer, int slices, int loops) override
    {
        if (handle)
            gluDisk(quadric(handle), inner, outer, slices, loops);
    }
    void partialDisk(void* handle, double inner, double outer, int slices, int loops, double start,
        double sweep) override
    {
        if (handle)
            gluPartialDisk(quadric(handle), inner, outer, slices, loops, start, sweep);
    }
};

} // namespace

QuadricRoutines& platformQuadricRoutines()
{
    // The object has no state, so one instance serves every Quadric, and the reference stays valid
    // for callers that keep it.
    static GluQuadricRoutines routines;
    return routines;
}

} // namespace engine
