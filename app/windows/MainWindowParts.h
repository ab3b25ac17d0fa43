#pragma once
// The components of the main window's stored layout that the handlers use, found by name
// once, right after the layout is read. A name the layout lacks, or a component of another
// class, stops the window's creation with a message naming it, so that a renamed component
// shows at start-up and not when a handler first needs it.

#include "app/CalculationFields.h"
#include "app/InputSetColumns.h"
#include "app/windows/SceneControl.h"

#include <array>
#include <string_view>

namespace tk {
class ComboBox;
class Component;
class Control;
class Edit;
class Image;
class MenuItem;
class PageControl;
class RadioGroup;
class SaveDialog;
class SpeedButton;
class Timer;
class WinControl;
} // namespace tk

namespace tk::data {
class DataGrid;
class DataSource;
} // namespace tk::data

namespace engine {
class BaseSceneObject;
class Camera;
class DummyCube;
class FreeForm;
class SceneViewer;
} // namespace engine

namespace skin {
class MessageDialog;
class SkinNumericEdit;
class SkinSlider;
} // namespace skin

namespace app {

// A panel that a pair of popup items shows and hides, exactly one of them checked.
struct PanelSwitch {
    tk::Control& panel;
    tk::MenuItem& shown;
    tk::MenuItem& hidden;

    void set(bool visible) const;
};

struct MainWindowParts {
    // Before connecting, and the pages after it.
    tk::SpeedButton& connectButton;
    tk::PageControl& pages;
    tk::MenuItem& savesMenu;
    tk::Timer& turnTimer;
    tk::MenuItem& turnOn;
    tk::MenuItem& turnOff;

    // The mount page: the entry group and the two lists of the catalogue.
    tk::Edit& designation;
    skin::SkinNumericEdit& height;
    skin::SkinNumericEdit& axialStiffness;
    skin::SkinNumericEdit& radialStiffness;
    tk::Edit& userFullName;
    tk::data::DataSource& frontMountSource;
    tk::data::DataSource& rearMountSource;
    tk::data::DataGrid& frontMountGrid;
    tk::data::DataGrid& rearMountGrid;

    // The calculation page: model, saved sets, inputs and results.
    tk::Edit& model;
    tk::ComboBox& models;
    tk::data::DataSource& inputSetSource;
    tk::data::DataGrid& inputSetGrid;
    tk::RadioGroup& gearboxMounts;
    // Aligned with inputFields(), resultFields() and inputSetColumns(); a column that loads
    // into nothing has no control.
    std::array<skin::SkinNumericEdit*, inputFieldCount> inputs;
    std::array<skin::SkinNumericEdit*, resultFieldCount> results;
    std::array<tk::Control*, inputSetColumnCount> inputSetControls;
    tk::Control& frontMountCaption;
    tk::Control& rearMountCaption;

    // The panels the popup menu shows and hides.
    PanelSwitch colours;
    PanelSwitch inputSetTable;
    PanelSwitch resultPanel;
    PanelSwitch inputPanel;

    // The 3D view: the viewer, its camera, the pivot that holds the models and arrows, and
    // the power unit's free form.
    engine::SceneViewer& viewer;
    engine::Camera& camera;
    engine::DummyCube& pivot;
    engine::FreeForm& powerUnit;
    tk::ComboBox& viewSelector;
    tk::Timer& flashTimer;
    tk::Timer& flashPeriodTimer;
    // Aligned with flashers and colourSliders.
    std::array<tk::WinControl*, flashers.size()> flashingFields;
    std::array<engine::BaseSceneObject*, flashers.size()> flashingObjects;
    std::array<skin::SkinSlider*, colourSliders.size()> sliders;
    tk::Image& reportPicture;

    // Messages and the two save dialogs.
    skin::MessageDialog& messageBox;
    tk::SaveDialog& reportDialog;
    tk::SaveDialog& pictureDialog;

    // The field that shows `input`, a value of `inputs`, or `result`, a value of `results`.
    skin::SkinNumericEdit& fieldOf(MountLoadInputs& inputs, const double& input) const;
    skin::SkinNumericEdit& fieldOf(MountLoadResults& results, const double& result) const;
};

// Finds every part in `window`'s components; throws naming the first one that is missing or
// of another class.
MainWindowParts findMainWindowParts(const tk::Component& window);

} // namespace app
