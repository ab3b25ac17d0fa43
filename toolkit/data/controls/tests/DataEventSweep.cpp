// Every event of the classes the data-bound controls register beyond the toolkit's (the grid,
// its columns, the navigator and the data source) and of the grid's editor, and the data
// source's listeners, raised in every way the sweep knows with a handler that deletes what
// raised it, its parent, its form or the data source it shows. The controls show a query of a
// small database made for the run.

#include "TestDatabase.h"

#include "toolkit/data/Connection.h"
#include "toolkit/data/ConnectionString.h"
#include "toolkit/data/DataSource.h"
#include "toolkit/data/Query.h"
#include "toolkit/data/controls/DataControlClasses.h"
#include "toolkit/data/controls/DataGrid.h"
#include "toolkit/data/controls/DataNavigator.h"
#include "toolkit/data/controls/GridEditor.h"
#include "toolkit/gui/GuiClasses.h"

#include "DataSweep.h"
#include "GuiTestSupport.h"
#include "Input.h"
#include "ScreenInput.h"
#include "TestFolder.h"
#include "ToolkitWays.h"
#include "WayHelpers.h"

#include <array>
#include <filesystem>

namespace {

using namespace tk;
using namespace tk::sweep;
using tk::data::DataGrid;
using tk::data::DataSource;
using tk::data::Query;

// A database of three mounts made once for the run, and the query every case's data source
// shows.
class SweptRecords {
public:
    SweptRecords()
    {
        std::filesystem::remove(m_path);
        static constexpr std::array<std::uint8_t, 4> salt { 5, 6, 7, 8 };
        data::Connection::createDatabase(m_path, "", salt);
        m_connection.setConnectionString(data::ConnectionString::forDatabase(m_path, ""));
        m_connection.execute(data::test::mountTableSql);
        m_connection.execute("INSERT INTO Tab_Opory (Обозначение, \"Длина(m)\") VALUES "
                             "('418270-3304021', 0.095), ('317053-3304021', 0.08), ('5790-2004010', 0.1)");
        m_query.setSql("SELECT * FROM Tab_Opory");
    }
    ~SweptRecords()
    {
        m_query.close();
        m_connection.close();
        std::filesystem::remove(m_path);
    }

    // The query open on its first record, browsing.
    Query& query()
    {
        if (!m_query.isOpen())
            m_query.open();
        if (m_query.state() != data::QueryState::Browse)
            m_query.cancel();
        m_query.first();
        return m_query;
    }

private:
    std::string m_path { (testsupport::testFolder() / "toolkit-data-event-sweep.db").string() };
    data::Connection m_connection;
    Query m_query { m_connection };
};

SweptRecords& records()
{
    static SweptRecords made;
    return made;
}

DataSource* makeSource(Form& form)
{
    auto* source = new DataSource(&form);
    source->setQuery(&records().query());
    return source;
}

} // namespace

namespace tk::sweep {

void placeBound(Scene& scene, const ClassInfo& info)
{
    Form& form = scene.makeForm();
    DataSource* source = makeSource(form);
    auto* control = dynamic_cast<data::DataBoundControl*>(info.create(&form));
    control->setDataSource(source);
    scene.placeInPanel(control);
    scene.addTarget("DataSource", source);
}

} // namespace tk::sweep

namespace {

// A navigator whose buttons only move through the records: a click in its middle asks nothing.
void placeNavigator(Scene& scene, const ClassInfo& info)
{
    placeBound(scene, info);
    scene.raiserAs<data::DataNavigator>().setVisibleButtons(
        { data::NavigatorButton::First, data::NavigatorButton::Prior, data::NavigatorButton::Next, data::NavigatorButton::Last });
}

void placeSource(Scene& scene, const ClassInfo&)
{
    Form& form = scene.makeForm();
    scene.setRaiser(makeSource(form), nullptr);
}

// The navigator's Delete button clicked; while its question waits, the navigator is sized and
// the question answered yes.
void sizeWhileDeleteAsked(Scene& scene)
{
    auto& navigator = scene.raiserAs<data::DataNavigator>();
    auto watch = std::make_shared<ComponentWatch<data::DataNavigator>>(&navigator);
    Scene::later(250, [watch] {
        if (data::DataNavigator* sized = watch->get())
            sized->setBounds(sized->left(), sized->top(), sized->width() + 10, sized->height());
        testsupport::pressKey('Y');
    });
    const Rect button = navigator.buttonRect(data::NavigatorButton::Delete);
    clickAt(screenPoint(navigator, { (button.left + button.right) / 2, (button.top + button.bottom) / 2 }));
}

DataSource& raiserSource(Scene& scene)
{
    return scene.raiserAs<DataSource>();
}

// What a data-bound control's own input does to its query reaches the listeners a program
// subscribed to the control's data source: a navigator's button, a grid's cell clicked, Tab
// to the next row, an edit written or begun.
void addSourceListenerWays(Sweep& sweep)
{
    sweep.addCodeEvent(data::DataBoundControl::staticClassInfo(), "SourceListener", [](Component& raiser, std::function<void()> call) {
        dynamic_cast<data::DataBoundControl&>(raiser).dataSource()->subscribe([call](data::DataEvent, int) { call(); });
    });
    sweep.addWays("TDBNavigator", "SourceListener", {
        { "ClickNext", [](Scene& scene) {
             auto& navigator = scene.raiserAs<data::DataNavigator>();
             const Rect next = navigator.buttonRect(data::NavigatorButton::Next);
             clickAt(screenPoint(navigator, { (next.left + next.right) / 2, (next.top + next.bottom) / 2 }));
         } },
    });
    const auto cancelEdit = [](Scene&) { records().query(); };
    const Way typing { "Typing", [](Scene&) { testsupport::typeText(L"7"); }, focusRaiser, cancelEdit };
    const Way editorWritten { "EditorWritten", [](Scene&) { testsupport::pressKey(VK_RETURN); },
        [](Scene& scene) {
            openEditor(scene);
            testsupport::typeText(L"7");
            settleInput();
        },
        cancelEdit };
    sweep.addWays("TDBGrid", "SourceListener", {
        { "ClickCell", [](Scene& scene) {
             DataGrid& grid = raiserGrid(scene);
             const Rect cell = grid.cellRect(grid.selectedIndex(), 1);
             clickAt(screenPoint(grid, { cell.left + 5, cell.top + cell.height() / 2 }));
         } },
        { "TabToNextRow", [](Scene&) { testsupport::pressKey(VK_TAB); },
            [](Scene& scene) {
                focusRaiser(scene);
                testsupport::pressKey(VK_END);
                settleInput();
            } },
        typing,
        // A listener fails as the first key begins the edit: the grid closes its editor as the
        // exception passes.
        withFailingHandler(typing),
        // Closing the editor writes the field: the listener runs before the editor closes.
        inSuite(editorWritten),
        withFailingHandler(editorWritten),
        // Leaving the grid drops a record inserted and not yet written to.
        { "LeavingDropsInsert", [](Scene& scene) { scene.sibling().setFocus(); },
            [](Scene& scene) {
                focusRaiser(scene);
                scene.sibling();
                raiserGrid(scene).dataSource()->query()->insert();
                settleInput();
            },
            cancelEdit },
        // The same from the grid's editor, open over the record inserted.
        { "EditorLeavingDropsInsert", [](Scene& scene) { scene.sibling().setFocus(); },
            [](Scene& scene) {
                scene.sibling();
                focusRaiser(scene);
                raiserGrid(scene).dataSource()->query()->insert();
                openEditor(scene);
            },
            cancelEdit },
    });
}

void addDataWays(Sweep& sweep)
{
    sweep.addPlacement("TDataBoundControl", placeBound);
    sweep.addPlacement("TDBNavigator", placeNavigator);
    sweep.addPlacement("TDataSource", placeSource);
    addGridWays(sweep);
    addSourceListenerWays(sweep);
    std::vector<Way> navigatorSizes = resizeWays();
    navigatorSizes.push_back({ "WhileDeleteAsked", sizeWhileDeleteAsked, [](Scene& scene) {
        scene.raiserAs<data::DataNavigator>().setVisibleButtons({ data::NavigatorButton::Delete });
    } });
    sweep.addWays("TDBNavigator", "OnResize", navigatorSizes);
    // The data source's listeners hear of every change of its query; user code subscribes
    // to them as the data-bound controls do.
    sweep.addCodeEvent(DataSource::staticClassInfo(), "Listener", [](Component& raiser, std::function<void()> call) {
        dynamic_cast<DataSource&>(raiser).subscribe([call](data::DataEvent, int) { call(); });
    });
    sweep.addWays("TDataSource", "Listener", {
        { "NextRecord", [](Scene& scene) { raiserSource(scene).query()->next(); } },
        // A control linked after the program's listener hears of the change after it.
        { "NextRecordControlLinked", [](Scene& scene) {
             auto* navigator = new data::DataNavigator(scene.form());
             navigator->setParent(&scene.panel());
             navigator->setDataSource(&raiserSource(scene));
             raiserSource(scene).query()->next();
         } },
        { "Refresh", [](Scene& scene) { raiserSource(scene).query()->refresh(); } },
        { "Edit", [](Scene& scene) { raiserSource(scene).query()->edit(); },
            {}, [](Scene&) { records().query(); } },
    });
}

} // namespace

int main(int argc, char** argv)
{
    tk::registerGuiClasses();
    Sweep sweep;
    addToolkitWays(sweep);
    addDataWays(sweep);
    // The grid makes its editor itself, and no layout names it: it is swept beside the classes
    // the library registers.
    std::vector<const ClassInfo*> classes = classesRegisteredBy(data::registerDataControlClasses);
    classes.push_back(&data::GridEditor::staticClassInfo());
    return sweep.run(argc, argv, classes);
}
