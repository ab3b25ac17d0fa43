/*
 * Creates the database file and, unless no rows are asked for, fills two tables from constant
 * arrays through one query object. Each row is first laid out as a list of typed cells in column
 * order, then written field by field. Input sets refer to mounts by array index, and their rows
 * repeat the mounts' lengths and stiffnesses as well as the designations.
 */
#include "tools/SampleDatabase.h"

#include "app/DatabaseSchema.h"

#include "toolkit/data/Connection.h"
#include "toolkit/data/ConnectionString.h"
#include "toolkit/data/Query.h"

#include <array>
#include <cstdint>
#include <variant>
#include <vector>

namespace tools {

namespace {

using tk::data::Date;

// A fixed salt keeps the sample file the same from run to run.
constexpr std::array<std::uint8_t, 16> sampleSalt { 0x5a, 0x17, 0xc3, 0x08, 0x91, 0x4e, 0xd2, 0x6b,
                                                    0x3f, 0xa0, 0x7c, 0xe5, 0x29, 0xb4, 0x60, 0x1d };

struct Mount {
    const char* designation;
    double length;
    double radialStiffness;
    double axialStiffness;
    Date date;
};

// Input sets refer to these by position, so a mount inserted before the end shifts the indices
// they use.
constexpr std::array<Mount, 10> mounts { {
    { "418270-3304021", 0.095, 1200000, 450000, { 2024, 3, 14 } },
    { "317053-3304021", 0.080, 900000, 320000, { 2024, 3, 14 } },
    { "418270-3304025", 0.095, 1350000, 500000, { 2024, 3, 15 } },
    { "317053-3304025", 0.082, 1000000, 360000, { 2024, 3, 15 } },
    { "520140-1001020", 0.100, 1500000, 560000, { 2024, 4, 2 } },
    { "520140-1001025", 0.105, 1600000, 600000, { 2024, 4, 2 } },
    { "432061-1001020", 0.085, 1100000, 400000, { 2024, 4, 10 } },
    { "432061-1001025", 0.090, 1250000, 470000, { 2024, 4, 10 } },
    { "362015-3304021", 0.075, 800000, 300000, { 2024, 5, 21 } },
    { "362015-3304025", 0.070, 750000, 280000, { 2024, 5, 21 } },
} };

using Cell = std::variant<const char*, double, Date>;

struct InputSet {
    const char* model;
    Date date;
    // Zero-based indices into mounts, so 0 to 9: 4 picks "520140-1001020".
    int frontMount;
    int rearMount;
    // Мдв, Кдин, the three angles, then Ллев .. БЕ, then the eight masses, in column order.
    std::array<double, 25> numbers;
};

constexpr std::array<InputSet, 3> inputSets { {
    { "ЛУМ-4206", { 2024, 6, 3 }, 0, 1,
      { 850, 0.6, 45, 30, 5, 0, 0.02, 0.392, 0.3, 0.36, 0.36, 0.164, 0.2467, 0.01, 0, 0.315, 0.315,
        320, 22, 12, 10, 820, 28, 18, 4 } },
    { "ЛУМ-5221 городской", { 2024, 6, 17 }, 4, 3,
      { 1100, 0.65, 40, 35, 4, 0.015, 0, 0.41, 0.32, 0.36, 0.36, 0.17, 0.25, 0, 0.012, 0.315, 0.315,
        380, 25, 14, 11, 960, 32, 20, 5 } },
    { "ЛУМ-6213 сочленённый", { 2024, 7, 1 }, 5, 7,
      { 1350, 0.7, 45, 30, 6, 0, 0, 0.43, 0.33, 0.36, 0.36, 0.18, 0.26, 0, 0, 0.315, 0.315,
        420, 30, 15, 12, 1100, 35, 22, 6 } },
} };

// The type held in the cell picks the setter. The last branch takes a Date for granted: with a
// fourth alternative in Cell, std::get would throw there.
void writeCell(tk::data::Field& field, const Cell& cell)
{
    if (const auto* text = std::get_if<const char*>(&cell))
        field.setAsText(*text);
    else if (const auto* number = std::get_if<double>(&cell))
        field.setAsNumber(*number);
    else
        field.setAsDate(std::get<Date>(cell));
}

void insertRow(tk::data::Query& query, const std::vector<Cell>& cells)
{
    query.insert();
    // Cell 0 goes to field 1, so field 0 is left unset. The seven cells of a mount fill fields 1
    // to 7.
    for (size_t i = 0; i < cells.size(); ++i)
        writeCell(query.field(static_cast<int>(i) + 1), cells[i]);
    query.post();
}

constexpr const char* author = "Иванов И. И.";
constexpr const char* user = "engineer";

} // namespace

void makeSampleDatabase(const std::string& path, DatabaseRows rows)
{
    // Creates the tables that the queries below select from, so it runs first, whatever `rows`
    // asks for.
    app::createEmptyDatabase(path, sampleSalt);
    if (rows == DatabaseRows::None)
        return;
    tk::data::Connection connection;
    connection.setFormatSettings(tk::invariantFormatSettings());
    connection.setConnectionString(tk::data::ConnectionString::forDatabase(path, samplePassword));

    tk::data::Query query(connection);
    // SELECT * yields the columns in the table's own order, which the cells below have to match.
    query.setSql("SELECT * FROM Tab_Opory");
    query.open();
    for (const Mount& mount : mounts) {
        insertRow(query, { mount.designation, mount.length, mount.radialStiffness, mount.axialStiffness, author,
                           user, mount.date });
    }
    // The same query object serves the second table, so the first result is closed before the SQL
    // changes.
    query.close();

    query.setSql("SELECT * FROM Tab_Data");
    query.open();
    for (const InputSet& set : inputSets) {
        const Mount& front = mounts[set.frontMount];
        const Mount& rear = mounts[set.rearMount];
        std::vector<Cell> cells { set.model, set.date, front.designation, rear.designation, front.length, rear.length };
        // The 25 numbers follow six leading cells and so land in fields 7 to 31.
        cells.insert(cells.end(), set.numbers.begin(), set.numbers.end());
        // These fill fields 32 to 37, both radial stiffnesses before both axial ones. The first
        // set, with mounts 0 and 1, writes 1200000, 900000, 450000 and 320000 into fields 34 to
        // 37.
        cells.insert(cells.end(), { author, user, front.radialStiffness, rear.radialStiffness, front.axialStiffness,
                                    rear.axialStiffness });
        insertRow(query, cells);
    }
}

} // namespace tools
