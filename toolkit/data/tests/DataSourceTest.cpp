/*
 * Follows notices from a Query through the DataSource attached to it to subscribed listeners and
 * DataLinks. The tests run real queries on a small table, record the DataEvents heard and compare
 * them with an expected list or count. They also destroy query, source, link or listener in
 * different orders, even from within a notice, and check that the ones left hold no pointer to
 * what is gone and hear nothing more from it.
 */
#include "TestDatabase.h"

#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/ClassRegistry.h"
#include "toolkit/data/DataClasses.h"
#include "toolkit/data/DataLink.h"
#include "toolkit/data/DataSource.h"
#include "toolkit/data/Query.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace tk::data;
using tk::data::test::TestDatabase;

TEST(DataSource, ReportsEachChangeOnceAndNoOpsNotAtAll)
{
    const TestDatabase database;
    Connection connection;
    tk::data::test::connect(connection, database);
    connection.execute("INSERT INTO Tab_Opory (Обозначение) VALUES ('a'), ('b')");
    Query query(connection);
    query.setSql("SELECT * FROM Tab_Opory");
    DataSource source;
    // Attached before the listener subscribes, so any event of the attaching itself stays out of
    // the list.
    source.setQuery(&query);
    std::vector<DataEvent> events;
    source.subscribe([&](DataEvent event, int) { events.push_back(event); });

    query.open();
    query.next();
    query.next(); // already at the last record
    query.edit();
    query.fieldByName("ФИО").setAsText("x");
    query.fieldByName("ФИО").setAsText("x");
    query.post();
    query.close();
    // Read against the calls: open gives ActiveChanged, the first next RecordMoved, edit
    // StateChanged and the first setAsText FieldChanged; post gives UpdateData, StateChanged and
    // DataSetChanged, and close the last ActiveChanged. The second next and the repeated "x"
    // change nothing and add nothing.
    EXPECT_EQ(events, (std::vector<DataEvent> { DataEvent::ActiveChanged, DataEvent::RecordMoved,
                                                DataEvent::StateChanged, DataEvent::FieldChanged,
                                                DataEvent::UpdateData, DataEvent::StateChanged,
                                                DataEvent::DataSetChanged, DataEvent::ActiveChanged }));
}

TEST(DataSource, ListenersAndOwnersMayGoAwayInAnyOrder)
{
    const TestDatabase database;
    Connection connection;
    tk::data::test::connect(connection, database);
    auto query = std::make_unique<Query>(connection);
    query->setSql("SELECT * FROM Tab_Opory");
    DataSource source;
    source.setQuery(query.get());
    int calls = 0;
    int self = 0;
    self = source.subscribe([&](DataEvent, int) {
        ++calls;
        source.unsubscribe(self);
    });
    source.subscribe([&](DataEvent, int) { ++calls; });
    query->open();
    query->close();
    // open reaches both listeners, 2 calls, and the first unsubscribes during its own; close
    // reaches the second alone, 3 in all.
    EXPECT_EQ(calls, 3);

    query.reset();
    EXPECT_EQ(source.query(), nullptr);

    Query other(connection);
    other.setSql("SELECT * FROM Tab_Opory");
    {
        DataSource shortLived;
        shortLived.setQuery(&other);
    }
    // shortLived is gone by now; had it stayed attached to the query, this open would notify a
    // destroyed object.
    other.open();
}

// A listener may delete the query it hears of (a form that owns both, deleted by the handler):
// the query tells nothing more, to no other data source, and does nothing more.
TEST(DataSource, AListenerMayDeleteItsQuery)
{
    const TestDatabase database;
    Connection connection;
    tk::data::test::connect(connection, database);
    connection.execute("INSERT INTO Tab_Opory (Обозначение) VALUES ('a'), ('b')");
    const auto editing = [](Query& query) {
        query.edit();
        query.fieldByName("ФИО").setAsText("x");
    };
    struct Case {
        const char* name;
        std::function<void(Query&)> before;
        // The step in whose notice the query is deleted; before, which may be empty, runs while
        // the listener is still unarmed.
        std::function<void(Query&)> deleting;
    };
    const std::vector<Case> cases {
        { "moved", {}, [](Query& query) { query.next(); } },
        { "inserted", {}, [](Query& query) { query.insert(); } },
        { "posted", editing, [](Query& query) { query.post(); } },
        { "moved while edited", editing, [](Query& query) { query.next(); } },
        { "cancelled", editing, [](Query& query) { query.cancel(); } },
        { "deleted record", {}, [](Query& query) { query.remove(); } },
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        auto* query = new Query(connection);
        query->setSql("SELECT * FROM Tab_Opory");
        DataSource first;
        DataSource second;
        first.setQuery(query);
        second.setQuery(query);
        bool armed = false;
        first.subscribe([&](DataEvent, int) {
            if (armed) {
                // Cleared ahead of the delete, so that a notice sent by the query's destruction
                // cannot delete it a second time.
                armed = false;
                delete query;
            }
        });
        int heardAfter = 0;
        // Counts only while unarmed: a notice that second hears before first has deleted the query
        // adds 0, one after it adds 1.
        second.subscribe([&](DataEvent, int) { heardAfter += armed ? 0 : 1; });
        query->open();
        if (each.before)
            each.before(*query);
        armed = true;
        // Opening and preparing ran unarmed and were counted, so the count starts afresh for the
        // step under test.
        heardAfter = 0;
        each.deleting(*query);
        EXPECT_FALSE(armed);
        EXPECT_EQ(heardAfter, 0);
        EXPECT_EQ(first.query(), nullptr);
        EXPECT_EQ(second.query(), nullptr);
    }
}

TEST(DataSource, ALinkHearsItsSourceUntilEitherGoesAway)
{
    const TestDatabase database;
    Connection connection;
    tk::data::test::connect(connection, database);
    Query query(connection);
    query.setSql("SELECT * FROM Tab_Opory");
    auto source = std::make_unique<DataSource>();
    source->setQuery(&query);

    std::vector<DataEvent> heard;
    auto link = std::make_unique<DataLink>([&](DataEvent event, int) { heard.push_back(event); });
    link->setDataSource(source.get());
    EXPECT_FALSE(link->active());
    query.open();
    EXPECT_TRUE(link->active());
    EXPECT_EQ(link->query(), &query);
    // Gone first, the link no longer hears anything.
    link.reset();
    query.close();
    // Both entries come from before link.reset(); the close after it would have added a third.
    EXPECT_EQ(heard, (std::vector<DataEvent> { DataEvent::ActiveChanged, DataEvent::ActiveChanged }));

    heard.clear();
    DataLink survivor([&](DataEvent event, int) { heard.push_back(event); });
    survivor.setDataSource(source.get());
    source.reset();
    survivor.sourceDestroyed();
    EXPECT_EQ(survivor.query(), nullptr);
    query.open();
    // With the source gone, the query has no way to the link, so its open adds nothing to the two
    // entries already there.
    EXPECT_EQ(heard, (std::vector<DataEvent> { DataEvent::ActiveChanged, DataEvent::ActiveChanged }));
}

TEST(DataSource, IsAStreamableComponent)
{
    tk::data::registerDataClasses();
    const tk::ClassInfo* info = tk::getClass("TDataSource");
    ASSERT_NE(info, nullptr);
    tk::Component owner;
    auto* made = dynamic_cast<DataSource*>(info->create(&owner));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->owner(), &owner);
}
