#pragma once
// A tessellator that records what it is fed and, when the polygon ends, plays the
// callbacks a real one would: one triangle list of the vertices fed, then vertices it makes
// where edges cross, then an error when asked to.

#include "engine/scene/Tessellator.h"

#include <string>
#include <vector>

namespace engine::test {

class FakeTessellator : public TessellatorRoutines {
public:
    FakeTessellator();
    ~FakeTessellator() override;

    // What the engine did, in order: create, normal, begin polygon, contour, vertex, end
    // contour, end polygon, destroy.
    std::vector<std::string> events;
    // The coordinates of every vertex fed.
    std::vector<std::vector<double>> fed;
    // How many crossing vertices to make when the polygon ends.
    int combinedVertices { 0 };
    // The crossing vertices whose coordinates had changed by the time the polygon ended.
    int movedCombinedVertices { 0 };
    // The error to report when the polygon ends (0: none).
    unsigned errorCode { 0 };

    void* create() override;
    void destroy(void* tessellator) override;
    void setNormal(void* tessellator, double x, double y, double z) override;
    void beginPolygon(void* tessellator, TessellatorSink& sink) override;
    void beginContour(void* tessellator) override;
    void vertex(void* tessellator, const double coordinates[3], void* data) override;
    void endContour(void* tessellator) override;
    void endPolygon(void* tessellator) override;

private:
    TessellatorRoutines* m_previous { nullptr };
    TessellatorSink* m_sink { nullptr };
    std::vector<void*> m_data;
};

} // namespace engine::test
