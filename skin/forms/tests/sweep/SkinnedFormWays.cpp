// The form's own events where its controller leads to them: the form deactivates as the
// controller has its window made anew, for the system's frame, for the skinned one again or for
// another border style, and as the controller sends the program to the tray; it activates by a
// click on the skinned caption or on a full layered border's caption, and as the controller
// brings it back from the system's minimizing; it closes by the skinned
// frame's close button and by the skinned system menu's Close; it is sized by the skinned
// frame's maximize button (also as it restores) and minimize button, as the controller maximizes an MDI child and as
// it rolls up (also from its least height under a full border), and as a full border's skin goes. The toolkit's ways raise the
// rest as on any form.
// A control aligned to fill the form is resized with it: as the form grows, loses its frame or is
// maximized by the skinned frame's button (another border style leaves a skinned frame's client
// area as it was), or as the program sets its bounds.

#include "FormsWays.h"

#include "SkinnedScene.h"
#include "SweepMenus.h"
#include "SweepSteps.h"
#include "SweepTray.h"

#include "skin/forms/controller/FormController.h"
#include "skin/forms/controller/FramePlacement.h"

#include "GuiTestSupport.h"

#include <memory>

namespace skin::sweep {

namespace {

// The form at its least height under a full layered border: rolling up, it first grows by a
// pixel so that the border collapses.
void fullBorderAtLeastHeight(Scene& scene)
{
    fullLayeredBorder(scene);
    HWND window = scene.form()->handle();
    RECT bounds {};
    GetWindowRect(window, &bounds);
    const int height = controllerOf(scene)->placement().minimumSize().height;
    SetWindowPos(window, nullptr, 0, 0, bounds.right - bounds.left, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    settleInput();
}

// The MDI child maximized, then narrowed by the system behind its controller's back: the area
// its main form's controller fits it to is wider than the child.
void maximizedNarrower(Scene& scene)
{
    maximized(scene);
    HWND window = scene.form()->handle();
    RECT bounds {};
    GetWindowRect(window, &bounds);
    SetWindowPos(window, nullptr, 0, 0, bounds.right - bounds.left - 20, bounds.bottom - bounds.top,
        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    settleInput();
}

// The maximized child, narrower, and the main form's controller given a handler of its skin
// change that narrows the child once more, as long as the child lives.
void narrowedAsMainSkinChanges(Scene& scene)
{
    maximizedNarrower(scene);
    auto* main = dynamic_cast<FormController*>(scene.target("MainController")->watch.get());
    const auto child = std::make_shared<tk::ComponentWatch<tk::Form>>(scene.form());
    main->onChangeSkinData = [child](tk::Persistent*) {
        if (tk::Form* form = child->get()) {
            RECT bounds {};
            GetWindowRect(form->handle(), &bounds);
            SetWindowPos(form->handle(), nullptr, 0, 0, bounds.right - bounds.left - 20, bounds.bottom - bounds.top,
                SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    };
}

void hostActive(Scene& scene)
{
    tk::sweep::activateHost(scene);
    settleInput();
}

} // namespace

std::vector<Way> alignedControlResizeWays()
{
    return {
        { "ParentResize", tk::sweep::growForm, tk::sweep::alignToForm },
        { "FrameStyleNone", [](Scene& s) { controllerOf(s)->setFormBorderStyle(tk::BorderStyle::None); },
            tk::sweep::alignToForm },
        { "SkinMaximizeButton", clickObject("maxbutton"), tk::sweep::alignToForm },
        { "SetBounds",
            [](Scene& s) {
                tk::Control& control = tk::sweep::raiserControl(s);
                control.setBounds(control.left(), control.top(), control.width() + 10, control.height() + 10);
            } },
        tk::sweep::sizeWindow(),
        tk::sweep::moveAndSizeWindow(),
    };
}

void addSkinnedFormWays(Sweep& sweep)
{
    const std::string& form = tk::Form::staticClassInfo().name();
    sweep.addWays(form, "OnDeactivate", {
        { "SkinnableOff", [](Scene& s) { setSkinnable(s, false); } },
        { "SkinnableOn", [](Scene& s) { setSkinnable(s, true); }, systemFrameActive },
        { "ControllerBorderStyle", [](Scene& s) { controllerOf(s)->setFormBorderStyle(tk::BorderStyle::Single); } },
        // The program minimizes, hiding the form, before the controller's own event.
        { "MinimizeToTray", [](Scene& s) { controllerOf(s)->minimizeToTray(); },
            [](Scene& s) { addTrayIcon(s); }, restoreProgram },
    });
    sweep.addWays(form, "OnActivate", {
        { "SkinCaptionClick", clickObject("caption"), hostActive },
        // The border's window has the system activate the form as the press comes.
        inSuite({ "LayeredBorderPress", clickBorderCaption,
            [](Scene& s) {
                fullLayeredBorder(s);
                hostActive(s);
            } }),
        // A full layered border shows around the inactive form, from the skin or as the store
        // switches layered borders on: the form comes to the front after the border.
        { "FullLayeredBorderLoaded", loadFullBorderSkin, hostActive },
        { "LayeredBordersOn", [](Scene& s) { storeOf(s)->setShowLayeredBorders(true); },
            [](Scene& s) {
                layeredBordersOff(s);
                hostActive(s);
            } },
        // The system minimized the form: a state the program asks for brings its window back,
        // active, before the controller changes the state.
        { "StateFromIconic", [](Scene& s) { controllerOf(s)->setWindowState(FormWindowState::Maximized); },
            systemMinimized },
    });
    const std::vector<Way> closing {
        { "SkinCloseButton", clickObject("closebutton") },
        { "SystemMenuClose", [](Scene& s) { hoverAndClick(levelItemCentre(s, -1)); }, openSystemMenu },
    };
    for (const char* event : { "OnClose", "OnCloseQuery", "OnHide" })
        sweep.addWays(form, event, closing);
    sweep.addWays(form, "OnResize", {
        { "SkinMaximizeButton", clickObject("maxbutton") },
        { "RollUp", [](Scene& s) { controllerOf(s)->applyRollUp(true); } },
        // The restore goes on after the form took its old bounds back.
        inSuite({ "SkinRestoreButton", clickObject("maxbutton"), maximized }),
        { "RollUpFromLeastHeight", [](Scene& s) { controllerOf(s)->applyRollUp(true); }, fullBorderAtLeastHeight },
        // The skin without a layer frame replaces the full border's: the form takes back the
        // bounds the border had around it, after the controller took the new skin.
        { "FullLayeredBorderGoes", reloadStore, fullLayeredBorder },
        { "MdiChildMaximize", maximized, {}, {}, placeMdiChildForm },
        // The main form's controller fits its maximized MDI child to the area as the skin
        // comes anew; the handler may delete that controller.
        withTargets({ "MdiChildFitsMainSkin", reloadStore, maximizedNarrower, {}, placeMdiChildForm },
            addSkinnedMainControllerTarget),
        // The program's handler of the main form's new skin narrows the child again, its second
        // resize: the main controller fits it once more after every form took the skin, and the
        // case's handler deletes on that third resize.
        withTargets(deletingOnCall({ "MdiChildNarrowedAsMainSkinChanges", reloadStore, narrowedAsMainSkinChanges, {},
                                       placeMdiChildForm },
                        3),
            addSkinnedMainControllerTarget),
        // The restore button the main form's bar shows for its maximized MDI child: the handler
        // may delete the bar.
        withTargets({ "MdiBarRestoreButton", [](Scene& s) { hoverAndClick(mdiButtonCentre(s, StdCommand::Maximize)); },
                        maximized, {}, placeMdiChildForm },
            addMainFormMenuBarTargets),
        // The skinned frame's minimize places the form at its least size; the controller then
        // repaints the frame.
        { "SkinMinimizeButton", clickObject("minbutton") },
        // The main form narrows, and its controller fits its maximized child to the client
        // window's new size; the main form takes its width back after.
        { "MainFormNarrows", [](Scene& s) { s.host().setWidth(s.host().width() - 40); }, maximized,
            [](Scene& s) { s.host().setWidth(s.host().width() + 40); },
            [](Scene& s, const tk::ClassInfo& info) {
                placeMdiChildForm(s, info);
                addMainControllerTarget(s);
            } },
    });
}

} // namespace skin::sweep
