// Keeps a named material in a material library, saves the library as a file and reads it into
// another. A program registers the classes that library files may name before it reads one.
#include "engine/textures/LibMaterial.h"
#include "engine/textures/LibMaterials.h"
#include "engine/textures/Material.h"
#include "engine/textures/MaterialLibrary.h"
#include "engine/textures/TexturesClasses.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(EngineTexturesExample, SavesAndLoadsAMaterialLibrary)
{
    engine::registerTexturesClasses();
    const std::string file = (std::filesystem::temp_directory_path() / "textures-example.lib").string();
    engine::MaterialLibrary library;
    engine::LibMaterial* steel = library.materials().add();
    steel->setName("steel");
    steel->ownMaterial().frontProperties().setShininess(90);
    library.saveToFile(file);
    engine::MaterialLibrary copy;
    copy.loadFromFile(file);
    ASSERT_NE(copy.libMaterialByName("steel"), nullptr);
    EXPECT_EQ(copy.libMaterialByName("steel")->ownMaterial().frontProperties().shininess(), 90);
    std::filesystem::remove(file);
}
