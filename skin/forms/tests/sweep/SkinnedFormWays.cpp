// The form's own events where its controller leads to them: the form deactivates as the
// controller has its window made anew, for the system's frame, for the skinned one again or for
// another border style; it activates by a click on the skinned caption or on a full layered
// border's caption; it closes by the skinned
// frame's close button and by the skinned system menu's Close; it is sized by the skinned
// frame's maximize button (also as it restores) and as it rolls up. The toolkit's ways raise the rest as on any form.
// A control aligned to fill the form is resized with it: as the form grows, loses its frame or is
// maximized by the skinned frame's button (another border style leaves a skinned frame's client
// area as it was), or as the program sets its bounds.

#include "FormsWays.h"

#include "SkinnedScene.h"
#include "SweepMenus.h"
#include "SweepSteps.h"

#include "skin/forms/controller/FormController.h"

#include "GuiTestSupport.h"

namespace skin::sweep {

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
    };
}

void addSkinnedFormWays(Sweep& sweep)
{
    const std::string& form = tk::Form::staticClassInfo().name();
    sweep.addWays(form, "OnDeactivate", {
        { "SkinnableOff", [](Scene& s) { setSkinnable(s, false); } },
        { "SkinnableOn", [](Scene& s) { setSkinnable(s, true); }, systemFrameActive },
        { "ControllerBorderStyle", [](Scene& s) { controllerOf(s)->setFormBorderStyle(tk::BorderStyle::Single); } },
    });
    sweep.addWays(form, "OnActivate", {
        { "SkinCaptionClick", clickObject("caption"),
            [](Scene& s) {
                tk::sweep::activateHost(s);
                settleInput();
            } },
        // The border's window has the system activate the form as the press comes.
        inSuite({ "LayeredBorderPress", clickBorderCaption,
            [](Scene& s) {
                fullLayeredBorder(s);
                tk::sweep::activateHost(s);
                settleInput();
            } }),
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
        inSuite({ "SkinRestoreButton", clickObject("maxbutton"),
            [](Scene& s) {
                controllerOf(s)->setWindowState(FormWindowState::Maximized);
                tk::test::pumpFor(50);
            } }),
    });
}

} // namespace skin::sweep
