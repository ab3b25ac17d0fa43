// The 3D view after connecting and a calculation, with the sample data, under the mouse: the
// turn timer and the wheel change the picture, the popup menu shows and hides the view's
// groups, a drag turns or pans the unit, and the wheel zooms while a numeric field has the
// focus; the report's picture is the rendered view.

// The engine's headers come before the Windows headers, whose DrawState macro would rename
// the engine's enumeration of that name.
#include "engine/scene/Camera.h"
#include "engine/scene/DummyCube.h"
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
#include "toolkit/gui/MenuItem.h"
#include "toolkit/gui/PageControl.h"
#include "toolkit/gui/RadioGroup.h"
#include "toolkit/gui/Timer.h"
#include "toolkit/gui/tests/GuiTestSupport.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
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

    // A point of the view that no other control covers, in the view's client coordinates:
    // the panels that the popup menu shows lie over parts of it.
    POINT uncoveredPoint() const
    {
        RECT client {};
        GetClientRect(viewer->handle(), &client);
        for (int y = client.bottom * 3 / 4; y > 0; y -= 8) {
            for (int x = client.right / 2; x > 0; x -= 8) {
                POINT screen { x, y };
                ClientToScreen(viewer->handle(), &screen);
                if (WindowFromPoint(screen) == viewer->handle())
                    return { x, y };
            }
        }
        ADD_FAILURE() << "the view is covered everywhere";
        return testsupport::clientCentre(viewer->handle());
    }

    // Drags across the view with a button, in steps, as the hand does: a move to the start,
    // the press, the moves and the release, each handled before the next. Answers how far the
    // pointer went, in pixels.
    POINT dragAcrossView(testsupport::MouseButton button, POINT from, POINT to)
    {
        testsupport::moveMouseTo(viewer->handle(), from);
        tk::test::pumpFor(200);
        POINT start {};
        GetCursorPos(&start);
        testsupport::mouseButton(button, true);
        tk::test::pumpFor(100);
        constexpr int steps = 6;
        for (int step = 1; step <= steps; ++step) {
            testsupport::moveMouseTo(viewer->handle(),
                { from.x + (to.x - from.x) * step / steps, from.y + (to.y - from.y) * step / steps });
            tk::test::pumpFor(50);
        }
        testsupport::mouseButton(button, false);
        tk::test::pumpFor(200);
        POINT end {};
        GetCursorPos(&end);
        return { end.x - start.x, end.y - start.y };
    }

    // Opens the view's popup menu with a right click and picks the item with the mouse, then
    // waits for the effect; `shown` tells what the menu showed.
    void pickFromViewMenu(std::string_view item, const std::function<bool()>& effect, testsupport::ShownMenu& shown)
    {
        std::thread picker = testsupport::pickMenuItemLater(part<tk::MenuItem>(item).command(), shown);
        testsupport::moveMouseTo(viewer->handle(), uncoveredPoint());
        tk::test::pumpFor(100);
        testsupport::mouseButton(testsupport::MouseButton::Right, true);
        testsupport::mouseButton(testsupport::MouseButton::Right, false);
        const bool done = tk::test::pumpUntil([&] { return shown.finished && effect(); }, 10000);
        picker.join();
        EXPECT_TRUE(done) << item;
    }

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
    testsupport::turnWheel(-WHEEL_DELTA);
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

// The popup menu of the view opens under a right click; each of its "Показать" and "Скрыть"
// items, chosen twice in a row, shows or hides its group, and the menu shows the check mark on
// the item chosen last (a fifth choice shows where the fourth left it).
TEST_F(SceneViewTest, RightClickMenuShowsAndHidesTheFourGroups)
{
    const auto marked = [](const testsupport::ShownMenu& menu, UINT command) {
        return std::find(menu.checkedCommands.begin(), menu.checkedCommands.end(), command)
            != menu.checkedCommands.end();
    };
    for (const GroupSwitch& pair : groupSwitches) {
        auto& group = part<tk::Control>(pair.group);
        auto& show = part<tk::MenuItem>(pair.show);
        auto& hide = part<tk::MenuItem>(pair.hide);
        bool shownChosenLast = show.checked();
        for (const bool visible : { true, true, false, false, false }) {
            const char* item = visible ? pair.show : pair.hide;
            testsupport::ShownMenu menu;
            pickFromViewMenu(item, [&] { return group.visible() == visible && group.showing() == visible; }, menu);
            ASSERT_TRUE(menu.shown) << "no menu for " << item;
            ASSERT_TRUE(menu.itemFound) << item;
            EXPECT_EQ(marked(menu, show.command()), shownChosenLast) << item;
            EXPECT_EQ(marked(menu, hide.command()), !shownChosenLast) << item;
            EXPECT_EQ(group.visible(), visible) << item;
            EXPECT_EQ(show.checked(), visible) << item;
            EXPECT_EQ(hide.checked(), !visible) << item;
            shownChosenLast = visible;
        }
    }
    EXPECT_TRUE(errors.empty());
}

// A drag with the left button turns the unit about the camera's axes, a degree a pixel; one
// with the middle button moves it across the screen. Both change the picture.
TEST_F(SceneViewTest, LeftDragTurnsAndMiddleDragPansTheUnit)
{
    auto& pivot = part<engine::DummyCube>("Dummy_Osi");
    auto& camera = part<engine::Camera>("GLCamera1");
    const POINT from = uncoveredPoint();

    for (const POINT to : { POINT { from.x - 40, from.y }, POINT { from.x, from.y - 25 } }) {
        const engine::Vector4f direction = pivot.direction().asVector();
        const engine::Vector4f up = pivot.up().asVector();
        const ScreenPicture before = shown();
        const POINT travel = dragAcrossView(testsupport::MouseButton::Left, from, to);
        ASSERT_TRUE(travel.x != 0 || travel.y != 0);
        ASSERT_TRUE(showsNewFrame());
        EXPECT_GT(changedShare(before, shown()), 0.001);
        // Turning back by the pointer's way, as the view turned it, gives the start again.
        camera.rotateObject(&pivot, static_cast<float>(travel.y), static_cast<float>(travel.x), 0);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(pivot.direction().asVector()[i], direction[i], 1e-4) << i;
            EXPECT_NEAR(pivot.up().asVector()[i], up[i], 1e-4) << i;
        }
    }

    const engine::Vector4f position = pivot.position().asVector();
    const ScreenPicture before = shown();
    const POINT travel = dragAcrossView(testsupport::MouseButton::Middle, from, { from.x + 30, from.y - 20 });
    ASSERT_TRUE(travel.x != 0 && travel.y != 0);
    const engine::Vector4f& eye = camera.position().asVector();
    const engine::Vector4f pan = panTranslation(
        { { eye.x, eye.y, eye.z }, camera.distanceToTarget(), camera.focalLength(), camera.sceneScale() }, -travel.x,
        -travel.y);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(pivot.position().asVector()[i], position[i] + pan[i], 1e-4) << i;
    ASSERT_TRUE(showsNewFrame());
    EXPECT_GT(changedShare(before, shown()), 0.001);
    EXPECT_TRUE(errors.empty());
}

// The wheel zooms the view wherever the focus is: a numeric field of the page that holds it
// does not keep the notch to itself.
TEST_F(SceneViewTest, WheelZoomsWhileANumericFieldHasTheFocus)
{
    auto& camera = part<engine::Camera>("GLCamera1");
    click("N18"); // the input group, hidden by the calculation
    for (const char* field : { "NEmКПП", "NEFперед" }) {
        auto& edit = part<tk::WinControl>(field);
        const std::wstring shownText = edit.text();
        clickOnScreen(field);
        ASSERT_TRUE(tk::test::pumpUntil([&] { return GetFocus() == edit.handle(); })) << field;
        testsupport::moveMouseTo(viewer->handle(), uncoveredPoint());
        tk::test::pumpFor(100);
        const float z = camera.position().z();
        testsupport::turnWheel(WHEEL_DELTA);
        ASSERT_TRUE(tk::test::pumpUntil([&] { return camera.position().z() != z; }, 5000)) << field;
        EXPECT_NEAR(camera.position().z() - z, -(wheelZoomRatio(WHEEL_DELTA) - 1) * 99, 0.01) << field;
        EXPECT_EQ(GetFocus(), edit.handle()) << field;
        EXPECT_EQ(edit.text(), shownText) << field;
    }
    EXPECT_TRUE(errors.empty());
}

} // namespace
} // namespace app::test
