// The six colour sliders of the main window driven on the screen as a user drives them:
// dragged, held on the ruler and keyed, each recolouring its component of the power unit's
// material, and showing the picture made from the control library's four bitmaps.

#include "WindowTestSupport.h"

#include "app/ViewMotion.h"
#include "app/windows/SceneControl.h"

#include "engine/meshes/FreeForm.h"
#include "engine/textures/FaceProperties.h"
#include "skin/controls/SkinSlider.h"
#include "skin/controls/tests/ControlScreenTest.h"
#include "toolkit/gui/PageControl.h"
#include "toolkit/gui/tests/GuiTestSupport.h"

#include "ScreenInput.h"

#include <string>
#include <vector>

namespace app::test {
namespace {

using tk::test::pumpUntil;

class ColourSlidersTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        addCatalogueMounts();
        MainWindowTest::SetUp();
        connect();
        // The colours' group lies on the calculation page.
        part<tk::PageControl>("Закладки").setActivePage(&part<tk::TabSheet>("Расчёт"));
        click("N6");
        testsupport::bringToFront(window->handle());
        tk::test::pumpFor(100);
    }

    skin::SkinSlider& slider(const ColourSlider& colour) { return part<skin::SkinSlider>(colour.slider); }
    // The component of the power unit's material that the slider sets, as the scene holds it.
    float component(const ColourSlider& colour)
    {
        const engine::FaceProperties& front = part<engine::FreeForm>("Data").material().frontProperties();
        return (colour.colour == MaterialColour::Ambient ? front.ambient() : front.diffuse()).component(colour.component);
    }
    // The thumb's left edge for a value of the application's sliders.
    static int thumbLeft(int value)
    {
        return skin::valueToOffset({ 0, 255, 10, true }, { skin::SliderOrientation::Horizontal, 25, 201, 15 }, value);
    }
};

TEST_F(ColourSlidersTest, EachSliderDraggedRecoloursItsComponentOfTheModel)
{
    for (const ColourSlider& colour : colourSliders) {
        SCOPED_TRACE(colour.slider);
        skin::SkinSlider& control = slider(colour);
        control.setValue(0);
        const HWND handle = control.handle();
        testsupport::moveMouseTo(handle, { thumbLeft(0) + 2, 12 });
        testsupport::leftButton(true);
        testsupport::moveMouseTo(handle, { thumbLeft(128) + 2, 12 });
        ASSERT_TRUE(pumpUntil([&] { return control.value() == 128; })) << control.value();
        EXPECT_FLOAT_EQ(component(colour), sliderColourComponent(128));
        testsupport::moveMouseTo(handle, { 500, 12 });
        ASSERT_TRUE(pumpUntil([&] { return control.value() == 255; })) << control.value();
        testsupport::leftButton(false);
        tk::test::pumpFor(50);
        EXPECT_FLOAT_EQ(component(colour), sliderColourComponent(255));
    }
}

TEST_F(ColourSlidersTest, APressHeldOnTheRulerJumpsUntilTheThumbReachesTheMouse)
{
    const ColourSlider& colour = colourSliders[1];
    skin::SkinSlider& control = slider(colour);
    const HWND handle = control.handle();
    testsupport::moveMouseTo(handle, { thumbLeft(30) + 2, 13 });
    testsupport::leftButton(true);
    ASSERT_TRUE(pumpUntil([&] { return control.value() == 10; }));
    // The 400 ms timer jumps on while the mouse is held, until the thumb covers it.
    ASSERT_TRUE(pumpUntil([&] { return control.value() == 30; }, 5000));
    tk::test::pumpFor(500);
    EXPECT_EQ(control.value(), 30);
    testsupport::leftButton(false);
    ASSERT_TRUE(pumpUntil([&] { return !control.tracking(); }));
    EXPECT_FLOAT_EQ(component(colour), sliderColourComponent(30));
}

TEST_F(ColourSlidersTest, KeysFireTheWindowsHandlerThenOnChanged)
{
    const ColourSlider& colour = colourSliders[3];
    skin::SkinSlider& control = slider(colour);
    std::vector<std::string> events;
    const tk::NotifyEvent windowsHandler = control.onChange;
    control.onChange = [&, windowsHandler](tk::Persistent* sender) {
        windowsHandler(sender);
        events.push_back("change " + std::to_string(control.value()));
    };
    control.onChanged = [&](tk::Persistent*) { events.push_back("changed " + std::to_string(control.value())); };
    control.setValue(25);
    events.clear();
    testsupport::clickAt(control.handle(), { 216, 2 });
    ASSERT_TRUE(pumpUntil([&] { return GetFocus() == control.handle(); }));
    for (WORD key : { VK_RIGHT, VK_LEFT, VK_HOME, VK_END })
        testsupport::pressKey(key);
    ASSERT_TRUE(pumpUntil([&] { return events.size() == 8; })) << events.size();
    EXPECT_EQ(events, (std::vector<std::string> { "change 30", "changed 30", "change 20", "changed 20", "change 0",
                          "changed 0", "change 255", "changed 255" }));
    EXPECT_FLOAT_EQ(component(colour), sliderColourComponent(255));
}

TEST_F(ColourSlidersTest, EverySliderShowsThePictureOfTheFourBitmaps)
{
    SetFocus(window->handle());
    for (const ColourSlider& colour : colourSliders) {
        SCOPED_TRACE(colour.slider);
        skin::SkinSlider& control = slider(colour);
        control.setValue(100);
        skintest::repaintOnScreen(control);
        const COLORREF background = skintest::colorRef(control.parent()->effectiveColor());
        std::string first;
        EXPECT_EQ(skintest::defaultLook(thumbLeft(100), background).differences(control.handle(), first), 0) << first;
    }
}

} // namespace
} // namespace app::test
