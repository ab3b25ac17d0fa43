// Times loading VRML files of about 3 MB whose triangles all meet at one vertex, the tips of a
// shallow cone (smoothed there) and of a steep one (creased there), beside a wavy grid of as
// many triangles, and prints each time and its ratio to the grid's: a load that stays linear
// in the file keeps the ratios near 1. Then it times two files of one long point list and many
// face sets of one triangle each, the triangles on its first points and on its last ones: a
// face set's cost follows its own corners when the second load takes no more than twice the
// first's time. There is no peer: no well-known library reads VRML 1.0.
// The exit code is 1 when a load gives other triangle counts than those written.

#include "engine/meshes/MeshObjectList.h"
#include "engine/meshes/VrmlVectorFile.h"
#include "toolkit/base/MemoryStream.h"
#include "LoadMeasures.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int Slices = 75000;
// A grid of as many triangles as the cones have slices.
constexpr int GridSide = 195;

void append(std::string& text, const char* format, double a, double b, double c)
{
    char line[96];
    const int length = std::snprintf(line, sizeof line, format, a, b, c);
    text.append(line, std::size_t(length));
}

// The side of a cone of unit radius and the given height: its tip, then its rim.
std::string cone(double height)
{
    std::string text = "#VRML V1.0 ascii\nSeparator { Coordinate3 { point [\n";
    append(text, "%g %g %g,\n", 0, 0, height);
    for (int i = 0; i < Slices; ++i) {
        const double angle = 2 * std::numbers::pi * i / Slices;
        append(text, "%.6f %.6f %g,\n", std::cos(angle), std::sin(angle), 0);
    }
    text += "] }\nIndexedFaceSet { coordIndex [\n";
    for (int i = 0; i < Slices; ++i)
        append(text, "0 %g %g -1,\n", 1 + i, 1 + (i + 1) % Slices, 0);
    return text + "] } }\n";
}

// One Coordinate3 of many points on a helix (no three in a row on a line) and many face sets,
// each one triangle of three points in a row, on the first points or the last ones.
constexpr int HelixPoints = 500000;
constexpr int OneTriangleSets = 20000;

std::string oneTriangleSets(bool onLastPoints)
{
    std::string text = "#VRML V1.0 ascii\nSeparator { Coordinate3 { point [\n";
    for (int i = 0; i < HelixPoints; ++i)
        append(text, "%.6f %.6f %.5f,\n", std::cos(0.7 * i), std::sin(0.7 * i), 1e-5 * i);
    text += "] }\n";
    const int first = onLastPoints ? HelixPoints - 3 * OneTriangleSets : 0;
    for (int k = 0; k < OneTriangleSets; ++k)
        append(text, "IndexedFaceSet { coordIndex [ %g %g %g -1 ] }\n", first + 3 * k, first + 3 * k + 1, first + 3 * k + 2);
    return text + "}\n";
}

std::string grid()
{
    std::string text = "#VRML V1.0 ascii\nSeparator { Coordinate3 { point [\n";
    for (int i = 0; i < GridSide; ++i)
        for (int j = 0; j < GridSide; ++j)
            append(text, "%.4f %.4f %.6f,\n", 0.01 * i, 0.01 * j, 0.1 * std::sin(0.05 * (i + 2 * j)));
    text += "] }\nIndexedFaceSet { coordIndex [\n";
    for (int i = 0; i + 1 < GridSide; ++i)
        for (int j = 0; j + 1 < GridSide; ++j) {
            const int a = i * GridSide + j;
            append(text, "%g %g %g -1,\n", a, a + GridSide, a + GridSide + 1);
            append(text, "%g %g %g -1,\n", a, a + GridSide + 1, a + 1);
        }
    return text + "] } }\n";
}

int loadedTriangles(const std::string& text)
{
    engine::MeshObjectList objects;
    tk::MemoryStream stream(text);
    engine::VrmlVectorFile(&objects).loadFromStream(stream);
    return objects.triangleCount();
}

struct Model {
    const char* name;
    std::string text;
    int triangles;
};

// Prints a row of each model: its size, triangles, best time and ratio to the first model's
// time, which it returns; `agree` turns false when a load gives other triangle counts.
std::vector<double> timeRows(const std::vector<Model>& models, bool& agree)
{
    std::printf("%-14s %8s %10s %10s %8s\n", "model", "MB", "triangles", "ms", "ratio");
    std::vector<double> times;
    for (const Model& model : models) {
        int triangles = 0;
        const double ms = bench::bestColdMilliseconds([&] { triangles = loadedTriangles(model.text); });
        times.push_back(ms);
        agree = agree && triangles == model.triangles;
        std::printf("%-14s %8.2f %10d %10.1f %8.2f\n", model.name, double(model.text.size()) / 1e6, triangles, ms, ms / times.front());
    }
    return times;
}

} // namespace

int main()
{
    std::printf("VRML load (best of 3, each from a trimmed heap; ms; ratio: the model's time / the grid's, of about\n"
                "as many bytes and triangles)\n");
    bool agree = true;
    timeRows({ { "wavy grid", grid(), 2 * (GridSide - 1) * (GridSide - 1) }, { "shallow cone", cone(0.2), Slices },
                 { "steep cone", cone(5), Slices } },
        agree);
    std::printf("  work: each load parses the file, cuts its faces and smooths the normals around every vertex\n"
                "  within the crease angle (0.5 rad): the shallow cone's tip is smoothed, the steep cone's keeps\n"
                "  each face's normal\n");

    std::printf("\nVRML load of %d points and %d face sets of one triangle each (ratio: the time / the first\n"
                "points' time)\n",
        HelixPoints, OneTriangleSets);
    const std::vector<double> times = timeRows(
        { { "first points", oneTriangleSets(false), OneTriangleSets }, { "last points", oneTriangleSets(true), OneTriangleSets } },
        agree);
    std::printf("  work: each face set is smoothed and merged on its own; the last points' load is %s twice the\n"
                "  first points' time\n",
        times[1] <= 2 * times[0] ? "within" : "MORE THAN");
    std::printf("triangle counts %s\n", agree ? "as written" : "DIFFER from those written");
    return agree ? 0 : 1;
}
