// A viewer draws a scene of two meshes for three frames while a handler that the drawing calls
// out to (a picture's file name asked of a material library or of a texture of the mesh's own
// material) deletes one object it can reach: a library, a library material, a texture, a shader,
// a face group, a mesh object, a mesh, the mesh's owner, the other mesh, the camera, the scene or
// the viewer. Nothing freed may be touched, and what is left draws whole in the later frames,
// with the pictures made ready first or read as the meshes draw.

#include "engine/core/gl/ContextManager.h"
#include "engine/core/tests/FakeContext.h"
#include "engine/meshes/Actor.h"
#include "engine/meshes/FreeForm.h"
#include "engine/meshes/MeshesClasses.h"
#include "engine/meshes/VertexIndexFaceGroup.h"
#include "engine/scene/Camera.h"
#include "engine/scene/DummyCube.h"
#include "engine/scene/ImmaterialSceneObject.h"
#include "engine/scene/MemoryViewer.h"
#include "engine/scene/Scene.h"
#include "engine/textures/LibMaterial.h"
#include "engine/textures/Material.h"
#include "engine/textures/MaterialLibrary.h"
#include "engine/textures/PictureImage.h"
#include "engine/textures/Shader.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureEx.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/ComponentWatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Whose picture is being read when the handler deletes: a face group's library material, that
// material's second texture, the lightmap, the mesh's own material, or an extra texture of it.
enum class Hook { FacesPicture, SecondPicture, LightmapPicture, OwnPicture, ExtraPicture };
enum class Victim {
    MaterialLibrary,
    LightmapLibrary,
    FacesMaterial,
    SecondMaterial,
    LightmapMaterial,
    OwnTexture,
    Shader,
    FirstGroup,
    LastGroup,
    MeshObject,
    Mesh,
    Owner,
    OtherMesh,
    Camera,
    Scene,
    Viewer,
};
// How the meshes draw: with their face groups' library materials, whose pictures are made ready
// before the mesh draws (Lists) or read as it draws (Direct); or with their own material alone,
// compiled into a display list or drawn directly.
enum class Path { Lists, Direct, OwnMaterialLists, OwnMaterialDirect };

const char* nameOf(Hook hook)
{
    constexpr const char* names[] = { "FacesPicture", "SecondPicture", "LightmapPicture", "OwnPicture", "ExtraPicture" };
    return names[static_cast<int>(hook)];
}

const char* nameOf(Victim victim)
{
    constexpr const char* names[] = { "MaterialLibrary", "LightmapLibrary", "FacesMaterial", "SecondMaterial",
        "LightmapMaterial", "OwnTexture", "Shader", "FirstGroup", "LastGroup", "MeshObject", "Mesh", "Owner",
        "OtherMesh", "Camera", "Scene", "Viewer" };
    return names[static_cast<int>(victim)];
}

const char* nameOf(Path path)
{
    constexpr const char* names[] = { "Lists", "Direct", "OwnMaterialLists", "OwnMaterialDirect" };
    return names[static_cast<int>(path)];
}

bool direct(Path path)
{
    return path == Path::Direct || path == Path::OwnMaterialDirect;
}

bool meshMaterials(Path path)
{
    return path == Path::Lists || path == Path::Direct;
}

// The picture file name each hook answers to.
const char* pictureOf(Hook hook)
{
    constexpr const char* names[] = { "faces.bmp", "second.bmp", "light.bmp", "own.bmp", "extra.bmp" };
    return names[static_cast<int>(hook)];
}

void addTriangleOfGroups(BaseMesh& mesh, int lightMapIndex)
{
    auto* object = new MeshObject(&mesh.meshObjects());
    object->vertices().add(Vector3f { 0, 0, 0 }, Vector3f { 1, 0, 0 }, Vector3f { 0, 1, 0 });
    object->lightMapTexCoords().add(Vector3f { 0, 0, 0 }, Vector3f { 1, 0, 0 }, Vector3f { 0, 1, 0 });
    object->setMode(MeshObjectMode::FaceGroups);
    for (int group = 0; group < 2; ++group) {
        auto* faces = new VertexIndexFaceGroup;
        faces->setOwnerList(&object->faceGroups());
        faces->setMaterialName("faces");
        faces->setLightMapIndex(lightMapIndex);
        for (int corner : { 0, 1, 2 })
            faces->add(corner);
    }
}

// Everything the handlers may delete belongs to `root`; the test frees what is left with it.
// The lightmapped mesh sits under a dummy cube, draws its faces inverted and holds a child of
// its own; the other mesh, after it, shares its material; a direct GL object drawn last tells
// that the walk reached the end of the scene.
struct DrawnScene {
    explicit DrawnScene(Path path)
    {
        scene = new Scene(&root);
        viewer = new MemoryViewer(&root);
        materials = new MaterialLibrary(&root);
        lightmaps = new MaterialLibrary(&root);
        shader = new Shader(&root);
        LibMaterial& faces = *materials->addTextureMaterial("faces", pictureOf(Hook::FacesPicture), false);
        faces.setTexture2Name("second");
        faces.setShader(shader);
        materials->addTextureMaterial("second", pictureOf(Hook::SecondPicture), false);
        lightmaps->addTextureMaterial("light", pictureOf(Hook::LightmapPicture), false);

        camera = scene->objects().addNewChild<Camera>();
        camera->position().setPoint(0, 0, 5);
        viewer->setCamera(camera);
        owner = scene->objects().addNewChild<DummyCube>();
        mesh = owner->addNewChild<FreeForm>();
        other = scene->objects().addNewChild<FreeForm>();
        last = scene->objects().addNewChild<DirectOpenGl>();
        last->onRender = [this](DirectOpenGl&, RenderContextInfo&) { ++endsReached; };

        addTriangleOfGroups(*mesh, 0);
        mesh->setNormalsOrientation(MeshNormalsOrientation::Invert);
        mesh->addNewChild<DummyCube>();
        mesh->setMaterialLibrary(materials);
        mesh->setLightmapLibrary(lightmaps);
        readsPicture(ownTexture(), Hook::OwnPicture);
        TextureExItem& extra = *dynamic_cast<TextureEx&>(*mesh->material().textureEx()).add();
        extra.setTextureIndex(2);
        readsPicture(extra.texture(), Hook::ExtraPicture);
        addTriangleOfGroups(*other, -1);
        other->setMaterialLibrary(materials);
        for (FreeForm* drawn : { mesh, other }) {
            drawn->setUseMeshMaterials(meshMaterials(path));
            if (direct(path))
                drawn->setObjectStyle(drawn->objectStyle() | ObjectStyle::DirectDraw);
        }
        watchedMesh.reset(mesh);
        watchedOther.reset(other);
        watchedScene.reset(scene);
        watchedCamera.reset(camera);
        watchedViewer.reset(viewer);
    }

    // Runs `remove` the first time the hook's picture is read.
    void arm(Hook hook, std::function<void()> remove)
    {
        const auto fire = [this, hook, remove = std::move(remove)](const std::string& fileName) {
            if (fileName.ends_with(pictureOf(hook)) && !std::exchange(fired, true))
                remove();
        };
        materials->onTextureNeeded = [fire](MaterialLibrary&, std::string& fileName) { fire(fileName); };
        lightmaps->onTextureNeeded = [fire](MaterialLibrary&, std::string& fileName) { fire(fileName); };
        for (Texture* texture : { &ownTexture(), &extraTexture() })
            texture->onTextureNeeded = [fire](tk::Persistent&, std::string& fileName) { fire(fileName); };
    }

    void remove(Victim victim)
    {
        switch (victim) {
        case Victim::MaterialLibrary:
            delete materials;
            break;
        case Victim::LightmapLibrary:
            delete lightmaps;
            break;
        case Victim::FacesMaterial:
            delete materials->libMaterialByName("faces");
            break;
        case Victim::SecondMaterial:
            delete materials->libMaterialByName("second");
            break;
        case Victim::LightmapMaterial:
            delete lightmaps->libMaterialByName("light");
            break;
        case Victim::OwnTexture:
            mesh->material().setTexture(nullptr);
            break;
        case Victim::Shader:
            delete shader;
            break;
        case Victim::FirstGroup:
            delete mesh->meshObjects().meshObject(0)->faceGroups().faceGroup(0);
            break;
        case Victim::LastGroup:
            delete mesh->meshObjects().meshObject(0)->faceGroups().faceGroup(1);
            break;
        case Victim::MeshObject:
            delete mesh->meshObjects().meshObject(0);
            break;
        case Victim::Mesh:
            delete mesh;
            break;
        case Victim::Owner:
            delete owner;
            break;
        case Victim::OtherMesh:
            delete other;
            break;
        case Victim::Camera:
            delete camera;
            break;
        case Victim::Scene:
            delete scene;
            break;
        case Victim::Viewer:
            delete viewer;
            break;
        }
    }

    void rebuildMeshesLeft()
    {
        for (FreeForm* drawn : { watchedMesh.get(), watchedOther.get() })
            if (drawn)
                drawn->structureChanged();
    }

    int meshesLeft() const { return (watchedMesh ? 1 : 0) + (watchedOther ? 1 : 0); }

    // The face groups the meshes left have.
    int groupsLeft() const
    {
        int groups = 0;
        for (FreeForm* drawn : { watchedMesh.get(), watchedOther.get() })
            for (int i = 0; drawn && i < drawn->meshObjects().count(); ++i)
                groups += drawn->meshObjects().meshObject(i)->faceGroups().count();
        return groups;
    }

    static void readsPicture(Texture& texture, Hook hook)
    {
        texture.setImageClassName(PicFileImage::staticClassInfo().name());
        static_cast<PicFileImage&>(texture.image()).setPictureFileName(pictureOf(hook));
        texture.setDisabled(false);
    }
    Texture& ownTexture() const { return dynamic_cast<Texture&>(*mesh->material().texture()); }
    Texture& extraTexture() const
    {
        return dynamic_cast<TextureEx&>(*mesh->material().textureEx()).item(0)->texture();
    }

    tk::Component root;
    Scene* scene { nullptr };
    Camera* camera { nullptr };
    MemoryViewer* viewer { nullptr };
    MaterialLibrary* materials { nullptr };
    MaterialLibrary* lightmaps { nullptr };
    Shader* shader { nullptr };
    DummyCube* owner { nullptr };
    FreeForm* mesh { nullptr };
    FreeForm* other { nullptr };
    DirectOpenGl* last { nullptr };
    tk::ComponentWatch<FreeForm> watchedMesh;
    tk::ComponentWatch<FreeForm> watchedOther;
    tk::ComponentWatch<Scene> watchedScene;
    tk::ComponentWatch<Camera> watchedCamera;
    tk::ComponentWatch<MemoryViewer> watchedViewer;
    bool fired { false };
    int endsReached { 0 };
};

class MeshHandlerDeletionTest : public ::testing::TestWithParam<std::tuple<Hook, Victim, Path>> {
protected:
    static void SetUpTestSuite()
    {
        registerMeshesClasses();
        contextManager().addContextClass([]() -> std::unique_ptr<Context> { return std::make_unique<test::FakeContext>(); });
    }

    MeshHandlerDeletionTest()
    {
        m_driver.integers[GL_MAX_TEXTURE_SIZE] = 4096;
        m_driver.integers[GL_MAX_TEXTURE_UNITS] = 4;
        setTextureMessageFunction([](const std::string&, const std::string&) {});
    }
    ~MeshHandlerDeletionTest() override { setTextureMessageFunction(nullptr); }

    test::RecordingGl m_driver;
};

TEST_P(MeshHandlerDeletionTest, NothingFreedIsTouchedAndWhatIsLeftDrawsWhole)
{
    const Hook hook = std::get<0>(GetParam());
    const Victim victim = std::get<1>(GetParam());
    const Path path = std::get<2>(GetParam());
    DrawnScene drawn(path);
    drawn.arm(hook, [&drawn, victim] { drawn.remove(victim); });
    for (int frame = 0; frame < 3 && drawn.watchedViewer; ++frame) {
        // The last frame compiles the lists of the meshes left again, so that it shows all they
        // draw.
        if (frame == 2)
            drawn.rebuildMeshesLeft();
        m_driver.clear();
        drawn.endsReached = 0;
        drawn.viewer->render();
    }
    EXPECT_TRUE(drawn.fired) << "the hook's picture was never read";
    if (!drawn.watchedViewer || !drawn.watchedScene)
        return;
    // A viewer without its camera draws no scene.
    const int scenesDrawn = drawn.watchedCamera ? 1 : 0;
    EXPECT_EQ(drawn.endsReached, scenesDrawn) << "the last frame's walk ended early";
    EXPECT_EQ(m_driver.count("drawElements"), scenesDrawn * drawn.groupsLeft());
    EXPECT_EQ(m_driver.count("callList"), meshMaterials(path) || direct(path) ? 0 : scenesDrawn * drawn.meshesLeft());
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<Hook, Victim, Path>>& info)
{
    const auto [hook, victim, path] = info.param;
    return std::string(nameOf(hook)) + "_" + nameOf(victim) + "_" + nameOf(path);
}

// Every hook with every victim on every path where the hook's picture is read: the library
// materials of the face groups are not applied while the meshes draw with their own material.
std::vector<std::tuple<Hook, Victim, Path>> everyCase()
{
    std::vector<std::tuple<Hook, Victim, Path>> cases;
    for (int hook = 0; hook <= static_cast<int>(Hook::ExtraPicture); ++hook)
        for (int victim = 0; victim <= static_cast<int>(Victim::Viewer); ++victim)
            for (const Path path : { Path::Lists, Path::Direct, Path::OwnMaterialLists, Path::OwnMaterialDirect })
                if (meshMaterials(path) || static_cast<Hook>(hook) > Hook::SecondPicture)
                    cases.emplace_back(static_cast<Hook>(hook), static_cast<Victim>(victim), path);
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryHookVictimAndPath, MeshHandlerDeletionTest, ::testing::ValuesIn(everyCase()), caseName);

// Draws one frame; gives how many scenes' walks reached the end and how many face groups drew.
std::pair<int, int> drawFrame(DrawnScene& drawn, test::RecordingGl& driver)
{
    driver.clear();
    drawn.endsReached = 0;
    drawn.viewer->render();
    return { drawn.endsReached, driver.count("drawElements") };
}

// With the second texture unit free (the mesh has no lightmap library), the face groups'
// material applies its second texture's material, which a handler of its own picture may delete.
TEST_F(MeshHandlerDeletionTest, WithTheSecondTextureUnitFreeNothingFreedIsTouched)
{
    for (int victim = 0; victim <= static_cast<int>(Victim::Viewer); ++victim)
        for (const Path path : { Path::Lists, Path::Direct }) {
            DrawnScene drawn(path);
            drawn.mesh->setLightmapLibrary(nullptr);
            drawn.arm(Hook::FacesPicture, [&drawn, victim] { drawn.remove(static_cast<Victim>(victim)); });
            for (int frame = 0; frame < 2 && drawn.watchedViewer; ++frame)
                drawFrame(drawn, m_driver);
            EXPECT_TRUE(drawn.fired) << nameOf(static_cast<Victim>(victim)) << " " << nameOf(path);
        }
}

// An actor drawn directly reads its face groups' pictures as it draws; a handler may delete the
// actor, its owner or its material library.
TEST_F(MeshHandlerDeletionTest, AnActorDeletedAsItDrawsIsNotTouched)
{
    for (const Victim victim : { Victim::Mesh, Victim::Owner, Victim::MaterialLibrary }) {
        DrawnScene drawn(Path::Direct);
        auto* actor = drawn.owner->addNewChild<Actor>();
        addTriangleOfGroups(*actor, -1);
        actor->setMaterialLibrary(drawn.materials);
        actor->setObjectStyle(actor->objectStyle() | ObjectStyle::DirectDraw);
        drawn.mesh->setVisible(false);
        drawn.other->setVisible(false);
        drawn.arm(Hook::FacesPicture, [&drawn, actor, victim] {
            if (victim == Victim::Mesh)
                delete actor;
            else
                drawn.remove(victim);
        });
        for (int frame = 0; frame < 2; ++frame)
            drawFrame(drawn, m_driver);
        EXPECT_TRUE(drawn.fired) << nameOf(victim);
        EXPECT_EQ(drawn.endsReached, 1) << nameOf(victim) << ": the frame after ended early";
    }
}

// A handler drawn first (a direct GL object) deletes a library, a mesh object or a face group
// that nothing drawn holds: the frame still draws whole, every frame.
TEST_F(MeshHandlerDeletionTest, RemovalsNothingDrawnHoldsLeaveTheFrameWhole)
{
    const std::vector<std::pair<const char*, std::function<void(FreeForm&)>>> removals {
        { "a temporary library", [](FreeForm&) { MaterialLibrary temporary(nullptr); } },
        { "a mesh object of a mesh not drawn",
            [](FreeForm& loose) {
                addTriangleOfGroups(loose, -1);
                delete loose.meshObjects().meshObject(0);
            } },
        { "a face group of a mesh not drawn",
            [](FreeForm& loose) {
                addTriangleOfGroups(loose, -1);
                delete loose.meshObjects().meshObject(0)->faceGroups().faceGroup(0);
                loose.meshObjects().clean();
            } },
    };
    for (const auto& [what, removal] : removals)
        for (const Path path : { Path::Lists, Path::Direct }) {
            const std::function<void(FreeForm&)>& remove = removal;
            DrawnScene drawn(path);
            auto* first = drawn.scene->objects().addNewChild<DirectOpenGl>();
            first->moveFirst();
            FreeForm loose;
            first->onRender = [&loose, &remove](DirectOpenGl&, RenderContextInfo&) { remove(loose); };
            for (int frame = 0; frame < 2; ++frame) {
                const auto [ends, groupsDrawn] = drawFrame(drawn, m_driver);
                EXPECT_EQ(ends, 1) << what << ", " << nameOf(path) << ", frame " << frame;
                // Lists compiled in the first frame are called in the next.
                if (frame == 0 || direct(path))
                    EXPECT_EQ(groupsDrawn, drawn.groupsLeft()) << what << ", " << nameOf(path) << ", frame " << frame;
            }
        }
}

} // namespace
} // namespace engine
