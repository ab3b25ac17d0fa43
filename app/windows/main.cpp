#include "app/windows/AppClasses.h"
#include "app/windows/MainWindow.h"
#include "app/windows/SplashWindow.h"

#include "engine/core/system/FloatingPointControl.h"
#include "toolkit/gui/Application.h"

#include <windows.h>

#include <string_view>

// Start-up: the splash window first, so that it is the application's main form, then the
// main window, hidden until the splash timer shows it. The message loop runs until the
// splash window closes, which the main window's closing does. With the argument --still-view
// the 3D view starts without turning, at the stored scene's angle, so that pictures of the
// window are the same from one run to the next; the view's menu turns it on again.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR arguments, int)
{
    // Divisions by zero in the load calculation give infinities, never a trap.
    engine::setEngineFloatingPointControl();
    // Every class the stored layouts name, before the first layout is read.
    app::registerAppClasses();
    tk::Application& application = tk::application();
    application.initialize();
    application.setMainFormOnTaskBar(true);
    application.setTitle(L"Расчёт опор подвески силового агрегата");
    try {
        app::SplashWindow splash;
        app::MainWindow mainWindow;
        if (std::wstring_view(arguments) == L"--still-view")
            mainWindow.switchTurning(false);
        splash.setMainWindow(&mainWindow);
        application.run();
    } catch (const std::exception& error) {
        application.showException(error);
        return 1;
    }
    return 0;
}
