/*
 * Exercises a query that holds its selected rows, a current record and a pending edit, against a
 * real database file. The fixture stores three records and opens the query on them; the tests then
 * move, edit, insert, delete and locate, and many compare the outcome with the table as a second
 * query reads it. An edit runs from insert() or edit() through field writes to post(), or to
 * cancel(), which drops it. Listeners attached through a DataSource run inside those calls and may
 * write fields or end the edit.
 */
#include "TestDatabase.h"

#include "toolkit/base/Exception.h"
#include "toolkit/data/DataSource.h"
#include "toolkit/data/Query.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace tk::data;
using tk::data::test::TestDatabase;
using ::testing::HasSubstr;

namespace {

class QueryTest : public ::testing::Test {
protected:
    // The rows leave out Код, so the database numbers them 1 to 3, and the tests count on keys and
    // record numbers agreeing at the start. The connection's settings expect a decimal comma in
    // text, unlike the SQL literals here.
    void SetUp() override
    {
        tk::data::test::connect(connection, database);
        connection.execute("INSERT INTO Tab_Opory (Обозначение, \"Длина(m)\", \"ЖёсткостьR(N/m)\", "
                           "\"Жёсткостьt(N/m)\", ФИО, Пользователь, Дата) VALUES "
                           "('418270-3304021', 0.095, 1200000, 450000, 'Иванов И.И.', 'ivanov', '2024-03-14'), "
                           "('317053-3304021', 0.08, 900000, 300000, 'Иванов И.И.', 'ivanov', '2024-03-15'), "
                           "('Опора передняя ТоРВ', 0.1, 1000000, 400000, 'Петров', 'petrov', '2024-04-01')");
        query.setSql("SELECT * FROM Tab_Opory");
        query.open();
    }

    // The rows as the database holds them now, read by a query of their own.
    std::vector<std::string> storedDesignations()
    {
        // A second query sees what the table holds: an edit still pending in the fixture's query
        // does not show here. Sorting by key lets tests compare the result as a whole list.
        Query reader(connection);
        reader.setSql("SELECT Обозначение FROM Tab_Opory ORDER BY Код");
        reader.open();
        std::vector<std::string> designations;
        for (; !reader.eof(); reader.next())
            designations.push_back(reader.field(0).asText());
        return designations;
    }

    // Runs a whole insert up to post(). Код stays unwritten so that the database assigns it, and
    // the length is user text that needs the decimal comma: "0,105" is stored as 0.105.
    void insertMount(const std::string& designation, const std::string& length)
    {
        query.insert();
        query.fieldByName("Обозначение").setAsText(designation);
        query.fieldByName("Длина(m)").setAsText(length);
        query.fieldByName("ЖёсткостьR(N/m)").setAsText("1500000");
        query.fieldByName("Жёсткостьt(N/m)").setAsText("500000");
        query.fieldByName("ФИО").setAsText("Сидоров");
        query.fieldByName("Пользователь").setAsText("sidorov");
        query.fieldByName("Дата").setAsDate(Date { 2024, 5, 6 });
        query.post();
    }

    // Keep this order: the query is built on the connection, and as members are destroyed in
    // reverse, both are gone before the file is removed.
    TestDatabase database;
    Connection connection;
    Query query { connection };
};

// Returns "no error" when nothing is thrown, so that a HasSubstr check fails with a readable
// reason. An exception of another type passes through and fails the test.
template <typename Action>
std::string errorOf(Action action)
{
    try {
        action();
    } catch (const tk::Exception& error) {
        return error.message();
    }
    return "no error";
}

} // namespace

TEST_F(QueryTest, NavigatesRecordsWithBofAndEof)
{
    EXPECT_EQ(query.recordCount(), 3);
    EXPECT_EQ(query.fieldCount(), 8);
    EXPECT_EQ(query.recordNumber(), 1);
    EXPECT_TRUE(query.bof());
    EXPECT_FALSE(query.eof());
    query.next();
    query.next();
    EXPECT_EQ(query.recordNumber(), 3);
    EXPECT_FALSE(query.eof());
    // Arriving at record 3 is not yet the end. One more next() sets eof() and leaves record 3
    // current, whereas last() further down sets it at once.
    query.next();
    EXPECT_TRUE(query.eof());
    EXPECT_EQ(query.recordNumber(), 3);
    query.setRecordNumber(2);
    EXPECT_EQ(query.fieldByName("Обозначение").asText(), "317053-3304021");
    query.prior();
    query.prior();
    EXPECT_TRUE(query.bof());
    EXPECT_EQ(query.recordNumber(), 1);
    query.last();
    EXPECT_TRUE(query.eof());
    EXPECT_EQ(query.recordNumber(), 3);
    EXPECT_THAT(errorOf([&] { query.setRecordNumber(4); }), HasSubstr("Record number 4 is out of range (1 to 3)"));
}

TEST_F(QueryTest, ReadsFieldsAsTextNumberAndDate)
{
    EXPECT_EQ(query.field(0).kind(), FieldKind::Integer);
    EXPECT_EQ(query.fieldByName("Длина(m)").kind(), FieldKind::Number);
    EXPECT_EQ(query.fieldByName("Длина(m)").asText(), "0,095");
    EXPECT_DOUBLE_EQ(query.fieldByName("Длина(m)").asNumber(), 0.095);
    EXPECT_EQ(query.fieldByName("ЖёсткостьR(N/m)").asText(), "1200000");
    EXPECT_EQ(query.fieldByName("Дата").asDate(), (Date { 2024, 3, 14 }));
    EXPECT_EQ(query.fieldByName("Дата").asText(), "14.03.2024");
    EXPECT_THAT(errorOf([&] { query.fieldByName("Высота"); }), HasSubstr("Field \"Высота\" not found"));
    EXPECT_THAT(errorOf([&] { query.fieldByName("ФИО").asNumber(); }),
                HasSubstr("Field \"ФИО\": \"Иванов И.И.\" is not a valid number"));
}

TEST_F(QueryTest, InsertPostStoresTheRecordAndMakesItCurrent)
{
    query.setRecordNumber(2);
    insertMount("420000-3304021", "0,105");
    EXPECT_EQ(query.state(), QueryState::Browse);
    EXPECT_EQ(query.recordCount(), 4);
    // The new record goes in where the current one stood, so it is number 2 of 4, while its key is
    // 4, the next one in the table.
    EXPECT_EQ(query.recordNumber(), 2);
    EXPECT_EQ(query.fieldByName("Код").asText(), "4");
    EXPECT_EQ(query.fieldByName("Обозначение").asText(), "420000-3304021");

    Query check(connection);
    check.setSql("SELECT * FROM Tab_Opory WHERE Код = ?", { std::int64_t { 4 } });
    check.open();
    ASSERT_EQ(check.recordCount(), 1);
    EXPECT_DOUBLE_EQ(check.fieldByName("Длина(m)").asNumber(), 0.105);
    EXPECT_DOUBLE_EQ(check.fieldByName("ЖёсткостьR(N/m)").asNumber(), 1500000);
    EXPECT_EQ(check.fieldByName("ФИО").asText(), "Сидоров");
    EXPECT_EQ(check.fieldByName("Дата").asDate(), (Date { 2024, 5, 6 }));

    // A key given is kept; a key written empty is filled by the database.
    query.insert();
    query.fieldByName("Код").setAsText("100");
    query.fieldByName("Обозначение").setAsText("с ключом");
    query.post();
    EXPECT_EQ(query.fieldByName("Код").asNumber(), 100);
    query.insert();
    query.fieldByName("Код").clear();
    query.fieldByName("Обозначение").setAsText("без ключа");
    query.post();
    // AUTOINCREMENT goes on from the largest key used so far, so 100 is followed by 101 and not by
    // 5.
    EXPECT_EQ(query.fieldByName("Код").asNumber(), 101);
}

TEST_F(QueryTest, TextIntoNumericColumnUsesTheDecimalSeparator)
{
    struct Case {
        char separator;
        const char* text;
        double stored; // negative: the text is refused
    };
    const Case cases[] {
        { ',', "0,095", 0.095 }, { '.', "0.095", 0.095 }, { ',', "0.095", -1 },
        { '.', "0,095", -1 },    { ',', "", -1 },         { ',', "0,09x", -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " with '" + c.separator + "'");
        tk::FormatSettings settings = connection.formatSettings();
        settings.decimalSeparator = c.separator;
        connection.setFormatSettings(settings);
        query.insert();
        query.fieldByName("Обозначение").setAsText("новая");
        if (c.stored >= 0) {
            query.fieldByName("Длина(m)").setAsText(c.text);
            query.post();
            EXPECT_DOUBLE_EQ(query.fieldByName("Длина(m)").asNumber(), c.stored);
            query.remove();
        } else {
            // The refusal comes from setAsText() itself, before any post. The insert stays open,
            // which is why the call can be repeated for its message and has to be cancelled
            // afterwards.
            EXPECT_THROW(query.fieldByName("Длина(m)").setAsText(c.text), tk::ConvertError);
            EXPECT_THAT(errorOf([&] { query.fieldByName("Длина(m)").setAsText(c.text); }),
                        HasSubstr("Field \"Длина(m)\""));
            query.cancel();
        }
        EXPECT_EQ(storedDesignations().size(), 3u);
    }
}

TEST_F(QueryTest, QuoteInAValueIsStoredAndFoundAsTyped)
{
    const std::string designation = "418270-3304021 'Л'; DROP TABLE Tab_Opory; --";
    insertMount(designation, "0,1");
    // setSql() refuses an open query, so it is closed first. The value then travels as a
    // parameter, and its quote and semicolons are not read as SQL.
    query.close();
    query.setSql("SELECT * FROM Tab_Opory WHERE Обозначение = ?", { designation });
    query.open();
    ASSERT_EQ(query.recordCount(), 1);
    EXPECT_EQ(query.fieldByName("Обозначение").asText(), designation);
    EXPECT_EQ(storedDesignations().size(), 4u);
}

TEST_F(QueryTest, LocateMatchesCaseAndPartialKeysAsAsked)
{
    struct Case {
        const char* key;
        LocateOptions options;
        int found; // record number, 0 when nothing matches
    };
    // The first flag ignores case, the second accepts a key that is just the start of the value.
    // "ОПОРА ПЕР" needs both to find record 3, and an empty key with the second flag fits the
    // first record.
    const Case cases[] {
        { "317053-3304021", {}, 2 },
        { "317053", {}, 0 },
        { "317053", { false, true }, 2 },
        { "опора передняя торв", {}, 0 },
        { "опора передняя торв", { true, false }, 3 },
        { "ОПОРА ПЕР", { true, true }, 3 },
        { "опора пер", { false, true }, 0 },
        { "", { false, true }, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Starting at record 2 shows that a miss leaves the position alone and that a search
        // begins at the first record, as the empty key finds 1.
        query.setRecordNumber(2);
        EXPECT_EQ(query.locate("Обозначение", c.key, c.options), c.found != 0);
        EXPECT_EQ(query.recordNumber(), c.found != 0 ? c.found : 2);
    }
    // The key for a numeric column is read with the decimal comma. The last case above left record
    // 1 current, so this locate has to move.
    EXPECT_TRUE(query.locate("Длина(m)", "0,08"));
    EXPECT_EQ(query.recordNumber(), 2);
}

TEST_F(QueryTest, DeleteRemovesTheCurrentRecord)
{
    query.setRecordNumber(2);
    query.remove();
    EXPECT_EQ(query.recordCount(), 2);
    EXPECT_EQ(query.fieldByName("Обозначение").asText(), "Опора передняя ТоРВ");
    EXPECT_EQ(storedDesignations(), (std::vector<std::string> { "418270-3304021", "Опора передняя ТоРВ" }));
    // Record 2 is now the last, so with no following record to take its place the one before
    // becomes current. The first removal moved on to the following record.
    query.remove();
    EXPECT_EQ(query.fieldByName("Обозначение").asText(), "418270-3304021");
    query.remove();
    EXPECT_TRUE(query.isEmpty());
    EXPECT_TRUE(query.eof());
    EXPECT_THAT(errorOf([&] { query.remove(); }), HasSubstr("it has no records"));
    EXPECT_THAT(errorOf([&] { query.fieldByName("ФИО").asText(); }), HasSubstr("has no current record"));
    EXPECT_TRUE(storedDesignations().empty());
}

TEST_F(QueryTest, FailedPostLeavesTheTableAndTheEditAsTheyWere)
{
    query.insert();
    query.fieldByName("Длина(m)").setAsText("0,1");
    // Обозначение is NOT NULL and was not written. The insert stays open after the failure, so
    // adding the designation is enough for the second post to succeed.
    EXPECT_THAT(errorOf([&] { query.post(); }), HasSubstr("Cannot post to table \"Tab_Opory\": NOT NULL"));
    EXPECT_EQ(query.state(), QueryState::Insert);
    EXPECT_EQ(query.recordCount(), 3);
    EXPECT_EQ(storedDesignations().size(), 3u);
    query.fieldByName("Обозначение").setAsText("исправлено");
    query.post();
    EXPECT_EQ(storedDesignations().size(), 4u);

    ASSERT_TRUE(query.locate("Обозначение", "418270-3304021"));
    query.edit();
    query.fieldByName("Обозначение").setAsText("изменено");
    // Breaks the column's CHECK, which wants 0 or more. The designation written beside it is
    // valid, yet must not reach the table either.
    query.fieldByName("Длина(m)").setAsNumber(-1);
    EXPECT_THAT(errorOf([&] { query.post(); }), HasSubstr("CHECK constraint failed"));
    EXPECT_EQ(query.state(), QueryState::Edit);
    EXPECT_EQ(storedDesignations().front(), "418270-3304021");
    query.cancel();
    EXPECT_EQ(query.fieldByName("Обозначение").asText(), "418270-3304021");
}

TEST_F(QueryTest, MovingPostsAPendingEdit)
{
    query.edit();
    query.fieldByName("ФИО").setAsText("Кузнецов");
    query.next();
    EXPECT_EQ(query.state(), QueryState::Browse);
    query.refresh();
    query.first();
    EXPECT_EQ(query.fieldByName("ФИО").asText(), "Кузнецов");
}

TEST_F(QueryTest, MovingPostsWhatAControlHeldUnwrittenAndAnUntouchedEditIsDropped)
{
    // A control that writes its pending text only when asked to, as an in-place editor does.
    DataSource source;
    source.setQuery(&query);
    std::string pending;
    source.subscribe([&](DataEvent event, int) {
        if (event == DataEvent::UpdateData && !pending.empty())
            query.fieldByName("ФИО").setAsText(std::exchange(pending, {}));
    });

    query.edit();
    pending = "Кузнецов";
    // The text is still with the control, so the query counts as unmodified; next() has to send
    // UpdateData before it decides between posting and dropping the edit.
    EXPECT_FALSE(query.modified());
    query.next();
    EXPECT_EQ(query.state(), QueryState::Browse);
    EXPECT_EQ(query.fieldByName("ФИО").asText(), "Иванов И.И.");
    EXPECT_EQ(query.recordValue(0, query.fieldByName("ФИО").index()), Value { std::string("Кузнецов") });

    // Now pending is empty, so nothing gets written, and leaving the record drops the edit instead
    // of posting it.
    query.edit();
    query.first();
    EXPECT_EQ(query.state(), QueryState::Browse);
    query.refresh();
    EXPECT_EQ(query.fieldByName("ФИО").asText(), "Кузнецов");
    EXPECT_EQ(query.recordValue(1, query.fieldByName("ФИО").index()), Value { std::string("Иванов И.И.") });
    EXPECT_THROW(query.recordValue(3, 0), tk::Exception);
}

TEST_F(QueryTest, RefreshSeesOtherChangesAndKeepsTheCurrentRecord)
{
    query.setRecordNumber(2);
    connection.execute("DELETE FROM Tab_Opory WHERE Код = 1");
    query.refresh();
    EXPECT_EQ(query.recordCount(), 2);
    // Record 2 has become record 1: refresh() keeps to the record, not to its number.
    EXPECT_EQ(query.fieldByName("Обозначение").asText(), "317053-3304021");
}

TEST_F(QueryTest, MisuseIsRefusedWithoutTouchingTheTable)
{
    EXPECT_THAT(errorOf([&] { query.setSql("SELECT 1"); }), HasSubstr("Cannot change the SQL text of an open query"));
    EXPECT_THAT(errorOf([&] { query.fieldByName("ФИО").setAsText("x"); }),
                HasSubstr("is not in edit or insert mode"));

    Query computed(connection);
    computed.setSql("SELECT count(*) AS n FROM Tab_Opory");
    computed.open();
    EXPECT_THAT(errorOf([&] { computed.insert(); }), HasSubstr("cannot be modified"));

    Query changing(connection);
    // setSql() accepts this text; the refusal comes from open(), before the statement runs, as the
    // final count of three rows confirms. A refused open() leaves the query closed, so the next
    // setSql() is allowed.
    changing.setSql("DELETE FROM Tab_Opory");
    EXPECT_THAT(errorOf([&] { changing.open(); }), HasSubstr("does not only select rows"));
    changing.setSql("SELECT * FROM Tab_Opory WHERE Код = ?");
    EXPECT_THAT(errorOf([&] { changing.open(); }), HasSubstr("takes 1 parameters, 0 given"));
    changing.setSql("SELECT * FROM Tab_Opory; DELETE FROM Tab_Opory");
    EXPECT_THAT(errorOf([&] { changing.open(); }), HasSubstr("more than one statement"));
    // A comment after the semicolon does not count as a second statement.
    changing.setSql("SELECT * FROM Tab_Opory; -- all mounts");
    changing.open();
    changing.close();
    changing.setSql("SELECT * FROM Nowhere");
    EXPECT_THAT(errorOf([&] { changing.open(); }), HasSubstr("no such table: Nowhere"));
    EXPECT_THAT(errorOf([&] { changing.recordCount(); }), HasSubstr("closed query"));
    EXPECT_EQ(storedDesignations().size(), 3u);
}

// A program's listener that checks each written field may end the edit (cancel it, or close the
// query) as a control writes what it held for the post: the post then writes nothing and leaves
// the query as the listener left it.
TEST_F(QueryTest, APostEndedByAListenerAsControlsWriteStoresNothing)
{
    struct Case {
        const char* name;
        bool inserting;
        std::function<void()> end;
        QueryState after;
    };
    const std::vector<Case> cases {
        { "edit cancelled", false, [&] { query.cancel(); }, QueryState::Browse },
        { "edit closed", false, [&] { query.close(); }, QueryState::Inactive },
        { "insert cancelled", true, [&] { query.cancel(); }, QueryState::Browse },
        { "insert closed", true, [&] { query.close(); }, QueryState::Inactive },
    };
    const std::vector<std::string> stored = storedDesignations();
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Just the third case reopens the query, which the second one closed. In the others it is
        // still open, and the call must leave it usable.
        query.open();
        DataSource source;
        source.setQuery(&query);
        std::string pending;
        // The in-place editor writes its text as the post begins; the check ends the edit.
        source.subscribe([&](DataEvent event, int) {
            if (event == DataEvent::UpdateData && !pending.empty())
                query.fieldByName("Обозначение").setAsText(std::exchange(pending, {}));
        });
        // std::exchange empties pending before setAsText() starts, so this condition holds when
        // the write is reported, and the edit ends in the middle of post().
        source.subscribe([&](DataEvent event, int) {
            if (event == DataEvent::FieldChanged && pending.empty())
                each.end();
        });
        if (each.inserting)
            query.insert();
        else
            query.edit();
        pending = "rejected";
        // Once the controls have written, post() has to notice that the edit is gone and return
        // without an error.
        query.post();
        EXPECT_EQ(query.state(), each.after);
        EXPECT_EQ(storedDesignations(), stored);
    }
}

// Inserting posts the pending edit first; a listener that closes the query as the post ends
// leaves nothing to insert into, and the table gets no empty record.
TEST_F(QueryTest, AnInsertWhosePendingPostClosesTheQueryInsertsNothing)
{
    // Unlike the mount table, this one accepts a record with nothing but a key, so a stray empty
    // insert would be stored and show up in the count.
    connection.execute("CREATE TABLE Notes (Id INTEGER PRIMARY KEY, Note TEXT)");
    connection.execute("INSERT INTO Notes (Note) VALUES ('first')");
    Query notes(connection);
    notes.setSql("SELECT * FROM Notes");
    notes.open();
    DataSource source;
    source.setQuery(&notes);
    // The state check lets events pass while the edit is pending and acts once the post has
    // brought the query back to Browse.
    source.subscribe([&](DataEvent event, int) {
        if (event == DataEvent::DataSetChanged && notes.state() == QueryState::Browse)
            notes.close();
    });
    notes.edit();
    notes.fieldByName("Note").setAsText("changed");
    notes.insert();
    EXPECT_EQ(notes.state(), QueryState::Inactive);
    EXPECT_THROW(notes.post(), tk::Exception);
    notes.open();
    EXPECT_EQ(notes.recordCount(), 1);
}
