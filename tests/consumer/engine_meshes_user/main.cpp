// engine_meshes_user <folder>: writes a tetrahedron as an STL file into the folder, loads it into
// a free form and checks the model's extents.
#include "engine/meshes/FreeForm.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: engine_meshes_user <folder>\n", stderr);
        return 2;
    }
    // The three edges from the origin have different lengths, 4, 5 and 6, so a model with swapped
    // axes gets other extents.
    const engine::Vector3f corners[] { { 0, 0, 0 }, { 4, 0, 0 }, { 0, 5, 0 }, { 0, 0, 6 } };
    // Each face lists its corners counterclockwise as seen from outside: 0, 2, 1 gives a normal
    // along -z, away from corner 3.
    const int faces[][3] { { 0, 2, 1 }, { 0, 1, 3 }, { 0, 3, 2 }, { 1, 2, 3 } };
    const std::filesystem::path file = std::filesystem::path(argv[1]) / "tetrahedron.stl";
    {
        // The stream's scope ends before the load, so the text is flushed and the file closed when
        // the form opens it.
        std::ofstream stl(file);
        stl << "solid tetrahedron\n";
        for (const auto& face : faces) {
            stl << "facet normal 0 0 0\nouter loop\n";
            for (const int corner : face)
                stl << "vertex " << corners[corner].x << ' ' << corners[corner].y << ' ' << corners[corner].z << '\n';
            stl << "endloop\nendfacet\n";
        }
        stl << "endsolid tetrahedron\n";
    }
    engine::FreeForm form;
    form.loadFromFile(file.string());
    engine::Vector3f min, max;
    form.getExtents(min, max);
    std::printf("extents %g %g %g to %g %g %g\n", min.x, min.y, min.z, max.x, max.y, max.z);
    return min == engine::Vector3f {} && max == engine::Vector3f { 4, 5, 6 } ? 0 : 1;
}
