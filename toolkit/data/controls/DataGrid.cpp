/*
 * Maps grid rows to query records and keeps the column selection and the in-place editor in step
 * with the query. A record being inserted takes a row of its own, so rows below it are one ahead
 * of their record index. Query events arrive in dataEvent(), which closes, reloads or writes back
 * the editor and then repaints and scrolls. Many of these calls run handlers that may delete the
 * grid, so code that goes on using members afterwards checks a ComponentWatch first.
 */
#include "toolkit/data/controls/DataGrid.h"

#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/base/Properties.h"
#include "toolkit/base/Unicode.h"
#include "toolkit/data/Query.h"
#include "toolkit/data/controls/DataControlNames.h"
#include "toolkit/data/controls/GridEditor.h"
#include "toolkit/gui/ColorProperty.h"

#include <algorithm>

namespace tk::data {

const ClassInfo& DataGrid::staticClassInfo()
{
    static const ClassInfo info("TDBGrid", &DataBoundControl::staticClassInfo(),
        {
            objectProperty<DataGrid>("Columns", [](const DataGrid& g) { return &g.columns(); })
                .stored([](const DataGrid& g) { return !g.columns().isDefault(); }),
            objectProperty<DataGrid>("TitleFont", [](const DataGrid& g) { return &g.titleFont(); }),
            colorProperty<DataGrid>("FixedColor", &DataGrid::fixedColor, &DataGrid::setFixedColor)
                .defaultValue(colors::BtnFace),
            setProperty<DataGrid>("Options", &DataGrid::options, &DataGrid::setOptions, dataControlNames().gridOptions)
                .defaultValue(defaultOptions),
            property<DataGrid>("ReadOnly", &DataGrid::readOnly, &DataGrid::setReadOnly).defaultValue(false),
            eventProperty<DataGrid>("OnTitleClick", &DataGrid::onTitleClick),
        },
        [](Component* owner) { return new DataGrid(owner); });
    return info;
}

DataGrid::DataGrid(Component* owner)
    : DataBoundControl(owner)
    , m_columns(*this)
{
    setBounds(0, 0, 320, 120);
    setColor(colors::Window);
    setTabStop(true);
    // A new title font can change the row heights, so they are measured again before repainting.
    m_titleFont.onChange = [this](GdiObject&) {
        measureRows();
        invalidate();
    };
}

DataGrid::~DataGrid()
{
    // The editor is a child window: it goes before the grid's window does.
    delete m_editor;
}

void DataGrid::notification(Component* component, Operation operation)
{
    DataBoundControl::notification(component, operation);
    // A handler deleted the editor: the grid opens a new one when next asked.
    if (operation == Operation::Remove && component != nullptr && component == m_editor) {
        // The pointer and both flags are cleared together, so no later event writes back from a
        // deleted editor.
        m_editor = nullptr;
        m_editorShown = false;
        m_editorModified = false;
    }
}

void DataGrid::setFixedColor(Color color)
{
    if (color == m_fixedColor)
        return;
    m_fixedColor = color;
    invalidate();
}

void DataGrid::setOptions(GridOptions options)
{
    if (options == m_options)
        return;
    m_options = options;
    if (!hasOption(GridOption::Editing)) {
        // The focus going back from the editor runs OnEnter, which may delete the grid.
        const ComponentWatch<DataGrid> alive(this);
        hideEditor();
        if (!alive)
            return;
    }
    measureRows();
}

void DataGrid::setReadOnly(bool readOnly)
{
    if (readOnly == m_readOnly)
        return;
    m_readOnly = readOnly;
    // Hiding the editor may delete the grid, so this stays the last step and nothing is touched
    // after it.
    if (readOnly)
        hideEditor();
}

int DataGrid::rowCount() const
{
    const Query* shown = query();
    if (shown == nullptr || !shown->isOpen())
        return 0;
    // Three records with an insert in progress make four rows.
    return shown->recordCount() + (shown->insertIndex() >= 0 ? 1 : 0);
}

int DataGrid::currentRow() const
{
    const Query* shown = query();
    if (shown == nullptr || !shown->isOpen())
        return -1;
    if (shown->insertIndex() >= 0)
        return shown->insertIndex();
    // Record numbers start at 1 and rows at 0, so record 3 is row 2.
    return shown->recordNumber() - 1;
}

int DataGrid::visibleRowCount() const
{
    return geometry().visibleRowCount();
}

void DataGrid::setSelectedIndex(int index)
{
    // A column that is not shown has a negative shown index and cannot be selected.
    const int shownIndex = shownIndexOf(index);
    if (shownIndex < 0 || index == m_selectedIndex)
        return;
    selectShown(shownIndex);
}

std::wstring DataGrid::cellText(int row, int column) const
{
    Query* shown = query();
    if (shown == nullptr || !shown->isOpen() || row < 0 || row >= rowCount() || column < 0 || column >= m_columns.count())
        return {};
    const Field* field = m_columns.column(column)->field();
    if (field == nullptr)
        return {};
    // The current row shows the record being edited or inserted.
    if (row == currentRow() && (shown->state() == QueryState::Edit || shown->state() == QueryState::Insert))
        return toWide(field->asText());
    const int insertAt = shown->insertIndex();
    // With an insert at row 2, row 3 shows record 2 and row 1 still shows record 1. Row 2 itself
    // is the current row and is answered above from the field.
    const int record = insertAt >= 0 && row > insertAt ? row - 1 : row;
    return toWide(field->textOf(shown->recordValue(record, field->index())));
}

Rect DataGrid::cellRect(int column, int row) const
{
    const int shownIndex = shownIndexOf(column);
    if (shownIndex < 0 || row >= rowCount())
        return {};
    const GridGeometry layout = geometry();
    const Rect rect = layout.cellRect(shownIndex, row);
    // Rows scrolled past the bottom have no rectangle: with top row 5 and 4 visible rows, row 9
    // gives an empty one. Negative rows skip this test.
    if (row >= 0 && row >= m_topRow + layout.visibleRowCount())
        return {};
    return rect;
}

void DataGrid::columnsChanged()
{
    // The selection moves only when its column is gone or hidden, or when there was none; it then
    // goes to the first shown column, or to -1 if none is shown. The count is tested first so that
    // column() gets a valid index.
    if (m_selectedIndex >= m_columns.count() || (m_selectedIndex >= 0 && !m_columns.column(m_selectedIndex)->visible())
        || m_selectedIndex < 0) {
        const std::vector<int> shown = shownColumns();
        m_selectedIndex = shown.empty() ? -1 : shown.front();
        m_leftColumn = 0;
    }
    updateScrollBars();
    invalidate();
    if (m_editorShown)
        placeEditor();
}

void DataGrid::dataEvent(DataEvent event, int fieldIndex)
{
    // Closing or reloading the editor runs its handlers and the grid's, which may delete the grid.
    const ComponentWatch<DataGrid> alive(this);
    switch (event) {
    case DataEvent::ActiveChanged:
        hideEditor();
        if (!alive)
            return;
        m_columns.followFields(query());
        m_topRow = 0;
        break;
    case DataEvent::UpdateData:
        // The query wants pending text now, so the editor stays open and nothing is repainted.
        writeEditor();
        return;
    case DataEvent::FieldChanged:
        // Reloads the editor when its own field changes from elsewhere. While writeEditor() is
        // storing the text, m_writingField stops this echo from reloading the editor.
        if (m_editorShown && !m_writingField && selectedField() != nullptr && selectedField()->index() == fieldIndex)
            showEditor();
        break;
    case DataEvent::StateChanged:
    case DataEvent::DataSetChanged:
    case DataEvent::RecordMoved:
        // A state change closes the editor only on the return to Browse; entering Edit or Insert
        // leaves it open for typing.
        if (!m_writingField && (event != DataEvent::StateChanged || query()->state() == QueryState::Browse))
            hideEditor();
        break;
    }
    if (!alive)
        return;
    invalidate();
    scrollToCurrent();
}

Field* DataGrid::selectedField() const
{
    if (m_selectedIndex < 0 || m_selectedIndex >= m_columns.count())
        return nullptr;
    return m_columns.column(m_selectedIndex)->field();
}

bool DataGrid::canEditSelected() const
{
    // A non-null selectedField() also proves that m_selectedIndex is in range, so it must be
    // tested before column() is called.
    return hasOption(GridOption::Editing) && !m_readOnly && hasRecords() && selectedField() != nullptr
        && !m_columns.column(m_selectedIndex)->readOnly();
}

void DataGrid::writeEditor()
{
    if (!m_editorShown || !m_editorModified)
        return;
    Field* field = selectedField();
    if (field == nullptr)
        return;
    // The data source's listeners hear of the field, and may delete the grid.
    const ComponentWatch<DataGrid> alive(this);
    // Set during the store so that the resulting events neither reload nor hide the editor.
    m_writingField = true;
    try {
        field->setAsText(fromWide(m_editor->text()));
    } catch (...) {
        // If the field rejects the text, only this flag is reset; m_editorModified stays true, so
        // the text still counts as unsaved.
        if (alive)
            m_writingField = false;
        throw;
    }
    if (!alive)
        return;
    m_writingField = false;
    m_editorModified = false;
}

void DataGrid::moveToRow(int row)
{
    Query* shown = query();
    if (shown == nullptr || !shown->isOpen() || row == currentRow())
        return;
    row = std::clamp(row, 0, rowCount() - 1);
    if (row == currentRow())
        return;
    // Leaving an inserted row that is above the target shifts the records up by one.
    const int insertAt = shown->insertIndex();
    const int record = insertAt >= 0 && row > insertAt ? row - 1 : row;
    // With an insert at row 2, row 4 is record index 3 and so record number 4; row 1 becomes
    // number 2.
    shown->setRecordNumber(record + 1);
}

void DataGrid::moveBy(int rows)
{
    // A current row of -1 counts as row 0, so moving by 1 goes to row 1; moveToRow() clamps a
    // target beyond either end.
    if (hasRecords())
        moveToRow(std::max(currentRow(), 0) + rows);
}

void DataGrid::deleteCurrent()
{
    Query* shown = query();
    if (shown == nullptr || !shown->isOpen() || !hasRecords() || m_readOnly)
        return;
    // A false answer can also mean that the grid is gone or shows another query, so return without
    // touching members.
    if (hasOption(GridOption::ConfirmDelete) && !confirmDeleteOf(*shown))
        return;
    shown->remove();
}

} // namespace tk::data
