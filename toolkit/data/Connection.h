#pragma once
// A connection to one SQLite database file, named by a connection string
// ("Provider=...;Data Source=<file>;Mode=ReadWrite|Share Deny None;...;Database Password=...").
// Opening checks the password against the salted hash the database stores; the file itself
// is not encrypted. Queries open the connection when they need it.

#include "toolkit/base/FormatSettings.h"
#include "toolkit/data/ConnectionString.h"
#include "toolkit/data/Value.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace tk::data {

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Parses at once: a malformed part is an error and the previous string stays.
    void setConnectionString(std::string_view text);
    const std::string& connectionString() const { return m_text; }

    void open();
    void close();
    bool isConnected() const { return m_database != nullptr; }
    // The database file of the connection string.
    const std::string& fileName() const { return m_parsed.dataSource(); }

    // Numbers written and read as text use these settings; the user's by default.
    const FormatSettings& formatSettings() const { return m_formatSettings; }
    void setFormatSettings(const FormatSettings& settings) { m_formatSettings = settings; }

    // Runs one statement that returns no rows (opening the connection if needed).
    void execute(std::string_view sql, const std::vector<Value>& parameters = {});

    // Makes a new, empty database file that holds the hash of `password` (none when the
    // password is empty). An existing file is an error and stays untouched.
    static void createDatabase(const std::string& fileName, std::string_view password,
                               std::span<const std::uint8_t> salt);

    // The open SQLite handle; opens the connection if needed.
    sqlite3* handle();

private:
    [[noreturn]] void failOpen(const std::string& problem);
    void checkPassword();

    std::string m_text;
    ConnectionString m_parsed;
    FormatSettings m_formatSettings;
    sqlite3* m_database { nullptr };
};

} // namespace tk::data
