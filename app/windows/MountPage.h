#pragma once
// The mount page: connecting to the database (the button that covers the window until then),
// and adding and deleting mounts of the catalogue whose two lists select the front and the
// rear mount.

namespace app {

class MainWindow;

class MountPage {
public:
    explicit MountPage(MainWindow& window) : m_window(window) {}

    void publishHandlers();

    void connect();
    void addMount();
    void deleteMount();

private:
    void layOutMountGrids();

    MainWindow& m_window;
};

} // namespace app
