// Loads a model from an STL file into a free form and asks for its extents. STL, OBJ, VRML and
// the engine's own mesh files load with no registration call.
#include "engine/meshes/FreeForm.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

TEST(EngineMeshesExample, LoadsAnStlFile)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "meshes-example.stl";
    std::ofstream(file) << "solid triangle\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 2 0 0\n"
                           "vertex 0 3 0\nendloop\nendfacet\nendsolid triangle\n";
    engine::FreeForm form;
    form.loadFromFile(file.string());
    engine::Vector3f min, max;
    form.getExtents(min, max);
    EXPECT_EQ(max, (engine::Vector3f { 2, 3, 0 }));
    std::filesystem::remove(file);
}
