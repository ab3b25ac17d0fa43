#pragma once
// The 3D view of the calculation page: which models its free forms hold in the input and
// the result view, the view selector, the arrows and mounts that flash after a click on
// their field, the turn timer, turning, panning and zooming with the mouse, and the colour
// sliders of the power unit's material. It works on the engine's objects of the scene the
// main window's layout stores, found by name; the engine redraws the view whenever one of
// them changes.

#include <array>
#include <string_view>

namespace engine {
class BaseSceneObject;
class FreeForm;
} // namespace engine

namespace app {

class MainWindow;

enum class SceneView { Inputs = 0, Results = 1 };

// What a flashing object is: a load arrow of one view, or a mount (shown in the results view).
enum class Flashed { Arrow, Mount };

// A field whose click starts the flashing, and the object that flashes while it has the
// focus; in the order the flash tick visits them. The table names every arrow of the 3D view
// and the view that shows it.
struct Flasher {
    std::string_view field;
    std::string_view handler;
    std::string_view object;
    SceneView view;
    Flashed kind;
};

inline constexpr std::array<Flasher, 17> flashers { {
    { "NEmКПП", "NEmКППClick", "Qцткп", SceneView::Inputs, Flashed::Arrow },
    { "NEmдвиг", "NEmдвигClick", "Qцтдв", SceneView::Inputs, Flashed::Arrow },
    { "NEСуммаДвигПрочее", "NEСуммаДвигПрочееClick", "Qсумдвиг", SceneView::Results, Flashed::Arrow },
    { "NEFперед", "NEFпередClick", "Fперед", SceneView::Results, Flashed::Arrow },
    { "NEFзад", "NEFзадClick", "Fзад", SceneView::Results, Flashed::Arrow },
    { "NEFрапл", "NEFраплClick", "Fрапл", SceneView::Results, Flashed::Arrow },
    { "NEFрапп", "NEFраппClick", "Fрапп", SceneView::Results, Flashed::Arrow },
    { "NEFразл", "NEFразлClick", "Fразл", SceneView::Results, Flashed::Arrow },
    { "NEFразп", "NEFразпClick", "Fразп", SceneView::Results, Flashed::Arrow },
    { "NELппn", "NELппnClick", "ОпораПередПрав", SceneView::Results, Flashed::Mount },
    { "NELппt", "NELппtClick", "ОпораПередПрав", SceneView::Results, Flashed::Mount },
    { "NELплn", "NELплnClick", "ОпораПередЛев", SceneView::Results, Flashed::Mount },
    { "NELплt", "NELплtClick", "ОпораПередЛев", SceneView::Results, Flashed::Mount },
    // The rear right mount's two fields share one handler.
    { "NELзпn", "NELзпnClick", "ОпораЗадПрав", SceneView::Results, Flashed::Mount },
    { "NELзпt", "NELзпnClick", "ОпораЗадПрав", SceneView::Results, Flashed::Mount },
    { "NELзлn", "NELзлnClick", "ОпораЗадЛев", SceneView::Results, Flashed::Mount },
    { "NELзлt", "NELзлtClick", "ОпораЗадЛев", SceneView::Results, Flashed::Mount },
} };

// The front colours of the power unit's material that the sliders set.
enum class MaterialColour { Ambient, Diffuse };

// The sliders (by the handler of each and its name in the layout) and the colour component
// (0 red, 1 green, 2 blue) of the power unit's material each one sets.
struct ColourSlider {
    std::string_view handler;
    std::string_view slider;
    MaterialColour colour;
    int component;
};

inline constexpr std::array<ColourSlider, 6> colourSliders { {
    { "Slider_ReedChange", "Slider_Reed", MaterialColour::Ambient, 0 },
    { "Slider_GrinChange", "Slider_Grin", MaterialColour::Ambient, 1 },
    { "Slider_BlueChange", "Slider_Blue", MaterialColour::Ambient, 2 },
    { "Slider_Reed_DiffChange", "Slider_Reed_Diff", MaterialColour::Diffuse, 0 },
    { "Slider_Grin_DiffChange", "Slider_Grin_Diff", MaterialColour::Diffuse, 1 },
    { "Slider_Blue_DiffChange", "Slider_Blue_Diff", MaterialColour::Diffuse, 2 },
} };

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
    // Puts a picture of the view, a frame rendered now, on the clipboard and into the hidden
    // image that keeps the report's picture.
    void copySnapshotToClipboard();

    void changeView();
    void startFlashing();
    void flashTick();
    void endFlashing();
    void turn();
    void zoom(int wheelDelta);
    void mouseMoved(bool leftButton, bool middleButton, int x, int y);

private:
    // The scene object (free form) of that name; throws naming it when the window has none.
    engine::BaseSceneObject& object(std::string_view name) const;
    engine::FreeForm& freeForm(std::string_view name) const;
    void setVisible(std::string_view object, bool visible) const;
    void setColour(const ColourSlider& slider, int value) const;

    MainWindow& m_window;
    // The last mouse position over the viewer.
    int m_lastX { 0 };
    int m_lastY { 0 };
};

} // namespace app
