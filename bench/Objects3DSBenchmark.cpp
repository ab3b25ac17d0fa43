// Times loading a 3DS file of many small objects of every kind (4000 each of materials, meshes,
// omni lights, spot lights and cameras, a mesh of 4000 faces each a material group of its own,
// and an animated key-framer node for every mesh, light, camera and target) into a free form
// with a material library and no window, beside Assimp's 3DS importer with no post-processing,
// both from the same file on disk with warm caches, and prints both times and their ratio
// (engine / Assimp). Each object costs a reader a lookup of its material, motion or node by
// name, so a search of them all per object makes the load quadratic in the file. The exit
// code is 1 when either side misses objects.

#include "engine/formats3ds/Formats3DSClasses.h"
#include "engine/meshes/FreeForm.h"
#include "engine/textures/LibMaterials.h"
#include "engine/textures/MaterialLibrary.h"
#include "ChunkFixtures.h"
#include "LoadMeasures.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int Count = 4000;

struct Counts {
    long objects = 0;
    long materials = 0;
    long lights = 0;
    long cameras = 0;
};

Counts engineLoad(const std::filesystem::path& path)
{
    engine::MaterialLibrary materials;
    engine::FreeForm model;
    model.setMaterialLibrary(&materials);
    model.loadFromFile(path.string());
    return { model.meshObjects().count(), materials.materials().count(), 0, 0 };
}

Counts assimpLoad(const std::filesystem::path& path)
{
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(path.string(), 0);
    if (!scene)
        return {};
    return { scene->mNumMeshes, scene->mNumMaterials, scene->mNumLights, scene->mNumCameras };
}

} // namespace

int main()
{
    engine::registerFormats3DSClasses();
    const auto folder = std::filesystem::temp_directory_path() / "objects3ds-benchmark";
    std::filesystem::create_directories(folder);
    const auto path = folder / "objects.3ds";
    const std::string bytes = engine::test::manyObjectsFile(Count);
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    std::printf("3DS file of %.1f MB: %d each of materials, meshes, omni lights, spot lights and cameras, one mesh of "
                "%d material groups, %d animated key-framer nodes\n",
        double(bytes.size()) / 1e6, Count, Count, 6 * Count);

    Counts ours, theirs;
    const double engineMs = bench::bestMilliseconds([&] { ours = engineLoad(path); });
    const double assimpMs = bench::bestMilliseconds([&] { theirs = assimpLoad(path); });
    std::filesystem::remove_all(folder);
    std::printf("3DS objects beside Assimp  engine %8.1f ms, Assimp %8.1f ms, time ratio %5.2f\n", engineMs, assimpMs,
        engineMs / assimpMs);
    std::printf("  engine: %ld mesh objects (meshes, lights and cameras), %ld library materials\n", ours.objects,
        ours.materials);
    std::printf("  Assimp: %ld meshes, %ld materials, %ld lights, %ld cameras\n", theirs.objects, theirs.materials,
        theirs.lights, theirs.cameras);
    const bool complete = ours.objects == 1 + 4L * Count && ours.materials == Count && theirs.lights == 2L * Count
        && theirs.cameras == Count;
    std::printf("  outputs: %s\n", complete ? "every object on both sides" : "OBJECTS MISSING");
    std::printf("  work: both read every chunk, the engine also makes a scene object for every light and camera and a\n"
                "  library material for every material group's material\n");
    return complete ? 0 : 1;
}
