// The material library, owned by the form beside the scene a viewer shows: a texture file name
// goes to its handler when a texture must be loaded, as the view first draws a cube in one of its
// materials whose picture is read when needed, and as the program adds a material from a file
// named without its folder, which the library's texture paths find.
// The view draws such a picture as well for a mesh in one of the materials, for a mesh whose faces
// name one (made ready before the mesh's list is compiled, or as a mesh drawn directly draws
// them), for a mesh whose lightmaps the library holds (made ready, or read as a mesh drawn
// directly draws its faces), and as the second texture of a cube's material. A cube and a mesh
// in one of its materials are targets as well: the handler may delete the object whose picture
// it names, or the cube's own material as its second texture's picture is read. A program may
// name the picture through a material's own texture instead: its handler may delete the material
// too.

#include "EngineWays.h"
#include "RenderWays.h"

#include "TempFiles.h"
#include "ViewedScene.h"

#include "engine/meshes/FreeForm.h"
#include "engine/meshes/MeshObject.h"
#include "engine/meshes/VertexIndexFaceGroup.h"
#include "engine/scene/Cube.h"
#include "engine/scene/DummyCube.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneViewer.h"
#include "engine/textures/LibMaterial.h"
#include "engine/textures/LibMaterials.h"
#include "engine/textures/MaterialLibrary.h"
#include "engine/textures/Texture.h"

#include <type_traits>

namespace app::sweep {

namespace {

engine::MaterialLibrary& library(tk::sweep::Scene& scene)
{
    return scene.raiserAs<engine::MaterialLibrary>();
}

constexpr const char* readWhenDrawn = "Read when drawn";

// An object of the type at the origin, in `material` of the library where one is named, added
// after the view's first frame: its pictures are read as the next one draws it.
template <typename T>
T& addInMaterial(tk::sweep::Scene& scene, const char* material)
{
    showViewer(scene);
    auto* object = new T(scene.form());
    groupOf(scene)->addChild(object);
    if (material) {
        object->material().setMaterialLibrary(&library(scene));
        object->material().setLibMaterialName(material);
    }
    return *object;
}

// A cube in a material of the library whose picture is read when it is drawn.
void addTexturedCube(tk::sweep::Scene& scene)
{
    library(scene).addTextureMaterial(readWhenDrawn, pictureFile(), false);
    addInMaterial<engine::Cube>(scene, readWhenDrawn);
}

void addTriangle(engine::FreeForm& mesh)
{
    auto* triangle = new engine::MeshObject(&mesh.meshObjects());
    triangle->vertices().add(engine::Vector3f { 0, 0, 0 }, engine::Vector3f { 1, 0, 0 }, engine::Vector3f { 0, 1, 0 });
}

// A mesh of one triangle, in `material` of the library where one is named.
engine::FreeForm& addMesh(tk::sweep::Scene& scene, const char* material)
{
    auto& mesh = addInMaterial<engine::FreeForm>(scene, material);
    addTriangle(mesh);
    return mesh;
}

// Two cubes in the same material of the library: what is left repaints the second after the
// library went.
void addTwoTexturedCubes(tk::sweep::Scene& scene)
{
    addTexturedCube(scene);
    addInMaterial<engine::Cube>(scene, readWhenDrawn);
}

void addTexturedMesh(tk::sweep::Scene& scene)
{
    library(scene).addTextureMaterial(readWhenDrawn, pictureFile(), false);
    addMesh(scene, readWhenDrawn);
}

// A mesh whose one triangle is drawn as a face group, with a material of the library ready to be
// read when drawn.
engine::FreeForm& addMeshOfFaces(tk::sweep::Scene& scene)
{
    library(scene).addTextureMaterial(readWhenDrawn, pictureFile(), false);
    engine::FreeForm& mesh = addMesh(scene, nullptr);
    engine::MeshObject& triangle = *mesh.meshObjects().meshObject(0);
    auto* faces = new engine::VertexIndexFaceGroup;
    faces->setOwnerList(&triangle.faceGroups());
    for (int corner = 0; corner < 3; ++corner)
        faces->add(corner);
    triangle.setMode(engine::MeshObjectMode::FaceGroups);
    return mesh;
}

engine::FaceGroup& facesOf(engine::FreeForm& mesh)
{
    return *mesh.meshObjects().meshObject(0)->faceGroups().faceGroup(0);
}

void drawDirectly(engine::FreeForm& mesh)
{
    mesh.setObjectStyle(mesh.objectStyle() | engine::ObjectStyle::DirectDraw);
}

// A mesh whose one face group names a material of the library.
engine::FreeForm& addMeshOfNamedFaces(tk::sweep::Scene& scene)
{
    engine::FreeForm& mesh = addMeshOfFaces(scene);
    facesOf(mesh).setMaterialName(readWhenDrawn);
    mesh.setMaterialLibrary(&library(scene));
    return mesh;
}

void addDirectMeshOfNamedFaces(tk::sweep::Scene& scene)
{
    drawDirectly(addMeshOfNamedFaces(scene));
}

// A mesh drawn directly whose one face group takes its lightmap from the library: the picture is
// read as the group is drawn.
void addDirectMeshOfLightmappedFaces(tk::sweep::Scene& scene)
{
    engine::FreeForm& mesh = addMeshOfFaces(scene);
    facesOf(mesh).setLightMapIndex(0);
    mesh.setLightmapLibrary(&library(scene));
    drawDirectly(mesh);
}

// A mesh whose lightmaps the library holds: their pictures are made ready before its list is
// compiled.
void addLightmappedMesh(tk::sweep::Scene& scene)
{
    library(scene).addTextureMaterial(readWhenDrawn, pictureFile(), false);
    addMesh(scene, nullptr).setLightmapLibrary(&library(scene));
}

// A cube in a material read at once whose second texture is a material read when drawn.
void addCubeWithSecondTexture(tk::sweep::Scene& scene)
{
    library(scene).addTextureMaterial(readWhenDrawn, pictureFile(), false);
    engine::LibMaterial* first = library(scene).addTextureMaterial("Read now", pictureFile());
    first->setTexture2Name(readWhenDrawn);
    addInMaterial<engine::Cube>(scene, "Read now");
}

void placeLibrary(tk::sweep::Scene& scene, const tk::ClassInfo& info)
{
    tk::Form& form = scene.makeForm();
    engine::Scene& shown = addScene(scene);
    engine::SceneViewer& viewer = addViewer(scene);
    scene.setRaiser(dynamic_cast<tk::Component*>(info.create(&form)), nullptr);
    scene.addTarget("Scene", &shown);
    scene.addTarget("Viewer", &viewer);
}

constexpr const char* drawnName = "Drawn";

// The library beside an object of the type in the group, a target too; it takes a material of
// the library only after the view's first frame (drawInMaterial).
template <typename T>
void placeWithDrawn(tk::sweep::Scene& scene, const tk::ClassInfo& info)
{
    placeLibrary(scene, info);
    auto* object = new T(scene.form());
    object->setName(drawnName);
    groupOf(scene)->addChild(object);
    if constexpr (std::is_same_v<T, engine::FreeForm>)
        addTriangle(*object);
    scene.addTarget(drawnName, object);
}

template <typename T>
void drawInMaterial(tk::sweep::Scene& scene)
{
    showViewer(scene);
    library(scene).addTextureMaterial(readWhenDrawn, pictureFile(), false);
    auto& object = dynamic_cast<T&>(*scene.form()->findComponent(drawnName));
    object.material().setMaterialLibrary(&library(scene));
    object.material().setLibMaterialName(readWhenDrawn);
}

template <typename T>
tk::sweep::Way renderDrawn(const char* name)
{
    return { name, repaintView, drawInMaterial<T>, {}, placeWithDrawn<T> };
}

// The library's material may be deleted by itself, its library staying.
void withMaterialTarget(tk::sweep::Scene& scene)
{
    engine::MaterialLibrary& holder = library(scene);
    addStandInTarget(scene, "Material", [&holder] { delete holder.materials().item(0); });
}

// The cube's own material may be deleted by itself as its second texture's picture is read, the
// second's material and the library staying.
void withDrawnMaterialTarget(tk::sweep::Scene& scene)
{
    engine::MaterialLibrary& holder = library(scene);
    addStandInTarget(scene, "DrawnMaterial", [&holder] { delete holder.materials().getLibMaterialByName("Read now"); });
}

// The program adds a material from a picture named without its folder, which the library finds
// in its texture paths once the handler has had the name, and then uses the material it got.
void addMaterialFromTexturePath(tk::sweep::Scene& scene)
{
    engine::MaterialLibrary& holder = library(scene);
    const std::string& file = pictureFile();
    const std::size_t folderEnd = file.find_last_of("\\/") + 1;
    holder.setTexturePaths(file.substr(0, folderEnd));
    if (engine::LibMaterial* added = holder.addTextureMaterial("Read now", file.substr(folderEnd)))
        added->texture().setDisabled(false);
}

} // namespace

void addMaterialLibraryWays(tk::sweep::Sweep& sweep)
{
    sweep.addPlacement("TGLMaterialLibrary", placeLibrary);
    sweep.addWays("TGLMaterialLibrary", "OnTextureNeeded", {
        { "Render", repaintView, addTexturedCube },
        { "AddTextureMaterial", addMaterialFromTexturePath },
        { "RenderTwoCubes", repaintView, addTwoTexturedCubes },
        { "RenderMesh", repaintView, addTexturedMesh },
        { "RenderNamedFaces", repaintView, [](tk::sweep::Scene& scene) { addMeshOfNamedFaces(scene); } },
        { "RenderNamedFacesDirectly", repaintView, addDirectMeshOfNamedFaces },
        { "RenderLightmapped", repaintView, addLightmappedMesh },
        { "RenderLightmappedFacesDirectly", repaintView, addDirectMeshOfLightmappedFaces },
        tk::sweep::withTargets({ "RenderSecondTexture", repaintView, addCubeWithSecondTexture }, withDrawnMaterialTarget),
        renderDrawn<engine::Cube>("RenderCubeDrawn"),
        renderDrawn<engine::FreeForm>("RenderMeshDrawn"),
    });
    // A program names the picture file of a library's material through the material's texture
    // itself, in place of the library's handler.
    sweep.addCodeEvent(engine::MaterialLibrary::staticClassInfo(), "MaterialTextureNeeded",
        [](tk::Component& raiser, std::function<void()> call) {
            auto& holder = dynamic_cast<engine::MaterialLibrary&>(raiser);
            holder.materials().item(0)->texture().onTextureNeeded = [call](tk::Persistent&, std::string&) { call(); };
        });
    sweep.addWays("TGLMaterialLibrary", "MaterialTextureNeeded", {
        tk::sweep::withTargets({ "Render", repaintView, addTexturedCube }, withMaterialTarget),
    });
}

} // namespace app::sweep
