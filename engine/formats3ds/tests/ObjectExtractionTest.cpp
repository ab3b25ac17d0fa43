/*
 * Checks what the extraction makes of the meshes, lights and cameras of 3DS files that the
 * fixtures build in memory. LoadedFile opens the bytes, and a test then takes objects from the
 * file's object lists or calls the read and extract functions directly. Expected values repeat the
 * numbers written by the fixtures, so the two must be changed together. Further tests cover arrays
 * too short or too long for their mesh, defaults for absent settings, refused input and release
 * levels.
 */
#include "ChunkFixtures.h"

#include "engine/formats3ds/reader/Error3DS.h"
#include "engine/formats3ds/reader/ExtractionLists3DS.h"
#include "engine/formats3ds/reader/ObjectExtraction3DS.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

using test::ChunkBuilder;
using test::LoadedFile;

// Errors about a loaded file end with the file's name in brackets. A File3DS that was never loaded
// gives the bare message, as the test of refused objects shows.
const std::string InvalidStructure = std::string(messages3ds::InvalidChunkStructure) + " (fixture.3ds)";

// Turns a point into a vector, which gtest can compare in one go and print when it differs.
std::vector<float> coordinates(const Point3DS& point)
{
    return { point.x, point.y, point.z };
}

TEST(ObjectExtractionTest, EveryMeshSettingIsRead)
{
    LoadedFile loaded(test::objectsFile());
    ASSERT_EQ(loaded.file.objects().meshCount(), 1);
    const Mesh3DS& mesh = *loaded.file.objects().mesh(0);
    EXPECT_EQ(mesh.nameStr, "Корпус");
    // These three come from empty chunks whose presence alone is the setting; the five flags below
    // have no chunk in the fixture and must stay false.
    EXPECT_TRUE(mesh.isHidden && mesh.isFrozen && mesh.useProc);
    EXPECT_FALSE(mesh.isvisLofter || mesh.isMatte || mesh.isNoCast || mesh.isFast || mesh.isNorcvShad);
    ASSERT_EQ(mesh.vertexArray.size(), 4u);
    EXPECT_EQ(coordinates(mesh.vertexArray[3]), (std::vector<float> { 0, 2, 1 }));
    // Two flags for four vertices: the flag array keeps the count of its own chunk and is not
    // padded.
    EXPECT_EQ(mesh.vFlagArray, (std::vector<std::uint16_t> { 1, 2 }));
    ASSERT_EQ(mesh.faceArray.size(), 2u);
    EXPECT_EQ(std::vector<int>({ mesh.faceArray[1].v1, mesh.faceArray[1].v2, mesh.faceArray[1].v3, mesh.faceArray[1].flag }),
        std::vector<int>({ 0, 2, 3, 3 }));
    ASSERT_EQ(mesh.matArray.size(), 2u);
    EXPECT_EQ(mesh.matArray[0].nameStr, "Хром");
    EXPECT_EQ(mesh.matArray[0].faceIndex, std::vector<std::uint16_t> { 1 });
    EXPECT_EQ(mesh.matArray[1].nameStr, "Steel");
    // Face 1 is also in the group of Хром; overlapping groups are kept as written.
    EXPECT_EQ(mesh.matArray[1].faceIndex, (std::vector<std::uint16_t> { 0, 1 }));
    EXPECT_EQ(mesh.smoothArray, (std::vector<std::uint32_t> { 1, 6 }));
    EXPECT_TRUE(mesh.useBoxMap);
    EXPECT_EQ(mesh.boxMapStr[0], "перед");
    EXPECT_EQ(mesh.boxMapStr[5], "низ");
    ASSERT_EQ(mesh.textArray.size(), 4u);
    // The third texture vertex is (1, 1), hence the sum of 2.
    EXPECT_EQ(mesh.textArray[2].u + mesh.textArray[2].v, 2);
    EXPECT_EQ(mesh.locMatrix, (std::array<float, 12> { 0, 1, 0, -1, 0, 0, 0, 0, 1, 5, 6, 7 }));
    EXPECT_EQ(mesh.meshColor, 3);
    EXPECT_TRUE(mesh.useMapInfo);
    EXPECT_EQ(mesh.map.mapType, 2);
    // The fixture fills the map matrix with 0 to 11, so element 11 holds 11 only if nothing before
    // it was skipped or read twice. The sizes 10, 20 and 30 follow directly after it.
    EXPECT_EQ(std::vector<float>({ mesh.map.tileX, mesh.map.tileY, mesh.map.cenX, mesh.map.cenY, mesh.map.cenZ,
                  mesh.map.scale, mesh.map.matrix[11], mesh.map.pw, mesh.map.ph, mesh.map.ch }),
        std::vector<float>({ 4, 5, 1, 2, 3, 0.5f, 11, 10, 20, 30 }));
    EXPECT_EQ(mesh.procNameStr, "волна");
    EXPECT_EQ(mesh.procData, (std::vector<std::uint8_t> { 7, 8 }));

    // What the extraction decoded it freed again.
    visitChunkTree(*loaded.file.topChunk(), [](Chunk3DS& chunk, int) {
        // The three kinds of name chunk may keep their decoded data. Data left in a chunk of
        // another kind fails the test, which then prints the chunk's tag.
        EXPECT_TRUE(!chunk.data || chunk.tag == ChunkTag::ParentName || chunk.tag == ChunkTag::NamedObject
            || chunk.tag == ChunkTag::MatName)
            << chunkTagName(chunk.tag);
    });
}

TEST(ObjectExtractionTest, MeshesOfUnusualShapeArePaddedToTheirVerticesAndFaces)
{
    LoadedFile loaded(test::unusualObjectsFile());
    ObjectList3DS& objects = loaded.file.objects();
    ASSERT_EQ(objects.meshCount(), 3);

    const Mesh3DS& cut = *objects.mesh(0);
    // The mesh has two faces but one mask, 4, so the second face gets 0. In the same way one
    // texture vertex for three vertices is followed by two of (0, 0).
    EXPECT_EQ(cut.smoothArray, (std::vector<std::uint32_t> { 4, 0 }));
    ASSERT_EQ(cut.textArray.size(), 3u);
    EXPECT_EQ(cut.textArray[0].u, 0.5f);
    EXPECT_EQ(cut.textArray[2].u + cut.textArray[2].v, 0);
    ASSERT_EQ(cut.matArray.size(), 1u);
    // A group that lists no faces still appears among the materials, with an empty index list.
    EXPECT_TRUE(cut.matArray[0].faceIndex.empty());

    // An empty smoothing chunk still gives every face a mask, of no group.
    EXPECT_EQ(objects.mesh(1)->smoothArray, (std::vector<std::uint32_t> { 0, 0, 0 }));
    // Padding needs a chunk to start from: without texture vertices the array stays empty instead
    // of being filled with zeros.
    EXPECT_TRUE(objects.mesh(1)->textArray.empty());

    const Mesh3DS& empty = *objects.mesh(2);
    EXPECT_EQ(empty.nameStr, "Пусто");
    EXPECT_TRUE(empty.vertexArray.empty() && empty.faceArray.empty() && empty.smoothArray.empty() && empty.matArray.empty());
    // Without a texture info chunk the map keeps its defaults. Their matrix is not a full
    // identity: element 4 is 1, but element 8 is 0.
    EXPECT_EQ(empty.map.tileX, 1);
    EXPECT_EQ(empty.map.matrix[4], 1);
    EXPECT_EQ(empty.map.matrix[8], 0);
}

TEST(ObjectExtractionTest, MeshesWhoseFacesNameNoVertexOrGroupsNoFaceFailEachTime)
{
    const Face3DS triangle { 0, 1, 2, 0 };
    const std::vector<std::pair<const char*, std::function<void(ChunkBuilder&)>>> cases = {
        { "a corner beyond the vertices", [&](ChunkBuilder& b) {
             b.pointArrayChunk({ { 0, 0, 0 }, { 1, 0, 0 }, { 0, 1, 0 } });
             // Three vertices allow corners 0 to 2, so corner 3 of the second face is the first
             // one out of range.
             b.faceArrayChunk({ triangle, { 0, 3, 1, 0 } });
         } },
        { "faces without vertices", [&](ChunkBuilder& b) { b.faceArrayChunk({ triangle }); } },
        { "a group naming no face", [&](ChunkBuilder& b) {
             b.pointArrayChunk({ { 0, 0, 0 }, { 1, 0, 0 }, { 0, 1, 0 } });
             // With a single face the only index a group may hold is 0; the 1 makes the mesh
             // invalid.
             b.faceArrayChunk({ triangle }, [&] { b.materialGroupChunk("Хром", { 0, 1 }); });
         } },
    };
    for (const auto& [what, writeMesh] : cases) {
        // Before C++20 a lambda cannot capture a structured binding, so the builder captures this
        // plain reference instead.
        const auto& write = writeMesh;
        LoadedFile loaded(test::buildFile(ChunkTag::M3dmagic, [&](ChunkBuilder& b) {
            b.chunk(ChunkTag::Mdata, [&] { b.meshObject("Брак", [&] { write(b); }); });
        }));
        ObjectList3DS& objects = loaded.file.objects();
        // The broken mesh is still counted. Its content is checked when the mesh is asked for.
        ASSERT_EQ(objects.meshCount(), 1) << what;
        EXPECT_EQ(test::error3DSMessage([&] { objects.mesh(0); }), InvalidStructure) << what;
        // A second request must fail like the first, so a failed read may not leave a half-read
        // mesh behind in the list.
        EXPECT_EQ(test::error3DSMessage([&] { objects.mesh(0); }), InvalidStructure) << what << ", again";
    }
}

TEST(ObjectExtractionTest, TextureVerticesBeyondTheVerticesAreDropped)
{
    LoadedFile loaded(test::buildFile(ChunkTag::M3dmagic, [&](ChunkBuilder& b) {
        b.chunk(ChunkTag::Mdata, [&] {
            b.meshObject("Лишнее", [&] {
                // Five texture vertices are written ahead of the three points. The cut to three
                // therefore has to wait until the vertex count is known, whatever the order of the
                // chunks.
                b.texVertsChunk(std::vector<TexVert3DS>(5, { 1, 1 }));
                b.pointArrayChunk({ { 0, 0, 0 }, { 1, 0, 0 }, { 0, 1, 0 } });
            });
        });
    }));
    EXPECT_EQ(loaded.file.objects().mesh(0)->textArray.size(), 3u);
}

TEST(ObjectExtractionTest, LightsAndCamerasAreRead)
{
    LoadedFile loaded(test::objectsFile());
    ObjectList3DS& objects = loaded.file.objects();
    ASSERT_EQ(objects.omniLightCount(), 1);
    ASSERT_EQ(objects.spotLightCount(), 1);
    ASSERT_EQ(objects.cameraCount(), 1);

    const Light3DS& omni = *objects.omniLight(0);
    EXPECT_EQ(omni.nameStr, "Лампа");
    EXPECT_FALSE(omni.spot.has_value());
    EXPECT_EQ(coordinates(omni.pos), (std::vector<float> { 1, 2, 3 }));
    // The green byte is 51, and 51 / 255 = 0.2 is not exact in a float, hence the tolerant
    // comparison.
    EXPECT_FLOAT_EQ(omni.color.g, 0.2f);
    EXPECT_TRUE(omni.dlOff && omni.attenuation.isOn);
    EXPECT_EQ(std::vector<float>({ omni.attenuation.inner, omni.attenuation.outer, omni.multiplier }),
        std::vector<float>({ 5, 50, 2 }));
    // Each DlExclude chunk adds one name, in file order.
    EXPECT_EQ(omni.exclude, (std::vector<std::string> { "Корпус", "Пол" }));

    const Light3DS& spotLight = *objects.spotLight(0);
    EXPECT_EQ(spotLight.nameStr, "Прожектор");
    EXPECT_EQ(spotLight.color.b, 1);
    // The spotlight has no multiplier chunk, so this is the default.
    EXPECT_EQ(spotLight.multiplier, 1);
    ASSERT_TRUE(spotLight.spot.has_value());
    const SpotLight3DS& spot = *spotLight.spot;
    EXPECT_EQ(coordinates(spot.target), (std::vector<float> { 0, 1, 0 }));
    EXPECT_EQ(std::vector<float>({ spot.hotspot, spot.fallOff, spot.roll, spot.aspect }), std::vector<float>({ 30, 40, 10, 1.5f }));
    EXPECT_TRUE(spot.shadows.cast && spot.shadows.local);
    // The fixture writes both DlRayshad and DlShadowed; the expected style is the ray-traced one.
    EXPECT_EQ(spot.shadows.aType, ShadowStyle3DS::UseRayTraceShadow);
    EXPECT_EQ(std::vector<float>({ spot.shadows.bias, spot.shadows.filter, spot.shadows.rayBias }),
        std::vector<float>({ 0.5f, 2, 0.25f }));
    EXPECT_EQ(spot.shadows.mapSize, 1024);
    EXPECT_EQ(spot.cone.aType, ConeStyle3DS::Rectangular);
    EXPECT_TRUE(spot.cone.show && spot.cone.overshoot && spot.projector.use);
    EXPECT_EQ(spot.projector.bitmapStr, "слайд.bmp");

    const Camera3DS& camera = *objects.camera(0);
    EXPECT_EQ(camera.nameStr, "Камера");
    EXPECT_EQ(coordinates(camera.position), (std::vector<float> { 0, -100, 50 }));
    EXPECT_EQ(coordinates(camera.target), (std::vector<float> { 0, 0, 10 }));
    EXPECT_EQ(camera.roll, 5);
    // The file stores a lens of 50, not an angle. The expected value agrees with 2400 / 50 = 48
    // degrees.
    EXPECT_FLOAT_EQ(camera.fov, 48);
    EXPECT_TRUE(camera.showCone);
    EXPECT_EQ(std::vector<float>({ camera.ranges.nearPlane, camera.ranges.farPlane }), std::vector<float>({ 2, 500 }));
}

TEST(ObjectExtractionTest, LightsAndCamerasWithoutSettingsKeepTheirDefaults)
{
    LoadedFile loaded(test::unusualObjectsFile());
    ObjectList3DS& objects = loaded.file.objects();
    ASSERT_EQ(objects.omniLightCount(), 1);
    EXPECT_EQ(objects.spotLightCount(), 0);
    // Asking an empty list for an object gives null. An index beyond the end of a list that has
    // objects throws instead, as the next test shows.
    EXPECT_EQ(objects.spotLight(0), nullptr);
    const Light3DS& candle = *objects.omniLight(0);
    EXPECT_EQ(coordinates(candle.pos), (std::vector<float> { 4, 5, 6 }));
    // This light has a position and nothing else, so colour, multiplier and ranges are all
    // defaults.
    EXPECT_FLOAT_EQ(candle.color.r, 0.708852f);
    EXPECT_EQ(std::vector<float>({ candle.multiplier, candle.attenuation.inner, candle.attenuation.outer }),
        std::vector<float>({ 1, 10, 100 }));
    EXPECT_TRUE(candle.exclude.empty());

    const Camera3DS& blind = *objects.camera(0);
    // A lens of 0 is not refused: the division gives an infinite field of view.
    EXPECT_TRUE(std::isinf(blind.fov));
    EXPECT_EQ(std::vector<float>({ blind.ranges.nearPlane, blind.ranges.farPlane }), std::vector<float>({ 10, 1000 }));

    // The spotlight defaults are taken without a file, since the fixture has no spotlight object
    // to show them.
    const Light3DS spot = Light3DS::spotDefaults();
    ASSERT_TRUE(spot.spot.has_value());
    EXPECT_EQ(std::vector<float>({ spot.spot->target.x, spot.spot->hotspot, spot.spot->fallOff, spot.spot->aspect }),
        std::vector<float>({ 1, 44, 45, 1 }));
    EXPECT_EQ(spot.spot->shadows.mapSize, 512);
    EXPECT_EQ(spot.spot->shadows.filter, 3);
}

TEST(ObjectExtractionTest, ObjectsOfAnotherKindAndDatabasesOfAnotherKindAreRefused)
{
    LoadedFile loaded(test::objectsFile());
    const std::string wrongKind = std::string(messages3ds::WrongObjectKind) + " (fixture.3ds)";
    // The first named object of the file is the mesh, and the next one is the omni light.
    Chunk3DS* mesh = findChunkInTree(loaded.file.topChunk(), ChunkTag::NamedObject);
    Chunk3DS* omni = findSiblingChunk(mesh->sibling(), ChunkTag::NamedObject);
    EXPECT_EQ(test::error3DSMessage([&] { readLight(loaded.file, *mesh); }), wrongKind);
    EXPECT_EQ(test::error3DSMessage([&] { readCamera(loaded.file, *omni); }), wrongKind);
    // The mesh's first child is its hidden flag, which is no named object at all.
    EXPECT_EQ(test::error3DSMessage([&] { readMeshObject(loaded.file, *mesh->firstChild()); }), wrongKind);

    File3DS empty;
    EXPECT_EQ(empty.objects().meshCount(), 0);
    EXPECT_EQ(empty.objects().camera(0), nullptr);
    // The lists of an unloaded file are simply empty, while extracting from it by index is an
    // error.
    EXPECT_EQ(test::error3DSMessage([&] { extractMeshByIndex(empty, 0); }), messages3ds::DatabaseNotCreated);
    LoadedFile library(test::materialLibraryFile());
    EXPECT_EQ(test::error3DSMessage([&] { extractCameraByIndex(library.file, 0); }),
        std::string(messages3ds::WrongDatabaseKind) + " (fixture.3ds)");

    // The file has one omni light, so index 1 is past the end. The extract function answers with a
    // light without a name, the list with an exception.
    EXPECT_EQ(extractOmniLightByIndex(loaded.file, 1).nameStr, "");
    EXPECT_THROW(loaded.file.objects().omniLight(1), tk::ListError);
}

TEST(ObjectExtractionTest, ReleaseLevelsComeFromTheVersionChunks)
{
    struct Case {
        const char* what;
        std::string bytes;
        ReleaseLevel3DS database;
        ReleaseLevel3DS mesh;
    };
    const auto versions = [](ChunkTag top, std::int32_t magic, std::int32_t mesh) {
        return test::buildFile(top, [&](ChunkBuilder& b) {
            // A version of 0 leaves the chunk out, which is how the cases describe a file without
            // that version.
            if (magic)
                b.integerChunk(ChunkTag::M3dVersion, magic);
            b.chunk(ChunkTag::Mdata, [&] {
                if (mesh)
                    b.integerChunk(ChunkTag::MeshVersion, mesh);
            });
        });
    };
    using R = ReleaseLevel3DS;
    // The two levels are judged separately: release 4 is unknown for the database while the mesh
    // level is still 3. The project file gives Release2 although its M3dVersion says 1, and under
    // an unknown top chunk neither version counts.
    const std::vector<Case> cases = {
        { "mesh file", test::objectsFile(), R::Release2, R::Release3 },
        { "mesh file of release 1", versions(ChunkTag::M3dmagic, 1, 0), R::Release1, R::NotKnown },
        { "mesh file of release 4", versions(ChunkTag::M3dmagic, 4, 3), R::NotKnown, R::Release3 },
        { "project file", versions(ChunkTag::Cmagic, 1, 2), R::Release2, R::Release2 },
        { "material library", test::materialLibraryFile(), R::Release3, R::NotKnown },
        { "unknown top chunk", versions(ChunkTag::Mdata, 1, 1), R::NotKnown, R::NotKnown },
    };
    for (const Case& c : cases) {
        LoadedFile loaded(c.bytes);
        EXPECT_EQ(loaded.file.databaseRelease(), c.database) << c.what;
        EXPECT_EQ(loaded.file.meshRelease(), c.mesh) << c.what;
    }
    File3DS empty;
    EXPECT_EQ(empty.databaseRelease(), R::NotKnown);
}

} // namespace
} // namespace engine
