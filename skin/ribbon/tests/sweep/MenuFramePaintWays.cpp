// The form's frame painted as the ribbon shows or hides its application menu: the ribbon has the
// form controller paint the frame at once, and the controller's caption paint handler, which the
// program assigned, runs within (the default frame's, of a controller without a skin). The
// menu's own show and hide handlers ask the ribbon that sends them for its menu, as a program's
// do, so that one sent by a ribbon that went touches it.

#include "RibbonWays.h"

#include "WaySteps.h"

#include "skin/forms/controller/FormController.h"
#include "skin/ribbon/AppMenu.h"
#include "skin/ribbon/Ribbon.h"
#include "skin/ribbon/RibbonNames.h"

#include "WayHelpers.h"

#include <string>

namespace skin::sweep {

using tk::sweep::Way;

namespace {

void askSenderForMenu(tk::Persistent* sender)
{
    if (auto* ribbon = dynamic_cast<Ribbon*>(sender))
        ribbon->appMenu();
}

// The controller without a skin paints the default frame, whose caption the handler paints;
// the frame's repaint that this asks for is done before the way begins. The menu's handlers
// ask the ribbon for its menu.
void defaultFrameAndMenuHandlers(Scene& scene)
{
    if (FormController* controller = controllerOf(scene))
        controller->setSkinData(nullptr);
    tk::sweep::settleInput();
    if (AppMenu* menu = menuOf(scene)) {
        menu->onShowMenu = askSenderForMenu;
        menu->onHideMenu = askSenderForMenu;
    }
}

} // namespace

void addMenuFramePaintWays(Sweep& sweep)
{
    sweep.addCodeEvent(Ribbon::staticClassInfo(), "ControllerOnCaptionPaint", [](tk::Component& raiser, std::function<void()> call) {
        if (FormController* controller = dynamic_cast<Ribbon&>(raiser).skinForm())
            controller->onCaptionPaint = [call](tk::Canvas&, tk::Rect, bool) { call(); };
    });
    sweep.addWays(std::string(ribbonNames::ribbonClass), "ControllerOnCaptionPaint", {
        { "ShowAppMenu", onRibbon([](Ribbon& r) { r.showAppMenu(); }), defaultFrameAndMenuHandlers },
        { "HideAppMenu", onRibbon([](Ribbon& r) { r.hideAppMenu(); }), steps({ showMenu, defaultFrameAndMenuHandlers }) },
    });
}

} // namespace skin::sweep
