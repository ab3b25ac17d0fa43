#pragma once
// A database file in the temporary folder, named after the running test and removed
// afterwards, with a mount table shaped like the application's.

#include "toolkit/data/Connection.h"

#include <string>
#include <string_view>

namespace tk::data::test {

inline constexpr std::string_view mountTableSql =
    "CREATE TABLE Tab_Opory (Код INTEGER PRIMARY KEY AUTOINCREMENT, Обозначение TEXT NOT NULL, "
    "\"Длина(m)\" REAL CHECK (\"Длина(m)\" >= 0), \"ЖёсткостьR(N/m)\" REAL, \"Жёсткостьt(N/m)\" REAL, "
    "ФИО TEXT, Пользователь TEXT, Дата DATE)";

class TestDatabase {
public:
    // Makes the file, protected by `password` unless it is empty.
    explicit TestDatabase(std::string_view password = "");
    ~TestDatabase();

    const std::string& path() const { return m_path; }
    std::string connectionString(std::string_view password = "") const;

private:
    std::string m_path;
};

// A connection to the test database with '.' or ',' as decimal separator.
void connect(Connection& connection, const TestDatabase& database, char decimalSeparator = ',',
             std::string_view password = "");

} // namespace tk::data::test
