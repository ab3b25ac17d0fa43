/*
 * Runs a select through SQLite, holds its rows in memory and writes changes back to a single table
 * by its integer key. Opening builds the fields and rows and works out which table column stands
 * behind each field. Inserting or editing fills m_buffer, field writes change it, and posting
 * turns the written fields into one statement, then reads the stored row back into m_rows without
 * running the select again. Moving and refreshing settle a pending edit first. Listeners may close
 * or delete the query during a notification, so members are only touched afterwards once that has
 * been ruled out.
 */
#include "toolkit/data/Query.h"

#include "toolkit/base/Exception.h"
#include "toolkit/base/StringUtils.h"
#include "toolkit/data/AsciiText.h"
#include "toolkit/data/Connection.h"
#include "toolkit/data/DataSource.h"
#include "toolkit/data/Statement.h"
#include "toolkit/data/Transaction.h"

#include <algorithm>
#include <sqlite3.h>

namespace tk::data {

namespace {

// Records, while a statement is prepared, every table whose columns it reads.
int collectTables(void* tables, int action, const char* table, const char*, const char*, const char*)
{
    // SQLite's own tables do not count, and a table read through several columns is listed once,
    // because findTable takes exactly one entry to mean a single source table.
    if (action == SQLITE_READ && table != nullptr && std::string_view(table).rfind("sqlite_", 0) != 0) {
        auto& names = *static_cast<std::vector<std::string>*>(tables);
        if (std::find(names.begin(), names.end(), table) == names.end())
            names.emplace_back(table);
    }
    return SQLITE_OK;
}

std::unique_ptr<Statement> prepare(sqlite3* database, const std::string& sql, const std::vector<Value>& parameters,
                                   std::vector<std::string>* tables)
{
    const std::string context = "Cannot open query \"" + sql + "\"";
    if (tables != nullptr)
        sqlite3_set_authorizer(database, collectTables, tables);
    std::unique_ptr<Statement> statement;
    try {
        statement = std::make_unique<Statement>(database, sql, context);
    } catch (...) {
        // The authorizer holds a pointer to the caller's list, so it has to come off on failure
        // too; otherwise a later prepare on this connection would write to a list that is gone.
        sqlite3_set_authorizer(database, nullptr, nullptr);
        throw;
    }
    sqlite3_set_authorizer(database, nullptr, nullptr);
    // Both tests are needed: an INSERT with RETURNING has columns but writes, and a plain BEGIN
    // has no columns. They come before the first step, so a refused statement has done nothing.
    if (!statement->isReadOnly() || statement->columnCount() == 0)
        throw Exception(context + ": the SQL text does not only select rows");
    statement->bind(parameters);
    return statement;
}

std::vector<std::vector<Value>> readRows(Statement& statement)
{
    std::vector<std::vector<Value>> rows;
    while (statement.step()) {
        std::vector<Value> row;
        for (int i = 0; i < statement.columnCount(); ++i)
            row.push_back(statement.column(i));
        rows.push_back(std::move(row));
    }
    return rows;
}

// With partialKey an empty key matches any value, so locate then stops at the first row.
bool matches(std::string_view value, std::string_view key, LocateOptions options)
{
    if (options.caseInsensitive) {
        const std::string foldedValue = ansiLowerCase(value);
        const std::string foldedKey = ansiLowerCase(key);
        return options.partialKey ? foldedValue.starts_with(foldedKey) : foldedValue == foldedKey;
    }
    return options.partialKey ? value.starts_with(key) : value == key;
}

} // namespace

Query::Query(Connection& connection) : m_connection(connection) {}

// The flag is shared with the copies held by notify, checkBrowseMode and remove, so a call of
// theirs still running further up the stack can see that the object is gone without touching it.
Query::~Query()
{
    *m_alive = false;
    for (DataSource* source : m_dataSources)
        source->detach();
}

const FormatSettings& Query::formatSettings() const
{
    return m_connection.formatSettings();
}

void Query::setSql(std::string sql, std::vector<Value> parameters)
{
    if (isOpen())
        throw Exception("Cannot change the SQL text of an open query " + describe());
    m_sql = std::move(sql);
    m_parameters = std::move(parameters);
}

std::string Query::describe() const
{
    return "\"" + m_sql + "\"";
}

void Query::open()
{
    if (isOpen())
        return;
    sqlite3* database = m_connection.handle();
    std::vector<std::string> tables;
    const auto statement = prepare(database, m_sql, m_parameters, &tables);
    // Fields and rows are gathered in locals, so a statement that fails while running leaves the
    // members as they were.
    std::vector<std::string> declaredTypes;
    std::vector<std::unique_ptr<Field>> fields;
    for (int i = 0; i < statement->columnCount(); ++i) {
        declaredTypes.push_back(statement->declaredType(i));
        fields.push_back(std::make_unique<Field>(*this, i, statement->columnName(i), fieldKindOf(declaredTypes.back())));
    }
    std::vector<Row> rows = readRows(*statement);
    m_fields = std::move(fields);
    m_rows = std::move(rows);
    findTable(tables, declaredTypes);
    m_current = m_rows.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.empty();
    // Set only when fields, rows, key and position are in place: if findTable throws, the query
    // still counts as closed, and listeners see it complete.
    m_state = QueryState::Browse;
    notify(DataEvent::ActiveChanged);
}

// Fills m_table, m_tableColumns and m_keyField, which decide whether the query can be modified.
// For "SELECT name, id FROM t" with id as INTEGER PRIMARY KEY, the columns become name and id and
// the key field 1. With any number of tables other than one, the name stays empty; with one table
// but no usable key in the select, only the key field stays -1. checkModifiable tells these two
// cases apart.
void Query::findTable(const std::vector<std::string>& tables, const std::vector<std::string>& declaredTypes)
{
    m_table.clear();
    m_tableColumns.assign(m_fields.size(), std::string());
    m_keyField = -1;
    if (tables.size() != 1)
        return;
    m_table = tables.front();
    Statement columns(m_connection.handle(), "SELECT name, type, pk FROM pragma_table_info(?)",
                      "Cannot read the columns of table \"" + m_table + "\"");
    columns.bind({ m_table });
    std::string keyColumn;
    int keyParts = 0;
    while (columns.step()) {
        const std::string name = std::get<std::string>(columns.column(0));
        const std::string type = std::get<std::string>(columns.column(1));
        if (std::get<std::int64_t>(columns.column(2)) > 0) {
            ++keyParts;
            // Only a single key column declared INTEGER is another name for the rowid, which
            // writeInsert relies on when it asks for the last inserted one. INT PRIMARY KEY leaves
            // the name empty and so gives no key. In a key of several parts the last one
            // overwrites the others, but the count below rejects it anyway.
            keyColumn = sameText(type, "INTEGER") ? name : std::string();
        }
        for (size_t i = 0; i < m_fields.size(); ++i) {
            // A computed column may carry a table column's name; it has no declared type.
            if (sameText(m_fields[i]->name(), name) && !declaredTypes[i].empty() &&
                declaredTypes[i] == type)
                m_tableColumns[i] = name;
        }
    }
    if (keyParts != 1 || keyColumn.empty())
        return;
    const auto key = std::find(m_tableColumns.begin(), m_tableColumns.end(), keyColumn);
    if (key != m_tableColumns.end())
        m_keyField = static_cast<int>(key - m_tableColumns.begin());
}

void Query::close()
{
    if (!isOpen())
        return;
    m_state = QueryState::Inactive;
    // The Field objects end here, so a reference or pointer obtained from field, fieldByName or
    // findField must not be used after closing.
    m_fields.clear();
    m_rows.clear();
    m_buffer.clear();
    m_written.clear();
    m_current = -1;
    m_bof = m_eof = true;
    notify(DataEvent::ActiveChanged);
}

void Query::refresh()
{
    checkOpen();
    if (!checkBrowseMode())
        return;
    // Copied before the rows are replaced, as it is needed to find the same record among the new
    // ones.
    const Value key = m_keyField >= 0 && m_current >= 0 ? m_rows[m_current][m_keyField] : Value {};
    const auto statement = prepare(m_connection.handle(), m_sql, m_parameters, nullptr);
    // Tested before m_rows is touched, so a failed refresh keeps the old rows and position.
    if (statement->columnCount() != fieldCount())
        throw Exception("Cannot refresh query " + describe() + ": its columns have changed");
    m_rows = readRows(*statement);
    // Without a key, or when the record is gone, the position stays as near as it can: index 4
    // with three rows left becomes min(4, 2) = 2.
    int current = std::min(m_current, static_cast<int>(m_rows.size()) - 1);
    if (m_keyField >= 0 && !isNull(key)) {
        const auto same = std::find_if(m_rows.begin(), m_rows.end(), [&](const Row& row) { return row[m_keyField] == key; });
        if (same != m_rows.end())
            current = static_cast<int>(same - m_rows.begin());
    }
    // The lower bound matters when there was no record before: -1 becomes 0 once rows have
    // appeared.
    m_current = m_rows.empty() ? -1 : std::max(current, 0);
    m_bof = m_current <= 0;
    m_eof = m_rows.empty();
    notify(DataEvent::DataSetChanged);
}

void Query::checkOpen() const
{
    if (!isOpen())
        throw Exception("Cannot perform this operation on a closed query " + describe());
}

void Query::checkModifiable() const
{
    if (m_keyField >= 0)
        return;
    if (m_table.empty())
        throw Exception("Query " + describe() + " cannot be modified: its rows do not come from one table");
    throw Exception("Query " + describe() + " cannot be modified: no field holds the integer key of table \"" +
                    m_table + "\"");
}

bool Query::modified() const
{
    return std::find(m_written.begin(), m_written.end(), true) != m_written.end();
}

bool Query::checkBrowseMode()
{
    if (m_state != QueryState::Edit && m_state != QueryState::Insert)
        return true;
    const std::shared_ptr<const bool> alive = m_alive;
    // Controls write what they hold unposted first, so that it counts as written.
    if (!notify(DataEvent::UpdateData))
        return false;
    // An edit in which nothing was written is dropped without touching the database. If post
    // throws, the exception passes through to the caller, which then does not move, and the edit
    // stays pending.
    if (modified())
        post();
    else
        cancel();
    // The flag has to be read first, since isOpen looks at a member that may no longer exist.
    return *alive && isOpen();
}

int Query::recordCount() const
{
    checkOpen();
    return static_cast<int>(m_rows.size());
}

int Query::recordNumber() const
{
    checkOpen();
    return m_current + 1;
}

void Query::setRecordNumber(int number)
{
    checkOpen();
    if (!checkBrowseMode())
        return;
    if (number < 1 || number > recordCount()) {
        throw Exception("Record number " + std::to_string(number) + " is out of range (1 to " +
                        std::to_string(recordCount()) + ") in query " + describe());
    }
    // Both end flags are cleared even for the first or last record, unlike after first and last.
    moveTo(number - 1, false, false);
}

void Query::first()
{
    checkOpen();
    if (!checkBrowseMode())
        return;
    moveTo(m_rows.empty() ? -1 : 0, true, m_rows.empty());
}

void Query::last()
{
    checkOpen();
    if (!checkBrowseMode())
        return;
    // Without rows the index comes out as 0 - 1 = -1, the value for no current record, and both
    // flags are set.
    moveTo(static_cast<int>(m_rows.size()) - 1, m_rows.empty(), true);
}

// Trying to pass the last row sets only the flag and leaves that row current, without a
// notification. With three rows, starting at the first, two calls reach index 2 and the third sets
// m_eof, so a loop that runs until eof handles each row once.
void Query::next()
{
    checkOpen();
    if (!checkBrowseMode())
        return;
    if (m_current + 1 < static_cast<int>(m_rows.size()))
        moveTo(m_current + 1, false, false);
    else
        m_eof = true;
}

void Query::prior()
{
    checkOpen();
    if (!checkBrowseMode())
        return;
    if (m_current > 0)
        moveTo(m_current - 1, false, false);
    else
        m_bof = true;
}

bool Query::eof() const
{
    return m_eof;
}

bool Query::bof() const
{
    return m_bof;
}

// The flags are updated even if the index stays the same, but listeners only hear of a real
// change. The notification comes last because a listener may delete the query, and nothing here
// touches a member after it.
void Query::moveTo(int index, bool bof, bool eof)
{
    const bool moved = index != m_current;
    m_current = index;
    m_bof = bof;
    m_eof = eof;
    if (moved)
        notify(DataEvent::RecordMoved);
}

// The reference points into m_rows, so it holds only until the rows change, as by a refresh, a
// post, a delete or closing.
const Value& Query::recordValue(int recordIndex, int fieldIndex) const
{
    checkOpen();
    if (recordIndex < 0 || recordIndex >= static_cast<int>(m_rows.size()))
        throw listIndexError(recordIndex);
    if (fieldIndex < 0 || fieldIndex >= fieldCount())
        throw listIndexError(fieldIndex);
    return m_rows[recordIndex][fieldIndex];
}

Field& Query::field(int index)
{
    checkOpen();
    if (index < 0 || index >= fieldCount())
        throw listIndexError(index);
    return *m_fields[index];
}

Field* Query::findField(std::string_view name)
{
    checkOpen();
    for (const auto& field : m_fields) {
        if (sameText(field->name(), name))
            return field.get();
    }
    return nullptr;
}

Field& Query::fieldByName(std::string_view name)
{
    Field* field = findField(name);
    if (field == nullptr)
        throw Exception("Field \"" + std::string(name) + "\" not found in query " + describe());
    return *field;
}

// The index is not checked here and must be that of one of the query's fields. While editing or
// inserting, the value comes from the buffer, so the fields show unposted changes that recordValue
// does not.
const Value& Query::currentValue(int index) const
{
    checkOpen();
    if (m_state == QueryState::Edit || m_state == QueryState::Insert)
        return m_buffer[index];
    if (m_current < 0) {
        throw Exception("Field \"" + m_fields[index]->name() + "\": query " + describe() +
                        " has no current record");
    }
    return m_rows[m_current][index];
}

void Query::storeValue(int index, Value value)
{
    checkOpen();
    if (m_state != QueryState::Edit && m_state != QueryState::Insert) {
        throw Exception("Field \"" + m_fields[index]->name() + "\" cannot be written: query " + describe() +
                        " is not in edit or insert mode");
    }
    // Marked even when the value stays the same: writing null into a new record makes writeInsert
    // store null explicitly instead of leaving the column to its default.
    m_written[index] = true;
    if (m_buffer[index] == value)
        return;
    m_buffer[index] = std::move(value);
    notify(DataEvent::FieldChanged, index);
}

void Query::insert()
{
    checkOpen();
    checkModifiable();
    if (!checkBrowseMode())
        return;
    m_buffer.assign(m_fields.size(), Value {});
    m_written.assign(m_fields.size(), false);
    // The new record goes in front of the current one; in an empty query -1 becomes 0.
    m_insertAt = std::max(m_current, 0);
    if (setState(QueryState::Insert))
        notify(DataEvent::DataSetChanged);
}

void Query::edit()
{
    checkOpen();
    // A pending edit or insert is simply continued; going on would overwrite its buffer.
    if (m_state != QueryState::Browse)
        return;
    checkModifiable();
    if (m_current < 0)
        throw Exception("Cannot edit query " + describe() + ": it has no records");
    m_buffer = m_rows[m_current];
    m_written.assign(m_fields.size(), false);
    setState(QueryState::Edit);
}

void Query::post()
{
    checkOpen();
    if (m_state == QueryState::Browse)
        return;
    // Controls write what they hold unposted first. A listener that hears a write may end the
    // edit (cancel it, close or delete the query): then there is nothing left to post.
    if (!notify(DataEvent::UpdateData) || (m_state != QueryState::Edit && m_state != QueryState::Insert))
        return;
    // The state changes only after the write. If that throws, the buffer and the written marks are
    // still there, so the record can be corrected and posted again.
    if (m_state == QueryState::Insert)
        writeInsert();
    else
        writeUpdate();
    if (setState(QueryState::Browse))
        notify(DataEvent::DataSetChanged);
}

void Query::writeInsert()
{
    // Only written fields with a table column are named, so the others get the table's defaults.
    // Writing name and price gives two columns and "?, ?"; writing nothing gives DEFAULT VALUES.
    std::string columns;
    std::string places;
    std::vector<Value> values;
    for (size_t i = 0; i < m_fields.size(); ++i) {
        if (!m_written[i] || m_tableColumns[i].empty())
            continue;
        columns += (columns.empty() ? "" : ", ") + doubleQuoted(m_tableColumns[i]);
        places += places.empty() ? "?" : ", ?";
        values.push_back(m_buffer[i]);
    }
    const std::string sql = "INSERT INTO " + doubleQuoted(m_table) +
                            (columns.empty() ? " DEFAULT VALUES" : " (" + columns + ") VALUES (" + places + ")");
    sqlite3* database = m_connection.handle();
    // Spans the insert and the reading back, so a record that cannot be read back is not kept. The
    // rows in memory change only after the commit.
    Transaction transaction(database);
    Statement statement(database, sql, "Cannot post to table \"" + m_table + "\"");
    statement.bind(values);
    statement.step();
    // A key left empty is filled by the database.
    const Value key = isNull(m_buffer[m_keyField])
                          ? Value { static_cast<std::int64_t>(sqlite3_last_insert_rowid(database)) }
                          : m_buffer[m_keyField];
    Row row = readRow(key);
    transaction.commit();
    m_rows.insert(m_rows.begin() + m_insertAt, std::move(row));
    m_current = m_insertAt;
    m_bof = m_eof = false;
}

void Query::writeUpdate()
{
    std::string assignments;
    std::vector<Value> values;
    for (size_t i = 0; i < m_fields.size(); ++i) {
        if (!m_written[i] || m_tableColumns[i].empty())
            continue;
        assignments += (assignments.empty() ? "" : ", ") + doubleQuoted(m_tableColumns[i]) + " = ?";
        values.push_back(m_buffer[i]);
    }
    // Only computed fields were written, or none: there is nothing to store, and post still
    // returns to browsing.
    if (assignments.empty())
        return;
    // The key as last read finds the record, since the edit may have changed it. If 5 was changed
    // to 8, the update looks for 5 and the reading back below for 8.
    values.push_back(m_rows[m_current][m_keyField]);
    const std::string context = "Cannot post to table \"" + m_table + "\"";
    sqlite3* database = m_connection.handle();
    Transaction transaction(database);
    Statement statement(database,
                        "UPDATE " + doubleQuoted(m_table) + " SET " + assignments + " WHERE " +
                            doubleQuoted(m_tableColumns[m_keyField]) + " = ?",
                        context);
    statement.bind(values);
    statement.step();
    // No changed row means that the key matches nothing any more; throwing before the commit keeps
    // the edit pending.
    if (sqlite3_changes(database) != 1)
        throw Exception(context + ": the record no longer exists");
    Row row = readRow(m_buffer[m_keyField]);
    transaction.commit();
    m_rows[m_current] = std::move(row);
}

// Fetches the record as the database now holds it, because defaults, type conversion and triggers
// can make it differ from what was written. Fields without a table column keep their value from
// m_buffer until a refresh runs the whole select again.
Query::Row Query::readRow(const Value& key)
{
    std::string columns;
    for (const std::string& column : m_tableColumns) {
        if (!column.empty())
            columns += (columns.empty() ? "" : ", ") + doubleQuoted(column);
    }
    Statement statement(m_connection.handle(),
                        "SELECT " + columns + " FROM " + doubleQuoted(m_table) + " WHERE " +
                            doubleQuoted(m_tableColumns[m_keyField]) + " = ?",
                        "Cannot read back the record of table \"" + m_table + "\"");
    statement.bind({ key });
    if (!statement.step())
        throw Exception("Cannot read back the record of table \"" + m_table + "\": it was not stored");
    Row row = m_buffer;
    // Counts result columns, which skip the computed fields. With table columns id, none and
    // price, result column 0 goes to field 0 and result column 1 to field 2.
    int column = 0;
    for (size_t i = 0; i < m_tableColumns.size(); ++i) {
        if (!m_tableColumns[i].empty())
            row[i] = statement.column(column++);
    }
    return row;
}

void Query::cancel()
{
    checkOpen();
    if (m_state == QueryState::Browse)
        return;
    // The edit never touched m_rows, so dropping the buffer is enough to bring the old values
    // back.
    m_buffer.clear();
    m_written.clear();
    if (setState(QueryState::Browse))
        notify(DataEvent::DataSetChanged);
}

void Query::remove()
{
    checkOpen();
    if (m_state == QueryState::Insert) {
        cancel();
        return;
    }
    const std::shared_ptr<const bool> alive = m_alive;
    // A pending edit of the record is discarded rather than posted, as the record is about to go.
    // Listeners hear of the cancelling and may delete the query, hence the check that follows.
    cancel();
    if (!*alive)
        return;
    checkModifiable();
    if (m_current < 0)
        throw Exception("Cannot delete from query " + describe() + ": it has no records");
    const std::string context = "Cannot delete from table \"" + m_table + "\"";
    sqlite3* database = m_connection.handle();
    Transaction transaction(database);
    Statement statement(database,
                        "DELETE FROM " + doubleQuoted(m_table) + " WHERE " +
                            doubleQuoted(m_tableColumns[m_keyField]) + " = ?",
                        context);
    statement.bind({ m_rows[m_current][m_keyField] });
    statement.step();
    if (sqlite3_changes(database) != 1)
        throw Exception(context + ": the record no longer exists");
    transaction.commit();
    m_rows.erase(m_rows.begin() + m_current);
    // The index stays, so the following record becomes current. Deleting the last of three gives
    // min(2, 1) = 1, and deleting the only one gives -1.
    m_current = std::min(m_current, static_cast<int>(m_rows.size()) - 1);
    m_eof = m_rows.empty();
    m_bof = m_current <= 0;
    notify(DataEvent::DataSetChanged);
}

// Searches from the first record, wherever the current one is, and compares the text that the
// field makes of each value rather than the value itself. A pending edit is settled even if
// nothing matches, and an unknown field name throws.
bool Query::locate(std::string_view fieldName, std::string_view key, LocateOptions options)
{
    checkOpen();
    if (!checkBrowseMode())
        return false;
    const Field& field = fieldByName(fieldName);
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (matches(field.textOf(m_rows[i][field.index()]), key, options)) {
            moveTo(static_cast<int>(i), false, false);
            return true;
        }
    }
    return false;
}

bool Query::setState(QueryState state)
{
    if (m_state == state)
        return true;
    m_state = state;
    return notify(DataEvent::StateChanged);
}

void Query::addDataSource(DataSource* source)
{
    m_dataSources.push_back(source);
}

void Query::removeDataSource(DataSource* source)
{
    m_dataSources.erase(std::remove(m_dataSources.begin(), m_dataSources.end(), source), m_dataSources.end());
}

bool Query::notify(DataEvent event, int fieldIndex)
{
    // A listener may delete the query (with the form that holds it): the other data sources
    // then hear nothing more of it.
    const std::shared_ptr<const bool> alive = m_alive;
    // A listener may add or remove data sources, which would upset a loop over the member itself.
    // Sources added meanwhile do not hear this event.
    const std::vector<DataSource*> sources = m_dataSources;
    for (DataSource* source : sources) {
        if (!*alive)
            return false;
        // A source that an earlier listener removed may already be destroyed, so each is looked up
        // again before it is called.
        if (std::find(m_dataSources.begin(), m_dataSources.end(), source) != m_dataSources.end())
            source->notify(event, fieldIndex);
    }
    return *alive;
}

} // namespace tk::data
