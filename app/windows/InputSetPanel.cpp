/*
 * Saves the window's inputs as a named set in a table, loads a set back into the controls, and
 * deletes or rereads sets. Saving and loading both walk inputSetColumns(), where each column's
 * source decides which value is stored and how it is shown again. The same position in that list
 * finds the column's control among the window's parts, so the two must stay in step.
 */
#include "app/windows/InputSetPanel.h"

#include "app/InputValidation.h"
#include "app/Messages.h"
#include "app/windows/GridLayouts.h"
#include "app/windows/MainWindow.h"
#include "app/windows/MainWindowParts.h"
#include "skin/controls/SkinNumericEdit.h"

#include "toolkit/base/Unicode.h"
#include "toolkit/gui/ComboBox.h"
#include "toolkit/gui/CustomEdit.h"

namespace app {

namespace {

// The column's position in inputSetColumns(), where the window's parts keep its control.
std::size_t columnIndex(const InputSetColumn& column)
{
    // Works by address, so the argument must be an element of inputSetColumns() itself. A copy of
    // a column would give a meaningless index, which is why the callers here pass references on.
    return static_cast<std::size_t>(&column - inputSetColumns().data());
}

} // namespace

void InputSetPanel::publishHandlers()
{
    using Notify = tk::NotifyEvent::Function;
    m_window.publishHandler("ButtonСохранитьИсхДанныеClick", Notify([this](tk::Persistent*) { save(); }));
    m_window.publishHandler("ComboBoxМоделиChange", Notify([this](tk::Persistent*) { load(); }));
    m_window.publishHandler("SpeedButtonУдалитьClick", Notify([this](tk::Persistent*) { deleteSet(); }));
    m_window.publishHandler("SpeedButtonПерерисоватьClick", Notify([this](tk::Persistent*) { reread(); }));
}

void InputSetPanel::save()
{
    MainWindow& w = m_window;
    // Takes in a value still being typed before the fields are read.
    w.commitEditing();
    const MainWindowParts& parts = w.parts();
    const std::string model = tk::fromWide(parts.model.text());
    // Both refusals come before the table is narrowed, and the code after them counts on refuse
    // not returning.
    if (auto problem = inputSetProblem(tk::fromWide(parts.userFullName.text()), model))
        w.refuse(*problem);
    // A refused save leaves the table listing what it listed.
    if (w.inputSets().contains(model))
        w.refuse(messages::duplicateModel);
    w.inputSets().narrowTo(model);

    w.guarded([&] {
        MountCatalogue& mounts = w.catalogue();
        // The callback is asked for the cell of a given column. Mount data comes from the
        // catalogue's selected mounts, the date and user name from the system and the window, and
        // the rest from the column's control.
        w.inputSets().add([&](const InputSetColumn& column) -> InputSetCell {
            tk::Control* control = parts.inputSetControls[columnIndex(column)];
            switch (column.source) {
            case InputSetSource::Date:
                return tk::data::Date::today();
            case InputSetSource::FrontMount:
                return mounts.frontMountText(mountColumn::designation);
            case InputSetSource::RearMount:
                return mounts.rearMountText(mountColumn::designation);
            case InputSetSource::FieldValue:
                // The unchecked cast requires that a column with this source has a numeric edit as
                // its control. The number itself is stored, not its displayed text.
                return static_cast<skin::SkinNumericEdit*>(control)->value();
            case InputSetSource::UserName:
                return tk::fromWide(w.userName());
            case InputSetSource::FrontMountColumn:
                return mounts.frontMountText(column.mountColumn);
            case InputSetSource::RearMountColumn:
                return mounts.rearMountText(column.mountColumn);
            case InputSetSource::Model:
            case InputSetSource::FieldText:
            case InputSetSource::UserFullName:
                // These three sources leave the switch and store their control's text as it
                // stands.
                break;
            }
            return tk::fromWide(control->text());
        });
        // The table still lists the saved model alone, and so does the list afterwards.
        tk::ComboBox& models = parts.models;
        models.items().clear();
        for (const std::string& name : w.inputSets().modelNames())
            models.items().add(name);
        w.inform(messages::saved);
    });
}

void InputSetPanel::load()
{
    MainWindow& w = m_window;
    const std::string model = tk::fromWide(w.parts().models.text());
    // An empty model box is no request to load, so it is passed over without a message.
    if (model.empty())
        return;
    // Without a set of that model the fields keep what they show, and the user is told.
    if (!w.inputSets().locateModel(model))
        w.refuse(messages::noSuchModel(model));
    w.guarded([&] {
        // Reads from the row that locateModel has just made current, so nothing may move the table
        // in between.
        for (const InputSetColumn& column : inputSetColumns())
            loadColumn(w.inputSets().table(), column);
    });
}

void InputSetPanel::loadColumn(tk::data::Query& row, const InputSetColumn& column)
{
    tk::Control* control = m_window.parts().inputSetControls[columnIndex(column)];
    // The field is looked up before the switch, so also for the two sources that then show
    // nothing.
    const tk::data::Field& field = row.fieldByName(column.column);
    switch (column.source) {
    case InputSetSource::Date:
    // The stored date and user name describe the saving of the set and are not brought back into
    // the window.
    case InputSetSource::UserName:
        return;
    case InputSetSource::FrontMount:
        // The caption is put in front again here, because saving stores the bare designation.
        control->setText(L"Опора перед: " + tk::toWide(field.asText()));
        return;
    case InputSetSource::RearMount:
        control->setText(L"Опора зад: " + tk::toWide(field.asText()));
        return;
    case InputSetSource::FieldValue:
        static_cast<skin::SkinNumericEdit*>(control)->setValue(field.asNumber());
        return;
    case InputSetSource::Model:
    case InputSetSource::FieldText:
    case InputSetSource::UserFullName:
    case InputSetSource::FrontMountColumn:
    // Saving takes these mount values from the catalogue, but loading writes the stored texts into
    // the controls and leaves the catalogue's selection alone.
    case InputSetSource::RearMountColumn:
        control->setText(tk::toWide(field.asText()));
        // An integer field takes a decimal text as its nearest whole number and shows that.
        if (auto* numeric = dynamic_cast<skin::SkinNumericEdit*>(control); numeric && numeric->valueType() == skin::ValueType::Integer)
            numeric->commit();
        return;
    }
}

// Removes the table's current row, whatever model the boxes show.
void InputSetPanel::deleteSet()
{
    MainWindow& w = m_window;
    w.guarded([&] {
        w.inputSets().removeCurrent();
        w.inform(messages::deleted);
    });
}

void InputSetPanel::reread()
{
    m_window.inputSets().reread();
    // Has to follow the reread, since reopening the query loses the hidden key and the widths.
    layOutInputSetGrid(m_window.parts().inputSetGrid);
}

} // namespace app
