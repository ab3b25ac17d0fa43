// The grid's in-place editor: opening it over the selected cell, writing what it holds
// into the field, and closing it.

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
    writeEditor();
    hideEditor();
}

void DataGrid::showEditor(const std::wstring* replacement)
{
    Field* field = selectedField();
    if (field == nullptr)
        return;
    if (m_editor == nullptr) {
        m_editor = std::make_unique<GridEditor>(*this);
        m_editor->setParent(this);
    }
    m_loadingEditor = true;
    m_editor->setFont(font());
    m_editor->setText(replacement != nullptr ? *replacement : toWide(field->asText()));
    m_loadingEditor = false;
    m_editorShown = true;
    m_editorModified = false;
    placeEditor();
    m_editor->show();
    if (replacement != nullptr) {
        // The typed character counts as a change of the text.
        editorChanged();
        m_editor->setSelStart(static_cast<int>(replacement->size()));
    } else {
        m_editor->selectAll();
    }
    if (focused())
        m_editor->setFocus();
    invalidate();
}

void DataGrid::hideEditor()
{
    if (!m_editorShown)
        return;
    const bool hadFocus = m_editor->focused();
    m_editorShown = false;
    m_editorModified = false;
    m_editor->hide();
    if (hadFocus)
        setFocus();
    invalidate();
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
    Query* edited = query();
    try {
        edited->edit();
    } catch (...) {
        hideEditor();
        throw;
    }
    m_editorModified = true;
}

} // namespace tk::data
