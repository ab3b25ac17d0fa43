// The form controller's events of its frame's activity and of its skin: the frame turns active
// by a click, from the system, as a modal form over it closes or as the tray icon's menu brings
// it to the front; it turns inactive by a click on another window, from the system, as a modal
// form shows, as the tray icon's window comes to the front for its menu, as it hides, and as
// the form gets a new window for the system's frame or another border style (turning skinnable
// again, the frame was inactive already); the skin changes by the store loading anew, by the
// controller set to it, and by the frame turning skinnable or not.

#include "FormsWays.h"

#include "SkinnedScene.h"
#include "SweepSteps.h"
#include "SweepTray.h"

#include "skin/forms/controller/FormController.h"

#include "GuiTestSupport.h"

namespace skin::sweep {

namespace {

void hostInFront(Scene& scene)
{
    bringHostForward(scene);
    tk::test::pumpUntil([&] { return GetForegroundWindow() == scene.host().handle(); }, 1000);
    tk::test::pumpFor(30);
}

} // namespace

void addControllerActivationWays(Sweep& sweep)
{
    const std::string& controller = FormController::staticClassInfo().name();
    sweep.addWays(controller, "OnActivate", {
        { "ClickClient", [](Scene& s) { hoverAndClick(clientCentre(s)); }, hostInFront },
        { "CaptionClick", clickObject("caption"), hostInFront },
        { "SystemActivation", [](Scene& s) { testsupport::bringToFront(s.form()->handle()); }, hostInFront },
        { "ModalCloses", [](Scene& s) { showModalForm(s, 150); } },
        trayMenuWay(hostInFront),
    });
    sweep.addWays(controller, "OnDeActivate", {
        { "ClickAnotherWindow", clickHost },
        { "SystemActivation", bringHostForward },
        { "SkinnableOff", [](Scene& s) { setSkinnable(s, false); } },
        { "BorderStyle", [](Scene& s) { controllerOf(s)->setFormBorderStyle(tk::BorderStyle::Single); } },
        { "ShowModal", [](Scene& s) { showModalForm(s, 150); } },
        trayMenuWay(activateForm),
        { "Hide", [](Scene& s) { s.form()->setVisible(false); } },
    });
    sweep.addWays(controller, "OnChangeSkinData", {
        { "StoreReload", reloadStore },
        { "SetSkinData", [](Scene& s) { controllerOf(s)->setSkinData(storeOf(s)); } },
        { "SkinnableOff", [](Scene& s) { setSkinnable(s, false); } },
        { "SkinnableOn", [](Scene& s) { setSkinnable(s, true); }, systemFrameActive },
    });
    sweep.addWays(controller, "OnBeforeChangeSkinData", { { "StoreReload", reloadStore } });
    sweep.addWays(controller, "OnAfterChangeSkinData", { { "StoreReload", reloadStore } });
}

} // namespace skin::sweep
