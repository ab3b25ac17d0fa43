// The grid's in-place editor: opening it over the selected cell, writing what it holds
// into the field, and closing it.

#include "toolkit/base/ComponentWatch.h"
#include "toolkit/base/Unicode.h"
#include "toolkit/data/Query.h"
#include "toolkit/data/controls/DataGrid.h"
#include "toolkit/data/controls/GridEditor.h"

namespace tk::data {

bool DataGrid::editorMode() const
{
    return m_editorShown;
}

void DataGrid::setEditorMode(bool on)
{
    if (on == m_editorShown)
        return;
    if (on) {
        if (canEditSelected())
            showEditor();
        return;
    }
    // Writing the field runs the data source's listeners, which may delete the grid.
    const ComponentWatch<DataGrid> alive(this);
    writeEditor();
    if (alive)
        hideEditor();
}

void DataGrid::showEditor(const std::wstring* replacement)
{
    Field* field = selectedField();
    if (field == nullptr)
        return;
    if (m_editor == nullptr) {
        m_editor = new GridEditor(*this);
        m_editor->freeNotification(this);
        m_editor->setParent(this);
    }
    // Opening runs the editor's handlers (OnChange, OnResize, OnEnter), the grid's OnExit and the
    // data source's listeners; each may delete the grid or the editor, and the opening ends there.
    const ComponentWatch<DataGrid> alive(this);
    m_loadingEditor = true;
    m_editor->setFont(font());
    m_editor->setText(replacement != nullptr ? *replacement : toWide(field->asText()));
    if (!alive)
        return;
    m_loadingEditor = false;
    if (m_editor == nullptr)
        return;
    m_editorShown = true;
    m_editorModified = false;
    invalidate();
    // From here on the editor closed by a handler, or deleted, is no longer shown.
    const auto closed = [&] { return !alive || !m_editorShown; };
    placeEditor();
    if (closed())
        return;
    m_editor->show();
    if (closed())
        return;
    if (replacement != nullptr) {
        // The typed character counts as a change of the text.
        editorChanged();
        if (closed())
            return;
        m_editor->setSelStart(static_cast<int>(replacement->size()));
    } else {
        m_editor->selectAll();
    }
    if (focused())
        m_editor->setFocus();
}

void DataGrid::hideEditor()
{
    if (!m_editorShown)
        return;
    const bool hadFocus = m_editor->focused();
    m_editorShown = false;
    m_editorModified = false;
    invalidate();
    // Hiding the focused editor hands the focus on, which runs the editor's OnExit and the grid's
    // OnEnter: either may delete the grid.
    const ComponentWatch<DataGrid> alive(this);
    m_editor->hide();
    if (alive && hadFocus)
        setFocus();
}

void DataGrid::placeEditor()
{
    const Rect cell = cellRect(m_selectedIndex, currentRow());
    if (cell.isEmpty()) {
        m_editor->setBounds(0, 0, 0, 0);
        return;
    }
    m_editor->setBounds(cell.left, cell.top, cell.width(), cell.height());
}

void DataGrid::editorChanged()
{
    if (m_loadingEditor || !m_editorShown)
        return;
    // The first change puts the record into edit mode; a query that cannot be edited
    // says so, and the editor closes.
    // The data source's listeners hear of the edit, and may delete the grid.
    const ComponentWatch<DataGrid> alive(this);
    // The editor's OnChange may have deleted the query, which its data source is not told of:
    // there is nothing to edit then.
    Query* edited = query();
    if (edited == nullptr)
        return;
    try {
        edited->edit();
    } catch (...) {
        if (alive)
            hideEditor();
        throw;
    }
    if (alive)
        m_editorModified = true;
}

} // namespace tk::data
