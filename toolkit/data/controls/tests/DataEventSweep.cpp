// Every event of the classes the data-bound controls register beyond the toolkit's (the grid,
// its columns, the navigator and the data source), and the data source's listeners, raised in
// every way the sweep knows with a handler that deletes what raised it, its parent, its form or
// the data source it shows. The controls show a query of a small database made for the run.

#include "TestDatabase.h"

#include "toolkit/data/Connection.h"
#include "toolkit/data/ConnectionString.h"
#include "toolkit/data/DataSource.h"
#include "toolkit/data/Query.h"
#include "toolkit/data/controls/DataControlClasses.h"
#include "toolkit/data/controls/DataGrid.h"
#include "toolkit/data/controls/DataNavigator.h"
#include "toolkit/gui/GuiClasses.h"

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

// A data-bound control in the panel on a data source of the form, which a handler may delete
// as well.
void placeBound(Scene& scene, const ClassInfo& info)
{
    Form& form = scene.makeForm();
    DataSource* source = makeSource(form);
    auto* control = dynamic_cast<data::DataBoundControl*>(info.create(&form));
    control->setDataSource(source);
    scene.placeInPanel(control);
    scene.addTarget("DataSource", source);
}

// A navigator whose buttons only move through the records: a click in its middle asks nothing.
void placeNavigator(Scene& scene, const ClassInfo& info)
{
    placeBound(scene, info);
    scene.raiserAs<data::DataNavigator>().setVisibleButtons(
        { data::NavigatorButton::First, data::NavigatorButton::Prior, data::NavigatorButton::Next, data::NavigatorButton::Last });
}

DataGrid& raiserGrid(Scene& scene)
{
    return scene.raiserAs<DataGrid>();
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

void placeSource(Scene& scene, const ClassInfo&)
{
    Form& form = scene.makeForm();
    scene.setRaiser(makeSource(form), nullptr);
}

DataSource& raiserSource(Scene& scene)
{
    return scene.raiserAs<DataSource>();
}

void addDataWays(Sweep& sweep)
{
    sweep.addPlacement("TDataBoundControl", placeBound);
    sweep.addPlacement("TDBNavigator", placeNavigator);
    sweep.addPlacement("TDataSource", placeSource);
    sweep.addWays("TDBGrid", "OnEnter", focusEnteringWays());
    sweep.addWays("TDBGrid", "OnExit", gridLeavingWays());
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
    return sweep.run(argc, argv, classesRegisteredBy(data::registerDataControlClasses));
}
