#include "toolkit/data/controls/GridEditor.h"

#include "toolkit/data/controls/DataGrid.h"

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

GridEditor::GridEditor(DataGrid& grid) : m_grid(grid)
{
    setTabStop(false);
    setVisible(false);
    // The grid chooses what is selected when it opens the editor.
    setAutoSelect(false);
}

void GridEditor::createParams(CreateParams& params)
{
    Edit::createParams(params);
    // A plain box: the grid's cell lines frame it.
    params.exStyle &= ~static_cast<DWORD>(WS_EX_CLIENTEDGE);
    params.style &= ~static_cast<DWORD>(WS_BORDER);
}

void GridEditor::keyDown(WORD& key, ShiftState shift)
{
    Edit::keyDown(key, shift);
    if (key == 0 || !isGridKey(key) || (key == VK_TAB && !m_grid.hasOption(GridOption::Tabs)))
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
    Edit::change();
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
    m_grid.focusLeaving(reinterpret_cast<HWND>(message.wParam));
    Edit::wmKillFocus(message);
}

} // namespace tk::data
