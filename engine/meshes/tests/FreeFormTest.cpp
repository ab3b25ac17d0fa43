// The free form: loading and saving through the format registry, fitting on load, geometry in
// local and world space, material libraries, and drawing in the render pass.

#include "MeshFixtures.h"

#include "engine/core/gl/Context.h"
#include "engine/core/gl/StateCache.h"
#include "engine/core/math/VectorGeometry.h"
#include "engine/core/FrameWatch.h"
#include "engine/core/RenderContextInfo.h"
#include "engine/core/tests/FakeContext.h"
#include "engine/meshes/FreeForm.h"
#include "engine/meshes/MeshesClasses.h"
#include "engine/meshes/MeshFormatRegistry.h"
#include "engine/meshes/StlVectorFile.h"
#include "engine/meshes/VertexIndexFaceGroup.h"
#include "engine/scene/Scene.h"
#include "engine/textures/LibMaterial.h"
#include "engine/textures/Material.h"
#include "engine/textures/MaterialLibrary.h"
#include "engine/textures/TextureImage.h"
#include "toolkit/base/MemoryStream.h"
#include "toolkit/base/ObjectText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

namespace engine {
namespace {

using test::inf;

// The STL image of a unit cube moved by `offset`.
std::string cubeStl(const Vector3f& offset = {})
{
    // The test builds the cube in a form of its own and saves it, so the bytes come from the
    // writer that the loaders must understand. The new mesh object enters the list it is given and
    // is not deleted here.
    FreeForm source;
    test::addUnitCube(*new MeshObject(&source.meshObjects()));
    source.meshObjects().translate(offset);
    tk::MemoryStream stream;
    // The name only picks the format by its extension; the bytes go to the memory stream and no
    // such file is made.
    source.saveToStream("cube.stl", stream);
    return stream.dataString();
}

// Loads from memory under a file name whose extension chooses the reader. The name also becomes
// the form's last loaded filename, which a later test checks as "model.stl".
void load(BaseMesh& mesh, const std::string& bytes, const std::string& name = "model.stl")
{
    tk::MemoryStream stream(bytes);
    mesh.loadFromStream(name, stream);
}

// A directory for one test's files. The destructor removes it with its contents, also when an
// ASSERT leaves the test early.
class TempDir {
public:
    TempDir() : path(std::filesystem::temp_directory_path() / ("freeform-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed())))
    {
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    std::string file(const std::string& name, const std::string& bytes) const
    {
        const std::string full = (path / name).string();
        // Binary mode keeps Windows from turning newline bytes inside the STL data into two bytes.
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the caller loads the file.
        std::ofstream(full, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return full;
    }
    std::filesystem::path path;
};

TEST(FreeFormTest, ANewFreeFormUsesMeshMaterialsAndNeitherScalesNorCentres)
{
    FreeForm form;
    EXPECT_TRUE(form.useMeshMaterials());
    EXPECT_EQ(form.normalsOrientation(), MeshNormalsOrientation::Default);
    EXPECT_TRUE(form.autoCentering().empty());
    EXPECT_EQ(form.autoScaling().asAffineVector(), (Vector3f { 1, 1, 1 }));
    Vector3f min, max;
    form.getExtents(min, max);
    // With no vertices the box is inside out: the minimum is +inf and the maximum is -inf. Code
    // that computes with the extents has to allow for this. The barycentre of the empty form is
    // plain zero instead.
    EXPECT_EQ(min, (Vector3f { inf, inf, inf }));
    EXPECT_EQ(max, (Vector3f { -inf, -inf, -inf }));
    EXPECT_EQ(form.barycenter(), (Vector3f {}));
    EXPECT_EQ(form.barycenterOffset(), (Vector4f {}));
}

TEST(FreeFormTest, LoadsAnStlFileByItsExtensionAndAnswersExtentsAndBarycentre)
{
    TempDir dir;
    // The capitals in the extension are deliberate: the format lookup must ignore case. The offset
    // of 2 along x tells extents in place from extents about the origin.
    const std::string file = dir.file("Model.STL", cubeStl({ 2, 0, 0 }));
    FreeForm form;
    form.loadFromFile(file);
    EXPECT_EQ(form.lastLoadedFilename(), file);
    ASSERT_EQ(form.meshObjects().count(), 1);
    // STL shares no vertices between facets: 6 faces of 2 triangles with 3 corners give 36. The
    // normals match that count, one for each corner, although the file holds one per facet.
    EXPECT_EQ(form.meshObjects().meshObject(0)->vertices().count(), 36);
    EXPECT_EQ(form.meshObjects().meshObject(0)->normals().count(), 36);
    Vector3f min, max;
    form.getExtents(min, max);
    EXPECT_EQ(min, (Vector3f { 2, 0, 0 }));
    EXPECT_EQ(max, (Vector3f { 3, 1, 1 }));
    EXPECT_EQ(form.barycenter(), (Vector3f { 2.5f, 0.5f, 0.5f }));
    EXPECT_EQ(form.barycenterOffset(), (Vector4f { 2.5f, 0.5f, 0.5f, 0 }));
    // These are half-sizes and do not depend on where the cube lies: x from 2 to 3 gives 0.5.
    EXPECT_EQ(form.axisAlignedDimensionsUnscaled(), (Vector4f { 0.5f, 0.5f, 0.5f, 0 }));
}

TEST(FreeFormTest, AFailedLoadKeepsThePreviousModelAndSaysWhy)
{
    TempDir dir;
    FreeForm form;
    load(form, cubeStl());
    std::string damaged = cubeStl();
    // A binary STL has 84 bytes before its facets and 50 for each facet, so 12 facets make 684
    // bytes. Cutting 20 leaves 664, and the last facet, which starts at 634, is incomplete.
    damaged.resize(damaged.size() - 20);
    const std::string file = dir.file("damaged.stl", damaged);
    try {
        form.loadFromFile(file);
        FAIL() << "no error";
    } catch (const tk::Exception& error) {
        EXPECT_NE(std::string(error.what()).find("damaged.stl"), std::string::npos) << error.what();
    }
    // The stream load had set the name to "model.stl". The failed file load leaves the name empty,
    // yet the 36 vertices of the earlier model stay.
    EXPECT_EQ(form.lastLoadedFilename(), "");
    ASSERT_EQ(form.meshObjects().count(), 1);
    EXPECT_EQ(form.meshObjects().meshObject(0)->vertices().count(), 36);

    EXPECT_THROW(form.loadFromFile((dir.path / "missing.stl").string()), tk::Exception);
    EXPECT_EQ(form.meshObjects().count(), 1);

    // An empty name is accepted without an exception: nothing is loaded and the model stays.
    form.loadFromFile("");
    EXPECT_EQ(form.meshObjects().count(), 1);
    EXPECT_EQ(form.lastLoadedFilename(), "");

    // Loading from a stream with an unknown extension also throws, but here the earlier objects
    // are gone, unlike after the failed file loads above. This step comes last because it empties
    // the form.
    EXPECT_THROW(load(form, cubeStl(), "model.xyz"), InvalidVectorFile);
    EXPECT_EQ(form.meshObjects().count(), 0);
}

TEST(FreeFormTest, AddingAppendsTheFilesObjectsWithoutFitting)
{
    FreeForm form;
    form.autoScaling().setPoint(2, 2, 2);
    load(form, cubeStl());
    tk::MemoryStream stream(cubeStl());
    form.addDataFromStream("more.stl", stream);
    ASSERT_EQ(form.meshObjects().count(), 2);
    Vector3f min, max;
    form.meshObjects().meshObject(1)->getExtents(min, max);
    // Had the scaling of 2 been applied to the added object, its maximum would be 2. Adding also
    // leaves the last loaded filename at that of the first load.
    EXPECT_EQ(max, (Vector3f { 1, 1, 1 }));
    EXPECT_EQ(form.lastLoadedFilename(), "model.stl");
}

TEST(FreeFormTest, LoadingScalesAndCentresAsConfigured)
{
    FreeForm scaled;
    scaled.autoScaling().setPoint(2, 2, 2);
    load(scaled, cubeStl({ 1, 0, 0 }));
    Vector3f min, max;
    scaled.getExtents(min, max);
    // The cube spans 1 to 2 along x before the load; scaling by 2 about the origin gives 2 to 4,
    // so its place is scaled along with its size.
    EXPECT_EQ(min, (Vector3f { 2, 0, 0 }));
    EXPECT_EQ(max, (Vector3f { 4, 2, 2 }));
    // Scaling applies to the positions; normals stretched by the same factor would have length 2
    // and spoil the lighting.
    const AffineVectorList& normals = scaled.meshObjects().meshObject(0)->normals();
    for (int i = 0; i < normals.count(); ++i)
        EXPECT_FLOAT_EQ(vectorLength(normals.list()[i]), 1) << i;

    FreeForm centred;
    centred.autoScaling().setPoint(2, 1, 1);
    centred.setAutoCentering({ MeshAutoCentering::CenterX, MeshAutoCentering::RestorePosition });
    load(centred, cubeStl({ 1, 0, 0 }));
    centred.getExtents(min, max);
    // Scaling comes before centring: x from 1 to 2 becomes 2 to 4, whose middle is 3, and
    // subtracting it gives -1 to 1. RestorePosition puts that 3 into the form's position, so the
    // model stays where it was in the parent's space. Centring first would give 1.5. The y and z
    // axes are left alone.
    EXPECT_EQ(min, (Vector3f { -1, 0, 0 }));
    EXPECT_EQ(max, (Vector3f { 1, 1, 1 }));
    EXPECT_EQ(centred.position().asAffineVector(), (Vector3f { 3, 0, 0 }));

    FreeForm byMean;
    // This flag alone moves the model along all three axes, by the mean of the vertices: 4.5 is
    // subtracted, so a minimum of 4 becomes -0.5.
    byMean.setAutoCentering({ MeshAutoCentering::UseBarycenter });
    load(byMean, cubeStl({ 4, 4, 4 }));
    byMean.getExtents(min, max);
    EXPECT_EQ(min, (Vector3f { -0.5f, -0.5f, -0.5f }));

    // A file without facets leaves nothing to centre: the position stays a number.
    FreeForm empty;
    empty.setAutoCentering({ MeshAutoCentering::CenterX, MeshAutoCentering::RestorePosition });
    // These 84 bytes are an 80-byte header and a facet count of zero. The extents are then
    // infinite with opposite signs, and their midpoint would be NaN, which RestorePosition would
    // carry into the position.
    std::string noFacets(84, '\0');
    load(empty, noFacets);
    EXPECT_EQ(empty.position().asAffineVector(), (Vector3f { 0, 0, 0 }));
}

TEST(FreeFormTest, RayCastsFindTheNearestTriangleInWorldSpace)
{
    FreeForm form;
    auto* mesh = new MeshObject(&form.meshObjects());
    // Two parallel triangles facing +z, at z = 0 and z = 1.
    for (const float z : { 0.0f, 1.0f })
        mesh->vertices().add(Vector3f { -1, -1, z }, Vector3f { 1, -1, z }, Vector3f { 0, 1, z });
    // In world space the triangles lie at z = 0 and z = 2 around x = 10, so a ray coming down from
    // z = 10 must report 2. The mesh has no stored normals; the winding, counter-clockwise seen
    // from +z, gives the sign of the reported one.
    form.position().setPoint(10, 0, 0);
    form.scale().setVector(2, 2, 2);
    Vector4f point { 7, 7, 7, 7 }, normal { 7, 7, 7, 7 };
    ASSERT_TRUE(form.rayCastIntersect({ 10, 0, 10, 1 }, { 0, 0, -1, 0 }, &point, &normal));
    EXPECT_NEAR(point.x, 10, 1e-5);
    EXPECT_NEAR(point.z, 2, 1e-5) << "the nearer triangle, scaled";
    EXPECT_GT(normal.z, 0);

    form.setNormalsOrientation(MeshNormalsOrientation::Invert);
    // The point may be null when just the normal is wanted. Inverting turns the reported normal
    // but does not stop the triangle from being hit.
    ASSERT_TRUE(form.rayCastIntersect({ 10, 0, 10, 1 }, { 0, 0, -1, 0 }, nullptr, &normal));
    EXPECT_LT(normal.z, 0);

    // The sevens are a marker: after a miss the caller's point must be untouched. At world x = 0
    // the ray passes the mesh at local x = -5, far from the triangles.
    point = { 7, 7, 7, 7 };
    EXPECT_FALSE(form.rayCastIntersect({ 0, 0, 10, 1 }, { 0, 0, -1, 0 }, &point, &normal));
    EXPECT_EQ(point, (Vector4f { 7, 7, 7, 7 }));

    // The same ray hit before, so the miss comes from the mesh object being hidden.
    mesh->setVisible(false);
    EXPECT_FALSE(form.rayCastIntersect({ 10, 0, 10, 1 }, { 0, 0, -1, 0 }));
}

// A model loaded after the scene's first ray cast is searched where it now lies.
TEST(FreeFormTest, TheScenesRayCastFindsAModelLoadedAfterTheFirstCast)
{
    // At x = 4.5 the ray misses the first cube, which spans 0 to 1, and hits the second, which
    // spans 4 to 5. The first cast matters: bounds the scene kept from it would make the second
    // one miss.
    const Vector4f start { 4.5f, 0.5f, 5, 1 };
    const Vector4f down { 0, 0, -1, 0 };
    Scene scene;
    auto* form = scene.objects().addNewChild<FreeForm>();
    load(*form, cubeStl());
    EXPECT_EQ(scene.rayCastIntersect(start, down), nullptr);
    load(*form, cubeStl({ 4, 0, 0 }));
    Vector4f point {};
    EXPECT_EQ(scene.rayCastIntersect(start, down, &point), form);
    EXPECT_NEAR(point.z, 1, 1e-5);
}

TEST(FreeFormTest, LibraryReferencesAreForgottenWhenTheLibraryGoesAlsoInCopies)
{
    // The library is on the heap so that it can be deleted while both forms still live. The copy
    // got its references through assign, and it must be told of the deletion as well, or it would
    // keep dangling pointers.
    auto* library = new MaterialLibrary;
    FreeForm form, copy;
    form.setMaterialLibrary(library);
    form.setLightmapLibrary(library);
    copy.assign(form);
    EXPECT_EQ(copy.materialLibrary(), library);
    EXPECT_EQ(copy.lightmapLibrary(), library);
    delete library;
    EXPECT_EQ(form.materialLibrary(), nullptr);
    EXPECT_EQ(form.lightmapLibrary(), nullptr);
    EXPECT_EQ(copy.materialLibrary(), nullptr);
    EXPECT_EQ(copy.lightmapLibrary(), nullptr);
}

TEST(FreeFormTest, ASceneStreamKeepsTheFittingAndMaterialSettings)
{
    // Reading the text back creates objects from their class names, so the classes are registered
    // first.
    registerMeshesClasses();
    BaseSceneObject root;
    root.setName("Root");
    auto* form = new FreeForm(&root);
    form->setName("PowerUnit");
    root.addChild(form);
    form->setAutoCentering({ MeshAutoCentering::CenterY, MeshAutoCentering::RestorePosition });
    form->autoScaling().setPoint(0.001f, 0.001f, 0.001f);
    form->setNormalsOrientation(MeshNormalsOrientation::Invert);
    form->setUseMeshMaterials(false);

    const std::string text = tk::componentToText(root);
    // The stream writes this class name rather than the C++ one; renaming it would break text
    // saved earlier.
    EXPECT_NE(text.find("TGLFreeForm"), std::string::npos) << text;
    std::unique_ptr<tk::Component> read(tk::componentFromText(text, nullptr));
    auto* copy = dynamic_cast<BaseSceneObject*>(read.get());
    ASSERT_NE(copy, nullptr);
    auto* readForm = dynamic_cast<FreeForm*>(copy->findChild("PowerUnit", true));
    ASSERT_NE(readForm, nullptr);
    EXPECT_EQ(readForm->autoCentering(), form->autoCentering());
    EXPECT_EQ(readForm->autoScaling().asAffineVector(), form->autoScaling().asAffineVector());
    EXPECT_EQ(readForm->normalsOrientation(), MeshNormalsOrientation::Invert);
    EXPECT_FALSE(readForm->useMeshMaterials());
    // Writing the copy again must give the same text, which also catches a property that the
    // checks above do not name.
    EXPECT_EQ(tk::componentToText(*copy), text);

    // Defaults are not written.
    FreeForm plain;
    plain.setName("Plain");
    const std::string plainText = tk::componentToText(plain);
    for (const char* name : { "AutoCentering", "UseMeshMaterials", "NormalsOrientation" })
        EXPECT_EQ(plainText.find(name), std::string::npos) << name << "\n" << plainText;
}

// The recording driver is declared before the context, so it is constructed first and destroyed
// last, and is there while the context is created and torn down. The render info borrows the
// context's state cache and has no material library of its own.
class FreeFormRenderTest : public ::testing::Test {
protected:
    FreeFormRenderTest()
    {
        m_context.createContext(nullptr);
        m_context.activate();
        m_rci.glStates = &m_context.glStates();
    }
    ~FreeFormRenderTest() override { m_context.deactivate(); }

    test::RecordingGl m_driver;
    test::FakeContext m_context;
    RenderContextInfo m_rci;
};

TEST_F(FreeFormRenderTest, ALoadedStlModelDrawsInImmediateModeEveryFrame)
{
    FreeForm form;
    load(form, cubeStl());
    for (int frame = 0; frame < 2; ++frame) {
        // Clearing makes the counts those of one frame. The second frame would reveal a display
        // list compiled in the first and then replayed.
        m_driver.clear();
        form.doRender(m_rci, true, false);
        EXPECT_EQ(m_driver.count("begin"), 1) << frame;
        EXPECT_EQ(m_driver.count("vertex3fv"), 36) << frame;
        EXPECT_EQ(m_driver.count("normal3fv"), 36) << frame;
        EXPECT_EQ(m_driver.count("callList"), 0) << frame;
        EXPECT_EQ(m_driver.count("newList"), 0) << frame;
    }
}

TEST_F(FreeFormRenderTest, InvertedNormalsTurnTheFrontFaceForTheOwnDrawingOnly)
{
    FreeForm form;
    load(form, cubeStl());
    form.setNormalsOrientation(MeshNormalsOrientation::Invert);
    m_driver.clear();
    form.doRender(m_rci, true, false);
    std::vector<std::string> faces;
    for (const auto& call : m_driver.calls)
        if (call.name == "frontFace" || call.name == "begin")
            faces.push_back(call.name + (call.name == "frontFace" ? (call.arguments[0] == GL_CW ? " cw" : " ccw") : ""));
    // The winding is switched before the draw and set back after it; otherwise objects drawn later
    // would have their front faces turned too.
    EXPECT_EQ(faces, (std::vector<std::string> { "frontFace cw", "begin", "frontFace ccw" }));
}

TEST_F(FreeFormRenderTest, FaceGroupsTakeTheirMaterialsFromTheLibraryByNameWhileMeshMaterialsAreUsed)
{
    registerMeshesClasses();
    MaterialLibrary library;
    LibMaterial& red = *library.materials().add();
    red.setName("red");
    red.ownMaterial().frontProperties().diffuse().setColor(1, 0, 0, 1);
    FreeForm form;
    auto* mesh = new MeshObject(&form.meshObjects());
    mesh->vertices().add(Vector3f { 0, 0, 0 }, Vector3f { 1, 0, 0 }, Vector3f { 0, 1, 0 });
    mesh->setMode(MeshObjectMode::FaceGroups);
    auto* group = new VertexIndexFaceGroup;
    // This puts the group in the mesh's list, so the test does not delete it.
    group->setOwnerList(&mesh->faceGroups());
    group->setMaterialName("red");
    for (int i : { 0, 1, 2 })
        group->add(i);
    form.setMaterialLibrary(&library);

    // Whether red went out as the current colour (the buffer does not light) before the group
    // was drawn.
    const auto redBeforeDraw = [&] {
        // The search stops at the first draw, so a red sent afterwards does not count, and a frame
        // without a draw answers false.
        bool red = false;
        for (const auto& call : m_driver.calls) {
            if (call.name == "color4fv" && call.arguments == std::vector<double> { 1, 0, 0, 1 })
                red = true;
            if (call.name == "drawElements")
                return red;
        }
        return false;
    };
    m_driver.clear();
    form.doRender(m_rci, true, false);
    EXPECT_EQ(m_driver.count("drawElements"), 1);
    EXPECT_TRUE(redBeforeDraw());
    EXPECT_EQ(m_rci.materialLibrary, nullptr) << "the library is the mesh's own business";

    form.setUseMeshMaterials(false);
    // Direct drawing keeps a display list from replaying the earlier material. Resetting the
    // cached colours means that a red missing from the record was really not asked for, rather
    // than skipped as already current.
    form.setObjectStyle({ ObjectStyle::DirectDraw });
    m_context.glStates().lighting().resetMaterialColors();
    m_driver.clear();
    form.doRender(m_rci, true, false);
    EXPECT_EQ(m_driver.count("drawElements"), 1);
    EXPECT_FALSE(redBeforeDraw());
    form.setMaterialLibrary(nullptr);
}

// A material that a later group holds by name is freed while the mesh draws (by a handler of an
// earlier group's picture) or between frames: the group looks its material up again, and draws
// with the one of that name now in the library, or with none.
TEST_F(FreeFormRenderTest, AGroupWhoseMaterialWasFreedLooksItUpAgain)
{
    registerMeshesClasses();
    // The empty handler swallows messages about "stone.bmp", which this test does not create. It
    // is a global setting, so it is dropped again at the end.
    setTextureMessageFunction([](const std::string&, const std::string&) {});
    // Deletes the material itself, as outside code might, while a face group still refers to it by
    // name. The replacement has the same name but is red, so the recorded colours tell whether the
    // group found it.
    const auto replaceWood = [](MaterialLibrary& library, bool withAnother) {
        delete library.libMaterialByName("wood");
        if (withAnother) {
            LibMaterial& red = *library.materials().add();
            red.setName("wood");
            red.ownMaterial().frontProperties().diffuse().setColor(1, 0, 0, 1);
        }
    };
    // The flags choose when "wood" goes, whether a red one takes its place, and whether the mesh
    // sorts its groups by material, which is another path through the drawing.
    struct Case {
        const char* name;
        bool inTheFrame;
        bool withAnother;
        bool groupByMaterial;
    };
    for (const Case& c : { Case { "freed as the mesh draws", true, false, false },
             Case { "freed as the mesh draws its groups by material", true, false, true },
             Case { "replaced as the mesh draws", true, true, false },
             Case { "freed between frames", false, false, false },
             Case { "replaced between frames", false, true, true } }) {
        SCOPED_TRACE(c.name);
        MaterialLibrary library;
        // The first group's picture is missing, so drawing it raises onTextureNeeded in the middle
        // of the mesh's draw. That is where the in-frame cases free "wood".
        library.addTextureMaterial("stone", "stone.bmp", false);
        library.materials().add()->setName("wood");
        bool replaced = false;
        if (c.inTheFrame)
            library.onTextureNeeded = [&](MaterialLibrary& raiser, std::string&) {
                // The exchange lets the replacement happen once, however often the event is
                // raised. Otherwise a later call would delete the new material as well.
                if (!std::exchange(replaced, true))
                    replaceWood(raiser, c.withAnother);
            };
        FreeForm form;
        auto* mesh = new MeshObject(&form.meshObjects());
        mesh->vertices().add(Vector3f { 0, 0, 0 }, Vector3f { 1, 0, 0 }, Vector3f { 0, 1, 0 });
        mesh->setMode(MeshObjectMode::FaceGroups);
        if (c.groupByMaterial)
            mesh->setRenderingOptions({ MeshObjectRenderingOption::GroupByMaterial });
        // The stone group comes first, so that its event is raised while the wood group is still
        // to be drawn.
        for (const char* material : { "stone", "wood" }) {
            auto* group = new VertexIndexFaceGroup;
            group->setOwnerList(&mesh->faceGroups());
            group->setMaterialName(material);
            for (int i : { 0, 1, 2 })
                group->add(i);
        }
        form.setMaterialLibrary(&library);
        Scene scene;
        for (int frameIndex = 0; frameIndex < 2; ++frameIndex) {
            if (frameIndex == 1 && !c.inTheFrame)
                replaceWood(library, c.withAnother);
            // The watch lives for one pass of this loop, and the render info merely points to it;
            // the pointer is cleared below before the watch is destroyed. The scene is there for
            // the watch, and the form is not in it.
            FrameWatch frame(scene, nullptr);
            m_rci.frame = &frame;
            m_rci.walkEnded = false;
            // Without this reset, a colour equal to the cached one might not be sent again and
            // would be missing from the cleared record.
            m_context.glStates().lighting().resetMaterialColors();
            m_driver.clear();
            form.doRender(m_rci, true, false);
            m_rci.frame = nullptr;
            EXPECT_FALSE(m_rci.walkEnded) << frameIndex;
            // Both groups draw even when "wood" is gone: losing a material costs the group its
            // colour, not its triangles, and must not end the walk.
            EXPECT_EQ(m_driver.count("drawElements"), 2) << frameIndex;
            const bool red = std::any_of(m_driver.calls.begin(), m_driver.calls.end(), [](const auto& call) {
                return call.name == "color4fv" && call.arguments == std::vector<double> { 1, 0, 0, 1 };
            });
            // The first frame's colour is not checked, since in the between-frames cases it still
            // shows the old material. By the second, "wood" has been freed in all five cases, so
            // red appears exactly when a replacement was added.
            if (frameIndex == 1)
                EXPECT_EQ(red, c.withAnother);
        }
        form.setMaterialLibrary(nullptr);
    }
    setTextureMessageFunction(nullptr);
}

} // namespace
} // namespace engine
