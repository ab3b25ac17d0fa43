// The focus moving into a windowed control and out of it: by the mouse, by Tab and Shift+Tab,
// by a program's SetFocus, by the form's activation, and out again by a click elsewhere, by
// hiding, disabling or removing the control, by hiding its parent, by a click on another
// window and by a new window for its form.

#include "Input.h"
#include "WayHelpers.h"

#include "GuiTestSupport.h"
#include "ScreenInput.h"

namespace tk::sweep {

namespace {

// The raiser and the sibling both in the tab order, the focus on one of them.
void tabFromSibling(Scene& scene)
{
    raiserWindow(scene).setTabStop(true);
    focusSibling(scene);
}

void tabFromRaiser(Scene& scene)
{
    raiserWindow(scene).setTabStop(true);
    scene.sibling();
    focusRaiser(scene);
}

void focusRaiserBesideSibling(Scene& scene)
{
    scene.sibling();
    focusRaiser(scene);
}

// The raiser focused, then another window activated: the form keeps the raiser as its active
// control and gives it the focus back when it is activated again.
void focusThenDeactivate(Scene& scene)
{
    focusRaiser(scene);
    activateHost(scene);
}

void activateForm(Scene& scene)
{
    clickAt(captionPoint(*scene.form()));
}

} // namespace

std::vector<Way> focusLeavingWays()
{
    return {
        { "ClickAnother", [](Scene& scene) { clickControl(scene.sibling()); }, focusRaiserBesideSibling },
        { "Tab", [](Scene&) { testsupport::pressKey(VK_TAB); }, tabFromRaiser },
        { "Hide", [](Scene& scene) { raiserWindow(scene).setVisible(false); }, focusRaiser },
        { "Removal", [](Scene& scene) { raiserWindow(scene).setParent(nullptr); }, focusRaiser },
        { "Deactivation", activateHost, focusRaiser },
        { "NewWindow", [](Scene& scene) { scene.form()->setBorderStyle(BorderStyle::Single); }, focusRaiser },
        { "Disable", [](Scene& scene) { raiserWindow(scene).setEnabled(false); }, focusRaiser },
        { "ParentHidden", [](Scene& scene) { raiserWindow(scene).parent()->setVisible(false); }, focusRaiser },
        { "SetFocusAnother", [](Scene& scene) { scene.sibling().setFocus(); }, focusRaiserBesideSibling },
    };
}

void addFocusWays(Sweep& sweep)
{
    const Way shiftTab { "ShiftTab", [](Scene&) { testsupport::pressKey(VK_TAB, { VK_SHIFT }); }, tabFromSibling };
    const Way tab { "Tab", [](Scene&) { testsupport::pressKey(VK_TAB); }, tabFromSibling };
    const Way setFocus { "SetFocus", [](Scene& scene) { raiserWindow(scene).setFocus(); }, focusSibling };
    const Way activation { "FormActivation", activateForm, focusThenDeactivate };
    sweep.addWays("TWinControl", "OnEnter", {
        { "Click", [](Scene& scene) { clickAt(raiserPoint(scene)); }, focusSibling },
        shiftTab, tab, setFocus, activation,
    });
    // Containers and captions take the focus only when given it.
    for (const char* unclickable : { "TCustomControl", "TStaticText", "TTabSheet" })
        sweep.addWays(unclickable, "OnEnter", { setFocus, tab, shiftTab, activation });

    sweep.addWays("TWinControl", "OnExit", focusLeavingWays());
}

} // namespace tk::sweep
