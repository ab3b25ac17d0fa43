#pragma once
// One prepared SQLite statement with its values bound as parameters. Errors are thrown as
// tk::Exception carrying SQLite's message and what was being done.

#include "toolkit/data/Value.h"

#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace tk::data {

class Statement {
public:
    // `context` starts every error message ("Cannot open query \"SELECT ...\"").
    Statement(sqlite3* database, std::string_view sql, std::string context);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bind(const std::vector<Value>& parameters);
    // Runs to the next row: true when there is one, false when the statement is done.
    bool step();

    // True for a statement that only reads (a SELECT).
    bool isReadOnly() const;
    int columnCount() const;
    std::string columnName(int column) const;
    // The declared type of a column that comes straight from a table, else empty.
    std::string declaredType(int column) const;
    Value column(int column) const;

private:
    [[noreturn]] void fail() const;

    sqlite3* m_database;
    sqlite3_stmt* m_statement { nullptr };
    std::string m_context;
};

} // namespace tk::data
