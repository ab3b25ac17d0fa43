// The focus moving into a windowed control and out of it: by the mouse, by Tab and Shift+Tab,
// by a program's SetFocus, by the form's activation, and out again by a click elsewhere, by
// hiding, disabling or removing the control, by hiding its parent, by a click on another
// window, by a new window for its form, by a modal form shown over it and by another control's
// click handler; and back again as that modal form goes.

#include "Input.h"
#include "WayHelpers.h"

#include "GuiTestSupport.h"
#include "ScreenInput.h"
#include "toolkit/gui/Label.h"
#include "toolkit/gui/SpeedButton.h"

#include <algorithm>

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

// The raiser moved from the panel onto the form itself, with the focus: a new window for the
// form takes its children away first, which hides the raiser's window with the focus in it.
void focusRaiserOnForm(Scene& scene)
{
    raiserWindow(scene).setParent(scene.form());
    focusRaiser(scene);
}

void activateForm(Scene& scene)
{
    clickAt(formSpot(scene));
}

// Where a button beside the raiser stands in the panel.
constexpr RECT buttonBounds { 240, 60, 320, 84 };

// A button beside the raiser whose OnClick moves the focus to the sibling: the raiser's OnExit
// then runs while the button's click is being handled, and may delete the button with the
// panel or the form.
void focusRaiserBesideFocusingButton(Scene& scene)
{
    auto* button = tk::test::place<SpeedButton>(scene.panel(), buttonBounds.left, buttonBounds.top,
        buttonBounds.right - buttonBounds.left, buttonBounds.bottom - buttonBounds.top);
    WinControl* sibling = &scene.sibling();
    button->onClick = [sibling](Persistent*) { sibling->setFocus(); };
    focusRaiser(scene);
}

void clickFocusingButton(Scene& scene)
{
    clickAt(screenPoint(scene.panel(), { (buttonBounds.left + buttonBounds.right) / 2, (buttonBounds.top + buttonBounds.bottom) / 2 }));
}

// The ways in that do not click the raiser.
const Way shiftTab { "ShiftTab", [](Scene&) { testsupport::pressKey(VK_TAB, { VK_SHIFT }); }, tabFromSibling };
const Way tab { "Tab", [](Scene&) { testsupport::pressKey(VK_TAB); }, tabFromSibling };
const Way setFocus { "SetFocus", [](Scene& scene) { raiserWindow(scene).setFocus(); }, focusSibling };
const Way activation { "FormActivation", activateForm, focusThenDeactivate };
const Way accelerator { "LabelAccelerator", [](Scene&) { testsupport::pressKey('S', { VK_MENU }); }, labelRaiser };
// The focus comes back to the raiser as a modal form that a program showed over its form goes.
const Way modalFormCloses { "ModalFormCloses", showOtherFormModal, focusRaiser };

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
        { "ModalFormOpens", showOtherFormModal, focusRaiser },
        { "ClickHandlerFocusesAnother", clickFocusingButton, focusRaiserBesideFocusingButton },
    };
}

std::vector<Way> focusEnteringWays()
{
    return {
        { "Click", [](Scene& scene) { clickAt(raiserPoint(scene)); }, focusSibling },
        shiftTab, tab, setFocus, activation, accelerator, modalFormCloses,
    };
}

void addFocusWays(Sweep& sweep)
{
    sweep.addWays("TWinControl", "OnEnter", focusEnteringWays());
    // Containers and captions take the focus only when given it.
    for (const char* unclickable : { "TCustomControl", "TStaticText" })
        sweep.addWays(unclickable, "OnEnter", { setFocus, tab, shiftTab, activation, accelerator, modalFormCloses });
    // Shift+Tab from after a radio group goes to its last button, and Tab from before a page to
    // its page control.
    sweep.addWays("TRadioGroup", "OnEnter", { setFocus, tab, activation, accelerator });
    sweep.addWays("TTabSheet", "OnEnter", { setFocus, shiftTab, activation, accelerator });

    sweep.addWays("TWinControl", "OnExit", focusLeavingWays());
    // An edit stands for every windowed control in the ways whose checks no other way reaches:
    // the program making it the form's active control, and disabling it.
    std::vector<Way> editEntering = focusEnteringWays();
    editEntering.insert(editEntering.begin(), { "ActiveControl",
        [](Scene& scene) { scene.form()->setActiveControl(&raiserWindow(scene)); }, focusSibling });
    // A program may ask another form, shown, to make the edit its active control: the focus
    // goes to the edit, whose OnEnter may delete the form asked while the edit lives on.
    editEntering.push_back(withTargets({ "AnotherFormMakesActive",
                                           [](Scene& scene) {
                                               auto* asked = dynamic_cast<Form*>(scene.target("AskedForm")->watch.get());
                                               asked->setActiveControl(&raiserWindow(scene));
                                           },
                                           focusSibling },
        [](Scene& scene) {
            auto* asked = new Form;
            asked->setBounds(0, 0, 120, 80);
            asked->show();
            scene.addTarget("AskedForm", asked);
        }));
    sweep.addWays("TEdit", "OnEnter", editEntering);
    // An edit is what programs most often place on a form itself, beside the panels.
    std::vector<Way> editLeaving = focusLeavingWays();
    editLeaving.push_back({ "NewWindowOnTheForm",
        [](Scene& scene) { scene.form()->setBorderStyle(BorderStyle::Single); }, focusRaiserOnForm });
    // The program moves the focused edit into its sibling: the edit's window goes with the focus,
    // and the handler may delete the sibling it moves into.
    editLeaving.push_back(withTargets({ "MovedIntoSibling",
        [](Scene& scene) { raiserWindow(scene).setParent(&scene.sibling()); }, focusRaiserBesideSibling },
        siblingTarget("Sibling")));
    // The same before a later sibling on the form, which the new window parks after the raiser.
    editLeaving.push_back(withTargets({ "NewWindowBeforeSibling",
                                          [](Scene& scene) { scene.form()->setBorderStyle(BorderStyle::Single); },
                                          [](Scene& scene) {
                                              focusRaiserOnForm(scene);
                                              scene.sibling().setParent(scene.form());
                                              settleInput();
                                          } },
        formKeepingSiblingTarget()));
    sweep.addWays("TCustomEdit", "OnExit", editLeaving);
    std::vector<Way> leavingFirst { { "ActiveControlAnother",
        [](Scene& scene) { scene.form()->setActiveControl(&scene.sibling()); }, focusRaiserBesideSibling } };
    for (const Way& way : editLeaving)
        leavingFirst.push_back(way);
    // Disabling first: the window loses the focus as the system disables it.
    std::stable_partition(leavingFirst.begin(), leavingFirst.end(), [](const Way& way) { return way.name == "Disable"; });
    sweep.addWays("TEdit", "OnExit", leavingFirst);
}

} // namespace tk::sweep
