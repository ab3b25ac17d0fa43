/*
 * Stands in for the quadric routines and writes their calls into the same list as the recorded GL
 * calls, so a test sees both in the order they were made. While a recorder lives, it is the
 * installed set of routines, on top of an active fake context of its own. No geometry is produced;
 * log() turns the collected calls into lines of text for comparison.
 */
#include "QuadricRecorder.h"

#include "engine/core/gl/StateCache.h"

#include <cctype>
#include <cstdio>
#include <utility>

namespace engine::test {

namespace {

const char* orientationName(NormalDirection orientation)
{
    return orientation == NormalDirection::Outside ? "outside" : "inside";
}

const char* normalsName(NormalSmoothing normals)
{
    switch (normals) {
    case NormalSmoothing::Flat:
        return "flat";
    case NormalSmoothing::None:
        return "none";
    default:
        return "smooth";
    }
}

} // namespace

QuadricRecorder::QuadricRecorder(std::string extensions) : m_driver(std::move(extensions))
{
    m_context.createContext(nullptr);
    m_context.activate();
    m_rci.glStates = &m_context.glStates();
    m_rci.pipelineTransformation = &m_context.pipelineTransformation();
    m_previous = setQuadricRoutines(this);
    // Drops whatever the set-up itself recorded, so a log starts with the test's own calls.
    m_driver.clear();
}

QuadricRecorder::~QuadricRecorder()
{
    // Puts back the routines found at construction, so nested recorders must end in reverse order.
    setQuadricRoutines(m_previous);
    m_context.deactivate();
}

std::vector<std::string> QuadricRecorder::log() const
{
    return log("");
}

// The prefix is matched after the "gl" is added but before the arguments: vertex3f with 1, 0.5, 0
// is matched as "glVertex3f" and logged as "glVertex3f 1 0.5 0".
std::vector<std::string> QuadricRecorder::log(const std::string& prefix) const
{
    std::vector<std::string> lines;
    for (const testing::GlCall& call : m_driver.calls) {
        std::string line = call.name;
        // GL entries are recorded without their prefix.
        if (line.rfind("glu", 0) != 0)
            line = "gl" + std::string(1, static_cast<char>(std::toupper(line[0]))) + line.substr(1);
        if (line.rfind(prefix, 0) != 0)
            continue;
        for (const double argument : call.arguments) {
            char text[32];
            // %g drops trailing zeros and rounds to six significant digits, so 2.0 reads "2".
            std::snprintf(text, sizeof text, " %g", argument);
            line += text;
        }
        lines.push_back(line);
    }
    return lines;
}

void* QuadricRecorder::create(NormalSmoothing normals, NormalDirection orientation)
{
    m_driver.calls.push_back({ std::string("gluNewQuadric ") + normalsName(normals) + " " + orientationName(orientation), {} });
    // Every quadric gets this same non-null handle, and the other routines ignore it, so the log
    // cannot tell two quadrics apart.
    return &m_quadric;
}

void QuadricRecorder::destroy(void*)
{
    m_driver.calls.push_back({ "gluDeleteQuadric", {} });
}

void QuadricRecorder::setOrientation(void*, NormalDirection orientation)
{
    m_driver.calls.push_back({ std::string("gluQuadricOrientation ") + orientationName(orientation), {} });
}

void QuadricRecorder::cylinder(void*, double base, double top, double height, int slices, int stacks)
{
    // Arguments are stored as doubles, so the integer counts are converted.
    m_driver.calls.push_back({ "gluCylinder", { base, top, height, double(slices), double(stacks) } });
}

void QuadricRecorder::disk(void*, double inner, double outer, int slices, int loops)
{
    m_driver.calls.push_back({ "gluDisk", { inner, outer, double(slices), double(loops) } });
}

void QuadricRecorder::partialDisk(void*, double inner, double outer, int slices, int loops, double start, double sweep)
{
    m_driver.calls.push_back({ "gluPartialDisk", { inner, outer, double(slices), double(loops), start, sweep } });
}

} // namespace engine::test
