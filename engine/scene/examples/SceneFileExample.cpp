// Builds a scene holding a cube, saves it as a scene file and reads it into another scene. A
// program registers the classes that scene files may name before it reads one.
#include "engine/scene/Cube.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneClasses.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(EngineSceneExample, SavesAndLoadsASceneFile)
{
    engine::registerSceneClasses();
    const std::string file = (std::filesystem::temp_directory_path() / "scene-example.scene").string();
    engine::Scene scene;
    engine::Cube* cube = scene.objects().addNewChild<engine::Cube>();
    cube->setName("Box");
    cube->position().setPoint(1, 2, 3);
    scene.saveToFile(file);
    engine::Scene copy;
    copy.loadFromFile(file);
    const auto* loaded = dynamic_cast<engine::Cube*>(copy.findSceneObject("Box"));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->position().asAffineVector(), (engine::Vector3f { 1, 2, 3 }));
    std::filesystem::remove(file);
}
