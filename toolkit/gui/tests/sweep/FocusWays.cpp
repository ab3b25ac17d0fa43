// The focus moving into a windowed control and out of it: by the mouse, by Tab and Shift+Tab,
// by a program's SetFocus, by the form's activation, and out again by a click elsewhere, by
// hiding, disabling or removing the control, by hiding its parent, by a click on another
// window and by a new window for its form.

#include "Input.h"
#include "WayHelpers.h"

#include "GuiTestSupport.h"
#include "ScreenInput.h"
#include "toolkit/gui/Label.h"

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

// A label beside the raiser whose caption's accelerator (Alt+S) gives the raiser the focus.
void labelRaiser(Scene& scene)
{
    auto* label = tk::test::place<Label>(scene.panel(), 20, 200, 80, 16);
    label->setCaption(L"&Swept");
    label->setFocusControl(&raiserWindow(scene));
    focusSibling(scene);
}

void activateForm(Scene& scene)
{
    clickAt(formSpot(scene));
}

// The ways in that do not click the raiser.
const Way shiftTab { "ShiftTab", [](Scene&) { testsupport::pressKey(VK_TAB, { VK_SHIFT }); }, tabFromSibling };
const Way tab { "Tab", [](Scene&) { testsupport::pressKey(VK_TAB); }, tabFromSibling };
const Way setFocus { "SetFocus", [](Scene& scene) { raiserWindow(scene).setFocus(); }, focusSibling };
const Way activation { "FormActivation", activateForm, focusThenDeactivate };
const Way accelerator { "LabelAccelerator", [](Scene&) { testsupport::pressKey('S', { VK_MENU }); }, labelRaiser };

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
        { "NewWindowForIcons", [](Scene& scene) { scene.form()->setBorderIcons({ BorderIcon::SystemMenu }); }, focusRaiser },
        { "Disable", [](Scene& scene) { raiserWindow(scene).setEnabled(false); }, focusRaiser },
        { "ParentHidden", [](Scene& scene) { raiserWindow(scene).parent()->setVisible(false); }, focusRaiser },
        { "SetFocusAnother", [](Scene& scene) { scene.sibling().setFocus(); }, focusRaiserBesideSibling },
    };
}

std::vector<Way> focusEnteringWays()
{
    return {
        { "Click", [](Scene& scene) { clickAt(raiserPoint(scene)); }, focusSibling },
        shiftTab, tab, setFocus, activation, accelerator,
    };
}

void addFocusWays(Sweep& sweep)
{
    sweep.addWays("TWinControl", "OnEnter", focusEnteringWays());
    // Containers and captions take the focus only when given it.
    for (const char* unclickable : { "TCustomControl", "TStaticText" })
        sweep.addWays(unclickable, "OnEnter", { setFocus, tab, shiftTab, activation, accelerator });
    // Shift+Tab from after a radio group goes to its last button, and Tab from before a page to
    // its page control.
    sweep.addWays("TRadioGroup", "OnEnter", { setFocus, tab, activation, accelerator });
    sweep.addWays("TTabSheet", "OnEnter", { setFocus, shiftTab, activation, accelerator });

    sweep.addWays("TWinControl", "OnExit", focusLeavingWays());
}

} // namespace tk::sweep
