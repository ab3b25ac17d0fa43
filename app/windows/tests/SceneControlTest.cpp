#include "WindowTestSupport.h"

#include "app/ViewMotion.h"

#include "engine/core/math/VectorGeometry.h"
#include "engine/meshes/FreeForm.h"
#include "engine/scene/Camera.h"
#include "engine/scene/DummyCube.h"
#include "engine/scene/SceneViewer.h"
#include "skin/controls/SkinSlider.h"
#include "toolkit/base/Unicode.h"
#include "toolkit/gui/CustomEdit.h"
#include "toolkit/gui/PageControl.h"
#include "toolkit/gui/Timer.h"

#include <cmath>

namespace app::test {
namespace {

class SceneControlTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        addCatalogueMounts();
        MainWindowTest::SetUp();
        connect();
    }

    engine::BaseSceneObject& object(std::string_view name) { return part<engine::BaseSceneObject>(name); }
    bool visible(std::string_view name) { return object(name).visible(); }
    std::wstring model(std::string_view freeForm)
    {
        return std::filesystem::path(tk::toWide(part<engine::FreeForm>(freeForm).lastLoadedFilename())).filename();
    }
    void tick(std::string_view timer) { part<tk::Timer>(timer).onTimer(nullptr); }
    void pickView(int item) { pick("ComboBox_ИсходРезульт", item); }
};

TEST_F(SceneControlTest, ViewSelectorLoadsTheViewsModelAndShowsItsArrows)
{
    EXPECT_EQ(model("Data"), L"3D_Data.STL");
    EXPECT_TRUE(visible("Qцткп") && visible("Qцтдв"));
    EXPECT_FALSE(visible("Fперед") || visible("Fразп") || visible("Qсумдвиг"));

    pickView(1);
    EXPECT_EQ(model("Data"), L"3D_Result.STL");
    EXPECT_FALSE(visible("Qцткп") || visible("Qцтдв"));
    EXPECT_TRUE(visible("Fперед") && visible("Fразп") && visible("Qсумдвиг"));
    // The mounts stay empty until the first calculation.
    EXPECT_TRUE(part<engine::FreeForm>("ОпораПередЛев").lastLoadedFilename().empty());

    pickView(0);
    EXPECT_EQ(model("Data"), L"3D_Data.STL");
    EXPECT_TRUE(visible("Qцткп"));
    EXPECT_FALSE(visible("Fперед"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(SceneControlTest, ClickedFieldFlashesItsObjectUntilTheEndTimerTicks)
{
    pickView(1);
    auto& field = part<tk::CustomEdit>("NEFперед");
    part<tk::Control>("GroupBoxРезульРасч").show();
    part<tk::PageControl>("Закладки").setActivePage(&part<tk::TabSheet>("Расчёт"));
    field.setFocus();
    ASSERT_TRUE(field.focused());
    click("NEFперед");
    EXPECT_TRUE(part<tk::Timer>("TimerМерцание").enabled());
    EXPECT_TRUE(part<tk::Timer>("TimerНачалоКонецМерцаний").enabled());

    tick("TimerМерцание");
    EXPECT_FALSE(visible("Fперед"));
    EXPECT_TRUE(visible("Fзад"));
    tick("TimerМерцание");
    EXPECT_TRUE(visible("Fперед"));
    tick("TimerМерцание");
    object("ОпораЗадЛев").setVisible(false);

    tick("TimerНачалоКонецМерцаний");
    EXPECT_FALSE(part<tk::Timer>("TimerМерцание").enabled());
    EXPECT_TRUE(part<tk::Timer>("TimerНачалоКонецМерцаний").enabled());
    EXPECT_TRUE(visible("Fперед") && visible("ОпораЗадЛев"));
    // The other view's arrows stay as they were.
    EXPECT_FALSE(visible("Qцткп"));
}

// The angle in degrees between two vectors projected on the plane normal to `axis` (a
// coordinate axis: 0 x, 1 y, 2 z).
float angleAbout(int axis, const engine::Vector4f& from, const engine::Vector4f& to)
{
    const int u = (axis + 1) % 3;
    const int v = (axis + 2) % 3;
    const float a = std::atan2(from[v], from[u]);
    const float b = std::atan2(to[v], to[u]);
    float degrees = (b - a) * 180 / 3.14159265f;
    if (degrees > 180)
        degrees -= 360;
    if (degrees < -180)
        degrees += 360;
    return std::abs(degrees);
}

TEST_F(SceneControlTest, TimerAndWheelTurnAndZoomTheView)
{
    auto& pivot = part<engine::DummyCube>("Dummy_Osi");
    EXPECT_FLOAT_EQ(pivot.turnAngle(), 160);
    tick("Timer1");
    EXPECT_FLOAT_EQ(pivot.turnAngle(), 165);

    // One notch forward moves the camera (ratio - 1) * 99, about 1.12 units, back along its
    // line of sight; its target sprite rides with it, so the distance stays.
    auto& camera = part<engine::Camera>("GLCamera1");
    bool handled = false;
    window->onMouseWheel(window.get(), {}, 120, POINT {}, handled);
    EXPECT_NEAR(camera.position().z(), -13 - (wheelZoomRatio(120) - 1) * 99, 1e-3);
    EXPECT_NEAR(camera.position().y(), 1, 1e-5);
    EXPECT_NEAR(camera.distanceToTarget(), 99, 1e-3);
    window->onMouseWheel(window.get(), {}, -120, POINT {}, handled);
    EXPECT_NEAR(camera.position().z(), -13 - (wheelZoomRatio(120) - 1) * 99 - (wheelZoomRatio(-120) - 1) * 99, 1e-3);
}

TEST_F(SceneControlTest, LeftDragTurnsThePivotAboutTheCamerasAxes)
{
    auto& pivot = part<engine::DummyCube>("Dummy_Osi");
    auto& viewer = part<engine::SceneViewer>("GL3DSceneViewer1");
    const engine::Vector4f direction = pivot.direction().asVector();
    const engine::Vector4f up = pivot.up().asVector();

    // A move without a button turns nothing but is where the next drag step starts.
    viewer.onMouseMove(&viewer, {}, 10, 20);
    EXPECT_EQ(pivot.direction().asVector(), direction);

    // Sideways: a turn of 5 degrees about the camera's up axis, the world's Y.
    viewer.onMouseMove(&viewer, tk::Shift::Left, 15, 20);
    const engine::Vector4f turned = pivot.direction().asVector();
    EXPECT_NEAR(turned.y, direction.y, 1e-5);
    EXPECT_NEAR(pivot.up().asVector().y, up.y, 1e-5);
    EXPECT_NEAR(angleAbout(1, direction, turned), 5, 1e-3);

    // Up and down: a pitch of 2 degrees about the camera's right axis, the world's X.
    viewer.onMouseMove(&viewer, tk::Shift::Left, 15, 22);
    const engine::Vector4f pitched = pivot.direction().asVector();
    EXPECT_NEAR(pitched.x, turned.x, 1e-5);
    EXPECT_NEAR(angleAbout(0, turned, pitched), 2, 1e-3);
    EXPECT_NEAR(engine::vectorLength(pitched), 1, 1e-5);

    // A disabled viewer takes no moves, so the next step counts from the last one it took.
    viewer.setEnabled(false);
    viewer.onMouseMove(&viewer, tk::Shift::Left, 100, 100);
    EXPECT_EQ(pivot.direction().asVector(), pitched);
    viewer.setEnabled(true);
    viewer.onMouseMove(&viewer, tk::Shift::Left, 16, 22);
    EXPECT_NEAR(angleAbout(1, pitched, pivot.direction().asVector()), 1, 1e-3);
}

TEST_F(SceneControlTest, MiddleDragPansThePivotAcrossTheScreen)
{
    auto& pivot = part<engine::DummyCube>("Dummy_Osi");
    auto& viewer = part<engine::SceneViewer>("GL3DSceneViewer1");
    viewer.onMouseMove(&viewer, {}, 15, 22);
    // Looking along +Z, the screen's right is -X: a drag to the right moves the model there,
    // by distance * pixels * 0.132 / focal length.
    viewer.onMouseMove(&viewer, tk::Shift::Middle, 25, 22);
    EXPECT_NEAR(pivot.position().x(), -10 * 99 * 0.132 / 100, 1e-3);
    EXPECT_NEAR(pivot.position().y(), 0, 1e-3);
    // The wheel moves the camera and its target together: the pan per pixel stays.
    bool handled = false;
    window->onMouseWheel(window.get(), {}, 120 * 5, POINT {}, handled);
    viewer.onMouseMove(&viewer, tk::Shift::Middle, 35, 22);
    EXPECT_NEAR(pivot.position().x(), -20 * 99 * 0.132 / 100, 2e-3);
}

TEST_F(SceneControlTest, SlidersSetThePowerUnitsAmbientAndDiffuseColour)
{
    click("N6");
    part<skin::SkinSlider>("Slider_Reed").setValue(255);
    part<skin::SkinSlider>("Slider_Blue_Diff").setValue(40);
    const engine::FaceProperties& front = part<engine::FreeForm>("Data").material().frontProperties();
    EXPECT_FLOAT_EQ(front.ambient().red(), 6.375f);
    EXPECT_FLOAT_EQ(front.ambient().blue(), 0.768627f);
    EXPECT_FLOAT_EQ(front.diffuse().blue(), 1);
}

} // namespace
} // namespace app::test
