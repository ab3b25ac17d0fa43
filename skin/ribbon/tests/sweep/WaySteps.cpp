#include "WaySteps.h"

#include "skin/ribbon/AppMenu.h"
#include "skin/ribbon/Ribbon.h"
#include "toolkit/gui/Application.h"

#include "GuiTestSupport.h"
#include "Input.h"
#include "ScreenInput.h"
#include "WayHelpers.h"

#include <utility>

namespace skin::sweep {

Step clicking(Spot spot, int clicks)
{
    return [spot = std::move(spot), clicks](Scene& scene) { tk::sweep::clickAt(spot(scene), clicks); };
}

Step rightClicking(Spot spot)
{
    return [spot = std::move(spot)](Scene& scene) { tk::sweep::rightClickAt(spot(scene)); };
}

namespace {

// The window of a control, or of the nearest windowed control it lies in.
HWND windowOf(tk::Control* control)
{
    for (; control; control = control->parent())
        if (auto* window = dynamic_cast<tk::WinControl*>(control); window && window->handleAllocated())
            return window->handle();
    return nullptr;
}

} // namespace

// The application hears of the mouse from the moves it handles: the step waits until it has
// seen the mouse over the window at the spot, so that the next move is one it sees leave.
Step moving(Spot spot)
{
    return [spot = std::move(spot)](Scene& scene) {
        const POINT at = spot(scene);
        tk::sweep::moveTo(at);
        const HWND window = WindowFromPoint(at);
        tk::test::pumpUntil([window] { return windowOf(tk::application().mouseControl()) == window; }, 500);
        tk::sweep::settleInput();
    };
}

Step wheeling()
{
    return [](Scene&) { testsupport::turnWheel(-WHEEL_DELTA); };
}

Step pressing(WORD key, WORD modifier)
{
    return [key, modifier](Scene&) {
        if (modifier)
            testsupport::pressKey(key, { modifier });
        else
            testsupport::pressKey(key);
    };
}

Step onRibbon(std::function<void(Ribbon&)> action)
{
    return [action = std::move(action)](Scene& scene) {
        if (Ribbon* ribbon = ribbonOf(scene))
            action(*ribbon);
    };
}

Step onMenu(std::function<void(AppMenu&)> action)
{
    return [action = std::move(action)](Scene& scene) {
        if (AppMenu* menu = menuOf(scene))
            action(*menu);
    };
}

Step onForm(std::function<void(tk::Form&)> action)
{
    return [action = std::move(action)](Scene& scene) {
        if (tk::Form* form = scene.form())
            action(*form);
    };
}

Step steps(std::vector<Step> all)
{
    return [all = std::move(all)](Scene& scene) {
        for (const Step& step : all)
            if (step)
                step(scene);
    };
}

} // namespace skin::sweep
