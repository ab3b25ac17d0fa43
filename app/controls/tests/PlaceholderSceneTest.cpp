/*
 * Checks that the scene keeps what is set on its objects, that zooming moves the camera by the
 * right distance, that bad names and missing files throw, and that the viewer's snapshot matches
 * what it paints. Each case starts from the scene mainWindowScene() builds, so the expected
 * numbers follow from its angles, colours and camera position; changing a value there means
 * working them out again.
 */
#include "HostForm.h"
#include "TestFolder.h"

#include "app/controls/PlaceholderScene.h"
#include "toolkit/base/Exception.h"
#include "toolkit/graphics/Bitmap.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using app::MaterialPart;
using app::Vector3;

// A scene as the main window builds it: the turning dummy, the power unit, one arrow and
// the camera looking at its backdrop sprite 99 units ahead.
app::PlaceholderScene mainWindowScene()
{
    app::PlaceholderScene scene;
    app::SceneObject& axes = scene.addObject("Dummy_Osi");
    axes.setPitchAngle(-20);
    axes.setTurnAngle(160);
    app::MeshObject& unit = scene.addMesh("Data");
    unit.setScale({ 0.009f, 0.009f, 0.009f });
    unit.setMaterialColor(MaterialPart::Ambient, { 0.2f, 0.2f, 0.768627f, 1 });
    app::ArrowObject& arrow = scene.addArrow("Qцткп");
    arrow.setPosition({ -4.455f, -0.5f, 0 });
    arrow.setDirection({ 0, -1, 0 });
    app::PlaceholderCamera& camera = scene.camera();
    camera.setPosition({ 0, 1, -13 });
    camera.setDirection({ 0, 0, 1 });
    camera.setFocalLength(100);
    camera.setDistanceToTarget(99);
    return scene;
}

TEST(PlaceholderScene, KeepsWhatTheHandlersSet)
{
    app::PlaceholderScene scene = mainWindowScene();

    scene.arrow("Qцткп").setVisible(false);
    app::SceneObject& axes = scene.object("Dummy_Osi");
    axes.setTurnAngle(axes.turnAngle() + 5);
    // Adds 3 to the pitch and -4 to the turn: the pitch goes from -20 to -17, and the turn from
    // 160 through 165 to 161.
    scene.camera().rotateObject(axes, 3, -4, 0);
    axes.translate({ 0.5f, -0.25f, 0 });
    app::SceneColor ambient = scene.object("Data").materialColor(MaterialPart::Ambient);
    // The colour is a local copy, so the change reaches the mesh only through the setter below.
    // 255 / 40 is 6.375, well above 1, and has to come back unclamped.
    ambient.red = 255 / 40.0f;
    scene.object("Data").setMaterialColor(MaterialPart::Ambient, ambient);

    EXPECT_FALSE(scene.object("Qцткп").visible());
    EXPECT_EQ(scene.arrow("Qцткп").direction(), (Vector3 { 0, -1, 0 }));
    // No length was set, so this is the arrow's default.
    EXPECT_EQ(scene.arrow("Qцткп").length(), 1);
    EXPECT_FLOAT_EQ(axes.turnAngle(), 161);
    EXPECT_FLOAT_EQ(axes.pitchAngle(), -17);
    EXPECT_EQ(axes.position(), (Vector3 { 0.5f, -0.25f, 0 }));
    EXPECT_EQ(scene.mesh("Data").materialColor(MaterialPart::Ambient), (app::SceneColor { 6.375f, 0.2f, 0.768627f, 1 }));
    // The diffuse colour was never set either: its default shows that changing the ambient part
    // leaves the other parts alone.
    EXPECT_EQ(scene.mesh("Data").materialColor(MaterialPart::Diffuse), (app::SceneColor { 0.8f, 0.8f, 0.8f, 1 }));
}

// Zooming moves the camera along its line of sight by (ratio - 1) times the distance, and
// the target riding with it keeps the distance.
TEST(PlaceholderScene, ZoomMovesTheCameraWithItsTarget)
{
    app::PlaceholderScene scene = mainWindowScene();
    app::PlaceholderCamera& camera = scene.camera();
    camera.adjustDistanceToTarget(1.1f);
    // (1.1 - 1) * 99 is 9.9. The camera looks along +z, so a ratio above 1 takes it backwards,
    // from -13 to -22.9, and its height stays as it was.
    EXPECT_NEAR(camera.position().z, -13 - 9.9f, 1e-4);
    EXPECT_FLOAT_EQ(camera.position().y, 1);
    EXPECT_FLOAT_EQ(camera.distanceToTarget(), 99);
    // The way back is shorter: the distance it is measured from has not grown.
    camera.adjustDistanceToTarget(1 / 1.1f);
    // (1 / 1.1 - 1) * 99 is -9, so the camera comes forward from -22.9 to -13.9 and not back to
    // -13.
    EXPECT_NEAR(camera.position().z, -13 - 9.9f + 9, 1e-4);
}

TEST(PlaceholderScene, MeshesReadOnlyFilesThatExist)
{
    app::PlaceholderScene scene = mainWindowScene();
    const auto model = testsupport::testFolder() / "3D_Data.STL";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the mesh reads it.
    std::ofstream(model) << "solid unit\nendsolid unit\n";

    app::MeshObject& unit = scene.mesh("Data");
    unit.loadFromFile(model.wstring());
    EXPECT_EQ(unit.fileName(), model.wstring());

    const std::wstring missing = (testsupport::testFolder() / "3D_Result.STL").wstring();
    try {
        unit.loadFromFile(missing);
        FAIL() << "a missing model loaded";
    } catch (const tk::Exception& error) {
        // The error has to name the file, so that a user can tell which model is absent.
        EXPECT_NE(std::string(error.what()).find("3D_Result.STL"), std::string::npos) << error.what();
    }
    // A failed load leaves the earlier file name in place.
    EXPECT_EQ(unit.fileName(), model.wstring());
}

TEST(PlaceholderScene, UnknownNamesAndWrongKindsAreRefused)
{
    app::PlaceholderScene scene = mainWindowScene();
    // The four refusals are a name the scene does not hold, an arrow asked for as a mesh, a mesh
    // asked for as an arrow, and a name added twice.
    EXPECT_THROW(scene.object("Fзад"), tk::Exception);
    EXPECT_THROW(scene.mesh("Qцткп"), tk::Exception);
    EXPECT_THROW(scene.arrow("Data"), tk::Exception);
    EXPECT_THROW(scene.addMesh("Data"), tk::Exception);
}

// The viewer from the layout shows its scene; its snapshot is what it paints: its colour,
// or the background picture stretched over it.
TEST(SceneViewer, SnapshotHoldsTheEmptyViewOrTheBackground)
{
    apptest::HostForm form;
    auto& viewer = form.get<app::SceneViewer>("Viewer");
    app::PlaceholderScene scene = mainWindowScene();
    viewer.setScene(&scene);
    EXPECT_EQ(viewer.scene(), &scene);

    std::unique_ptr<tk::Bitmap> empty = viewer.createSnapshotBitmap();
    EXPECT_EQ(empty->width(), 200);
    EXPECT_EQ(empty->height(), 150);
    EXPECT_EQ(empty->pixelFormat(), tk::PixelFormat::Bit24);
    // With no background set, paint() takes its plain fill; black is the colour the viewer's
    // constructor sets.
    EXPECT_EQ(empty->pixel(100, 75), tk::colors::Black);

    tk::Bitmap background(2, 2, tk::PixelFormat::Bit24);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            background.setPixel(x, y, tk::rgb(30, 60, 200));
    viewer.setBackground(&background);
    std::unique_ptr<tk::Bitmap> shown = viewer.createSnapshotBitmap();
    // The picture is only 2 by 2 pixels, so finding its colour in opposite corners shows that it
    // was stretched over the whole view and not drawn at its own size.
    EXPECT_EQ(shown->pixel(0, 0), tk::rgb(30, 60, 200));
    EXPECT_EQ(shown->pixel(199, 149), tk::rgb(30, 60, 200));
}

} // namespace
