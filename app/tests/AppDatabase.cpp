/*
 * Gives each test its own database in its own folder and removes the folder when the object goes.
 * The constructor picks a numbered work folder, makes the data folder and creates the database
 * there. connect and addMount then reach it by the same path and password.
 */
#include "AppDatabase.h"

#include "TestFolder.h"

#include "app/DataFiles.h"
#include "app/DatabaseSchema.h"
#include "toolkit/data/ConnectionString.h"

#include "toolkit/base/Unicode.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace app::test {

namespace {

constexpr std::array<std::uint8_t, 4> salt { 9, 8, 7, 6 };

std::string plainConnectionString(const std::string& path)
{
    return tk::data::ConnectionString::forDatabase(path, databasePassword);
}

} // namespace

AppDatabase::AppDatabase()
{
    // Shared by all instances in the process and incremented atomically, so the first two get
    // work-1 and work-2 even from different threads.
    static std::atomic<int> serial { 0 };
    m_workDir = testsupport::testFolder() / ("work-" + std::to_string(++serial));
    // Makes the work folder and Data in one call, and must come before the database file is
    // created inside them.
    std::filesystem::create_directories(dataFolder());
    createEmptyDatabase(path(), salt);
}

AppDatabase::~AppDatabase()
{
    // A failed removal ends up here instead of being thrown out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_workDir, ignored);
}

std::string AppDatabase::path() const
{
    return (dataFolder() / tk::fromWide(databaseFile)).string();
}

void AppDatabase::connect(tk::data::Connection& connection, char decimalSeparator) const
{
    tk::FormatSettings settings;
    settings.decimalSeparator = decimalSeparator;
    connection.setFormatSettings(settings);
    connection.setConnectionString(plainConnectionString(path()));
}

void AppDatabase::addMount(const std::string& designation, double length, double radial, double axial)
{
    tk::data::Connection connection;
    connect(connection);
    connection.execute("INSERT INTO Tab_Opory (Обозначение, \"Длина(m)\", \"ЖёсткостьR(N/m)\", \"Жёсткостьt(N/m)\", "
                       "ФИО, Пользователь, Дата) VALUES (?, ?, ?, ?, 'Иванов', 'ivanov', '2024-03-14')",
                       { designation, length, radial, axial });
}

} // namespace app::test
