// Damages a small valid database file in the ways the input describes (pairs of a 16-bit
// offset and a byte to store there), then opens it and reads every field of every record.
// Whatever the damage, the data layer must answer with tk::Exception, never a crash.

#include "TestDatabase.h"
#include "TestFolder.h"

#include "toolkit/base/Exception.h"
#include "toolkit/data/Connection.h"
#include "toolkit/data/Query.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string path;
std::string pristine;

void makePristineDatabase()
{
    path = (testsupport::testFolder() / "file-fuzz.db").string();
    std::filesystem::remove(path);
    tk::data::Connection::createDatabase(path, "", {});
    {
        tk::data::Connection connection;
        connection.setConnectionString("Provider=SQLite;Data Source=" + path);
        connection.execute(tk::data::test::mountTableSql);
        connection.execute("INSERT INTO Tab_Opory (Обозначение, \"Длина(m)\", ФИО, Дата) VALUES "
                           "('418270-3304021', 0.095, 'Иванов', '2024-03-14'), ('317053', 0.08, 'Петров', NULL)");
    }
    std::ifstream in(path, std::ios::binary);
    pristine.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (pristine.empty())
        makePristineDatabase();
    std::string damaged = pristine;
    for (std::size_t i = 0; i + 3 <= size; i += 3) {
        const std::size_t offset = (data[i] | data[i + 1] << 8) % damaged.size();
        damaged[offset] = static_cast<char>(data[i + 2]);
    }
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(damaged.data(), static_cast<std::streamsize>(damaged.size()));
    }
    try {
        tk::data::Connection connection;
        connection.setConnectionString("Provider=SQLite;Data Source=" + path);
        tk::data::Query query(connection);
        query.setSql("SELECT * FROM Tab_Opory");
        query.open();
        for (; !query.eof(); query.next()) {
            for (int i = 0; i < query.fieldCount(); ++i) {
                query.field(i).asText();
                if (query.field(i).kind() == tk::data::FieldKind::Date && !query.field(i).isNull())
                    query.field(i).asDate();
            }
        }
    } catch (const tk::Exception&) {
    }
    return 0;
}
