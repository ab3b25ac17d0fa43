/*
 * Exercises the mount catalogue on a real database through two queries over the same table, one
 * for the front list and one for the rear. The front query is narrowed, added to and deleted from,
 * while the rear one shows such changes only after it is reopened. The tests use this difference
 * to check stored rows apart from the list that changed them.
 */
#include "AppDatabase.h"

#include "app/MountCatalogue.h"

#include "toolkit/base/Exception.h"

#include <gtest/gtest.h>

namespace {

using namespace app;

class MountCatalogueTest : public ::testing::Test {
protected:
    // The mounts go in before the catalogue opens, so both lists start with the same two rows,
    // 418270-3304021 first.
    void SetUp() override
    {
        database.addMount("418270-3304021", 0.095, 1200000, 450000);
        database.addMount("317053-3304021", 0.08, 900000, 320000);
        database.connect(connection);
        catalogue.open();
    }

    // Numbers are passed as typed text, with the decimal comma that the connection expects by
    // default.
    NewMount mount(std::string designation, std::string height = "0,120") const
    {
        return { std::move(designation), std::move(height), "1500000", "560000", "Сидоров", "sidorov",
                 { 2024, 5, 6 } };
    }

    // Declared first and so destroyed last: the folder is removed only when the queries and the
    // connection no longer exist.
    test::AppDatabase database;
    tk::data::Connection connection;
    tk::data::Query front { connection };
    tk::data::Query rear { connection };
    MountCatalogue catalogue { front, rear };
};

// One designation is already stored and two are new, so the two initial rows become four. The
// quotes must neither end the SQL text nor change what is stored.
TEST_F(MountCatalogueTest, FindsAndStoresDesignationsAsTypedQuotesIncluded)
{
    for (const std::string designation : { "418270-3304021", "Опора 'Л' ТоРВ", "O'Brien'); DROP TABLE Tab_Opory;--" }) {
        SCOPED_TRACE(designation);
        const bool existed = designation == "418270-3304021";
        EXPECT_EQ(catalogue.narrowFrontListTo(designation), existed);
        if (existed)
            continue;
        catalogue.add(mount(designation));
        // The rear query does not see the added row until it is opened again.
        catalogue.reopenRearList();
        EXPECT_EQ(catalogue.frontMountText(mountColumn::designation), designation);
        EXPECT_TRUE(catalogue.narrowFrontListTo(designation));
        EXPECT_EQ(front.recordCount(), 1);
    }
    EXPECT_EQ(rear.recordCount(), 4);
    // The front list is still narrowed to the last designation, a single row, until this call
    // brings back all four.
    catalogue.restoreFrontList();
    EXPECT_EQ(front.recordCount(), 4);
}

TEST_F(MountCatalogueTest, NewMountKeepsItsTextsUserAndDateAndBecomesTheSelectedFrontMount)
{
    // Matches no row, so the front list is empty when the mount is added, and the length read next
    // can only be that of the new one.
    catalogue.narrowFrontListTo("520140-1001020");
    catalogue.add(mount("520140-1001020", "0,105"));
    EXPECT_DOUBLE_EQ(catalogue.frontMountLength(), 0.105);
    EXPECT_EQ(catalogue.frontMountText(mountColumn::radialStiffness), "1500000");
    EXPECT_EQ(catalogue.frontMountText(mountColumn::axialStiffness), "560000");
    EXPECT_EQ(catalogue.frontMountText(mountColumn::userFullName), "Сидоров");
    EXPECT_EQ(catalogue.frontMountText(mountColumn::userName), "sidorov");
    EXPECT_EQ(front.fieldByName(mountColumn::date).asDate(), (tk::data::Date { 2024, 5, 6 }));
    // Adding to the front list leaves the rear selection on the first mount.
    EXPECT_DOUBLE_EQ(catalogue.rearMountLength(), 0.095);
}

TEST_F(MountCatalogueTest, ValueAColumnCannotTakeCancelsTheInsertAndStoresNothing)
{
    // The height is a word, which the numeric length column refuses.
    EXPECT_THROW(catalogue.add(mount("X-1", "высота")), tk::Exception);
    EXPECT_EQ(front.state(), tk::data::QueryState::Browse);
    EXPECT_EQ(front.recordCount(), 2);
    // The next mount goes in cleanly, without the failed one's values.
    catalogue.add(mount("X-2"));
    catalogue.reopenRearList();
    // Two initial mounts and X-2 make three; a stored X-1 would make it four.
    EXPECT_EQ(rear.recordCount(), 3);
    EXPECT_FALSE(catalogue.narrowFrontListTo("X-1"));
}

TEST_F(MountCatalogueTest, DeletesTheSelectedFrontMountOnly)
{
    // The lists stand on different rows on purpose: if the deletion followed the rear cursor,
    // 418270-3304021 would vanish instead of remaining.
    front.last();
    rear.first();
    catalogue.removeSelectedFrontMount();
    catalogue.reopenRearList();
    ASSERT_EQ(rear.recordCount(), 1);
    EXPECT_EQ(catalogue.rearMountText(mountColumn::designation), "418270-3304021");
}

TEST_F(MountCatalogueTest, LengthOfAnEmptyOrClosedListIsAnError)
{
    // Covers both ways of having no current row: the rear list is closed, while the front list is
    // open but narrowed to a designation that nobody has.
    rear.close();
    EXPECT_THROW(catalogue.rearMountLength(), tk::Exception);
    catalogue.narrowFrontListTo("none");
    EXPECT_THROW(catalogue.frontMountLength(), tk::Exception);
}

} // namespace
