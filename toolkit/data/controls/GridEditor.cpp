#include "toolkit/data/controls/GridEditor.h"

#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/data/controls/DataGrid.h"
#include "toolkit/gui/Form.h"

namespace tk::data {

namespace {

bool isGridKey(WORD key)
{
    switch (key) {
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_F2:
        return true;
    default:
        return false;
    }
}

} // namespace

const ClassInfo& GridEditor::staticClassInfo()
{
    static const ClassInfo info("TGridEditor", &Edit::staticClassInfo(), {});
    return info;
}

GridEditor::GridEditor(DataGrid& grid) : m_grid(grid)
{
    setTabStop(false);
    setVisible(false);
    // The grid chooses what is selected when it opens the editor.
    setAutoSelect(false);
}

GridEditor::~GridEditor()
{
    // The form owns the grid but not its editor, so it would not hear that the editor goes: told
    // here, it lets go of the editor as its active control.
    if (Form* form = parentForm())
        form->notification(this, Operation::Remove);
}

void GridEditor::createParams(CreateParams& params)
{
    Edit::createParams(params);
    // A plain box: the grid's cell lines frame it.
    params.exStyle &= ~static_cast<DWORD>(WS_EX_CLIENTEDGE);
    params.style &= ~static_cast<DWORD>(WS_BORDER);
}

// The editor hands keys, changes and the focus leaving on to the grid only if its own handlers
// left it (and the grid, its parent).

void GridEditor::keyDown(WORD& key, ShiftState shift)
{
    const ComponentWatch<GridEditor> alive(this);
    Edit::keyDown(key, shift);
    if (!alive || key == 0 || !isGridKey(key) || (key == VK_TAB && !m_grid.hasOption(GridOption::Tabs)))
        return;
    m_grid.editorKey(key, shift);
    key = 0;
}

void GridEditor::keyPress(wchar_t& key)
{
    Edit::keyPress(key);
    // The grid took Enter, Escape and Tab already; the text box would only beep.
    if (key == L'\r' || key == L'\x1b' || key == L'\t')
        key = 0;
}

void GridEditor::change()
{
    const ComponentWatch<GridEditor> alive(this);
    Edit::change();
    if (alive)
        m_grid.editorChanged();
}

void GridEditor::cmWantSpecialKey(Message& message)
{
    message.result = message.wParam == VK_RETURN || message.wParam == VK_ESCAPE
            || (message.wParam == VK_TAB && m_grid.hasOption(GridOption::Tabs))
        ? 1
        : 0;
}

void GridEditor::wmGetDlgCode(Message& message)
{
    Edit::wmGetDlgCode(message);
    message.result |= DLGC_WANTARROWS | DLGC_WANTCHARS | (m_grid.hasOption(GridOption::Tabs) ? DLGC_WANTTAB : 0);
}

void GridEditor::wmKillFocus(Message& message)
{
    // Dropping an inserted record runs the data source's listeners, which may delete the form.
    const ComponentWatch<GridEditor> alive(this);
    m_grid.focusLeaving(reinterpret_cast<HWND>(message.wParam));
    if (alive)
        Edit::wmKillFocus(message);
}

} // namespace tk::data
