#pragma once
// A grid that shows the records of a data source's query, one row per record and one
// column per field (or per column of its own collection), under fixed title cells and
// beside a fixed indicator column that marks the current record and its state. The
// current record and column are the selected cell; the keyboard, the mouse, the wheel
// and the scroll bars move it. With editing allowed, typing, F2 or Enter opens an editor
// over the cell; the edit is written into the field when the editor closes or a post is
// about to run, and posted when another record becomes current. The grid follows its
// query's notifications: opened or closed, records changed, another current record.

#include "toolkit/base/FlagSet.h"
#include "toolkit/data/controls/DataBoundControl.h"
#include "toolkit/data/controls/GridColumns.h"
#include "toolkit/data/controls/GridGeometry.h"
#include "toolkit/gui/ControlFont.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tk::data {

class GridEditor;

// Indexed like the stored names of the options. AlwaysShowEditor and MultiSelect are read
// and written with layouts but change nothing: the grid opens its editor on demand and
// selects one record.
enum class GridOption {
    Editing,
    AlwaysShowEditor,
    Titles,
    Indicator,
    ColumnResize,
    ColumnLines,
    RowLines,
    Tabs,
    RowSelect,
    AlwaysShowSelection,
    ConfirmDelete,
    CancelOnExit,
    MultiSelect,
    TitleClick,
    TitleHotTrack,
};

using GridOptions = FlagSet<GridOption>;

using ColumnEvent = Event<Persistent*, Column*>;

class DataGrid : public DataBoundControl {
public:
    static constexpr GridOptions defaultOptions { GridOption::Editing, GridOption::Titles, GridOption::Indicator,
        GridOption::ColumnResize, GridOption::ColumnLines, GridOption::RowLines, GridOption::Tabs,
        GridOption::ConfirmDelete, GridOption::CancelOnExit };
    static constexpr int indicatorWidth = 11;

    explicit DataGrid(Component* owner = nullptr);
    ~DataGrid() override;

    static const ClassInfo& staticClassInfo();
    const ClassInfo& classInfo() const override { return staticClassInfo(); }

    GridColumns& columns() { return m_columns; }
    const GridColumns& columns() const { return m_columns; }
    Color fixedColor() const { return m_fixedColor; }
    void setFixedColor(Color color);
    ControlFont& titleFont() { return m_titleFont; }
    const ControlFont& titleFont() const { return m_titleFont; }
    GridOptions options() const { return m_options; }
    void setOptions(GridOptions options);
    bool hasOption(GridOption option) const { return m_options.contains(option); }
    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);

    // One row per record of the open query, plus the record being inserted; 0 when closed.
    int rowCount() const;
    // The row of the current record; -1 when there is none.
    int currentRow() const;
    int topRow() const { return m_topRow; }
    int visibleRowCount() const;
    // The current column, as an index into columns(); -1 when no column is shown.
    int selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(int index);
    // The text a cell shows (column as an index into columns()).
    std::wstring cellText(int row, int column) const;
    // The cell's rectangle in client coordinates; empty when it is not on view.
    Rect cellRect(int column, int row) const;

    bool editorMode() const;
    // Opens the editor over the selected cell (when editing is allowed) or closes it,
    // writing what it holds into the field.
    void setEditorMode(bool on);
    // The editor, once it has been opened; null again once a handler deleted it.
    GridEditor* editor() const { return m_editor; }

    ColumnEvent onTitleClick;

    // The columns or one of them changed.
    void columnsChanged();

    void notification(Component* component, Operation operation) override;

protected:
    Color defaultColor() const override { return colors::Window; }
    void dataEvent(DataEvent event, int fieldIndex) override;
    void createParams(CreateParams& params) override;
    void createHandle() override;
    void paint() override;
    void resize() override;
    void dispatch(Message& message) override;
    void wmGetDlgCode(Message& message) override;
    void wmSetCursor(Message& message) override;
    void cmWantSpecialKey(Message& message) override;
    void cmFontChanged(Message& message) override;
    void cmMouseLeave(Message& message) override;
    void keyDown(WORD& key, ShiftState shift) override;
    void keyPress(wchar_t& key) override;
    void mouseDown(MouseButton button, ShiftState shift, int x, int y) override;
    void mouseMove(ShiftState shift, int x, int y) override;
    void mouseUp(MouseButton button, ShiftState shift, int x, int y) override;
    bool mouseWheel(ShiftState shift, int delta, POINT screenPoint) override;
    void wmKillFocus(Message& message) override;

private:
    friend class GridEditor;

    // Data.
    bool hasRecords() const { return rowCount() > 0; }
    Field* selectedField() const;
    bool canEditSelected() const;
    void writeEditor();
    void moveToRow(int row);
    void moveBy(int rows);
    void deleteCurrent();

    // Keyboard.
    struct CellPosition {
        int row;
        int shownColumn;
    };
    // Where Tab (or Shift+Tab) goes from the selected cell; nothing from the last (first) one.
    std::optional<CellPosition> tabTarget(bool backwards) const;

    // Layout.
    std::vector<int> shownColumns() const;
    int shownIndexOf(int column) const;
    GridGeometry geometry() const;
    void measureRows();
    void scrollToCurrent();
    void updateScrollBars();
    void scrollVertically(int code);
    void scrollHorizontally(int code);
    void selectShown(int shownIndex);

    // Editor.
    void showEditor(const std::wstring* replacement = nullptr);
    void hideEditor();
    void placeEditor();
    void editorKey(WORD key, ShiftState shift);
    void editorChanged();
    // Focus goes from the grid or its editor to the window `next`.
    void focusLeaving(HWND next);

    // Painting.
    void paintTitles(Canvas& canvas, const GridGeometry& layout);
    void paintIndicator(Canvas& canvas, const GridGeometry& layout, int row);
    void paintCells(Canvas& canvas, const GridGeometry& layout);
    void paintLines(Canvas& canvas, const GridGeometry& layout);
    void drawFixedCell(Canvas& canvas, const Rect& rect, Color fill);
    void drawCellText(Canvas& canvas, const Rect& rect, const std::wstring& text, ColumnAlignment alignment);

    GridColumns m_columns;
    Color m_fixedColor { colors::BtnFace };
    ControlFont m_titleFont;
    GridOptions m_options { defaultOptions };
    bool m_readOnly { false };

    int m_topRow { 0 };
    int m_leftColumn { 0 };
    int m_selectedIndex { -1 };
    int m_rowHeight { 18 };
    int m_titleHeight { 18 };

    // Made on first use and deleted with the grid, or by a handler before it.
    GridEditor* m_editor { nullptr };
    bool m_editorShown { false };
    bool m_editorModified { false };
    bool m_loadingEditor { false };
    bool m_writingField { false };

    int m_resizingColumn { -1 };
    int m_pressedTitle { -1 };
    int m_hotTitle { -1 };
};

} // namespace tk::data
