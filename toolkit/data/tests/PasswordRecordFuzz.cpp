// The password record a database file holds, checked when a connection opens: the input
// describes the table (as the program makes it, untyped, or without its hash column), its
// rows (each value null, an integer, a real, text or a blob) and the password the
// connection string gives. Opening must succeed or raise tk::Exception; it succeeds only for
// exactly one well-formed record whose hash is the password's.

#include "TestFolder.h"

#include "toolkit/base/Exception.h"
#include "toolkit/data/Connection.h"
#include "toolkit/data/ConnectionString.h"
#include "toolkit/data/PasswordHash.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace {

// Pulls values off the input; past its end every value is empty.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    std::uint8_t byte() { return m_position < m_size ? m_data[m_position++] : 0; }
    std::int64_t integer()
    {
        std::uint64_t value = 0;
        for (int i = 0; i < 8; ++i)
            value |= std::uint64_t { byte() } << (8 * i);
        return static_cast<std::int64_t>(value);
    }
    std::string text()
    {
        const std::size_t length = std::min<std::size_t>(byte(), m_size - m_position);
        std::string result(reinterpret_cast<const char*>(m_data + m_position), length);
        m_position += length;
        return result;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_position { 0 };
};

struct Blob {
    std::string bytes;
};
using Cell = std::variant<std::monostate, std::int64_t, double, std::string, Blob>;

// Iteration counts in the accepted range are folded to at most 64, so that a run stays short.
std::int64_t foldIterations(std::int64_t count)
{
    return count > 64 && count <= 1000000 ? count % 64 + 1 : count;
}

Cell readCell(Input& input, bool iterations)
{
    switch (input.byte() % 5) {
    case 0: return std::monostate {};
    case 1: return iterations ? foldIterations(input.integer()) : input.integer();
    case 2: {
        const std::int64_t bits = input.integer();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    case 3: return input.text();
    default: return Blob { input.text() };
    }
}

void bind(sqlite3_stmt* statement, int index, const Cell& cell)
{
    if (const auto* integer = std::get_if<std::int64_t>(&cell))
        sqlite3_bind_int64(statement, index, *integer);
    else if (const auto* real = std::get_if<double>(&cell))
        sqlite3_bind_double(statement, index, *real);
    else if (const auto* text = std::get_if<std::string>(&cell))
        sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
    else if (const auto* blob = std::get_if<Blob>(&cell))
        sqlite3_bind_blob(statement, index, blob->bytes.data(), static_cast<int>(blob->bytes.size()), SQLITE_TRANSIENT);
    else
        sqlite3_bind_null(statement, index);
}

constexpr const char* tables[] = {
    "CREATE TABLE DatabasePassword (Salt TEXT NOT NULL, Iterations INTEGER NOT NULL, Hash TEXT NOT NULL)",
    "CREATE TABLE DatabasePassword (Salt, Iterations, Hash)",
    "CREATE TABLE DatabasePassword (Salt, Iterations)",
};

// Writes the database; false when SQLite refuses the rows (a constraint of the typed table).
bool writeDatabase(const std::string& path, int table, const std::vector<std::vector<Cell>>& rows)
{
    std::filesystem::remove(path);
    sqlite3* database = nullptr;
    sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    bool written = sqlite3_exec(database, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", nullptr, nullptr, nullptr) == SQLITE_OK &&
                   sqlite3_exec(database, tables[table], nullptr, nullptr, nullptr) == SQLITE_OK;
    const int columns = table == 2 ? 2 : 3;
    for (const auto& row : rows) {
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(database, columns == 3 ? "INSERT INTO DatabasePassword VALUES (?, ?, ?)"
                                                  : "INSERT INTO DatabasePassword VALUES (?, ?)",
                           -1, &insert, nullptr);
        for (int column = 0; column < columns; ++column)
            bind(insert, column + 1, row[static_cast<std::size_t>(column)]);
        written = written && sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_finalize(insert);
    }
    sqlite3_close_v2(database);
    return written;
}

// Text and blobs both read back as strings.
const std::string* bytesOf(const Cell& cell)
{
    if (const auto* blob = std::get_if<Blob>(&cell))
        return &blob->bytes;
    return std::get_if<std::string>(&cell);
}

// What the connection may accept: the one row as the connection reads it back.
bool matches(const std::vector<std::vector<Cell>>& rows, const std::string& password)
{
    if (rows.size() != 1)
        return false;
    const std::string* salt = bytesOf(rows[0][0]);
    const auto* iterations = std::get_if<std::int64_t>(&rows[0][1]);
    const std::string* hash = bytesOf(rows[0][2]);
    if (!salt || !iterations || !hash || *iterations < 1 || *iterations > 1000000)
        return false;
    const auto saltBytes = tk::data::fromHex(*salt);
    const auto hashBytes = tk::data::fromHex(*hash);
    if (!saltBytes || !hashBytes)
        return false;
    const auto expected = tk::data::pbkdf2Sha256(password, *saltBytes, static_cast<int>(*iterations));
    return std::vector<std::uint8_t>(expected.begin(), expected.end()) == *hashBytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = (testsupport::testFolder() / "password-fuzz.db").string();
    Input input(data, size);
    const std::uint8_t shape = input.byte();
    const int table = shape % 3;
    const int rowCount = (shape >> 2) % 3;
    std::vector<std::vector<Cell>> rows;
    for (int row = 0; row < rowCount; ++row)
        rows.push_back({ readCell(input, false), readCell(input, true), readCell(input, false) });
    const std::string password = input.text();
    if (!writeDatabase(path, table, rows))
        return 0;

    bool opened = false;
    try {
        tk::data::Connection connection;
        connection.setConnectionString(tk::data::ConnectionString::forDatabase(path, password));
        connection.open();
        opened = connection.isConnected();
    } catch (const tk::Exception&) {
    }
    // The typed table turns text that looks like a number into one, and back: only the
    // untyped table keeps every value as written, so only there is the verdict predictable.
    if (table == 1 && opened != matches(rows, password))
        std::abort();
    if (table == 2 && opened)
        std::abort();
    return 0;
}
