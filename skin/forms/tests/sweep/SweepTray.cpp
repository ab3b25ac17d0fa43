#include "SweepTray.h"

#include "skin/forms/controller/FormController.h"
#include "skin/forms/tray/TrayIcon.h"
#include "toolkit/gui/Application.h"

#include "GuiTestSupport.h"

namespace skin::sweep {

TrayIcon& addTrayIcon(Scene& scene)
{
    auto* tray = new TrayIcon(scene.form());
    tray->setName("Tray");
    tray->loaded();
    controllerOf(scene)->setTrayIcon(tray);
    return *tray;
}

void trayInput(HWND window, UINT input)
{
    SendMessageW(window, TrayIconRecord::callbackMessage, TrayIconRecord::iconId, input);
}

void restoreProgram(Scene&)
{
    if (tk::application().minimized())
        tk::application().restore();
    tk::test::pumpFor(30);
}

} // namespace skin::sweep
