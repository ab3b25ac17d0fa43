// Loads a 3DS model into a free form. A program that links the library reads 3DS models and
// projects with no registration call. The file here is one that the library's test fixtures
// write: a triangle mesh, a key-framer dummy node, a light and a camera, each a mesh object.
#include "ChunkFixtures.h"

#include "engine/meshes/FreeForm.h"
#include "engine/meshes/MeshObject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

TEST(EngineFormats3DSExample, LoadsA3DSFile)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "formats3ds-example.3ds";
    std::ofstream(file, std::ios::binary) << engine::test::sceneFile();
    engine::FreeForm form;
    form.loadFromFile(file.string());
    ASSERT_EQ(form.meshObjects().count(), 4);
    EXPECT_EQ(form.meshObjects().meshObject(0)->vertices().count(), 3);
    EXPECT_NE(form.meshObjects().findMeshByName("Camera01"), nullptr);
    std::filesystem::remove(file);
}
