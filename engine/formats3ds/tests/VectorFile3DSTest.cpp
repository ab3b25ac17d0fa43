/*
 * Loads 3DS files built in memory into a FreeForm and checks the mesh objects, face groups,
 * materials, lights, cameras and motions that result. Most tests start from cubeFile(), whose
 * callbacks add chunks to the faces, the editor section or the key-framer section, and pass the
 * bytes to the fixture's load(). Import options must be set before load(), which applies them
 * while reading. Those options and the material group switch are shared by the whole process, so
 * the fixture resets them around the tests. A test that gives the mesh a local MaterialLibrary
 * detaches it at the end, because the mesh outlives the library.
 */
#include "engine/formats3ds/VectorFile3DS.h"

#include "engine/core/math/VectorGeometry.h"
#include "engine/formats3ds/Error3DS.h"
#include "engine/formats3ds/File3DSCamera.h"
#include "engine/formats3ds/File3DSCameraObject.h"
#include "engine/formats3ds/File3DSLight.h"
#include "engine/formats3ds/File3DSLightObject.h"
#include "engine/formats3ds/File3DSMeshObject.h"
#include "engine/formats3ds/Formats3DSClasses.h"
#include "engine/formats3ds/Import3DSOptions.h"
#include "engine/formats3ds/MaterialImport3DS.h"
#include "engine/meshes/FreeForm.h"
#include "engine/meshes/MeshFormatRegistry.h"
#include "engine/meshes/VertexIndexFaceGroup.h"
#include "engine/scene/DummyCube.h"
#include "engine/textures/LibMaterial.h"
#include "engine/textures/LibMaterials.h"
#include "engine/textures/MaterialLibrary.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureImage.h"
#include "toolkit/base/MemoryStream.h"
#include "toolkit/graphics/Bitmap.h"

#include "ChunkFixtures.h"
#include "MathExpectations.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace engine {
namespace {

using test::ChunkBuilder;

// Corners 0 to 3 are the bottom at z = 0, and corner i + 4 lies straight above corner i. The face
// list, the smoothing masks set by face number and the checks on corner 6, which is (1, 1, 1), all
// depend on this order.
const std::vector<Point3DS> cubeCorners { { 0, 0, 0 }, { 1, 0, 0 }, { 1, 1, 0 }, { 0, 1, 0 }, { 0, 0, 1 }, { 1, 0, 1 },
    { 1, 1, 1 }, { 0, 1, 1 } };
// Two triangles per side, wound counter-clockwise seen from outside.
const std::vector<Face3DS> cubeFaces { { 0, 2, 1, 0 }, { 0, 3, 2, 0 }, { 4, 5, 6, 0 }, { 4, 6, 7, 0 }, { 0, 1, 5, 0 },
    { 0, 5, 4, 0 }, { 1, 2, 6, 0 }, { 1, 6, 5, 0 }, { 2, 3, 7, 0 }, { 2, 7, 6, 0 }, { 3, 0, 4, 0 }, { 3, 4, 7, 0 } };

// A mesh file holding a cube named "cube"; what `faceChildren` writes follows its faces,
// and `editor` and `keyFramer` add to the two sections.
std::string cubeFile(const std::function<void(ChunkBuilder&)>& faceChildren = {},
    const std::function<void(ChunkBuilder&)>& editor = {}, const std::function<void(ChunkBuilder&)>& keyFramer = {})
{
    // The callbacks may be left out. An empty std::function throws when called, hence the test
    // before each call.
    return test::buildFile(ChunkTag::M3dmagic, [&](ChunkBuilder& b) {
        b.chunk(ChunkTag::Mdata, [&] {
            // What `editor` writes precedes the cube, so materials are defined before the face
            // groups that name them.
            if (editor)
                editor(b);
            b.meshObject("cube", [&] {
                b.pointArrayChunk(cubeCorners);
                b.faceArrayChunk(cubeFaces, [&] {
                    if (faceChildren)
                        faceChildren(b);
                });
            });
        });
        // Without a `keyFramer` callback the file has no Kfdata chunk at all, rather than an empty
        // one.
        if (keyFramer)
            b.chunk(ChunkTag::Kfdata, [&] { keyFramer(b); });
    });
}

// The fixed values are expected back as one diffuse colour: bytes 255, 0, 0 give red, and 25
// percent transparency gives an alpha of 1 - 0.25 = 0.75. With an empty `diffuseMap` the material
// names no texture.
void writeMaterial(ChunkBuilder& b, std::string_view name, std::string_view diffuseMap = {})
{
    b.chunk(ChunkTag::MatEntry, [&] {
        b.stringChunk(ChunkTag::MatName, name);
        b.chunk(ChunkTag::MatDiffuse, [&] { b.byteColorChunk(ChunkTag::Color24, 255, 0, 0); });
        b.chunk(ChunkTag::MatTransparency, [&] { b.shortChunk(ChunkTag::IntPercentage, 25); });
        if (!diffuseMap.empty())
            b.chunk(ChunkTag::MatTexmap, [&] { b.stringChunk(ChunkTag::MatMapname, diffuseMap); });
    });
}

class VectorFile3DSTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerFormats3DSClasses();
        // Clears options that code run earlier in the process may have left behind, so a test sees
        // nothing but what it sets itself.
        import3DSOptions() = {};
    }
    void TearDown() override
    {
        import3DSOptions() = {};
        // One test turns this switch off. TearDown also runs after a failed ASSERT, so the switch
        // comes back on even when that test stops halfway.
        setUseFileMaterialGroups(true);
    }

    // The bytes come from memory, so no file of that name has to exist. The name still counts: it
    // appears in error texts, and the folder in it is where texture maps are looked up.
    void load(const std::string& bytes, const std::string& fileName = "model.3ds")
    {
        tk::MemoryStream stream(bytes);
        mesh.loadFromStream(fileName, stream);
    }

    // Casting to a reference throws std::bad_cast if the object is of another class, so a wrong
    // type cannot go unnoticed. Fetch the object anew after another load().
    File3DSMeshObject& meshObject(int index)
    {
        return dynamic_cast<File3DSMeshObject&>(*mesh.meshObjects().meshObject(index));
    }

    // GoogleTest creates a new fixture for each test, so meshes carry over between the loads of
    // one test but not between tests.
    FreeForm mesh;
};

// The upper-case extension checks that the lookup ignores case. Comparing addresses is enough,
// because the class is identified by its one static info object.
TEST_F(VectorFile3DSTest, TheRegistryReadsMeshAndProjectFilesWithIt)
{
    for (const char* name : { "a.3ds", "B.PRJ" })
        EXPECT_EQ(meshFormatRegistry().findFromFileName(name).info, &VectorFile3DS::staticClassInfo()) << name;
}

// Twelve triangles of three corners give 36 vertices in place of the cube's 8, since nothing may
// be shared without a smoothing chunk.
TEST_F(VectorFile3DSTest, FacesWithoutSmoothingGetVerticesOfTheirOwnWithFlatNormals)
{
    load(cubeFile());
    ASSERT_EQ(mesh.meshObjects().count(), 1);
    File3DSMeshObject& cube = meshObject(0);
    EXPECT_EQ(cube.name(), "cube");
    EXPECT_EQ(cube.mode(), MeshObjectMode::FaceGroups);
    EXPECT_EQ(cube.vertices().count(), 36);
    ASSERT_EQ(cube.faceGroups().count(), 1);
    const auto& group = dynamic_cast<const VertexIndexFaceGroup&>(*cube.faceGroups().faceGroup(0));
    ASSERT_EQ(group.vertexIndices().count(), 36);
    // Every corner has a vertex of its own, whose normal is its face's, pointing outwards.
    std::set<int> corners;
    for (int i = 0; i < 36; i += 3) {
        const Vector3f a = cube.vertices().get(group.vertexIndices().get(i));
        const Vector3f b = cube.vertices().get(group.vertexIndices().get(i + 1));
        const Vector3f c = cube.vertices().get(group.vertexIndices().get(i + 2));
        // The cross product points to the side from which a, b, c run counter-clockwise, which for
        // cubeFaces is the outside. For the first face, 0, 2, 1, it is (1, 1, 0) x (1, 0, 0) = (0,
        // 0, -1), straight down from the bottom.
        const Vector3f outward = normalized(crossProduct(b - a, c - a));
        for (int k = 0; k < 3; ++k) {
            corners.insert(group.vertexIndices().get(i + k));
            EXPECT_TRUE(isNear(cube.normals().get(group.vertexIndices().get(i + k)), outward)) << i;
        }
    }
    // The set drops repeated indices, so a size of 36 proves that no two corners use the same
    // vertex.
    EXPECT_EQ(corners.size(), 36u);
}

TEST_F(VectorFile3DSTest, FacesOfOneSmoothingGroupShareAveragedNormals)
{
    load(cubeFile([](ChunkBuilder& b) { b.smoothGroupChunk(std::vector<std::uint32_t>(12, 1)); }));
    File3DSMeshObject& cube = meshObject(0);
    ASSERT_EQ(cube.vertices().count(), 8);
    // Each corner's normal points away from the centre.
    for (int i = 0; i < 8; ++i) {
        const Vector3f away = normalized(cube.vertices().get(i) - Vector3f { 0.5f, 0.5f, 0.5f });
        // The bound leaves room for uneven triangulation. Corner 0 touches two triangles of the
        // bottom, two of the side y = 0 and one of the side x = 0. Counted once each they add up
        // to (-1, -2, -2), whose direction has a dot product of about 0.96 with the diagonal, not
        // 1.
        EXPECT_GT(dotProduct(cube.normals().get(i), away), 0.8f) << i;
        EXPECT_NEAR(vectorLength(cube.normals().get(i)), 1, 1e-5f);
    }

    // The orientation takes effect while normals are built, so the cube is loaded again. Corner 6
    // lies along (1, 1, 1) from the centre, and a negative product means its normal now points
    // inwards.
    mesh.setNormalsOrientation(MeshNormalsOrientation::Invert);
    load(cubeFile([](ChunkBuilder& b) { b.smoothGroupChunk(std::vector<std::uint32_t>(12, 1)); }));
    EXPECT_LT(dotProduct(meshObject(0).normals().get(6), Vector3f { 1, 1, 1 }), 0);
}

// Mask 3 has bits 0 and 1 set, but bit 0 alone decides. Each of the 8 corners then has one vertex
// for the bottom or top and one for the sides, 16 in all. If bit 1 counted too, the top corners
// could stay whole and the total drop to 12.
TEST_F(VectorFile3DSTest, OnlyTheLowestSmoothingBitSharesNormals)
{
    // The bottom (faces 0, 1) in group 1, the top (2, 3) with mask 3, the rest in group 2.
    std::vector<std::uint32_t> masks(12, 2);
    masks[0] = masks[1] = 1;
    masks[2] = masks[3] = 3;
    load(cubeFile([&](ChunkBuilder& b) { b.smoothGroupChunk(masks); }));
    // Bottom and top share each other's group (bit 0) but not the sides' (bit 1): every
    // corner vertex splits once.
    EXPECT_EQ(meshObject(0).vertices().count(), 16);
}

TEST_F(VectorFile3DSTest, SplittingStopsAtTheVertexLimitWithEveryCornerInPlace)
{
    // A strip of 30 000 vertices, each in three faces: flat faces, or three smoothing groups
    // taking turns, would want about 90 000 vertices.
    constexpr int stripVertices = 30000;
    std::vector<Point3DS> points;
    std::vector<TexVert3DS> coords;
    for (int i = 0; i < stripVertices; ++i) {
        // The points zigzag in the plane z = 0, so face normals are (0, 0, 1) or (0, 0, -1),
        // changing sign from one face to the next.
        points.push_back({ static_cast<float>(i), static_cast<float>(i % 2), 0 });
        // The x coordinate repeats the point's index, which lets a split vertex be traced back to
        // the point it came from.
        coords.push_back({ static_cast<float>(i), 0.5f });
    }
    std::vector<Face3DS> faces;
    std::vector<std::uint32_t> turns;
    // The strip has 29 998 faces and so 89 994 corners, well beyond the 65 535 vertices expected
    // below.
    for (int i = 0; i + 2 < stripVertices; ++i) {
        faces.push_back({ static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(i + 1),
            static_cast<std::uint16_t>(i + 2), 0 });
        // Neighbouring faces take bits 0, 1 and 2 in turn, so the three faces that meet at an
        // inner vertex are in three different groups.
        turns.push_back(1u << (i % 3));
    }
    for (const bool smoothing : { false, true }) {
        load(test::buildFile(ChunkTag::M3dmagic, [&](ChunkBuilder& b) {
            b.chunk(ChunkTag::Mdata, [&] {
                b.meshObject("strip", [&] {
                    b.pointArrayChunk(points);
                    b.texVertsChunk(coords);
                    b.faceArrayChunk(faces, [&] {
                        if (smoothing)
                            b.smoothGroupChunk(turns);
                    });
                });
            });
        }));
        File3DSMeshObject& strip = meshObject(0);
        // Exactly 65 535 means that splitting goes on right up to the limit. Normals and texture
        // coordinates must have grown in step with the vertices.
        ASSERT_EQ(strip.vertices().count(), 65535) << smoothing;
        ASSERT_EQ(strip.normals().count(), 65535);
        ASSERT_EQ(strip.texCoords().count(), 65535);
        const auto& group = dynamic_cast<const VertexIndexFaceGroup&>(*strip.faceGroups().faceGroup(0));
        ASSERT_EQ(group.vertexIndices().count(), 3 * static_cast<int>(faces.size()));
        // Misplaced corners are counted, so a fault shows as one number instead of up to 89 994
        // messages.
        int misplaced = 0;
        for (int c = 0; c < group.vertexIndices().count(); ++c) {
            const int vertex = group.vertexIndices().get(c);
            const Face3DS& face = faces[static_cast<std::size_t>(c / 3)];
            // Corner c belongs to face c / 3, and c % 3 picks the vertex within it: corner 7 is v2
            // of face 2.
            const int original = c % 3 == 0 ? face.v1 : c % 3 == 1 ? face.v2 : face.v3;
            // The range test comes first, so the lookups after it are not made with an index
            // beyond the last vertex. The double fabs accepts a normal of either direction but
            // still asks for unit length along z, also where corners had to go on sharing a
            // vertex.
            const bool inPlace = vertex < 65535
                && strip.vertices().get(vertex) == vectorOf(points[static_cast<std::size_t>(original)])
                && strip.texCoords().get(vertex).x == static_cast<float>(original)
                && std::fabs(std::fabs(strip.normals().get(vertex).z) - 1) < 1e-5f;
            misplaced += inPlace ? 0 : 1;
        }
        EXPECT_EQ(misplaced, 0) << smoothing;
    }
}

TEST_F(VectorFile3DSTest, MaterialGroupsBecomeFaceGroupsWithSharedLibraryMaterials)
{
    MaterialLibrary library;
    mesh.setMaterialLibrary(&library);
    // The file defines "Red" alone, while the second group asks for "red". As an undefined
    // material fails the load, this passes only if names are matched without regard to case. The
    // face groups still keep the spelling the file gave them.
    const auto groups = [](ChunkBuilder& b) {
        b.materialGroupChunk("Red", { 0, 1, 2 });
        b.materialGroupChunk("red", { 3 });
    };
    load(cubeFile(groups, [](ChunkBuilder& b) { writeMaterial(b, "Red"); }));
    File3DSMeshObject& cube = meshObject(0);
    ASSERT_EQ(cube.faceGroups().count(), 2);
    EXPECT_EQ(cube.faceGroups().faceGroup(0)->materialName(), "Red");
    EXPECT_EQ(cube.faceGroups().faceGroup(1)->materialName(), "red");
    EXPECT_EQ(cube.faceGroups().faceGroup(0)->lightMapIndex(), -1);
    EXPECT_EQ(dynamic_cast<const VertexIndexFaceGroup&>(*cube.faceGroups().faceGroup(1)).vertexIndices().count(), 3);
    LibMaterial* red = library.materials().getLibMaterialByName("Red");
    ASSERT_NE(red, nullptr);
    EXPECT_TRUE(isNear(red->ownMaterial().frontProperties().diffuse().color(), Vector4f { 1, 0, 0, 0.75f }));
    EXPECT_EQ(red->ownMaterial().blendingMode(), BlendingMode::Transparency);
    const int materials = library.materials().count();
    // Loading the same file again must find the material already in the library and add nothing.
    load(cubeFile(groups, [](ChunkBuilder& b) { writeMaterial(b, "Red"); }));
    EXPECT_EQ(library.materials().count(), materials);

    // With the switch off the file's groups are ignored: all faces go into one group, and the load
    // adds exactly one material to the library.
    setUseFileMaterialGroups(false);
    load(cubeFile(groups, [](ChunkBuilder& b) { writeMaterial(b, "Red"); }));
    ASSERT_EQ(meshObject(0).faceGroups().count(), 1);
    EXPECT_EQ(library.materials().count(), materials + 1);
    mesh.setMaterialLibrary(nullptr);
}

// The first load leaves a mesh for the second to spare. The group "Ghost" names a material that no
// MatEntry defines, so the load has to throw, with the file name in the message.
TEST_F(VectorFile3DSTest, AGroupOfAnUndefinedMaterialFailsTheLoadAndKeepsTheMesh)
{
    load(cubeFile());
    try {
        load(cubeFile([](ChunkBuilder& b) { b.materialGroupChunk("Ghost", { 0 }); }), "ghost.3ds");
        FAIL() << "an undefined material loaded";
    } catch (const Error3DS& error) {
        EXPECT_NE(std::string(error.what()).find("Assertion failure"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("ghost.3ds"), std::string::npos) << error.what();
    }
    EXPECT_EQ(mesh.meshObjects().count(), 1);
    // Neither the earlier load from a stream nor the failed one may leave a file name here.
    EXPECT_EQ(mesh.lastLoadedFilename(), "");
}

TEST_F(VectorFile3DSTest, MapsAreReadOnlyFromTheModelsFolderAndTheTextureFolders)
{
    // The picture is put one level below the folder of the model. The model itself is never
    // written to disk; its path just tells the loader where to look.
    const std::filesystem::path folder = testsupport::testFolder() / "maps";
    std::filesystem::create_directories(folder / "inner");
    tk::Bitmap picture(2, 2, tk::PixelFormat::Bit24);
    picture.saveToFile((folder / "inner" / "wood.bmp").string());
    const std::string model = (folder / "model.3ds").string();
    MaterialLibrary library;
    mesh.setMaterialLibrary(&library);
    const auto withMap = [](std::string map) {
        return cubeFile([](ChunkBuilder& b) { b.materialGroupChunk("Wood", { 0 }); },
            [=](ChunkBuilder& b) { writeMaterial(b, "Wood", map); });
    };
    load(withMap("inner/wood.bmp"), model);
    LibMaterial* wood = library.materials().getLibMaterialByName("Wood");
    ASSERT_NE(wood, nullptr);
    EXPECT_FALSE(wood->texture().disabled());
    EXPECT_EQ(wood->texture().image().width(), 2);

    // The first and third names lead to the picture that really exists, so what gets them refused
    // is their form, an absolute path and a climb out of the folder, not a missing file.
    const std::string refused[] = { (folder / "inner" / "wood.bmp").string(), "\\\\server\\share\\wood.bmp",
        "../maps/inner/wood.bmp", "c:wood.bmp", "missing.bmp" };
    for (const std::string& name : refused) {
        // Emptying the library makes the next load create the material and look for its map again,
        // rather than reuse what an earlier round left.
        library.materials().clear();
        try {
            load(withMap(name), model);
            ADD_FAILURE() << name << " was read";
        } catch (const File3DSError& error) {
            EXPECT_NE(std::string(error.what()).find("Loading diffuse map texture failed"), std::string::npos)
                << error.what();
        }
    }

    library.materials().clear();
    // The picture is not in the model's own folder, so the bare name "wood.bmp" can be found
    // through the texture path alone.
    library.setTexturePaths((folder / "inner").string());
    load(withMap("wood.bmp"), model);
    EXPECT_FALSE(library.materials().getLibMaterialByName("Wood")->texture().disabled());

    library.materials().clear();
    // With missing textures ignored the load succeeds, and the material keeps its colours while
    // its texture is disabled.
    mesh.setIgnoreMissingTextures(true);
    load(withMap("missing.bmp"), model);
    wood = library.materials().getLibMaterialByName("Wood");
    ASSERT_NE(wood, nullptr);
    EXPECT_TRUE(wood->texture().disabled());
    EXPECT_TRUE(isNear(wood->ownMaterial().frontProperties().diffuse().color(), Vector4f { 1, 0, 0, 0.75f }));
    mesh.setMaterialLibrary(nullptr);
}

TEST_F(VectorFile3DSTest, NodesWithoutMeshAndMotionsWithoutMeshLoad)
{
    // "group" moves to (5, 0, 0), and "other" names it as parent by node number 0. Neither name
    // has a mesh in the file, so each must get an object of its own next to the cube.
    const auto keyFramer = [](ChunkBuilder& b) {
        b.node(ChunkTag::ObjectNodeTag, 0, "group", -1, [&] {
            b.track(ChunkTag::PosTrackTag, { KeyHeader3DS {} }, [&](int) { b.out().writePoint({ 5, 0, 0 }); });
        });
        b.node(ChunkTag::ObjectNodeTag, 1, "other", 0);
    };
    import3DSOptions().animate = true;
    load(cubeFile({}, {}, keyFramer));
    ASSERT_EQ(mesh.meshObjects().count(), 3);
    EXPECT_EQ(meshObject(1).name(), "group");
    EXPECT_EQ(meshObject(2).parent(), &meshObject(1));
    // "other" has no position track, so its offset can come only from its parent.
    EXPECT_TRUE(isNear(meshObject(2).animationTransform().modelMatrix.w.xyz(), Vector3f { 5, 0, 0 }));
    // The cube has no motion of its name: it stays where the file put it.
    EXPECT_EQ(meshObject(0).animationTransform().modelMatrix, Matrix4f::identity());
    EXPECT_EQ(meshObject(0).animList().count(), 0);
}

TEST_F(VectorFile3DSTest, LightsAndCamerasWithoutMotionsLoadWithTheFilesValues)
{
    load(test::objectsFile(), "objects.3ds");
    int lights = 0;
    int cameras = 0;
    for (int i = 0; i < mesh.meshObjects().count(); ++i) {
        if (auto* light = dynamic_cast<File3DSOmniLightObject*>(mesh.meshObjects().meshObject(i))) {
            ++lights;
            ASSERT_NE(light->light(), nullptr);
            EXPECT_EQ(light->light()->parent(), &mesh);
        }
        if (auto* camera = dynamic_cast<File3DSCameraObject*>(mesh.meshObjects().meshObject(i))) {
            ++cameras;
            ASSERT_NE(camera->camera(), nullptr);
            EXPECT_TRUE(isNear(camera->camera()->position().asAffineVector(), Vector3f { 0, -100, 50 }));
        }
    }
    EXPECT_EQ(lights, 2);
    EXPECT_EQ(cameras, 1);

    // Motions fewer than lights: the lights without one load without animation.
    const auto editor = [](ChunkBuilder& b) {
        // Both lamps start at (1, 2, 3), but the key-framer section below has a node for LampA
        // alone.
        for (const char* name : { "LampA", "LampB" }) {
            b.chunk(ChunkTag::NamedObject, [&] {
                b.out().writeString(name);
                b.chunk(ChunkTag::NDirectLight, [&] { b.out().writePoint({ 1, 2, 3 }); });
            });
        }
    };
    const auto keyFramer = [](ChunkBuilder& b) {
        b.node(ChunkTag::LightNodeTag, 0, "LampA", -1, [&] {
            b.track(ChunkTag::PosTrackTag, { KeyHeader3DS {} }, [&](int) { b.out().writePoint({ 7, 7, 7 }); });
        });
    };
    import3DSOptions().animate = true;
    load(cubeFile({}, editor, keyFramer));
    // The lamps are written before the cube, yet the cube is object 0 and the lamps follow as 1
    // and 2.
    ASSERT_EQ(mesh.meshObjects().count(), 3);
    auto& second = dynamic_cast<File3DSOmniLightObject&>(*mesh.meshObjects().meshObject(2));
    EXPECT_EQ(second.animList().count(), 0);
    EXPECT_TRUE(isNear(second.light()->position().asAffineVector(), Vector3f { 1, 2, 3 }));
    auto& first = dynamic_cast<File3DSOmniLightObject&>(*mesh.meshObjects().meshObject(1));
    EXPECT_TRUE(isNear(first.light()->position().asAffineVector(), Vector3f { 7, 7, 7 }));
}

// Every object of a file of many finds its own material, motion and nodes.
TEST_F(VectorFile3DSTest, ManyObjectsEachTakeTheirOwnMaterialsMotionsAndTargets)
{
    MaterialLibrary library;
    mesh.setMaterialLibrary(&library);
    import3DSOptions().animate = true;
    constexpr int count = 40;
    load(test::manyObjectsFile(count), "many.3ds");
    ASSERT_EQ(mesh.meshObjects().count(), 1 + 4 * count);
    EXPECT_EQ(library.materials().count(), count);
    const File3DSMeshObject& patchwork = meshObject(0);
    ASSERT_EQ(patchwork.faceGroups().count(), count);
    // After the patchwork mesh come four blocks of `count` objects: small meshes, lamps, spots and
    // cameras, numbered 0 to 3 by `kind`. Spot 3 is object 1 + 2 * 40 + 3 = 84.
    const auto at = [&](int kind, int i) { return mesh.meshObjects().meshObject(1 + kind * count + i); };
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        const std::string material = "Material" + std::to_string(i);
        // Each object's height equals its number, so a motion or target taken from a neighbour
        // shows up as a wrong z.
        const float z = static_cast<float>(i);
        EXPECT_EQ(patchwork.faceGroups().faceGroup(i)->materialName(), material);
        const auto& small = dynamic_cast<const File3DSMeshObject&>(*at(0, i));
        EXPECT_EQ(small.faceGroups().faceGroup(0)->materialName(), material);
        EXPECT_TRUE(isNear(small.animationTransform().modelMatrix.w.xyz(), Vector3f { 0, 0, z }));
        const auto& lamp = dynamic_cast<const File3DSOmniLightObject&>(*at(1, i));
        EXPECT_EQ(lamp.name(), "Lamp" + std::to_string(i));
        EXPECT_TRUE(isNear(lamp.light()->position().asAffineVector(), Vector3f { 0, 0, z }));
        const auto& spot = dynamic_cast<const File3DSSpotLightObject&>(*at(2, i));
        EXPECT_TRUE(isNear(spot.light()->position().asAffineVector(), Vector3f { 0, 0, z }));
        EXPECT_TRUE(isNear(spot.light()->spotTargetPos().asAffineVector(), Vector3f { 1, 0, z }));
        const auto& camera = dynamic_cast<const File3DSCameraObject&>(*at(3, i));
        EXPECT_TRUE(isNear(camera.camera()->position().asAffineVector(), Vector3f { 0, 0, z }));
        EXPECT_TRUE(isNear(camera.target()->position().asAffineVector(), Vector3f { 1, 0, z }));
    }
    mesh.setMaterialLibrary(nullptr);
}

TEST_F(VectorFile3DSTest, AStaticFrameBakesTheVerticesAsTheFileHasThem)
{
    import3DSOptions().staticFrame = 0;
    // One smoothing group keeps the cube at 8 vertices in file order, so vertex i can be compared
    // with corner i. Flat faces would split them into 36.
    load(cubeFile([](ChunkBuilder& b) { b.smoothGroupChunk(std::vector<std::uint32_t>(12, 1)); }));
    File3DSMeshObject& cube = meshObject(0);
    EXPECT_TRUE(cube.isStatic());
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(isNear(cube.vertices().get(i), vectorOf(cubeCorners[static_cast<std::size_t>(i)])));
}

TEST_F(VectorFile3DSTest, SegmentsGiveAMorphTargetPerFrameWithinALimit)
{
    // The inner lambda copies `first` and `last`, because it runs after `segment` has returned and
    // references to them would dangle.
    const auto segment = [](std::int32_t first, std::int32_t last) {
        return [=](ChunkBuilder& b) {
            b.chunk(ChunkTag::Kfseg, [&] {
                b.out().writeInteger(first);
                b.out().writeInteger(last);
            });
        };
    };
    load(cubeFile({}, {}, segment(10, 20)));
    // Both ends of the segment count: 10 to 20 makes 20 - 10 + 1 = 11 frames. A reversed segment,
    // as in the next load, gives no targets and no error.
    EXPECT_EQ(meshObject(0).morphTargets().count(), 11);
    load(cubeFile({}, {}, segment(20, 10)));
    EXPECT_EQ(meshObject(0).morphTargets().count(), 0);
    EXPECT_THROW(load(cubeFile({}, {}, segment(0, 2000000))), Error3DS);
    // Frames times objects are limited too: here two objects of 60000 frames.
    const auto nodeAndSegment = [&](ChunkBuilder& b) {
        segment(0, 59999)(b);
        b.node(ChunkTag::ObjectNodeTag, 0, "node", -1);
    };
    // The cube and the node without a mesh make two objects, so 60 000 frames ask for 120 000
    // targets. The load has to throw and leave no targets on the object that remains.
    EXPECT_THROW(load(cubeFile({}, {}, nodeAndSegment)), Error3DS);
    EXPECT_EQ(meshObject(0).morphTargets().count(), 0);
}

} // namespace
} // namespace engine
