/*
 * Gives a test its own database file: the constructor deletes any leftover, creates the file and
 * adds the mount table through a short-lived connection, and the destructor deletes it. connect()
 * points the test's connection at that file with fixed format settings.
 */
#include "TestDatabase.h"
#include "TestFolder.h"

#include "toolkit/data/ConnectionString.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>

namespace tk::data::test {

namespace {

constexpr std::array<std::uint8_t, 4> testSalt { 1, 2, 3, 4 };

std::string pathForCurrentTest()
{
    // Outside a running test there is no test info, so a TestDatabase cannot be a global.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("toolkit-data-") + test->test_suite_name() + "-" + test->name() + ".db";
    // Parameterised tests have slashes in their names, which would be taken for folders.
    for (char& c : name) {
        if (c == '/')
            c = '-';
    }
    return (testsupport::testFolder() / name).string();
}

} // namespace

TestDatabase::TestDatabase(std::string_view password) : m_path(pathForCurrentTest())
{
    std::filesystem::remove(m_path);
    Connection::createDatabase(m_path, password, testSalt);
    Connection connection;
    connection.setConnectionString(connectionString(password));
    connection.execute(mountTableSql);
}

TestDatabase::~TestDatabase()
{
    std::filesystem::remove(m_path);
}

std::string TestDatabase::connectionString(std::string_view password) const
{
    return ConnectionString::forDatabase(m_path, password);
}

void connect(Connection& connection, const TestDatabase& database, char decimalSeparator, std::string_view password)
{
    // Set explicitly so that expected texts do not depend on the machine's locale.
    FormatSettings settings;
    settings.decimalSeparator = decimalSeparator;
    settings.dateSeparator = '.';
    settings.shortDateFormat = "dd.MM.yyyy";
    connection.setFormatSettings(settings);
    connection.setConnectionString(database.connectionString(password));
}

} // namespace tk::data::test
