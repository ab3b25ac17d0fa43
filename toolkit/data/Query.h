#pragma once
// A dataset over the rows that an SQL text selects. Opening runs the statement (with its
// parameters bound, never pasted into the text) and keeps the rows; one of them is current.
// When the rows come from one table that has an integer key, the query can insert, edit,
// post and delete: each post and each delete is one transaction, so a failure leaves the
// table as it was and the query in the state it had. Moving to another record posts a
// pending edit first.

#include "toolkit/base/FormatSettings.h"
#include "toolkit/data/Field.h"
#include "toolkit/data/Value.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tk::data {

class Connection;
class DataSource;
enum class DataEvent;

enum class QueryState { Inactive, Browse, Edit, Insert };

struct LocateOptions {
    bool caseInsensitive { false };
    // The field's value only needs to begin with the key.
    bool partialKey { false };
};

class Query {
public:
    explicit Query(Connection& connection);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    Connection& connection() const { return m_connection; }
    const FormatSettings& formatSettings() const;

    // The SQL text and the values of its '?' parameters; only while the query is closed.
    void setSql(std::string sql, std::vector<Value> parameters = {});
    const std::string& sql() const { return m_sql; }
    const std::vector<Value>& parameters() const { return m_parameters; }

    void open();
    // Discards a pending insert or edit.
    void close();
    bool isOpen() const { return m_state != QueryState::Inactive; }
    // Reads the rows again, keeping the fields and, where it still exists, the current record.
    void refresh();
    QueryState state() const { return m_state; }
    // Whether a field of the record being edited or inserted has been written.
    bool modified() const;

    int recordCount() const;
    bool isEmpty() const { return recordCount() == 0; }
    // 1 for the first record; 0 when there is none.
    int recordNumber() const;
    void setRecordNumber(int number);
    void first();
    void last();
    void next();
    void prior();
    bool eof() const;
    bool bof() const;

    // The stored value of a field at any record (0 for the first), without moving to it;
    // a pending edit of the current record is not included.
    const Value& recordValue(int recordIndex, int fieldIndex) const;
    // Where the record being inserted will stand among the records (0 for the first);
    // -1 when no insert is pending.
    int insertIndex() const { return m_state == QueryState::Insert ? m_insertAt : -1; }

    int fieldCount() const { return static_cast<int>(m_fields.size()); }
    Field& field(int index);
    Field& fieldByName(std::string_view name);
    Field* findField(std::string_view name);

    void insert();
    void edit();
    void post();
    void cancel();
    // Deletes the current record (a pending insert is cancelled instead).
    void remove();
    // Makes the first record whose field matches the key current; false (and no move) when
    // none does.
    bool locate(std::string_view fieldName, std::string_view key, LocateOptions options = {});

private:
    friend class Field;
    friend class DataSource;
    using Row = std::vector<Value>;

    const Value& currentValue(int index) const;
    void storeValue(int index, Value value);

    void checkOpen() const;
    void checkModifiable() const;
    // Posts or cancels a pending edit or insert. False when a listener deleted or closed the
    // query meanwhile: the caller has nothing left to work on.
    bool checkBrowseMode();
    void fetchRows();
    void findTable(const std::vector<std::string>& tables, const std::vector<std::string>& declaredTypes);
    Row readRow(const Value& key);
    void writeInsert();
    void writeUpdate();
    void moveTo(int index, bool bof, bool eof);
    // False when a listener deleted the query.
    bool setState(QueryState state);
    std::string describe() const;

    void addDataSource(DataSource* source);
    void removeDataSource(DataSource* source);
    // Tells the data sources; false when a listener deleted the query, and the caller stops.
    bool notify(DataEvent event, int fieldIndex = -1);

    Connection& m_connection;
    std::string m_sql;
    std::vector<Value> m_parameters;
    QueryState m_state { QueryState::Inactive };

    std::vector<std::unique_ptr<Field>> m_fields;
    std::vector<Row> m_rows;
    int m_current { -1 };
    bool m_bof { true };
    bool m_eof { true };

    // The record being edited or inserted, and which of its fields were written.
    Row m_buffer;
    std::vector<bool> m_written;
    int m_insertAt { 0 };

    // The one table the rows come from: its name, the table column behind each field
    // (empty for a computed one) and the field that holds the key (-1: not modifiable).
    std::string m_table;
    std::vector<std::string> m_tableColumns;
    int m_keyField { -1 };

    std::vector<DataSource*> m_dataSources;
    // Turns false as the query is destroyed, for a notification whose listener deletes it.
    std::shared_ptr<bool> m_alive { std::make_shared<bool>(true) };
};

} // namespace tk::data
