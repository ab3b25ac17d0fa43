/*
 * Opens the SQLite database named by a connection string, checks its password and runs SQL on it.
 * setConnectionString() comes first and is refused while the connection is open; handle() then
 * opens on demand, so execute() needs no open() before it. A database that cannot be used ends in
 * failOpen(), which closes the handle before it throws. createDatabase() stands apart and makes a
 * new file through a handle of its own.
 */
#include "toolkit/data/Connection.h"

#include "toolkit/base/Exception.h"
#include "toolkit/base/StringUtils.h"
#include "toolkit/data/AsciiText.h"
#include "toolkit/data/PasswordHash.h"
#include "toolkit/data/Statement.h"
#include "toolkit/data/StoredNames.h"

#include <algorithm>
#include <sqlite3.h>

namespace tk::data {

namespace {

// A hostile file must not make a password check run for minutes.
constexpr std::int64_t maximumIterations = 1000000;

std::string passwordTableSql()
{
    return "CREATE TABLE " + doubleQuoted(names::passwordTable) + " (" + doubleQuoted(names::passwordSaltColumn) +
           " TEXT NOT NULL, " + doubleQuoted(names::passwordIterationsColumn) + " INTEGER NOT NULL, " +
           doubleQuoted(names::passwordHashColumn) + " TEXT NOT NULL)";
}

} // namespace

Connection::Connection() : m_formatSettings(userFormatSettings()) {}

Connection::~Connection()
{
    close();
}

void Connection::setConnectionString(std::string_view text)
{
    if (isConnected())
        throw Exception("Cannot change the connection string of an open connection");
    // Parsing comes first: if it throws, the old text and its parsed form both stay.
    m_parsed = ConnectionString::parse(text);
    m_text = std::string(text);
}

void Connection::open()
{
    if (isConnected())
        return;
    if (m_parsed.provider().empty())
        throw Exception("The connection string names no provider");
    if (std::none_of(names::providers.begin(), names::providers.end(),
                     [&](std::string_view known) { return sameText(known, m_parsed.provider()); }))
        throw Exception("Provider cannot be found: \"" + m_parsed.provider() + "\"");
    if (m_parsed.dataSource().empty())
        throw Exception("The connection string names no data source");

    // SQLITE_OPEN_CREATE is left out so that a wrong file name fails instead of producing an empty
    // database.
    const int flags = m_parsed.mode() == AccessMode::Read ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    sqlite3* database = nullptr;
    const int result = sqlite3_open_v2(m_parsed.dataSource().c_str(), &database, flags, nullptr);
    // SQLite usually hands back a handle even when opening fails, so it is stored before the
    // result is checked and failOpen() can release it.
    m_database = database;
    if (result != SQLITE_OK)
        failOpen(result == SQLITE_CANTOPEN ? "the file does not exist or cannot be opened" : sqlite3_errmsg(database));
    sqlite3_extended_result_codes(m_database, 1);
    // Other users may hold the file shared; wait a little for their locks.
    sqlite3_busy_timeout(m_database, 2000);
    checkPassword();
}

void Connection::close()
{
    // Does nothing on a null handle. The v2 form also accepts a connection with live statements
    // and frees it once the last is finalized, which matters when checkPassword() fails with its
    // statements still in scope.
    sqlite3_close_v2(m_database);
    m_database = nullptr;
}

void Connection::failOpen(const std::string& problem)
{
    close();
    throw Exception("Cannot open database \"" + m_parsed.dataSource() + "\": " + problem);
}

void Connection::checkPassword()
{
    PasswordHash stored;
    bool protectedByPassword = false;
    try {
        Statement find(m_database, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?",
                       "Cannot read the database");
        find.bind({ std::string(names::passwordTable) });
        find.step();
        // No password table means no protection, and a password in the connection string is then
        // ignored.
        if (std::get<std::int64_t>(find.column(0)) == 0)
            return;
        protectedByPassword = true;
        Statement read(m_database,
                       "SELECT " + doubleQuoted(names::passwordSaltColumn) + ", " +
                           doubleQuoted(names::passwordIterationsColumn) + ", " + doubleQuoted(names::passwordHashColumn) +
                           " FROM " + doubleQuoted(names::passwordTable),
                       "Cannot read the password record");
        if (!read.step())
            failOpen("the password record is missing");
        const Value salt = read.column(0);
        const Value iterations = read.column(1);
        const Value hash = read.column(2);
        const auto saltBytes = std::holds_alternative<std::string>(salt) ? fromHex(std::get<std::string>(salt))
                                                                         : std::nullopt;
        const auto hashBytes = std::holds_alternative<std::string>(hash) ? fromHex(std::get<std::string>(hash))
                                                                         : std::nullopt;
        // The hash length has to equal the fixed array it is copied into below, and the limit on
        // iterations also keeps the cast to int exact. The last test steps once more, so a second
        // row counts as damage; the three columns were read into values before that step moves on.
        if (!saltBytes || !hashBytes || hashBytes->size() != stored.hash.size() ||
            !std::holds_alternative<std::int64_t>(iterations) || std::get<std::int64_t>(iterations) < 1 ||
            std::get<std::int64_t>(iterations) > maximumIterations || read.step())
            failOpen("the password record is damaged");
        stored.salt = *saltBytes;
        stored.iterations = static_cast<int>(std::get<std::int64_t>(iterations));
        std::copy(hashBytes->begin(), hashBytes->end(), stored.hash.begin());
    } catch (const Exception& error) {
        // An exception from failOpen() finds the database already closed and its message complete,
        // so it passes unchanged. An error from a statement leaves the connection open and goes
        // through failOpen() here, which closes it and adds the file name.
        if (!isConnected())
            throw;
        failOpen(error.message());
    }
    if (protectedByPassword && !stored.matches(m_parsed.password()))
        failOpen("not a valid password");
}

void Connection::execute(std::string_view sql, const std::vector<Value>& parameters)
{
    Statement statement(handle(), sql, "Cannot execute \"" + std::string(sql) + "\"");
    statement.bind(parameters);
    // Result rows are discarded, but stepping to the end is what lets the statement finish.
    while (statement.step()) {
    }
}

sqlite3* Connection::handle()
{
    open();
    return m_database;
}

void Connection::createDatabase(const std::string& fileName, std::string_view password,
                                std::span<const std::uint8_t> salt)
{
    sqlite3* existing = nullptr;
    // A read-only open does not create a file, so success means that one exists. The handle is
    // closed in either case, as a failed open may leave one too.
    const int probe = sqlite3_open_v2(fileName.c_str(), &existing, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_close_v2(existing);
    if (probe == SQLITE_OK)
        throw Exception("Cannot create database \"" + fileName + "\": the file exists");

    sqlite3* database = nullptr;
    if (sqlite3_open_v2(fileName.c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        const std::string problem = sqlite3_errmsg(database);
        sqlite3_close_v2(database);
        throw Exception("Cannot create database \"" + fileName + "\": " + problem);
    }
    try {
        const std::string context = "Cannot create database \"" + fileName + "\"";
        if (!password.empty()) {
            // The table must exist before the INSERT below can be prepared, so this statement runs
            // first. Without a password no table is written, which checkPassword() later takes as
            // an unprotected database.
            Statement(database, passwordTableSql(), context).step();
            const PasswordHash hash = PasswordHash::make(password, salt);
            Statement insert(database,
                             "INSERT INTO " + doubleQuoted(names::passwordTable) + " VALUES (?, ?, ?)", context);
            // The INSERT names no columns, so the values must keep the column order of
            // passwordTableSql(): salt, iterations, hash.
            insert.bind({ toHex(hash.salt), std::int64_t { hash.iterations }, toHex(hash.hash) });
            insert.step();
        }
    } catch (...) {
        sqlite3_close_v2(database);
        throw;
    }
    sqlite3_close_v2(database);
}

} // namespace tk::data
