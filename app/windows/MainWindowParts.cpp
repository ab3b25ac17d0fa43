/*
 * Turns the names in the stored layout into typed references that the handlers can use without
 * further lookups. `findMainWindowParts` makes a PartFinder for the window and fills the whole
 * MainWindowParts structure in one expression, so a caller gets either a complete set or an
 * exception. Single components become references, while those described by a table become arrays
 * of pointers in the table's order. The `fieldOf` methods rely on that order to get from a
 * calculation value to the control that shows it.
 */
#include "app/windows/MainWindowParts.h"

#include "skin/controls/SkinNumericEdit.h"
#include "skin/controls/SkinSlider.h"
#include "skin/forms/dialog/MessageDialog.h"

#include "engine/meshes/FreeForm.h"
#include "engine/scene/Camera.h"
#include "engine/scene/DummyCube.h"
#include "engine/scene/SceneViewer.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"
#include "toolkit/data/DataSource.h"
#include "toolkit/data/controls/DataGrid.h"
#include "toolkit/gui/ComboBox.h"
#include "toolkit/gui/CustomEdit.h"
#include "toolkit/gui/Dialogs.h"
#include "toolkit/gui/Image.h"
#include "toolkit/gui/MenuItem.h"
#include "toolkit/gui/PageControl.h"
#include "toolkit/gui/RadioGroup.h"
#include "toolkit/gui/SpeedButton.h"
#include "toolkit/gui/Timer.h"

#include <string>

namespace app {

namespace {

// Finds components of the window by name and class.
class PartFinder {
public:
    explicit PartFinder(const tk::Component& window) : m_window(window) {}

    // Looks the component up by name, then checks its class with a dynamic cast, so that a wrong
    // type is reported apart from a missing name. A base class is enough for T: asking for
    // tk::Control accepts whatever control bears the name.
    template <typename T>
    T& get(std::string_view name) const
    {
        tk::Component* found = m_window.findComponent(name);
        if (!found)
            throw tk::Exception("The main window's layout has no component " + std::string(name));
        auto* typed = dynamic_cast<T*>(found);
        if (!typed) {
            throw tk::Exception("The main window's component " + std::string(name) + " is a " + found->classInfo().name()
                                + ", not a " + T::staticClassInfo().name());
        }
        return *typed;
    }

    // The menu items come in the order shown, hidden. Both have the same type, so swapping the
    // names would compile and reverse the check marks.
    PanelSwitch panelSwitch(std::string_view panel, std::string_view shown, std::string_view hidden) const
    {
        return { get<tk::Control>(panel), get<tk::MenuItem>(shown), get<tk::MenuItem>(hidden) };
    }

    // One component of class T for each name that `nameOf` gives for the table's entries;
    // an empty name gives no component.
    template <typename T, typename Table, typename NameOf>
    auto each(const Table& table, NameOf nameOf) const
    {
        // Starts with null pointers, and an entry with an empty name keeps its null. Index i of
        // the result therefore still belongs to index i of the table, but users of such a table
        // must test the pointer.
        std::array<T*, std::tuple_size_v<Table>> parts {};
        for (std::size_t i = 0; i < table.size(); ++i) {
            const std::string_view name = nameOf(table[i]);
            if (!name.empty())
                parts[i] = &get<T>(name);
        }
        return parts;
    }

private:
    // Only a reference, so the finder must not outlive the window.
    const tk::Component& m_window;
};

// The input-set columns load into controls; those loaded and saved through their value
// must be numeric fields.
std::array<tk::Control*, inputSetColumnCount> inputSetControls(const PartFinder& find)
{
    std::array<tk::Control*, inputSetColumnCount> controls {};
    const auto& columns = inputSetColumns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const InputSetColumn& column = columns[i];
        // Skipped but not closed up: the slot stays null, so that later columns keep their index.
        if (column.component.empty())
            continue;
        // Asking for the numeric class here makes a layout with another kind of control fail at
        // start-up. The remaining columns are content with a plain control.
        if (column.source == InputSetSource::FieldValue)
            controls[i] = &find.get<skin::SkinNumericEdit>(column.component);
        else
            controls[i] = &find.get<tk::Control>(column.component);
    }
    return controls;
}

} // namespace

// Sets both check marks outright instead of toggling them, so repeating a call changes nothing.
// For `colours`, set(false) hides "GroupBoxЦвета", unchecks "N6" and checks "N7".
void PanelSwitch::set(bool visible) const
{
    panel.setVisible(visible);
    shown.setChecked(visible);
    hidden.setChecked(!visible);
}

// `input` must be a reference to a member of the very `inputs` passed along, not a copy of its
// value: it says which field is meant, and the number it holds does not matter.
// ReportAction::fields uses this with a structure it never fills.
skin::SkinNumericEdit& MainWindowParts::fieldOf(MountLoadInputs& inputs, const double& input) const
{
    // `this->` is needed because the parameter of the same name hides the array of controls.
    return *this->inputs[inputFieldIndex(inputs, input)];
}

skin::SkinNumericEdit& MainWindowParts::fieldOf(MountLoadResults& results, const double& result) const
{
    // The index follows the order of resultFields(), the table from which the array was filled.
    return *this->results[resultFieldIndex(results, result)];
}

MainWindowParts findMainWindowParts(const tk::Component& window)
{
    const PartFinder find(window);
    // The initializers run in the order written, which must be the order of the members in the
    // structure. That order also decides which component is named when several are missing.
    // References cannot be set later, so a new part needs its entry here.
    return {
        .connectButton = find.get<tk::SpeedButton>("SpeedButtonПодключится"),
        .pages = find.get<tk::PageControl>("Закладки"),
        .savesMenu = find.get<tk::MenuItem>("N1"),
        .turnTimer = find.get<tk::Timer>("Timer1"),
        .turnOn = find.get<tk::MenuItem>("N31"),
        .turnOff = find.get<tk::MenuItem>("N32"),

        .designation = find.get<tk::Edit>("EditОбознОпоры"),
        .height = find.get<skin::SkinNumericEdit>("NEВысота"),
        .axialStiffness = find.get<skin::SkinNumericEdit>("NEЖесткОсев"),
        .radialStiffness = find.get<skin::SkinNumericEdit>("NEЖесткРадиаль"),
        .userFullName = find.get<tk::Edit>("EditФИО"),
        .frontMountSource = find.get<tk::data::DataSource>("DataSourceOporyП"),
        .rearMountSource = find.get<tk::data::DataSource>("DataSourceOporyЗ"),
        .frontMountGrid = find.get<tk::data::DataGrid>("DBGridСпереди"),
        .rearMountGrid = find.get<tk::data::DataGrid>("DBGridСзади"),

        .model = find.get<tk::Edit>("EditМодель"),
        .models = find.get<tk::ComboBox>("ComboBoxМодели"),
        .inputSetSource = find.get<tk::data::DataSource>("DataSourceData"),
        .inputSetGrid = find.get<tk::data::DataGrid>("DBGridData"),
        .gearboxMounts = find.get<tk::RadioGroup>("RadioGroupДаНет"),
        .inputs = find.each<skin::SkinNumericEdit>(inputFields(), [](const InputField& field) { return field.name; }),
        .results = find.each<skin::SkinNumericEdit>(resultFields(), [](const ResultField& field) { return field.name; }),
        .inputSetControls = inputSetControls(find),
        .frontMountCaption = find.get<tk::Control>("LabelОпораП"),
        .rearMountCaption = find.get<tk::Control>("LabelОпораЗ"),

        .colours = find.panelSwitch("GroupBoxЦвета", "N6", "N7"),
        .inputSetTable = find.panelSwitch("PanelТаблИсхДан", "N10", "N11"),
        .resultPanel = find.panelSwitch("GroupBoxРезульРасч", "N14", "N15"),
        .inputPanel = find.panelSwitch("GroupBoxИсхДан", "N18", "N19"),

        .viewer = find.get<engine::SceneViewer>("GL3DSceneViewer1"),
        .camera = find.get<engine::Camera>("GLCamera1"),
        .pivot = find.get<engine::DummyCube>("Dummy_Osi"),
        .powerUnit = find.get<engine::FreeForm>("Data"),
        .viewSelector = find.get<tk::ComboBox>("ComboBox_ИсходРезульт"),
        .flashTimer = find.get<tk::Timer>("TimerМерцание"),
        .flashPeriodTimer = find.get<tk::Timer>("TimerНачалоКонецМерцаний"),
        .flashingFields = find.each<tk::WinControl>(flashers, [](const Flasher& flasher) { return flasher.field; }),
        .flashingObjects = find.each<engine::BaseSceneObject>(flashers, [](const Flasher& flasher) { return flasher.object; }),
        .sliders = find.each<skin::SkinSlider>(colourSliders, [](const ColourSlider& slider) { return slider.slider; }),
        .reportPicture = find.get<tk::Image>("Image_Save"),

        .messageBox = find.get<skin::MessageDialog>("bsSkinMessage"),
        .reportDialog = find.get<tk::SaveDialog>("SaveDialogWord"),
        .pictureDialog = find.get<tk::SaveDialog>("SaveDialogImage"),
    };
}

} // namespace app
