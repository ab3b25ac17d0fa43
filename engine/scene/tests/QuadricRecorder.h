#pragma once
// A recording GL and quadric routines that log into the same call list, so that a test sees
// the quadric surfaces in order with the matrix calls around them.

#include "engine/core/RenderContextInfo.h"
#include "engine/core/tests/FakeContext.h"
#include "engine/core/tests/RecordingGl.h"
#include "engine/scene/Quadric.h"

#include <string>
#include <vector>

namespace engine::test {

class QuadricRecorder : public QuadricRoutines {
public:
    explicit QuadricRecorder(std::string extensions = test::RecordingGl::defaultExtensions);
    ~QuadricRecorder() override;

    RenderContextInfo& rci() { return m_rci; }
    test::RecordingGl& driver() { return m_driver; }
    // Every call since the last clear(), as its name and its arguments.
    std::vector<std::string> log() const;
    // Only the calls whose names start with the prefix.
    std::vector<std::string> log(const std::string& prefix) const;
    void clear() { m_driver.clear(); }

    void* create(NormalSmoothing normals, NormalDirection orientation) override;
    void destroy(void* quadric) override;
    void setOrientation(void* quadric, NormalDirection orientation) override;
    void cylinder(void* quadric, double base, double top, double height, int slices, int stacks) override;
    void disk(void* quadric, double inner, double outer, int slices, int loops) override;
    void partialDisk(void* quadric, double inner, double outer, int slices, int loops, double start,
        double sweep) override;

private:
    test::RecordingGl m_driver;
    test::FakeContext m_context;
    RenderContextInfo m_rci;
    QuadricRoutines* m_previous { nullptr };
    int m_quadric { 0 };
};

} // namespace engine::test
