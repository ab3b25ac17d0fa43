/*
 * Wraps one SQLite statement from compilation to finalization. The constructor compiles the text
 * and rejects a second statement; bind() then fills the parameters, step() moves to a row, and
 * column() reads from that row. bind() has to come before the first step(), because SQLite refuses
 * new values on a statement that is running. SQLite failures end in fail(), which adds the stored
 * context to the connection's current error text, so the connection must outlive this object.
 */
#include "toolkit/data/Statement.h"

#include "toolkit/base/Exception.h"

#include <sqlite3.h>

namespace tk::data {

namespace {

// Picks the SQLite bind call that matches the alternative held by a Value.
struct BindVisitor {
    sqlite3_stmt* statement;
    int index;

    int operator()(std::monostate) const { return sqlite3_bind_null(statement, index); }
    int operator()(std::int64_t value) const { return sqlite3_bind_int64(statement, index, value); }
    int operator()(double value) const { return sqlite3_bind_double(statement, index, value); }
    int operator()(const std::string& value) const
    {
        // The explicit length keeps embedded zero bytes, and SQLITE_TRANSIENT makes SQLite take
        // its own copy, so the caller's vector may go away before step().
        return sqlite3_bind_text64(statement, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
};

} // namespace

Statement::Statement(sqlite3* database, std::string_view sql, std::string context)
    : m_database(database), m_context(std::move(context))
{
    const char* tail = nullptr;
    // The length is passed because a string_view need not end in a zero byte. On failure SQLite
    // leaves the statement null, so throwing from here leaks nothing.
    if (sqlite3_prepare_v2(database, sql.data(), static_cast<int>(sql.size()), &m_statement, &tail) != SQLITE_OK)
        fail();
    // Empty or comment-only text compiles with SQLITE_OK but yields no statement.
    if (m_statement == nullptr)
        throw Exception(m_context + ": the SQL text holds no statement");
    // Whatever follows the first statement may only be spaces, semicolons and comments.
    const char* end = sql.data() + sql.size();
    // For "SELECT 1; -- x" the rest compiles to null and the loop reaches the end; for "SELECT 1;
    // DELETE FROM t" it yields a second statement and throws.
    while (tail != nullptr && tail != end) {
        sqlite3_stmt* extra = nullptr;
        const char* next = nullptr;
        const int result = sqlite3_prepare_v2(database, tail, static_cast<int>(end - tail), &extra, &next);
        sqlite3_finalize(extra);
        if (result != SQLITE_OK || extra != nullptr) {
            // The destructor does not run when a constructor throws, so the first statement is
            // finalized here.
            sqlite3_finalize(m_statement);
            throw Exception(m_context + ": the SQL text holds more than one statement");
        }
        if (next == tail)
            break;
        tail = next;
    }
}

Statement::~Statement()
{
    sqlite3_finalize(m_statement);
}

void Statement::bind(const std::vector<Value>& parameters)
{
    const int expected = sqlite3_bind_parameter_count(m_statement);
    if (expected != static_cast<int>(parameters.size())) {
        throw Exception(m_context + ": the SQL text takes " + std::to_string(expected) + " parameters, " +
                        std::to_string(parameters.size()) + " given");
    }
    // SQLite numbers parameters from 1, so parameters[0] goes to index 1.
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (std::visit(BindVisitor { m_statement, static_cast<int>(i + 1) }, parameters[i]) != SQLITE_OK)
            fail();
    }
}

bool Statement::step()
{
    const int result = sqlite3_step(m_statement);
    if (result == SQLITE_ROW)
        return true;
    if (result == SQLITE_DONE)
        return false;
    fail();
}

bool Statement::isReadOnly() const
{
    return sqlite3_stmt_readonly(m_statement) != 0;
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_statement);
}

// SQLite may return null for a name, and a std::string must not be built from null.
std::string Statement::columnName(int column) const
{
    const char* name = sqlite3_column_name(m_statement, column);
    return name != nullptr ? name : "";
}

std::string Statement::declaredType(int column) const
{
    const char* type = sqlite3_column_decltype(m_statement, column);
    return type != nullptr ? type : "";
}

Value Statement::column(int column) const
{
    // The type is that of the value in the current row, not the declared one: SQLite lets rows of
    // one column differ.
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
        return static_cast<std::int64_t>(sqlite3_column_int64(m_statement, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_statement, column);
    case SQLITE_NULL:
        return std::monostate {};
    default: {
        // Text, and blobs read as their bytes.
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(m_statement, column));
        // A zero-length blob comes back as a null pointer, which becomes an empty string, distinct
        // from NULL.
        return std::string(bytes != nullptr ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(m_statement, column)));
    }
    }
}

// Call it directly after the failing call, since a later call on the same connection can replace
// the message.
void Statement::fail() const
{
    throw Exception(m_context + ": " + sqlite3_errmsg(m_database));
}

} // namespace tk::data
