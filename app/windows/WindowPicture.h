#pragma once
// The main-menu item that saves a picture of the main window as the screen shows it, into a
// BMP file.

#include <string>

namespace app {

class MainWindow;

class WindowPicture {
public:
    explicit WindowPicture(MainWindow& window) : m_window(window) {}

    void publishHandlers();

    // Moves the window to the screen's top-left corner, copies the screen's part under it
    // into a bitmap of the window's outer size and saves it under the chosen name, then
    // centres the window on the desktop again, also when saving failed or was cancelled.
    void save();

private:
    void saveScreenUnderWindow(const std::wstring& chosenName);
    void centreOnDesktop();

    MainWindow& m_window;
};

} // namespace app
