/*
 * Writes a row with Cyrillic text, typographic quotes and apostrophes to a database file, then
 * finds it again through a second connection. The first connection is closed before the second
 * opens, so the row has to come from the file.
 */
#include "TestFolder.h"
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

struct Database {
    sqlite3* handle = nullptr;
    // EXPECT, because GoogleTest's ASSERT macros cannot be used in a constructor.
    explicit Database(const std::string& path) { EXPECT_EQ(sqlite3_open(path.c_str(), &handle), SQLITE_OK); }
    ~Database() { sqlite3_close(handle); }
    void exec(const char* sql) { ASSERT_EQ(sqlite3_exec(handle, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql; }
};

} // namespace

TEST(Sqlite, CyrillicTextIsWrittenBoundAndReadBackFromAFile)
{
    const auto path = (testsupport::testFolder() / "platform-sqlite-test.db").string();
    // A file left by an earlier run would already hold Tab_Data, and CREATE TABLE would fail.
    std::remove(path.c_str());
    const std::string model = "ТоРВ-4170 «Лето» 'Н'";
    {
        Database db(path);
        db.exec("CREATE TABLE Tab_Data (id INTEGER PRIMARY KEY AUTOINCREMENT, Model TEXT, Mass REAL)");
        sqlite3_stmt* insert = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db.handle, "INSERT INTO Tab_Data (Model, Mass) VALUES (?, ?)", -1, &insert, nullptr),
                  SQLITE_OK);
        sqlite3_bind_text(insert, 1, model.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(insert, 2, 0.095);
        EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
        // Finalized before the Database closes: sqlite3_close refuses while a statement is still
        // open.
        sqlite3_finalize(insert);
    }
    {
        Database db(path);
        sqlite3_stmt* select = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db.handle, "SELECT Model, Mass FROM Tab_Data WHERE Model LIKE ?", -1, &select,
                                     nullptr),
                  SQLITE_OK);
        sqlite3_bind_text(select, 1, "ТоРВ%", -1, SQLITE_STATIC);
        ASSERT_EQ(sqlite3_step(select), SQLITE_ROW);
        // The text belongs to the statement and lasts only until the next step, so it is compared
        // first.
        EXPECT_EQ(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)), model);
        EXPECT_DOUBLE_EQ(sqlite3_column_double(select, 1), 0.095);
        EXPECT_EQ(sqlite3_step(select), SQLITE_DONE);
        sqlite3_finalize(select);
    }
    std::remove(path.c_str());
}
