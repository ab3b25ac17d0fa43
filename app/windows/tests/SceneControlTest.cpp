#include "WindowTestSupport.h"

#include "app/controls/Scene.h"
#include "app/controls/SceneViewer.h"

#include "skin/controls/Slider.h"
#include "toolkit/gui/CustomEdit.h"
#include "toolkit/gui/PageControl.h"
#include "toolkit/gui/Timer.h"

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

    Scene& scene() { return *part<SceneViewer>("GL3DSceneViewer1").scene(); }
    bool visible(std::string_view object) { return scene().object(object).visible(); }
    std::wstring model(std::string_view mesh) { return std::filesystem::path(scene().mesh(mesh).fileName()).filename(); }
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
    EXPECT_TRUE(scene().mesh("ОпораПередЛев").fileName().empty());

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
    scene().object("ОпораЗадЛев").setVisible(false);

    tick("TimerНачалоКонецМерцаний");
    EXPECT_FALSE(part<tk::Timer>("TimerМерцание").enabled());
    EXPECT_TRUE(part<tk::Timer>("TimerНачалоКонецМерцаний").enabled());
    EXPECT_TRUE(visible("Fперед") && visible("ОпораЗадЛев"));
    // The other view's arrows stay as they were.
    EXPECT_FALSE(visible("Qцткп"));
}

TEST_F(SceneControlTest, TimerWheelAndMouseTurnZoomAndPanTheModel)
{
    SceneObject& pivot = scene().object("Dummy_Osi");
    tick("Timer1");
    EXPECT_FLOAT_EQ(pivot.turnAngle(), 165);

    bool handled = false;
    window->onMouseWheel(window.get(), {}, 120, POINT {}, handled);
    // One notch forward moves the camera about 1.12 units back along its line of sight.
    EXPECT_NEAR(scene().camera().position().z, -13 - 1.116, 1e-3);

    auto& viewer = part<SceneViewer>("GL3DSceneViewer1");
    viewer.onMouseMove(&viewer, {}, 10, 20);
    EXPECT_FLOAT_EQ(pivot.turnAngle(), 165);
    viewer.onMouseMove(&viewer, tk::Shift::Left, 15, 22);
    EXPECT_FLOAT_EQ(pivot.pitchAngle(), -22);
    EXPECT_FLOAT_EQ(pivot.turnAngle(), 160);

    // Looking along +Z, the screen's right is −X: a drag to the right moves the model there.
    viewer.onMouseMove(&viewer, tk::Shift::Middle, 25, 22);
    EXPECT_NEAR(pivot.position().x, -10 * 99 * 0.132 / 100, 1e-3);
    EXPECT_NEAR(pivot.position().y, 0, 1e-6);

    viewer.setEnabled(false);
    viewer.onMouseMove(&viewer, tk::Shift::Left, 100, 100);
    viewer.setEnabled(true);
    viewer.onMouseMove(&viewer, tk::Shift::Left, 26, 22);
    EXPECT_FLOAT_EQ(pivot.turnAngle(), 159);
}

TEST_F(SceneControlTest, SlidersSetThePowerUnitsAmbientAndDiffuseColour)
{
    click("N6");
    part<skin::Slider>("Slider_Reed").setValue(255);
    part<skin::Slider>("Slider_Blue_Diff").setValue(40);
    const SceneColor ambient = scene().mesh("Data").materialColor(MaterialPart::Ambient);
    EXPECT_FLOAT_EQ(ambient.red, 6.375f);
    EXPECT_FLOAT_EQ(ambient.blue, 0.768627f);
    EXPECT_FLOAT_EQ(scene().mesh("Data").materialColor(MaterialPart::Diffuse).blue, 1);
}

} // namespace
} // namespace app::test
