/*
 * Exercises saving, finding and deleting input sets against a real database file. Every test
 * starts from an empty table, stores sets through a callback that supplies one cell per column,
 * and then looks at the result both through the sets object and through the query beneath it. The
 * two share one cursor, so a search made by the one shows in the current row of the other.
 */
#include "AppDatabase.h"

#include "app/InputSets.h"

#include "toolkit/base/Exception.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace app;
using ::testing::ElementsAre;

class InputSetsTest : public ::testing::Test {
protected:
    // The connection string has to be in place before the sets open their query on it.
    void SetUp() override
    {
        database.connect(connection);
        sets.open();
    }

    // A set under `model` whose numeric columns hold `number`, as text or value.
    void add(const std::string& model, double number = 1.5)
    {
        // Called with a column at a time; the column's source decides the kind of cell, so the
        // helper needs no list of column names.
        sets.add([&](const InputSetColumn& column) -> InputSetCell {
            switch (column.source) {
            case InputSetSource::Model:
                return model;
            case InputSetSource::Date:
                return tk::data::Date { 2024, 6, 3 };
            case InputSetSource::FieldValue:
                return number;
            case InputSetSource::FieldText:
            case InputSetSource::FrontMountColumn:
            case InputSetSource::RearMountColumn:
                // Text meant for numeric columns: its comma matches the default separator that
                // connect sets.
                return "1,5";
            default:
                // Names the component in the cell, which lets a test see that the right one
                // reached its column, as "EditФИО text" in ФИО.
                return std::string(column.component) + " text";
            }
        });
    }

    std::string currentModel() { return table.fieldByName(inputSetModelColumn).asText(); }

    // The order of these members matters: they are destroyed in reverse, so the sets, query and
    // connection are gone before the database removes its folder.
    test::AppDatabase database;
    tk::data::Connection connection;
    tk::data::Query table { connection };
    InputSets sets { table };
};

TEST_F(InputSetsTest, SavedSetHoldsEveryColumnAndIsFoundByItsModelQuotesIncluded)
{
    const std::string quoted = "ЛУМ 'Сити'); DELETE FROM Tab_Data;--";
    EXPECT_FALSE(sets.narrowTo(quoted));
    add(quoted, 0.095);
    EXPECT_TRUE(sets.narrowTo(quoted));
    ASSERT_EQ(table.recordCount(), 1);
    EXPECT_THAT(sets.modelNames(), ElementsAre(quoted));
    EXPECT_DOUBLE_EQ(table.fieldByName("Lопперед").asNumber(), 0.095);
    EXPECT_EQ(table.fieldByName("АК(m)").asText(), "1,5");
    EXPECT_EQ(table.fieldByName("ЖёсткостьtЗ(N/m)").asText(), "1,5");
    EXPECT_EQ(table.fieldByName("ФИО").asText(), "EditФИО text");
    EXPECT_EQ(table.fieldByName("Дата").asDate(), (tk::data::Date { 2024, 6, 3 }));
}

// A name equal as typed wins over one equal but for case, and both win over a mere beginning. So
// "лум" finds the last set, "Лум" the earlier "ЛУМ", and "лум-52" the first of the two 5221 sets.
TEST_F(InputSetsTest, LocatesTheModelNamedIgnoringCaseElseTheFirstBeginningWithTheText)
{
    for (const char* model : { "ЛУМ-4206", "ЛУМ-5221 городской", "ЛУМ-5221 пригородный", "ЛУМ", "лум" })
        add(model);
    sets.reread();
    EXPECT_THAT(sets.modelNames(),
                ElementsAre("ЛУМ-4206", "ЛУМ-5221 городской", "ЛУМ-5221 пригородный", "ЛУМ", "лум"));
    // The rows run in order on one cursor: the last one expects "ЛУМ" only because the row before
    // it left the cursor there.
    const struct {
        const char* typed;
        bool found;
        const char* current;
    } cases[] = {
        { "лум-52", true, "ЛУМ-5221 городской" },
        { "ЛУМ-4206", true, "ЛУМ-4206" },
        { "ЛУм-5221 П", true, "ЛУМ-5221 пригородный" },
        { "ЛУМ", true, "ЛУМ" }, // the whole name, though others begin with it
        { "лум-4", true, "ЛУМ-4206" },
        { "лум", true, "лум" }, // as typed before another case
        { "Лум", true, "ЛУМ" },
        { "автобус", false, "ЛУМ" }, // no match: the current set stays
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sets.locateModel(c.typed), c.found) << c.typed;
        EXPECT_EQ(currentModel(), c.current) << c.typed;
    }
}

TEST_F(InputSetsTest, AskingForAModelLeavesTheTableAsItWas)
{
    add("A");
    add("B");
    sets.reread();
    // Puts the cursor on the second row, so that a contains which moved it or narrowed the table
    // would be noticed below.
    sets.locateModel("B");
    EXPECT_TRUE(sets.contains("A"));
    EXPECT_FALSE(sets.contains("a")) << "compared as the database compares text";
    EXPECT_FALSE(sets.contains("C"));
    EXPECT_EQ(table.recordCount(), 2);
    EXPECT_EQ(currentModel(), "B");
}

// The callback gives valid cells except for the empty text, so the failure comes from a numeric
// column refusing "". Rereading afterwards shows that no partly filled row was stored.
TEST_F(InputSetsTest, FailedSaveStoresNothingAndLeavesTheTableBrowsing)
{
    EXPECT_THROW(sets.add([](const InputSetColumn& column) -> InputSetCell {
        switch (column.source) {
        case InputSetSource::Date:
            return tk::data::Date { 2024, 6, 3 };
        case InputSetSource::FieldValue:
            return 1.0;
        case InputSetSource::FieldText:
            return std::string(); // a field left empty: a numeric column cannot take ""
        default:
            return std::string("M");
        }
    }),
                 tk::Exception);
    EXPECT_EQ(table.state(), tk::data::QueryState::Browse);
    sets.reread();
    EXPECT_EQ(table.recordCount(), 0);
}

TEST_F(InputSetsTest, DeletesTheCurrentSet)
{
    add("A");
    add("B");
    sets.reread();
    // The lower-case "b" still selects "B", and removeCurrent acts on whichever row the search
    // made current.
    sets.locateModel("b");
    sets.removeCurrent();
    sets.reread();
    EXPECT_THAT(sets.modelNames(), ElementsAre("A"));
}

} // namespace
