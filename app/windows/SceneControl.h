#pragma once
// The 3D view of the calculation page: which models its free forms hold in the input and
// the result view, the view selector, the arrows and mounts that flash after a click on
// their field, the turn timer, turning, panning and zooming with the mouse, and the colour
// sliders of the power unit's material.

#include <string_view>

namespace app {

class MainWindow;
class Scene;
class SceneViewer;

enum class SceneView { Inputs = 0, Results = 1 };

class SceneControl {
public:
    explicit SceneControl(MainWindow& window);

    void publishHandlers();

    // The power unit's model of the input view, into the free form "Data".
    void loadInputModel();
    // The power unit's model of the result view and the four mounts' models.
    void loadResultModels();
    // Shows the view's arrows and hides the other view's.
    void showArrowsOf(SceneView view);
    // Shows the view in the view selector; being set from code, it loads nothing itself.
    void selectView(SceneView view);
    // Puts a picture of the view, as shown, on the clipboard and into the hidden image that
    // keeps the report's picture.
    void copySnapshotToClipboard();

    void changeView();
    void startFlashing();
    void flashTick();
    void endFlashing();
    void turn();
    void zoom(int wheelDelta);
    void mouseMoved(bool leftButton, bool middleButton, int x, int y);

private:
    SceneViewer& viewer() const;
    Scene& scene() const;
    void setVisible(std::string_view object, bool visible) const;

    MainWindow& m_window;
    // The last mouse position over the viewer.
    int m_lastX { 0 };
    int m_lastY { 0 };
};

} // namespace app
