// The grid's ways beyond the toolkit's: its focus coming and going with its editor, keys going
// up in it, its titles clicked, and the editor itself as a raiser.

#include "DataSweep.h"

#include "toolkit/data/controls/GridEditor.h"

#include "GuiTestSupport.h"
#include "Input.h"
#include "ScreenInput.h"
#include "WayHelpers.h"

#include <algorithm>

namespace tk::sweep {

using data::DataGrid;

void openEditor(Scene& scene)
{
    DataGrid& grid = raiserGrid(scene);
    grid.setFocus();
    testsupport::pressKey(VK_F2);
    tk::test::pumpUntil([&] { return grid.editor() != nullptr && grid.editor()->focused(); }, 1000);
    settleInput();
}

namespace {

// The grid's editor open over the first cell of a grid placed as any data-bound control: the
// editor raises, the grid is what it belongs to. The data source is left to the grid's own cases:
// the grid closes its editor as the source goes.
void placeGridEditor(Scene& scene, const ClassInfo&)
{
    placeBound(scene, DataGrid::staticClassInfo());
    DataGrid& grid = raiserGrid(scene);
    grid.setEditorMode(true);
    scene.setRaiser(grid.editor(), &grid);
}

DataGrid& editorGrid(Scene& scene)
{
    return dynamic_cast<DataGrid&>(*scene.raiserAs<data::GridEditor>().parent());
}

// The editor shut and the grid focused, for a way that opens it.
void closeEditor(Scene& scene)
{
    DataGrid& grid = editorGrid(scene);
    grid.setEditorMode(false);
    grid.setFocus();
    settleInput();
}

// The editor's ways, the first of each event (the one the suite runs) one that the grid's own
// code takes part in: a key the grid handles, the editor opened or closed by the grid, its
// column made wider.
void addGridEditorWays(Sweep& sweep)
{
    sweep.addPlacement("TGridEditor", placeGridEditor);
    const auto escape = [](Scene&) { testsupport::pressKey(VK_ESCAPE); };
    std::vector<Way> keyDown = keyWays("OnKeyDown");
    std::stable_partition(keyDown.begin(), keyDown.end(), [](const Way& way) { return way.name == "Escape"; });
    sweep.addWays("TGridEditor", "OnKeyDown", keyDown);
    // Escape goes down in the editor and up in the grid, as the editor has closed.
    sweep.addWays("TGridEditor", "OnKeyUp", without(keyWays("OnKeyUp"), "Escape"));
    std::vector<Way> leaving = focusLeavingWays();
    leaving.insert(leaving.begin(), Way { "EditorCloses", escape, focusRaiser });
    sweep.addWays("TGridEditor", "OnExit", leaving);
    sweep.addWays("TGridEditor", "OnEnter", {
        { "GridOpensEditor", [](Scene&) { testsupport::pressKey(VK_F2); }, closeEditor },
        { "Click", [](Scene& scene) { clickAt(raiserPoint(scene)); }, focusSibling },
        { "SetFocus", [](Scene& scene) { raiserWindow(scene).setFocus(); }, focusSibling },
    });
    std::vector<Way> resized = resizeWays();
    resized.insert(resized.begin(), Way { "ColumnWidened", [](Scene& scene) {
        data::Column& column = *editorGrid(scene).columns().column(editorGrid(scene).selectedIndex());
        column.setWidth(column.width() + 20);
    } });
    sweep.addWays("TGridEditor", "OnResize", resized);
    // What the box had copied is not selected in it: a paste adds nothing new.
    sweep.addWays("TGridEditor", "OnChange", without(*sweep.waysFor(Edit::staticClassInfo(), "OnChange"), "Paste"));
    // The grid opening its editor again loads the field's text over what the editor last held:
    // the editor's OnChange runs within the opening.
    sweep.addWays("TGridEditor", "OnChange", {
        inSuite({ "GridReopensEditor", [](Scene& scene) { editorGrid(scene).setEditorMode(true); },
            [](Scene& scene) {
                auto& editor = scene.raiserAs<data::GridEditor>();
                editor.setFocus();
                editor.setText(L"changed");
                testsupport::pressKey(VK_ESCAPE);
                settleInput();
            } }),
    });
}

// Tab leaves a grid from its last cell only: the grid's Tab way goes there first.
std::vector<Way> gridLeavingWays()
{
    std::vector<Way> ways = focusLeavingWays();
    for (Way& way : ways)
        if (way.name == "Tab")
            way.prepare = [own = way.prepare](Scene& scene) {
                own(scene);
                testsupport::pressKey(VK_END, { VK_CONTROL });
                testsupport::pressKey(VK_END);
                DataGrid& grid = raiserGrid(scene);
                tk::test::pumpUntil([&] {
                    return grid.currentRow() == grid.rowCount() - 1 && grid.selectedIndex() == grid.columns().count() - 1;
                }, 1000);
            };
    return ways;
}

// A key that goes up in the grid itself: a letter or Enter opens the cell's editor, which takes
// the key going up.
std::vector<Way> gridKeyUpWays()
{
    std::vector<Way> ways;
    for (Way& way : keyWays("OnKeyDown"))
        if (way.name != "Letter" && way.name != "Enter")
            ways.push_back(std::move(way));
    return ways;
}

// The grid's focus comes and goes with its editor: the ways that open and close the editor
// come first, as the grid's own code takes part in them.
void addGridFocusWays(Sweep& sweep)
{
    std::vector<Way> entering = focusEnteringWays();
    entering.insert(entering.begin(), {
        { "EditorCloses", [](Scene&) { testsupport::pressKey(VK_ESCAPE); }, openEditor },
        { "EditorClosesByEnter", [](Scene&) { testsupport::pressKey(VK_RETURN); }, openEditor },
        { "EditorClosesAsRecordMoves", [](Scene& scene) { raiserGrid(scene).dataSource()->query()->next(); }, openEditor },
        // The next case's placement opens the query again.
        { "EditorClosesAsQueryCloses", [](Scene& scene) { raiserGrid(scene).dataSource()->query()->close(); }, openEditor },
        // A program turning editing off closes the editor, which hands the focus back.
        { "EditingTurnedOff", [](Scene& scene) {
             DataGrid& grid = raiserGrid(scene);
             grid.setOptions(grid.options() - data::GridOption::Editing);
         },
            openEditor },
    });
    sweep.addWays("TDBGrid", "OnEnter", entering);
    std::vector<Way> leaving = gridLeavingWays();
    leaving.insert(leaving.begin(), {
        { "OpensEditor", [](Scene&) { testsupport::pressKey(VK_F2); }, focusRaiser },
        { "TypingOpensEditor", [](Scene&) { testsupport::typeText(L"7"); }, focusRaiser },
    });
    sweep.addWays("TDBGrid", "OnExit", leaving);
}

} // namespace

void addGridWays(Sweep& sweep)
{
    addGridFocusWays(sweep);
    addGridEditorWays(sweep);
    sweep.addWays("TDBGrid", "OnKeyUp", gridKeyUpWays());
    sweep.addWays("TDBGrid", "OnTitleClick", {
        { "ClickTitle", [](Scene& scene) {
             auto& grid = scene.raiserAs<DataGrid>();
             const Rect title = grid.cellRect(1, -1);
             clickAt(screenPoint(grid, { title.left + 10, title.top + 5 }));
         },
            [](Scene& scene) {
                auto& grid = scene.raiserAs<DataGrid>();
                grid.setOptions(grid.options() | data::GridOption::TitleClick);
                moveAndSettle(panelSpot(scene));
            } },
    });
}

} // namespace tk::sweep
