// The NURBS renderer of the platform's GLU library, where it has one (some implementations
// create none).

#include "engine/scene/NurbsCurve.h"

#include <windows.h>

#include <GL/glu.h>

#include <vector>

namespace engine {

namespace {

class GluNurbsRoutines : public NurbsRoutines {
public:
    bool drawCurve(std::span<const float> knots, std::span<const Vector3f> points, int order,
        float samplingTolerance) override
    {
        GLUnurbs* renderer = gluNewNurbsRenderer();
        if (!renderer)
            return false;
        // GLU takes writable arrays; it reads them only.
        std::vector<GLfloat> knotCopy(knots.begin(), knots.end());
        std::vector<GLfloat> controls;
        controls.reserve(points.size() * 3);
        for (const Vector3f& p : points)
            controls.insert(controls.end(), { p.x, p.y, p.z });
        gluNurbsProperty(renderer, GLU_SAMPLING_TOLERANCE, samplingTolerance);
        gluNurbsProperty(renderer, GLU_DISPLAY_MODE, GLU_FILL);
        gluBeginCurve(renderer);
        gluNurbsCurve(renderer, static_cast<GLint>(knotCopy.size()), knotCopy.data(), 3, controls.data(), order,
            GL_MAP1_VERTEX_3);
        gluEndCurve(renderer);
        gluDeleteNurbsRenderer(renderer);
        return true;
    }
};

} // namespace

NurbsRoutines& platformNurbsRoutines()
{
    static GluNurbsRoutines routines;
    return routines;
}

} // namespace engine
