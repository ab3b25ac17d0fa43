#pragma once
// The polygon tessellator that fills concave and self-intersecting polygons. On Windows it
// is the platform's GLU tessellator; elsewhere there is none unless a replacement is
// installed (tests install one that records the calls and plays the callbacks).
//
// The tessellator calls back into a TessellatorSink while the polygon ends. The platform
// side catches every exception a callback raises and hands it to the sink, so that no
// exception ever unwinds through the tessellator; the sink keeps the first failure and its
// owner raises it once the polygon has ended and the tessellator is gone.

#include "engine/core/gl/GlTypes.h"

#include <exception>
#include <string>

namespace engine {

class TessellatorSink {
public:
    virtual void begin(GLenum type) = 0;
    // `data` is what was given with the vertex, or what combine() returned.
    virtual void vertex(void* data) = 0;
    virtual void end() = 0;
    // A new vertex where edges cross or meet: its coordinates; returns its data, which
    // must stay valid until the polygon has ended.
    virtual void* combine(const double coordinates[3]) = 0;
    // The tessellator's own error, with the platform's text for it.
    virtual void error(GLenum code, const std::string& text) = 0;
    // A callback failed with this exception.
    virtual void fail(std::exception_ptr failure) = 0;

protected:
    ~TessellatorSink() = default;
};

class TessellatorRoutines {
public:
    virtual ~TessellatorRoutines() = default;
    // A tessellator; null where there is none.
    virtual void* create() = 0;
    virtual void destroy(void* tessellator) = 0;
    virtual void setNormal(void* tessellator, double x, double y, double z) = 0;
    // The polygon's callbacks go to the sink.
    virtual void beginPolygon(void* tessellator, TessellatorSink& sink) = 0;
    virtual void beginContour(void* tessellator) = 0;
    // The coordinates are copied; `data` is passed back to the sink's vertex().
    virtual void vertex(void* tessellator, const double coordinates[3], void* data) = 0;
    virtual void endContour(void* tessellator) = 0;
    // The callbacks run here.
    virtual void endPolygon(void* tessellator) = 0;
};

// The routines in use; the platform's unless replaced.
TessellatorRoutines& tessellatorRoutines();
// Replaces the routines (null: the platform's again); returns the previous replacement.
TessellatorRoutines* setTessellatorRoutines(TessellatorRoutines* routines);

} // namespace engine
