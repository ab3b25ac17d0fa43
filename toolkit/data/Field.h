#pragma once
// One column of an open query, seen at its current record. Values are read and written as
// text, number or date; text and numbers convert with the connection's decimal separator,
// and a text that the column cannot take is an error that names the field and leaves the
// value as it was. A field belongs to its query and lives until the query closes.

#include "toolkit/data/Date.h"
#include "toolkit/data/Value.h"

#include <string>
#include <string_view>

namespace tk::data {

class Query;

// What a column holds, from its declared SQL type.
enum class FieldKind { Integer, Number, Text, Date, Untyped };

class Field {
public:
    Field(Query& query, int index, std::string name, FieldKind kind);
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    const std::string& name() const { return m_name; }
    FieldKind kind() const { return m_kind; }
    int index() const { return m_index; }

    const Value& value() const;
    bool isNull() const;
    void setValue(Value value);
    void clear() { setValue(std::monostate {}); }

    std::string asText() const;
    void setAsText(std::string_view text);
    double asNumber() const;
    void setAsNumber(double number);
    Date asDate() const;
    void setAsDate(const Date& date);

    // The text this field shows for a value of its column (an empty text for NULL).
    std::string textOf(const Value& value) const;

private:
    [[noreturn]] void cannotConvert(std::string_view what) const;
    char decimalSeparator() const;

    Query& m_query;
    int m_index;
    std::string m_name;
    FieldKind m_kind;
};

FieldKind fieldKindOf(std::string_view declaredType);

} // namespace tk::data
