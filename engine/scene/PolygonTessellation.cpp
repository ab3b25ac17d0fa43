// The filled polygon of a node collection, through the tessellator.

#include "engine/scene/Nodes.h"

#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/EntryPoints.h"
#include "engine/scene/CubicSpline.h"
#include "engine/scene/Tessellator.h"
#include "engine/scene/VertexAttributes.h"
#include "toolkit/base/Exception.h"

#include <deque>
#include <string>

namespace engine {

namespace {

// Sends the tessellated triangles to GL. The vertices live in a store that grows as the
// tessellator adds vertices where edges cross, without moving the ones handed out before.
// After the first failure the sink draws no more, but still ends a primitive it began.
class PolygonSink : public TessellatorSink {
public:
    PolygonSink(EntryPoints& gl, bool textured) : m_gl(gl), m_textured(textured) {}

    // The returned pointer goes to the tessellator as vertex data and comes back in vertex(), so
    // the store must outlive the whole polygon.
    Vector3f* store(const Vector3f& point)
    {
        m_store.push_back(point);
        return &m_store.back();
    }
    std::exception_ptr failure() const { return m_failure; }

    void begin(GLenum type) override
    {
        if (m_failure)
            return;
        m_gl.begin(type);
        m_open = true;
    }
    void vertex(void* data) override
    {
        if (m_failure || !data)
            return;
        const auto* point = static_cast<const Vector3f*>(data);
        // The local X and Y serve as texture coordinates, so the texture advances by 1 per unit of
        // length, whatever the polygon's size.
        if (m_textured)
            sendTexCoord(m_gl, point->x, point->y);
        m_gl.vertex3fv(&point->x);
    }
    void end() override
    {
        // Tests m_open and not m_failure: a primitive begun before the failure must still be
        // closed, or GL would stay inside it.
        if (!m_open)
            return;
        m_open = false;
        m_gl.end();
    }
    void* combine(const double coordinates[3]) override
    {
        // The tessellator calls this for a new point where edges cross. A vertex carries nothing
        // but its position, so there are no other attributes to blend.
        return store({ static_cast<float>(coordinates[0]), static_cast<float>(coordinates[1]),
            static_cast<float>(coordinates[2]) });
    }
    void error(GLenum code, const std::string& text) override
    {
        // The error is kept instead of thrown, so no exception passes through the tessellator's
        // own code; renderTesselatedPolygon rethrows it at the end.
        fail(std::make_exception_ptr(
            tk::AssertionFailed(std::to_string(code) + ": " + text, __FILE__, __LINE__)));
    }
    void fail(std::exception_ptr failure) override
    {
        // Only the first failure is kept, since later ones may merely follow from it.
        if (!m_failure)
            m_failure = std::move(failure);
    }

private:
    EntryPoints& m_gl;
    bool m_textured;
    bool m_open { false };
    std::deque<Vector3f> m_store;
    std::exception_ptr m_failure;
};

} // namespace

void Nodes::renderTesselatedPolygon(bool textured, const Vector3f* normal, int splineDivisions, bool invertNormals) const
{
    if (count() < 3)
        return;
    TessellatorRoutines& routines = tessellatorRoutines();
    EntryPoints& gl = currentGl();
    PolygonSink sink(gl, textured);
    void* tessellator = routines.create();
    if (!tessellator)
        return;
    // The tessellator is a plain handle without an owner, so both the normal path and the
    // exception path have to destroy it.
    try {
        // The same normal serves twice: GL uses it for lighting and the tessellator for the plane
        // and winding. Both need it before the first vertex.
        if (normal) {
            gl.normal3fv(&normal->x);
            routines.setNormal(tessellator, normal->x, normal->y, normal->z);
        }
        routines.beginPolygon(tessellator, sink);
        routines.beginContour(tessellator);
        const auto feed = [&](const Vector3f& point) {
            const double coordinates[3] = { point.x, point.y, point.z };
            // The tessellator calculates with the double coordinates, while the stored copy is
            // what gets drawn. It must be the stored one, because the parameter and the local
            // array are gone after this call.
            routines.vertex(tessellator, coordinates, sink.store(point));
        };
        if (splineDivisions > 1) {
            const std::unique_ptr<CubicSpline> spline = createNewCubicSpline();
            // The spline parameter counts nodes: 4 nodes with 10 divisions give n = 30, so 31
            // points from 0 to 3 in steps of 0.1. The contour closes with a straight edge from the
            // last node to the first.
            const int n = splineDivisions * (count() - 1);
            for (int i = 0; i <= n; ++i) {
                // Running backwards visits the same points in the opposite order, starting at 30 /
                // 10 = 3, which reverses the winding.
                const int k = invertNormals ? n - i : i;
                feed(spline->splineAffineVector(static_cast<float>(k) / static_cast<float>(splineDivisions)));
            }
        } else {
            for (int i = 0; i < count(); ++i)
                feed(node(invertNormals ? count() - 1 - i : i)->asAffineVector());
        }
        routines.endContour(tessellator);
        routines.endPolygon(tessellator);
    } catch (...) {
        routines.destroy(tessellator);
        throw;
    }
    routines.destroy(tessellator);
    // Rethrown only after the tessellator is destroyed, so a failed polygon does not leak it.
    if (sink.failure())
        std::rethrow_exception(sink.failure());
}

} // namespace engine
