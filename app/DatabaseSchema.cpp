/*
 * Creates the database file first, then connects to it with the same password and runs one CREATE
 * TABLE statement per table. The mount table's SQL is written out, while the input-set table's is
 * generated from inputSetColumns(), so a column added there also appears in newly created
 * databases.
 */
#include "app/DatabaseSchema.h"

#include "app/DataFiles.h"
#include "app/InputSetColumns.h"

#include "toolkit/data/Connection.h"
#include "toolkit/data/ConnectionString.h"

namespace app {

namespace {

constexpr const char* mountTableSql =
    "CREATE TABLE Tab_Opory (Код INTEGER PRIMARY KEY AUTOINCREMENT, Обозначение TEXT NOT NULL, "
    "\"Длина(m)\" REAL, \"ЖёсткостьR(N/m)\" REAL, \"Жёсткостьt(N/m)\" REAL, ФИО TEXT, Пользователь TEXT, "
    "Дата DATE)";

// The input-set columns in the program's order: texts, the date, and numbers for the rest.
std::string inputSetTableSql()
{
    std::string sql = "CREATE TABLE Tab_Data (Код INTEGER PRIMARY KEY AUTOINCREMENT";
    for (const InputSetColumn& column : inputSetColumns()) {
        const char* type = "REAL";
        // Only the type depends on the source. FieldText and the mount-column sources are saved as
        // text but hold numbers, so they stay REAL along with FieldValue.
        switch (column.source) {
        case InputSetSource::Date:
            type = "DATE";
            break;
        case InputSetSource::Model:
        case InputSetSource::FrontMount:
        case InputSetSource::RearMount:
        case InputSetSource::UserFullName:
        case InputSetSource::UserName:
            type = "TEXT";
            break;
        default:
            break;
        }
        // The quotes are required because names such as `Мдв(Nm)` contain characters that SQL
        // would read as syntax. That row adds `, "Мдв(Nm)" REAL`.
        sql += ", \"" + std::string(column.column) + "\" " + type;
    }
    return sql + ")";
}

} // namespace

void createEmptyDatabase(const std::string& path, std::span<const std::uint8_t> salt)
{
    tk::data::Connection::createDatabase(path, databasePassword, salt);
    tk::data::Connection connection;
    connection.setConnectionString(tk::data::ConnectionString::forDatabase(path, databasePassword));
    connection.execute(mountTableSql);
    connection.execute(inputSetTableSql());
}

} // namespace app
