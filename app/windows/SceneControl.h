#pragma once
// The 3D view of the calculation page: which models its free forms hold in the input and
// the result view, the view selector, the arrows and mounts that flash after a click on
// their field, the turn timer, turning, panning and zooming with the mouse, and the colour
// sliders of the power unit's material.

#include "app/controls/Scene.h"

#include <array>
#include <string_view>

namespace app {

class MainWindow;
class SceneViewer;

enum class SceneView { Inputs = 0, Results = 1 };

// A field whose click starts the flashing, and the object that flashes while it has the
// focus; in the order the flash tick visits them.
struct Flasher {
    std::string_view field;
    std::string_view handler;
    std::string_view object;
};

inline constexpr std::array<Flasher, 17> flashers { {
    { "NEmКПП", "NEmКППClick", "Qцткп" },
    { "NEmдвиг", "NEmдвигClick", "Qцтдв" },
    { "NEСуммаДвигПрочее", "NEСуммаДвигПрочееClick", "Qсумдвиг" },
    { "NEFперед", "NEFпередClick", "Fперед" },
    { "NEFзад", "NEFзадClick", "Fзад" },
    { "NEFрапл", "NEFраплClick", "Fрапл" },
    { "NEFрапп", "NEFраппClick", "Fрапп" },
    { "NEFразл", "NEFразлClick", "Fразл" },
    { "NEFразп", "NEFразпClick", "Fразп" },
    { "NELппn", "NELппnClick", "ОпораПередПрав" },
    { "NELппt", "NELппtClick", "ОпораПередПрав" },
    { "NELплn", "NELплnClick", "ОпораПередЛев" },
    { "NELплt", "NELплtClick", "ОпораПередЛев" },
    // The rear right mount's two fields share one handler.
    { "NELзпn", "NELзпnClick", "ОпораЗадПрав" },
    { "NELзпt", "NELзпnClick", "ОпораЗадПрав" },
    { "NELзлn", "NELзлnClick", "ОпораЗадЛев" },
    { "NELзлt", "NELзлtClick", "ОпораЗадЛев" },
} };

// The sliders (by the handler of each and its name in the layout) and the colour component of the power unit's material each one sets.
struct ColourSlider {
    std::string_view handler;
    std::string_view slider;
    MaterialPart colour;
    float SceneColor::*component;
};

inline constexpr std::array<ColourSlider, 6> colourSliders { {
    { "Slider_ReedChange", "Slider_Reed", MaterialPart::Ambient, &SceneColor::red },
    { "Slider_GrinChange", "Slider_Grin", MaterialPart::Ambient, &SceneColor::green },
    { "Slider_BlueChange", "Slider_Blue", MaterialPart::Ambient, &SceneColor::blue },
    { "Slider_Reed_DiffChange", "Slider_Reed_Diff", MaterialPart::Diffuse, &SceneColor::red },
    { "Slider_Grin_DiffChange", "Slider_Grin_Diff", MaterialPart::Diffuse, &SceneColor::green },
    { "Slider_Blue_DiffChange", "Slider_Blue_Diff", MaterialPart::Diffuse, &SceneColor::blue },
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
