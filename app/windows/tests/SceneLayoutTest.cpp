// The 3D scene as the main window's layout stores it: the objects and their settings after
// reading, one round trip through the component stream, and a layout that names a class the
// program does not know.

// The engine's headers come before the Windows headers, whose DrawState macro would rename
// the engine's enumeration of that name.
#include "engine/meshes/FreeForm.h"
#include "engine/scene/ArrowLine.h"
#include "engine/scene/Camera.h"
#include "engine/scene/DummyCube.h"
#include "engine/scene/LightSource.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneViewer.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/LibMaterial.h"
#include "engine/textures/MaterialLibrary.h"
#include "engine/textures/PictureImage.h"
#include "engine/textures/Texture.h"

#include "WindowTestSupport.h"

#include "toolkit/base/MemoryStream.h"
#include "toolkit/base/ObjectText.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Picture.h"

#include <gmock/gmock.h>

#include <string>

namespace app::test {
namespace {

using ::testing::HasSubstr;

// Compares all four components, so w is checked too: 1 for the positions and colours below, 0 for
// directions and scales. The tolerance of 1e-5 leaves room for expected values written with six
// decimals. A mismatch does not stop the test, and the label and index in its message tell which
// component was off.
void expectVector(const engine::Vector4f& actual, const engine::Vector4f& expected, const char* what)
{
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-5) << what << " [" << i << "]";
}

// The lines of a written layout from a top-level component's "object" line to its "end".
std::string section(const std::string& text, const std::string& name)
{
    // The newline and two spaces match only an object one level below the window, and the colon
    // ends the name, so a longer name with the same beginning is not taken.
    const std::size_t start = text.find("\n  object " + name + ":");
    if (start == std::string::npos)
        return {};
    // Deeper objects have their end lines indented further, so the first end line with two spaces
    // closes this one. The 7 is the length of that search text with both newlines: with start at
    // 100 and the match at 250 the section is 157 characters long.
    return text.substr(start, text.find("\n  end\n", start) + 7 - start);
}

using SceneLayoutTest = MainWindowTest;

TEST_F(SceneLayoutTest, StoredSceneHoldsItsObjectsWithTheirSettings)
{
    auto& camera = part<engine::Camera>("GLCamera1");
    auto& backdrop = part<engine::Sprite>("Mirelo");
    EXPECT_EQ(part<engine::SceneViewer>("GL3DSceneViewer1").camera(), &camera);
    EXPECT_EQ(camera.depthOfView(), 100000);
    EXPECT_EQ(camera.focalLength(), 100);
    // The sprite is both the camera's target and its child, so moving the camera carries the
    // target along and the distance of 99 stays.
    EXPECT_EQ(camera.targetObject(), &backdrop);
    EXPECT_EQ(backdrop.parent(), &camera);
    expectVector(camera.position().asVector(), { 0, 1, -13, 1 }, "camera position");
    EXPECT_NEAR(camera.distanceToTarget(), 99, 1e-4);

    EXPECT_EQ(backdrop.width(), 150);
    EXPECT_EQ(backdrop.height(), 106);
    expectVector(backdrop.material().frontProperties().emission().color(), { 1, 0, 0, 1 }, "backdrop emission");
    auto& texture = dynamic_cast<engine::Texture&>(*backdrop.material().texture());
    EXPECT_FALSE(texture.disabled());
    const tk::Graphic* picture = dynamic_cast<engine::PersistentImage&>(texture.image()).picture().graphic();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 1000);
    EXPECT_EQ(picture->height(), 800);

    auto& light = part<engine::LightSource>("GLLightSource1");
    expectVector(light.diffuse().color(), { 1, 0.498039f, 0, 1 }, "light diffuse");
    EXPECT_EQ(light.constAttenuation(), 1);
    EXPECT_EQ(light.spotCutOff(), 180);

    auto& pivot = part<engine::DummyCube>("Dummy_Osi");
    EXPECT_TRUE(pivot.showAxes());
    EXPECT_EQ(pivot.cubeSize(), 1);
    EXPECT_FLOAT_EQ(pivot.pitchAngle(), -20);
    EXPECT_FLOAT_EQ(pivot.turnAngle(), 160);
    // Unit vectors at right angles to each other: the products of their components, -0.0294,
    // -0.2850 and 0.3143, add up to 0 within rounding.
    expectVector(pivot.direction().asVector(), { 0.363104f, -0.306262f, -0.879977f, 0 }, "pivot direction");
    expectVector(pivot.up().asVector(), { -0.080857f, 0.930515f, -0.357216f, 0 }, "pivot up");

    // The power unit sits at the pivot's origin. The mounts mirror each other in z, at 2.835
    // either side for the front pair and 3.24 for the rear pair.
    const struct {
        const char* name;
        engine::Vector4f position;
        engine::Vector4f emission;
    } forms[] {
        { "Data", { 0, 0, 0, 1 }, { 0, 0, 0.65098f, 1 } },
        { "ОпораПередЛев", { 5.469f, -0.2f, -2.835f, 1 }, { 0, 0.45098f, 0, 1 } },
        { "ОпораПередПрав", { 5.469f, -0.2f, 2.835f, 1 }, { 0, 0.482353f, 0, 1 } },
        { "ОпораЗадЛев", { -0.927f, -0.5f, -3.24f, 1 }, { 0, 0.427451f, 0, 1 } },
        { "ОпораЗадПрав", { -0.927f, -0.5f, 3.24f, 1 }, { 0, 0.380392f, 0, 1 } },
    };
    for (const auto& form : forms) {
        auto& freeForm = part<engine::FreeForm>(form.name);
        EXPECT_EQ(freeForm.parent(), &pivot) << form.name;
        expectVector(freeForm.position().asVector(), form.position, form.name);
        expectVector(freeForm.scale().asVector(), { 0.009f, 0.009f, 0.009f, 0 }, form.name);
        expectVector(freeForm.material().frontProperties().emission().color(), form.emission, form.name);
    }
    expectVector(part<engine::FreeForm>("Data").material().frontProperties().ambient().color(), { 0.2f, 0.2f, 0.768627f, 1 },
                 "power unit ambient");

    // Only the two arrows of the starting view are stored visible; SceneControlTest expects others
    // once the second view is picked. The last four stand at the x and z of the four mounts, and
    // Fперед and Fзад midway between a pair at z 0.
    const struct {
        const char* name;
        engine::Vector4f position;
        bool visible;
    } arrows[] {
        { "Qцткп", { -4.455f, -0.5f, 0, 1 }, true },       { "Qцтдв", { 3.249f, -0.5f, 0, 1 }, true },
        { "Qсумдвиг", { 2.31f, -0.5f, 0, 1 }, false },     { "Fперед", { 5.469f, -0.5f, 0, 1 }, false },
        { "Fзад", { -0.927f, -0.5f, 0, 1 }, false },       { "Fрапл", { 5.469f, -0.5f, -2.835f, 1 }, false },
        { "Fрапп", { 5.469f, -0.5f, 2.835f, 1 }, false },  { "Fразл", { -0.927f, -0.5f, -3.24f, 1 }, false },
        { "Fразп", { -0.927f, -0.5f, 3.24f, 1 }, false },
    };
    for (const auto& stored : arrows) {
        auto& arrow = part<engine::ArrowLine>(stored.name);
        EXPECT_EQ(arrow.parent(), &pivot) << stored.name;
        EXPECT_EQ(arrow.visible(), stored.visible) << stored.name;
        expectVector(arrow.position().asVector(), stored.position, stored.name);
        // Down in the pivot's axes, so an arrow's own z axis, from tail to tip, runs along -y.
        expectVector(arrow.direction().asVector(), { 0, -1, 0, 0 }, stored.name);
        expectVector(arrow.up().asVector(), { 0, 0, 1, 0 }, stored.name);
        EXPECT_FLOAT_EQ(arrow.pitchAngle(), -90) << stored.name;
        // The shaft of height 1 is centred on the arrow's origin, from -0.5 to 0.5, and the head
        // adds 0.5 on top, which puts the tip at 1.
        EXPECT_EQ(arrow.height(), 1);
        EXPECT_FLOAT_EQ(arrow.topRadius(), 0.1f);
        EXPECT_FLOAT_EQ(arrow.bottomRadius(), 0.1f);
        EXPECT_FLOAT_EQ(arrow.topArrowHeadHeight(), 0.5f);
        EXPECT_FLOAT_EQ(arrow.topArrowHeadRadius(), 0.2f);
        expectVector(arrow.material().frontProperties().emission().color(), { 1, 0, 0, 1 }, stored.name);
    }

    auto& library = part<engine::MaterialLibrary>("GLMaterialLibrary1");
    ASSERT_EQ(library.materials().count(), 1);
    engine::LibMaterial& item = *library.materials().item(0);
    EXPECT_EQ(item.name(), "LibMaterial");
    expectVector(item.ownMaterial().frontProperties().ambient().color(), { 0.533333f, 0.580392f, 0.2f, 1 }, "library ambient");
    expectVector(item.ownMaterial().frontProperties().emission().color(), { 0.541176f, 0.85098f, 0, 1 }, "library emission");
}

TEST_F(SceneLayoutTest, SceneSurvivesARoundTripThroughTheComponentStream)
{
    const std::string written = tk::componentToText(*window);
    const std::string scene = section(written, "GL3DScene1");
    // These lines also prove that the section was found, since section() answers an empty string
    // for an unknown name.
    for (const char* line : { "object Dummy_Osi: TGLDummyCube", "TargetObject = Mirelo", "object Fразп: TGLArrowLine",
                              "object ОпораЗадПрав: TGLFreeForm", "Picture.Data" })
        EXPECT_THAT(scene, HasSubstr(line));

    tk::MemoryStream stream(written);
    stream.setName("written main window");
    MainWindow copy(nullptr, stream);
    const std::string rewritten = tk::componentToText(copy);
    // Equal text after a second writing means that reading lost or changed nothing the writer puts
    // out for the scene.
    EXPECT_EQ(section(rewritten, "GL3DScene1"), scene);
    EXPECT_EQ(section(rewritten, "GLMaterialLibrary1"), section(written, "GLMaterialLibrary1"));
    // The reference must lead to the copy's own camera, not to the one of the same name in the
    // first window, which is still alive.
    EXPECT_EQ(dynamic_cast<engine::SceneViewer&>(*copy.findComponent("GL3DSceneViewer1")).camera(),
              copy.findComponent("GLCamera1"));
}

TEST_F(SceneLayoutTest, LayoutNamingAnUnknownEngineClassFailsNamingIt)
{
    std::string layout = storedLayout(L"MainWindow");
    const std::string stored = "object Dummy_Osi: TGLDummyCube";
    // replace() would throw on npos, so a layout without this line must end the test first.
    ASSERT_NE(layout.find(stored), std::string::npos);
    layout.replace(layout.find(stored), stored.size(), "object Dummy_Osi: TGLUnknownShape");
    tk::MemoryStream stream(layout);
    stream.setName("MainWindow");
    try {
        MainWindow broken(nullptr, stream);
        ADD_FAILURE() << "The layout was read";
    } catch (const std::exception& error) {
        EXPECT_THAT(error.what(), HasSubstr("TGLUnknownShape"));
    }
}

} // namespace
} // namespace app::test
