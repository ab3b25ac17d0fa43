/*
 * Converts between the stored values of a query's column and text, numbers and dates. A field
 * holds no value itself: reads go through value() to the query's current record, and the typed
 * setters end in setValue(), which hands the result back to the query. The column's kind picks the
 * conversion on writing, while on reading the type of the stored value counts as well. Conversions
 * that fail throw through cannotConvert() before anything is stored.
 */
#include "toolkit/data/Field.h"

#include "toolkit/base/Exception.h"
#include "toolkit/base/StringUtils.h"
#include "toolkit/data/AsciiText.h"
#include "toolkit/data/NumberText.h"
#include "toolkit/data/Query.h"

#include <cmath>

namespace tk::data {

namespace {

// Integers that a double holds exactly and an int64 can take.
constexpr double integerLimit = 9007199254740992.0;

bool isIntegral(double number)
{
    // NaN fails the first test, as it equals nothing, and infinity fails the limit.
    return std::trunc(number) == number && std::fabs(number) <= integerLimit;
}

} // namespace

// The order of the tests matters, since the first match wins. "TIMESTAMP" becomes Date and
// "VARCHAR(20)" Text, while a type that matches nothing, such as "DECIMAL(10,2)", becomes Number.
FieldKind fieldKindOf(std::string_view declaredType)
{
    if (declaredType.empty() || containsIgnoringAsciiCase(declaredType, "BLOB"))
        return FieldKind::Untyped;
    if (containsIgnoringAsciiCase(declaredType, "DATE") || containsIgnoringAsciiCase(declaredType, "TIME"))
        return FieldKind::Date;
    if (containsIgnoringAsciiCase(declaredType, "INT"))
        return FieldKind::Integer;
    if (containsIgnoringAsciiCase(declaredType, "CHAR") || containsIgnoringAsciiCase(declaredType, "CLOB") ||
        containsIgnoringAsciiCase(declaredType, "TEXT"))
        return FieldKind::Text;
    return FieldKind::Number;
}

Field::Field(Query& query, int index, std::string name, FieldKind kind)
    : m_query(query), m_index(index), m_name(std::move(name)), m_kind(kind)
{
}

const Value& Field::value() const
{
    return m_query.currentValue(m_index);
}

bool Field::isNull() const
{
    return tk::data::isNull(value());
}

void Field::setValue(Value value)
{
    m_query.storeValue(m_index, std::move(value));
}

char Field::decimalSeparator() const
{
    return m_query.formatSettings().decimalSeparator;
}

std::string Field::textOf(const Value& value) const
{
    if (const auto* integer = std::get_if<std::int64_t>(&value))
        return std::to_string(*integer);
    if (const auto* number = std::get_if<double>(&value))
        return formatNumber(*number, decimalSeparator());
    if (const auto* text = std::get_if<std::string>(&value)) {
        // Dates are stored as ISO text and shown in the user's format: "2024-03-14 10:20:00" with
        // "dd.MM.yyyy" shows 14.03.2024, without the time. Text that is no ISO date is shown as it
        // stands.
        if (m_kind == FieldKind::Date) {
            if (const auto date = Date::fromIsoText(*text)) {
                const FormatSettings& settings = m_query.formatSettings();
                return date->format(settings.shortDateFormat, settings.dateSeparator);
            }
        }
        return *text;
    }
    return {};
}

std::string Field::asText() const
{
    return textOf(value());
}

void Field::setAsText(std::string_view text)
{
    switch (m_kind) {
    case FieldKind::Text:
    case FieldKind::Untyped:
        // The text is passed on untrimmed, and an empty text stays an empty string; clear() is the
        // way to NULL.
        setValue(std::string(text));
        return;
    case FieldKind::Number:
    case FieldKind::Integer: {
        const auto number = parseNumber(text, decimalSeparator());
        if (!number)
            cannotConvert("\"" + std::string(text) + "\" is not a valid number");
        // Goes through setAsNumber() so that an integer column turns down a fraction such as 2.5.
        setAsNumber(*number);
        return;
    }
    case FieldKind::Date: {
        const FormatSettings& settings = m_query.formatSettings();
        // The user's format goes first and wins where both could match: with "yyyy-dd-MM",
        // "2024-03-04" is 3 April.
        auto date = Date::parse(trimBlanks(text), settings.shortDateFormat, settings.dateSeparator);
        if (!date)
            date = Date::fromIsoText(trimBlanks(text));
        if (!date)
            cannotConvert("\"" + std::string(text) + "\" is not a valid date");
        setAsDate(*date);
        return;
    }
    }
}

double Field::asNumber() const
{
    const Value& current = value();
    // NULL reads as 0, so a caller that must tell them apart asks isNull().
    if (tk::data::isNull(current))
        return 0;
    if (const auto* integer = std::get_if<std::int64_t>(&current))
        return static_cast<double>(*integer);
    if (const auto* number = std::get_if<double>(&current))
        return *number;
    const std::string& text = std::get<std::string>(current);
    // Text in a date column is never read as a number, not even "2024".
    const auto number = m_kind == FieldKind::Date ? std::nullopt : parseNumber(text, decimalSeparator());
    if (!number)
        cannotConvert("\"" + text + "\" is not a valid number");
    return *number;
}

void Field::setAsNumber(double number)
{
    switch (m_kind) {
    case FieldKind::Number:
    case FieldKind::Untyped:
        if (!std::isfinite(number))
            cannotConvert("the number is not finite");
        setValue(number);
        return;
    case FieldKind::Integer:
        // Must come before the cast below, which is undefined for a double outside the int64
        // range.
        if (!isIntegral(number))
            cannotConvert(formatNumber(number, decimalSeparator()) + " is not an integer");
        setValue(static_cast<std::int64_t>(number));
        return;
    case FieldKind::Text:
        // Written with the same decimal separator that asNumber() reads with.
        setValue(formatNumber(number, decimalSeparator()));
        return;
    case FieldKind::Date:
        cannotConvert("a number is not a date");
    }
}

Date Field::asDate() const
{
    const Value& current = value();
    const auto* text = std::get_if<std::string>(&current);
    if (text == nullptr)
        cannotConvert(tk::data::isNull(current) ? "the field has no value" : "the value is not a date");
    // ISO goes first here, the reverse of setAsText(), because setAsDate() stores that form. The
    // user's format is a second try, for example for a date typed into a text column.
    if (auto date = Date::fromIsoText(*text))
        return *date;
    const FormatSettings& settings = m_query.formatSettings();
    if (auto date = Date::parse(*text, settings.shortDateFormat, settings.dateSeparator))
        return *date;
    cannotConvert("\"" + *text + "\" is not a valid date");
}

void Field::setAsDate(const Date& date)
{
    if (m_kind == FieldKind::Number || m_kind == FieldKind::Integer)
        cannotConvert("a date is not a number");
    // Text and untyped columns get ISO text too, whatever the user's date format is.
    setValue(date.isoText());
}

void Field::cannotConvert(std::string_view what) const
{
    throw ConvertError("Field \"" + m_name + "\": " + std::string(what));
}

} // namespace tk::data
