// The mouse over a control, and a control's size: clicks, presses, moves in and out, drags, the
// wheel, and the sizes the parent's alignment, a new window or a program give it.

#include "Input.h"
#include "WayHelpers.h"

#include "GuiTestSupport.h"
#include "ScreenInput.h"
#include "toolkit/gui/ControlFont.h"
#include "toolkit/gui/CustomEdit.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/Label.h"

#include <windowsx.h>

namespace tk::sweep {

namespace {

using testsupport::MouseButton;

// Where the mouse starts from for a way that moves it over the raiser: beside it, where the
// raiser's parent or form has it.
void startBeside(Scene& scene)
{
    moveAndSettle(panelSpot(scene));
}

void startOver(Scene& scene)
{
    moveAndSettle(raiserPoint(scene));
}

void releaseButtons(Scene&)
{
    testsupport::mouseButton(MouseButton::Left, false);
    testsupport::mouseButton(MouseButton::Right, false);
}

// The wheel reaches the focused window and goes up from there; a windowed raiser takes the
// focus for it.
void focusForWheel(Scene& scene)
{
    if (auto* windowed = dynamic_cast<WinControl*>(&raiserControl(scene)))
        windowed->setFocus();
    moveAndSettle(raiserPoint(scene));
}

// The left button pressed over the raiser, for a drag across it.
void pressOver(Scene& scene)
{
    pressAt(raiserPoint(scene));
    settleInput();
}

void dragAcross(Scene& scene)
{
    const POINT from = raiserPoint(scene);
    moveTo({ from.x + 6, from.y + 4 });
}

// An edit inside the raiser with the focus, the mouse over the raiser: the wheel comes to the
// edit and goes up through the raiser's window to the form.
void focusChildForWheel(Scene& scene)
{
    auto* child = tk::test::place<Edit>(raiserWindow(scene), 4, 4, 60, 22);
    child->handleNeeded();
    child->setFocus();
    moveAndSettle(raiserPoint(scene));
}

// A windowless control never has the focus, so no wheel message reaches it from the system:
// its parent hands it the message a wheel under it makes.
void wheelMessage(Scene& scene)
{
    const POINT at = raiserPoint(scene);
    raiserControl(scene).perform(WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(at.x, at.y));
}

// A bigger raiser, as a program sizes it.
void growRaiser(Scene& scene)
{
    Control& control = raiserControl(scene);
    control.setBounds(control.left(), control.top(), control.width() + 10, control.height() + 10);
}

} // namespace

std::vector<Way> resizeWays()
{
    return {
        { "ParentResize", growForm, alignToForm },
        // The exception leaves each parent's alignment on its way out to the program's call.
        withFailingHandler({ "ParentResize", growForm, alignToForm }),
        { "BorderStyle", [](Scene& scene) { scene.form()->setBorderStyle(BorderStyle::Single); }, alignToForm },
        { "CaptionDoubleClick", [](Scene& scene) { clickAt(captionPoint(*scene.form()), 2); }, alignToForm },
        { "SetBounds", growRaiser },
        // The parent aligns the raiser back to its own size within the program's call: OnResize
        // runs there, and the call goes on after it.
        { "AlignedSetBounds", growRaiser, alignToForm },
        // Anchored on every side in a parent that fills the form, before a later sibling.
        withTargets({ "AnchoredParentResize", growForm, [](Scene& scene) {
                         Control& raiser = raiserControl(scene);
                         raiser.setAnchors(allAnchors);
                         for (Control* control = raiser.parent(); control && control != scene.form(); control = control->parent())
                             control->setAlign(Align::Client);
                         scene.sibling();
                         settleInput();
                     } },
            panelKeepingSiblingTarget()),
        // Aligned in a parent that fills the form, before a later sibling aligned too: the parent
        // places the sibling after the raiser's OnResize.
        withTargets({ "AlignedParentResize", growForm, [](Scene& scene) {
                         alignToForm(scene);
                         scene.sibling().setAlign(Align::Bottom);
                         settleInput();
                     } },
            panelKeepingSiblingTarget()),
    };
}

std::vector<Way> labelResizeWays()
{
    // The parent hands its new font on to each child in turn: the label's OnResize runs while
    // the walk still has the later sibling to reach.
    std::vector<Way> ways {
        withTargets({ "ParentFont", [](Scene& scene) { scene.panel().font().setSize(14); } }, siblingTarget("Sibling")),
        { "Caption", [](Scene& scene) { raiserControl(scene).setCaption(L"Swept caption"); } },
        { "WordWrap", [](Scene& scene) { scene.raiserAs<Label>().setWordWrap(true); } },
        // Moved onto the form, whose font is not the panel's: the move goes on after the font.
        inSuite({ "NewParent", [](Scene& scene) { raiserControl(scene).setParent(scene.form()); },
            [](Scene& scene) { scene.panel().font().setSize(14); } }),
    };
    for (Way& way : resizeWays())
        ways.push_back(std::move(way));
    return ways;
}

void addMouseWays(Sweep& sweep)
{
    const Way click { "Click", [](Scene& scene) { clickAt(raiserPoint(scene)); } };
    const Way rightClick { "RightClick", [](Scene& scene) { rightClickAt(raiserPoint(scene)); },
        [](Scene&) { endMenuLater(300); } };
    const Way moveOver { "MoveOver", [](Scene& scene) { moveTo(raiserPoint(scene)); }, startBeside };
    sweep.addWays("TControl", "OnClick", { click });
    sweep.addWays("TControl", "OnDblClick", {
        { "DoubleClick", [](Scene& scene) { clickAt(raiserPoint(scene), 2); } },
    });
    sweep.addWays("TControl", "OnMouseDown", {
        { "Press", [](Scene& scene) { pressAt(raiserPoint(scene)); }, startBeside, releaseButtons },
        { "RightPress", [](Scene& scene) { pressAt(raiserPoint(scene), MouseButton::Right); },
            [](Scene& scene) { startBeside(scene); endMenuLater(300); }, releaseButtons },
    });
    sweep.addWays("TControl", "OnMouseUp", { click, rightClick });
    sweep.addWays("TControl", "OnMouseMove", {
        moveOver,
        { "Drag", dragAcross, pressOver, releaseButtons },
    });
    sweep.addWays("TControl", "OnMouseEnter", { moveOver });
    sweep.addWays("TControl", "OnMouseLeave", {
        { "MoveAway", [](Scene& scene) { moveTo(panelSpot(scene)); }, startOver },
        { "MoveToAnotherWindow", [](Scene& scene) { moveTo(screenCentre(scene.host())); }, startOver },
    });
    const Way wheel { "Wheel", [](Scene&) { testsupport::turnWheel(-WHEEL_DELTA); }, focusForWheel };
    sweep.addWays("TControl", "OnMouseWheel", { wheel });
    sweep.addWays("TCustomControl", "OnMouseWheel", {
        wheel,
        { "WheelFromChild", [](Scene&) { testsupport::turnWheel(-WHEEL_DELTA); }, focusChildForWheel },
    });
    sweep.addWays("TGraphicControl", "OnMouseWheel", {
        { "WheelMessage", wheelMessage, startOver },
    });
    sweep.addWays("TControl", "OnResize", resizeWays());
    sweep.addWays("TLabel", "OnResize", labelResizeWays());
}

} // namespace tk::sweep
