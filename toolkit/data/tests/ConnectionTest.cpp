/*
 * Opens real database files through Connection and checks which are let in and what the error says
 * when one is not. Settings go in through setConnectionString, which checks only that the string
 * parses; open, or execute on a closed connection, then acts on them, so an unknown provider, a
 * missing file or a wrong password shows at that point.
 */
#include "TestDatabase.h"
#include "TestFolder.h"

#include "toolkit/base/Exception.h"
#include "toolkit/data/Connection.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace tk::data;
using tk::data::test::TestDatabase;
using ::testing::HasSubstr;

namespace {

// Turns a failed open into its message, and checks that the failure leaves the connection closed.
// A successful open gives "no error", which fails the callers' HasSubstr checks; exceptions other
// than tk::Exception pass through.
std::string openError(Connection& connection)
{
    try {
        connection.open();
    } catch (const tk::Exception& error) {
        EXPECT_FALSE(connection.isConnected());
        return error.message();
    }
    return "no error";
}

} // namespace

TEST(Connection, PasswordIsCheckedAgainstTheStoredHash)
{
    const TestDatabase database("мокдуст");
    struct Case {
        const char* password;
        bool accepted;
    };
    const Case cases[] { { "мокдуст", true }, { "Мокдуст", false }, { "мокдус", false }, { "", false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password);
        Connection connection;
        connection.setConnectionString(database.connectionString(c.password));
        if (c.accepted) {
            connection.open();
            EXPECT_TRUE(connection.isConnected());
        } else {
            const std::string message = openError(connection);
            EXPECT_THAT(message, HasSubstr("not a valid password"));
            EXPECT_THAT(message, HasSubstr(database.path()));
        }
    }
}

TEST(Connection, MissingFileIsAnErrorNamingItAndNothingIsCreated)
{
    const auto path = (testsupport::testFolder() / "no-such-file.mdb").string();
    // A file left by an earlier run would spoil the test; remove does nothing if there is none.
    std::filesystem::remove(path);
    Connection connection;
    connection.setConnectionString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path);
    EXPECT_THAT(openError(connection), HasSubstr("Cannot open database \"" + path + "\""));
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(Connection, DamagedOrForeignFilesAreErrorsNamingTheFile)
{
    const TestDatabase database("мокдуст");
    {
        // execute opens the closed connection itself. The inner scope ends this connection before
        // another one opens the changed file.
        Connection writer;
        writer.setConnectionString(database.connectionString("мокдуст"));
        writer.execute("UPDATE DatabasePassword SET Hash = 'not hex'");
    }
    Connection connection;
    connection.setConnectionString(database.connectionString("мокдуст"));
    std::string message = openError(connection);
    EXPECT_THAT(message, HasSubstr(database.path()));
    EXPECT_THAT(message, HasSubstr("the password record is damaged"));

    {
        // trunc empties the file first, so the 4096 x bytes are its whole content, without the
        // header SQLite looks for.
        std::ofstream garbage(database.path(), std::ios::binary | std::ios::trunc);
        garbage << std::string(4096, 'x');
    }
    message = openError(connection);
    EXPECT_THAT(message, HasSubstr(database.path()));
    EXPECT_THAT(message, HasSubstr("not a database"));
}

TEST(Connection, ConnectionStringErrors)
{
    const TestDatabase database;
    Connection connection;
    connection.setConnectionString(database.connectionString());
    // A string that does not parse is refused at once and leaves the earlier one in place.
    EXPECT_THROW(connection.setConnectionString("Data Source"), tk::Exception);
    EXPECT_EQ(connection.connectionString(), database.connectionString());

    connection.setConnectionString("Provider=Other.Engine;Data Source=" + database.path());
    EXPECT_THAT(openError(connection), HasSubstr("Provider cannot be found: \"Other.Engine\""));
    connection.setConnectionString("Provider=SQLite");
    EXPECT_THAT(openError(connection), HasSubstr("no data source"));

    connection.setConnectionString(database.connectionString());
    connection.open();
    // While open, the connection takes no new string, not even the one it already has.
    EXPECT_THROW(connection.setConnectionString(database.connectionString()), tk::Exception);
}

TEST(Connection, ReadModeRefusesChanges)
{
    const TestDatabase database;
    Connection connection;
    connection.setConnectionString("Provider=SQLite;Mode=Read;Data Source=" + database.path());
    EXPECT_THROW(connection.execute("DELETE FROM Tab_Opory"), tk::Exception);
}

TEST(Connection, CreatingOverAnExistingFileFailsAndKeepsIt)
{
    const TestDatabase database("мокдуст");
    const std::uint8_t salt[] { 9 };
    EXPECT_THROW(Connection::createDatabase(database.path(), "", salt), tk::Exception);
    Connection connection;
    // Had the file been replaced, its password would now be empty and this open would succeed; the
    // refusal shows that the old password still holds.
    connection.setConnectionString(database.connectionString(""));
    EXPECT_THAT(openError(connection), HasSubstr("not a valid password"));
}

TEST(Connection, FileNamesAreUtf8)
{
    namespace fs = std::filesystem;
    const fs::path folder = testsupport::testFolder() / fs::path(u8"данные опор");
    const fs::path file = folder / fs::path(u8"База.mdb");
    fs::remove_all(folder);
    fs::create_directories(folder);
    // u8string gives char8_t units in C++20, so they are copied one by one into the std::string
    // that the connection takes.
    const std::u8string name = file.u8string();
    const std::string utf8Name(name.begin(), name.end());
    const std::uint8_t salt[] { 7 };
    Connection::createDatabase(utf8Name, "пароль", salt);
    EXPECT_TRUE(fs::exists(file));
    Connection connection;
    connection.setConnectionString("Provider=SQLite;Data Source=" + utf8Name + ";Jet OLEDB:Database Password=пароль");
    connection.open();
    EXPECT_TRUE(connection.isConnected());
    // Windows does not delete a file that SQLite still holds open, so close comes before
    // remove_all.
    connection.close();
    fs::remove_all(folder);
}
