/*
 * Runs listing, searching, inserting and deleting through one query owned by the caller, so these
 * calls act on the list and current record the user sees. The constructor only sets the SQL;
 * open() has to come before anything that reads records.
 */
#include "app/InputSets.h"

#include "app/MountCatalogue.h"

namespace app {

namespace {

void writeCell(tk::data::Field& field, const InputSetCell& cell)
{
    if (const auto* text = std::get_if<std::string>(&cell))
        field.setAsText(*text);
    else if (const auto* number = std::get_if<double>(&cell))
        field.setAsNumber(*number);
    else
        field.setAsDate(std::get<tk::data::Date>(cell));
}

} // namespace

InputSets::InputSets(tk::data::Query& table)
    : m_table(table)
{
    m_table.setSql(allSetsSql);
}

void InputSets::open()
{
    m_table.open();
}

bool InputSets::narrowTo(const std::string& model)
{
    m_table.close();
    m_table.setSql("SELECT * FROM Tab_Data WHERE Модель = ?", { model });
    m_table.open();
    return !m_table.isEmpty();
}

bool InputSets::contains(const std::string& model) const
{
    // A second query on the same connection does the counting, so the shown list is neither closed
    // nor moved.
    tk::data::Query sets(m_table.connection());
    sets.setSql("SELECT count(*) AS sets FROM Tab_Data WHERE Модель = ?", { model });
    sets.open();
    return sets.fieldByName("sets").asNumber() > 0;
}

void InputSets::reread()
{
    m_table.close();
    m_table.setSql(allSetsSql);
    m_table.open();
}

void InputSets::add(const std::function<InputSetCell(const InputSetColumn&)>& cellOf)
{
    m_table.insert();
    postRecord(m_table, [&] {
        for (const InputSetColumn& column : inputSetColumns())
            writeCell(m_table.fieldByName(column.column), cellOf(column));
    });
}

std::vector<std::string> InputSets::modelNames()
{
    std::vector<std::string> names;
    // Record numbers start at 1, hence `<=`. The loop moves the current record as it reads.
    for (int number = 1; number <= m_table.recordCount(); ++number) {
        m_table.setRecordNumber(number);
        names.push_back(m_table.fieldByName(inputSetModelColumn).asText());
    }
    return names;
}

bool InputSets::locateModel(std::string_view text)
{
    // The order matters: with `AB-10` and then `ab-1` listed, typing `AB-1` finds `ab-1` in the
    // second pass, whereas the prefix search alone would stop at `AB-10`.
    return m_table.locate(inputSetModelColumn, text)
        || m_table.locate(inputSetModelColumn, text, { .caseInsensitive = true })
        || m_table.locate(inputSetModelColumn, text, { .caseInsensitive = true, .partialKey = true });
}

void InputSets::removeCurrent()
{
    m_table.remove();
}

} // namespace app
