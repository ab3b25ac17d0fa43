/*
 * Takes the place of the current tessellator routines for as long as the object lives and logs
 * each step as text. Vertex pointers are only collected while a contour is fed; the sink hears
 * nothing until endPolygon, which makes all its callbacks in one go.
 */
#include "FakeTessellator.h"

#include "engine/core/gl/GlConstants.h"
#include "engine/core/math/Vector.h"

namespace engine::test {

FakeTessellator::FakeTessellator()
{
    m_previous = setTessellatorRoutines(this);
}

FakeTessellator::~FakeTessellator()
{
    // Puts back what the constructor replaced, so nested fakes must be destroyed in reverse order
    // of creation.
    setTessellatorRoutines(m_previous);
}

void* FakeTessellator::create()
{
    events.push_back("create");
    // The fake is its own handle, which is why the other methods can ignore the one they are
    // given.
    return this;
}

void FakeTessellator::destroy(void*)
{
    events.push_back("destroy");
}

void FakeTessellator::setNormal(void*, double x, double y, double z)
{
    // int() cuts towards zero, so a component of 0.7 is logged as 0.
    events.push_back("normal " + std::to_string(int(x)) + " " + std::to_string(int(y)) + " " + std::to_string(int(z)));
}

void FakeTessellator::beginPolygon(void*, TessellatorSink& sink)
{
    m_sink = &sink;
    // Starts each polygon afresh, while fed keeps growing across polygons.
    m_data.clear();
    events.push_back("beginPolygon");
}

void FakeTessellator::beginContour(void*)
{
    events.push_back("beginContour");
}

void FakeTessellator::vertex(void*, const double coordinates[3], void* data)
{
    fed.push_back({ coordinates[0], coordinates[1], coordinates[2] });
    m_data.push_back(data);
}

void FakeTessellator::endContour(void*)
{
    events.push_back("endContour");
}

void FakeTessellator::endPolygon(void*)
{
    events.push_back("endPolygon");
    m_sink->begin(GL_TRIANGLES);
    for (void* data : m_data)
        m_sink->vertex(data);
    // All crossing vertices are made before the first is checked, so a sink that moves earlier
    // ones as its storage grows is caught. For i = 2 the point must still read (2, 2.5, -2).
    std::vector<void*> combined;
    for (int i = 0; i < combinedVertices; ++i) {
        const double coordinates[3] = { double(i), double(i) + 0.5, -double(i) };
        combined.push_back(m_sink->combine(coordinates));
    }
    for (int i = 0; i < combinedVertices; ++i) {
        const auto* point = static_cast<const Vector3f*>(combined[std::size_t(i)]);
        if (point->x != float(i) || point->y != float(i) + 0.5f || point->z != -float(i))
            ++movedCombinedVertices;
        m_sink->vertex(combined[std::size_t(i)]);
    }
    if (errorCode != 0)
        m_sink->error(errorCode, "out of memory");
    m_sink->end();
    events.push_back("ended");
}

} // namespace engine::test
