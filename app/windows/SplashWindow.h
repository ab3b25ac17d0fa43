#pragma once
// The splash window: the application's main form, shown first. One second after start-up
// its timer shows the main window and hides the splash, which stays alive as the main form
// so that closing it ends the program.

#include "toolkit/gui/Form.h"

namespace app {

class SplashWindow : public tk::Form {
public:
    // Built from the layout stored in the program's resources.
    explicit SplashWindow(tk::Component* owner = nullptr);

    // The window the timer shows; created after the splash, which must be the first form.
    // The timer's second starts again here: reading the main window's layout, with its 3D
    // scene, takes a good part of a second, which the splash would otherwise lose.
    void setMainWindow(tk::Form* window);

private:
    void handOver();

    tk::Form* m_mainWindow { nullptr };
};

} // namespace app
