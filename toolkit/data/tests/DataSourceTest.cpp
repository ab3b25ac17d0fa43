#include "TestDatabase.h"

#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/ClassRegistry.h"
#include "toolkit/data/DataClasses.h"
#include "toolkit/data/DataLink.h"
#include "toolkit/data/DataSource.h"
#include "toolkit/data/Query.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(calls, 3);

    query.reset();
    EXPECT_EQ(source.query(), nullptr);

    Query other(connection);
    other.setSql("SELECT * FROM Tab_Opory");
    {
        DataSource shortLived;
        shortLived.setQuery(&other);
    }
    other.open();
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
    EXPECT_EQ(heard, (std::vector<DataEvent> { DataEvent::ActiveChanged, DataEvent::ActiveChanged }));

    heard.clear();
    DataLink survivor([&](DataEvent event, int) { heard.push_back(event); });
    survivor.setDataSource(source.get());
    source.reset();
    survivor.sourceDestroyed();
    EXPECT_EQ(survivor.query(), nullptr);
    query.open();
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
