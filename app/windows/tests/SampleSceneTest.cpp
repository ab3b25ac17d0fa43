// The sample data in the 3D view, as a new user meets it: the Data folder the sample-data tool
// writes, the connection made, a saved input set picked and calculated with input sent to the
// screen. At the start and after the calculation the power unit stays inside the view through
// a whole turn of the scene, every arrow shown whose head the unit does not hide shows red
// where the camera projects that head, and the unit rests on each mount under its arrow.

#include "SceneOnScreen.h"
#include "ScreenInput.h"
#include "ScreenPicture.h"
#include "WindowTestSupport.h"

#include "engine/core/math/MatrixGeometry.h"
#include "engine/core/math/VectorGeometry.h"
#include "toolkit/base/Unicode.h"
#include "toolkit/gui/ComboBox.h"
#include "toolkit/gui/Timer.h"
#include "toolkit/gui/tests/GuiTestSupport.h"

#include <algorithm>
#include <climits>
#include <string>
#include <utility>
#include <vector>

namespace app::test {
namespace {

// An arrow runs along its own z axis from its tail at -0.5 to its tip at 1; its head begins
// at 0.5. The sample mounts' bolts run inside its shaft, 0.1 units thick.
constexpr engine::Vector3f arrowHead { 0, 0, 0.65f };

// The pixels of a picture that differ from another's, as a box around them.
struct Outline {
    int pixels { 0 };
    RECT box { INT_MAX, INT_MAX, -1, -1 };
};

Outline outlineOfChange(const ScreenPicture& before, const ScreenPicture& after)
{
    Outline outline;
    for (int y = 0; y < after.height; ++y) {
        for (int x = 0; x < after.width; ++x) {
            if (colourDistance(before.at(x, y), after.at(x, y)) <= 24)
                continue;
            ++outline.pixels;
            outline.box = { std::min<LONG>(outline.box.left, x), std::min<LONG>(outline.box.top, y),
                            std::max<LONG>(outline.box.right, x), std::max<LONG>(outline.box.bottom, y) };
        }
    }
    return outline;
}

// The mounts' green, which the scene's orange light turns yellow where it falls on them; the
// sky, the ground's grid and the arrows have far less green than that over their blue.
bool isMountColour(COLORREF c)
{
    return GetGValue(c) > GetBValue(c) + 80 && GetGValue(c) >= 100;
}

class SampleSceneTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        useSampleData();
        connectOnScreen();
        typeOnScreen("EditФИО", L"Петров П.П.");
        clickTabOnScreen("Расчёт");
        viewer = &part<engine::SceneViewer>("GL3DSceneViewer1");
        testsupport::bringToFront(window->handle());
        ASSERT_TRUE(showsNewFrame(*viewer));
    }

    // Picks the first saved input set with the keyboard and calculates with the mouse.
    void calculateFirstSampleSet()
    {
        auto& models = part<tk::ComboBox>("ComboBoxМодели");
        clickOnScreen("ComboBoxМодели");
        ASSERT_TRUE(tk::test::pumpUntil([&] { return IsChild(models.handle(), GetFocus()) || GetFocus() == models.handle(); }));
        testsupport::pressKey(VK_DOWN);
        ASSERT_TRUE(tk::test::pumpUntil([&] { return models.text() == L"ЛУМ-4206" && value("NEМдв") == 850; }))
            << tk::fromWide(models.text());
        auto& results = part<tk::Control>("GroupBoxРезульРасч");
        clickOnScreen("SpeedButtonРасчитать");
        ASSERT_TRUE(tk::test::pumpUntil([&] { return results.visible() || !messages.empty() || !errors.empty(); }));
        ASSERT_TRUE(errors.empty()) << errors.front();
        ASSERT_TRUE(messages.empty()) << tk::fromWide(messages.front());
        ASSERT_TRUE(showsNewFrame(*viewer));
    }

    ScreenPicture shown() const { return screenPicture(viewer->handle()); }
    engine::BaseSceneObject& object(std::string_view name) const { return part<engine::BaseSceneObject>(name); }

    // Turns the scene once round with the turn timer's ticks and checks, at each tick, that
    // the power unit's outline on the screen (what the screen shows with it and without it,
    // the other objects hidden) keeps clear of the view's edges.
    void expectUnitInsideTheViewThroughAWholeTurn()
    {
        engine::BaseSceneObject& turning = object("Dummy_Osi");
        engine::BaseSceneObject& unit = object("Data");
        std::vector<std::pair<engine::BaseSceneObject*, bool>> others;
        for (int i = 0; i < turning.count(); ++i) {
            if (turning.child(i) != &unit) {
                others.emplace_back(turning.child(i), turning.child(i)->visible());
                turning.child(i)->setVisible(false);
            }
        }
        turning.setShowAxes(false);
        unit.setVisible(false);
        ASSERT_TRUE(showsNewFrame(*viewer));
        const ScreenPicture empty = shown();
        unit.setVisible(true);

        constexpr int ticksPerTurn = 72; // 5 degrees a tick
        constexpr int margin = 2;
        for (int tick = 0; tick < ticksPerTurn; ++tick) {
            ASSERT_TRUE(showsNewFrame(*viewer, 20));
            const Outline outline = outlineOfChange(empty, shown());
            EXPECT_GT(outline.pixels, empty.width * empty.height / 50) << "turned by " << tick * 5;
            EXPECT_TRUE(outline.box.left >= margin && outline.box.top >= margin && outline.box.right < empty.width - margin
                        && outline.box.bottom < empty.height - margin)
                << "turned by " << tick * 5 << " degrees the unit reaches (" << outline.box.left << ", "
                << outline.box.top << ") - (" << outline.box.right << ", " << outline.box.bottom << ") of a "
                << empty.width << " x " << empty.height << " view";
            part<tk::Timer>("Timer1").onTimer(nullptr);
        }
        for (const auto& [other, visible] : others)
            other->setVisible(visible);
        turning.setShowAxes(true);
        ASSERT_TRUE(showsNewFrame(*viewer));
    }

    // Checks that each arrow is shown with its head in the view, and red on the screen there
    // unless the unit hides it; answers the arrows whose heads the unit hides.
    std::vector<std::string> expectArrowHeadsRedWhereProjected(const std::vector<std::string>& arrows)
    {
        const ScreenPicture picture = shown();
        std::vector<std::string> hidden;
        for (const std::string& name : arrows) {
            engine::BaseSceneObject& arrow = object(name);
            EXPECT_TRUE(arrow.visible()) << name;
            const POINT at = projected(*viewer, arrow, arrowHead);
            EXPECT_TRUE(picture.contains(at)) << name << " at " << at.x << ", " << at.y;
            if (hides(*viewer, object("Data"), arrow, arrowHead)) {
                hidden.push_back(name);
                continue;
            }
            if (picture.contains(at)) {
                EXPECT_GT(redAround(picture, at), 3) << name << " at " << at.x << ", " << at.y;
            }
        }
        return hidden;
    }

    engine::SceneViewer* viewer { nullptr };
};

TEST_F(SampleSceneTest, UnitAndWeightArrowsInTheViewAtTheStart)
{
    EXPECT_EQ(part<tk::ComboBox>("ComboBox_ИсходРезульт").itemIndex(), 0);
    EXPECT_TRUE(expectArrowHeadsRedWhereProjected({ "Qцткп", "Qцтдв" }).empty());
    expectUnitInsideTheViewThroughAWholeTurn();
}

TEST_F(SampleSceneTest, UnitLoadArrowsAndMountsInTheViewAfterACalculation)
{
    calculateFirstSampleSet();
    const std::vector<std::string> hidden =
        expectArrowHeadsRedWhereProjected({ "Qсумдвиг", "Fперед", "Fзад", "Fрапл", "Fрапп", "Fразл", "Fразп" });
    // From the stored camera the unit hides the far side's arrows, at most.
    for (const std::string& name : hidden)
        EXPECT_TRUE(name == "Fрапл" || name == "Fразл" || name == "Fзад") << name << " is hidden";

    // Each mount's top plate lies at its arrow's tip, and its centre bolt runs up inside the
    // arrow to the bracket's foot at the arrow's tail: the unit rests on its mounts. Each mount
    // shows its colour on the screen under the tip unless the unit hides it there.
    const ScreenPicture picture = shown();
    const std::pair<const char*, const char*> mounts[] {
        { "ОпораПередЛев", "Fрапл" }, { "ОпораПередПрав", "Fрапп" }, { "ОпораЗадЛев", "Fразл" }, { "ОпораЗадПрав", "Fразп" }
    };
    for (const auto& [mountName, arrowName] : mounts) {
        engine::BaseSceneObject& mount = object(mountName);
        engine::BaseSceneObject& arrow = object(arrowName);
        const auto absolute = [&](const engine::Vector3f& p) {
            return engine::transformVector({ p.x, p.y, p.z, 1 }, arrow.absoluteMatrix());
        };
        const auto hitsAt = [&](const engine::BaseSceneObject& blocker, const engine::Vector3f& from,
                                const engine::Vector4f& towards, const engine::Vector3f& expected) {
            engine::Vector4f hit {};
            if (!blocker.rayCastIntersect(absolute(from), towards, &hit))
                return false;
            const engine::Vector3f gap = hit.xyz() - absolute(expected).xyz();
            return engine::dotProduct(gap, gap) < 0.02f * 0.02f;
        };
        // Beside the bolt (0.1 units off the arrow's axis), down onto the top plate.
        constexpr float besideTheBolt = 0.1f;
        EXPECT_TRUE(hitsAt(mount, { besideTheBolt, 0, 0.9f }, arrow.absoluteDirection(), { besideTheBolt, 0, 1 }))
            << mountName << "'s top plate is not at the tip of " << arrowName;
        // Onto the bolt's top, a little off its axis, which the edges of its cap's triangles meet.
        constexpr engine::Vector3f onTheBolt { 0.02f, 0.01f, -0.5f };
        EXPECT_TRUE(hitsAt(mount, onTheBolt - engine::Vector3f { 0, 0, 0.1f }, arrow.absoluteDirection(), onTheBolt))
            << mountName << "'s bolt does not reach the tail of " << arrowName;
        EXPECT_TRUE(hitsAt(object("Data"), { besideTheBolt, 0, -0.4f }, -arrow.absoluteDirection(), { besideTheBolt, 0, -0.5f }))
            << "no bracket's foot over " << mountName;
        const engine::Vector3f below { 0, 0, 1.3f };
        if (hides(*viewer, object("Data"), arrow, below))
            continue;
        const POINT at = projected(*viewer, arrow, below);
        ASSERT_TRUE(picture.contains(at)) << mountName;
        EXPECT_TRUE(isMountColour(picture.at(at.x, at.y))) << mountName << " at " << at.x << ", " << at.y << ": " << std::hex
                                                     << picture.at(at.x, at.y);
    }
    expectUnitInsideTheViewThroughAWholeTurn();
}

} // namespace
} // namespace app::test
