// The toolkit's published events of the skinned controls here (the MDI tabs bar, the main menu
// bar), where the toolkit's own ways do not reach them yet: real input at the control's middle
// (a double click, the pointer onto, off and over it, a press, a release, the wheel, keys while
// it has the focus) and a new size from the program. Each is added only for an event that has
// no way at all, so that the toolkit's ways take over once they reach it.

#include "FormsWays.h"

#include "FrameInput.h"
#include "SkinnedScene.h"
#include "SweepMenus.h"

#include "toolkit/gui/WinControl.h"

#include "GuiTestSupport.h"
#include "Input.h"
#include "ScreenInput.h"

namespace skin::sweep {

namespace {

tk::Control& controlOf(const Scene& scene)
{
    return scene.raiserAs<tk::Control>();
}

void pointerOnControl(Scene& scene)
{
    moveMouse(tk::sweep::screenCentre(controlOf(scene)));
}

void pointerAway(Scene& scene)
{
    moveMouse(clientCentre(scene));
}

void focused(Scene& scene)
{
    scene.raiserAs<tk::WinControl>().setFocus();
    tk::test::pumpFor(30);
}

void released(Scene& scene)
{
    release();
    closeMenus(scene);
}

} // namespace

void addControlWaysWhereMissing(Sweep& sweep, const tk::ClassInfo& info)
{
    const auto add = [&](const std::string& event, std::vector<Way> ways) {
        if (!sweep.waysFor(info, event))
            sweep.addWays(info.name(), event, std::move(ways));
    };
    const auto key = [](Scene&) { press('A'); };
    add("OnDblClick", { { "DoubleClick", [](Scene& s) { tk::sweep::clickControl(controlOf(s), 2); }, {}, closeMenus } });
    add("OnResize", {
        { "SetBounds",
            [](Scene& s) {
                tk::Control& control = controlOf(s);
                control.setBounds(control.left(), control.top(), control.width() + 10, control.height() + 4);
            } },
    });
    add("OnMouseEnter", { { "PointerOnto", pointerOnControl, pointerAway } });
    add("OnMouseLeave", { { "PointerAway", pointerAway, pointerOnControl } });
    add("OnMouseMove", {
        { "PointerMoves",
            [](Scene& s) {
                const POINT centre = tk::sweep::screenCentre(controlOf(s));
                moveMouse({ centre.x + 1, centre.y });
            },
            pointerOnControl },
    });
    add("OnMouseDown", { { "Press", [](Scene&) { testsupport::leftButton(true); }, pointerOnControl, released } });
    add("OnMouseUp", {
        { "Release", [](Scene&) { testsupport::leftButton(false); },
            [](Scene& s) { pressAt(tk::sweep::screenCentre(controlOf(s))); }, closeMenus },
    });
    add("OnMouseWheel", {
        { "Wheel", [](Scene&) { testsupport::turnWheel(WHEEL_DELTA); },
            [](Scene& s) {
                focused(s);
                pointerOnControl(s);
            } },
    });
    add("OnKeyDown", { { "Key", key, focused } });
    add("OnKeyUp", { { "Key", key, focused } });
    add("OnKeyPress", { { "Key", key, focused } });
}

} // namespace skin::sweep
