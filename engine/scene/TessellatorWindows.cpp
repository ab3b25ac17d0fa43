// The polygon tessellator of the platform's GLU library. Its callbacks take the sink as the
// polygon's data and never let an exception pass back into the library.

#include "engine/scene/Tessellator.h"

#include <windows.h>

#include <GL/glu.h>

namespace engine {

namespace {

// Turns the pointer given to gluTessBeginPolygon back into the sink; the cast holds only because
// beginPolygon passes the address of a TessellatorSink itself.
TessellatorSink& sinkOf(void* polygonData)
{
    return *static_cast<TessellatorSink*>(polygonData);
}

// Runs a callback's work; a failure goes to the sink instead of unwinding through GLU.
template <typename Work>
void guarded(void* polygonData, Work work)
{
    try {
        work(sinkOf(polygonData));
    } catch (...) {
        // current_exception yields the active exception only inside the handler. This call is
        // outside the try block, so fail must not throw.
        sinkOf(polygonData).fail(std::current_exception());
    }
}

void CALLBACK onBegin(GLenum type, void* polygonData)
{
    guarded(polygonData, [&](TessellatorSink& sink) { sink.begin(type); });
}

// vertexData is the pointer given to vertex() for an input point, or the one combine returned for
// a point GLU added.
void CALLBACK onVertex(void* vertexData, void* polygonData)
{
    guarded(polygonData, [&](TessellatorSink& sink) { sink.vertex(vertexData); });
}

void CALLBACK onEnd(void* polygonData)
{
    guarded(polygonData, [&](TessellatorSink& sink) { sink.end(); });
}

// GLU calls this where edges cross or points merge and a new vertex is needed. The neighbouring
// vertices and their weights are ignored, so the sink works from the position alone. The result is
// set to null first, so GLU reads a defined value even when combine throws.
void CALLBACK onCombine(GLdouble coordinates[3], void*[4], GLfloat[4], void** outData, void* polygonData)
{
    *outData = nullptr;
    guarded(polygonData, [&](TessellatorSink& sink) { *outData = sink.combine(coordinates); });
}

void CALLBACK onError(GLenum code, void* polygonData)
{
    guarded(polygonData, [&](TessellatorSink& sink) {
        const GLubyte* text = gluErrorString(code);
        sink.error(code, text ? reinterpret_cast<const char*>(text) : "");
    });
}

GLUtesselator* tessellator(void* handle)
{
    return static_cast<GLUtesselator*>(handle);
}

using Callback = void(CALLBACK*)();

class GluTessellatorRoutines : public TessellatorRoutines {
public:
    void* create() override
    {
        GLUtesselator* t = gluNewTess();
        if (!t)
            return nullptr;
        // The _DATA variants make GLU hand the polygon's data to each callback. The casts switch
        // off type checking, so each function's signature must match its constant by hand.
        gluTessCallback(t, GLU_TESS_BEGIN_DATA, reinterpret_cast<Callback>(onBegin));
        gluTessCallback(t, GLU_TESS_VERTEX_DATA, reinterpret_cast<Callback>(onVertex));
        gluTessCallback(t, GLU_TESS_END_DATA, reinterpret_cast<Callback>(onEnd));
        gluTessCallback(t, GLU_TESS_COMBINE_DATA, reinterpret_cast<Callback>(onCombine));
        gluTessCallback(t, GLU_TESS_ERROR_DATA, reinterpret_cast<Callback>(onError));
        return t;
    }
    void destroy(void* handle) override
    {
        if (handle)
            gluDeleteTess(tessellator(handle));
    }
    void setNormal(void* handle, double x, double y, double z) override { gluTessNormal(tessellator(handle), x, y, z); }
    // GLU keeps the sink's address and may call back as late as gluTessEndPolygon, so the sink
    // must live until endPolygon returns.
    void beginPolygon(void* handle, TessellatorSink& sink) override { gluTessBeginPolygon(tessellator(handle), &sink); }
    void beginContour(void* handle) override { gluTessBeginContour(tessellator(handle)); }
    void vertex(void* handle, const double coordinates[3], void* data) override
    {
        // gluTessVertex takes a non-const array and copies the coordinates during the call, so a
        // local copy is enough. It keeps the data pointer as it is, which must therefore stay
        // valid until endPolygon.
        GLdouble copy[3] = { coordinates[0], coordinates[1], coordinates[2] };
        gluTessVertex(tessellator(handle), copy, data);
    }
    void endContour(void* handle) override { gluTessEndContour(tessellator(handle)); }
    void endPolygon(void* handle) override { gluTessEndPolygon(tessellator(handle)); }
};

} // namespace

TessellatorRoutines& platformTessellatorRoutines()
{
    static GluTessellatorRoutines routines;
    return routines;
}

} // namespace engine
