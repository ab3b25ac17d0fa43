// The 3D view after connecting and a calculation, with the sample data: the turn timer and
// the wheel change the picture; the report's picture is the rendered view.

// The engine's headers come before the Windows headers, whose DrawState macro would rename
// the engine's enumeration of that name.
#include "engine/scene/Camera.h"
#include "engine/scene/SceneViewer.h"

#include "SceneOnScreen.h"
#include "ScreenInput.h"
#include "ScreenPicture.h"
#include "TypicalInputs.h"
#include "WindowTestSupport.h"

#include "app/CalculationFields.h"
#include "app/ViewMotion.h"
#include "toolkit/document/tests/ZipContents.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/PngCodec.h"
#include "toolkit/gui/PageControl.h"
#include "toolkit/gui/RadioGroup.h"
#include "toolkit/gui/Timer.h"
#include "toolkit/gui/tests/GuiTestSupport.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace app::test {
namespace {

class SceneViewTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        useSampleData();
        connect();
        window->rearMountQuery().last();
        type("EditФИО", L"Иванов И.И.");
        MountLoadInputs in = typicalInputs();
        for (const InputField& field : inputFields())
            setValue(field.name, field.value(in));
        part<tk::RadioGroup>("RadioGroupДаНет").setItemIndex(in.gearboxMounts == GearboxMounts::Present ? 0 : 1);
        click("SpeedButtonРасчитать");
        ASSERT_TRUE(errors.empty()) << errors.front();
        part<tk::PageControl>("Закладки").setActivePage(&part<tk::TabSheet>("Расчёт"));
        viewer = &part<engine::SceneViewer>("GL3DSceneViewer1");
        testsupport::bringToFront(window->handle());
        ASSERT_TRUE(viewer->showing());
        ASSERT_TRUE(showsNewFrame());
    }

    bool showsNewFrame() { return test::showsNewFrame(*viewer); }

    ScreenPicture shown() const { return screenPicture(viewer->handle()); }

    engine::SceneViewer* viewer { nullptr };
};

TEST_F(SceneViewTest, TimerTickAndWheelNotchChangeThePicture)
{
    const ScreenPicture before = shown();
    part<tk::Timer>("Timer1").onTimer(nullptr);
    ASSERT_TRUE(showsNewFrame());
    const ScreenPicture turned = shown();
    EXPECT_GT(changedShare(before, turned), 0.001);

    // A notch of the wheel over the view, as the mouse gives it.
    auto& camera = part<engine::Camera>("GLCamera1");
    const float z = camera.position().z();
    POINT centre = testsupport::clientCentre(viewer->handle());
    ClientToScreen(viewer->handle(), &centre);
    SetCursorPos(centre.x, centre.y);
    INPUT wheel {};
    wheel.type = INPUT_MOUSE;
    wheel.mi.dwFlags = MOUSEEVENTF_WHEEL;
    wheel.mi.mouseData = static_cast<DWORD>(-WHEEL_DELTA);
    SendInput(1, &wheel, sizeof(INPUT));
    ASSERT_TRUE(tk::test::pumpUntil([&] { return camera.position().z() != z; }, 5000));
    // A notch backward brings the camera about 1.10 units closer.
    EXPECT_NEAR(camera.position().z() - z, (1 - wheelZoomRatio(-WHEEL_DELTA)) * 99, 0.01) << camera.position().z() - z;
    ASSERT_TRUE(showsNewFrame());
    EXPECT_GT(changedShare(turned, shown()), 0.001);
}

TEST_F(SceneViewTest, ReportPictureIsTheRenderedView)
{
    chosenFile = (database.workDir() / "report").wstring();
    click("Word1");
    ASSERT_TRUE(errors.empty()) << errors.front();
    std::ifstream file(database.workDir() / "report.docx", std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::string png = tk::doc::test::readZip(bytes).at("word/media/image1.png");
    const tk::DecodedPng saved =
        tk::decodePng({ reinterpret_cast<const std::uint8_t*>(png.data()), png.size() }, "report picture");

    const std::unique_ptr<tk::Bitmap> readBack = viewer->createSnapshotBitmap();
    ASSERT_EQ(saved.colors.width(), readBack->width());
    ASSERT_EQ(saved.colors.height(), readBack->height());
    std::vector<tk::Color> colours;
    double difference = 0;
    for (int y = 0; y < readBack->height(); ++y) {
        for (int x = 0; x < readBack->width(); ++x) {
            const tk::Color s = saved.colors.pixel(x, y);
            const tk::Color r = readBack->pixel(x, y);
            difference += std::abs(tk::redOf(s) - tk::redOf(r)) + std::abs(tk::greenOf(s) - tk::greenOf(r))
                          + std::abs(tk::blueOf(s) - tk::blueOf(r));
            if (colours.size() < 64 && std::find(colours.begin(), colours.end(), s) == colours.end())
                colours.push_back(s);
        }
    }
    // Not a blank picture, and the view as the engine renders it.
    EXPECT_GE(colours.size(), 16u);
    EXPECT_LT(difference / (3.0 * readBack->width() * readBack->height()), 4.0);
}

} // namespace
} // namespace app::test
