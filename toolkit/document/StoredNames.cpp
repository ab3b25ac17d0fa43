/*
 * Turns formatting enumerations into the words a .docx file stores, by searching one constant
 * table for each enumeration.
 */
#include "toolkit/document/StoredNames.h"

#include <array>
#include <utility>

namespace tk::doc::names {

namespace {

template <typename Enum, std::size_t count>
std::string_view lookUp(const std::array<std::pair<Enum, std::string_view>, count>& table, Enum value)
{
    for (const auto& [key, name] : table)
        if (key == value)
            return name;
    // A value missing from the table gets the name of the first entry, so the order of the tables
    // matters: left, portrait and none are the fallbacks. The table must not be empty.
    return table.front().second;
}

// Justified text is stored as "both", the WordprocessingML word for aligning to both margins.
constexpr std::array alignments {
    std::pair { Alignment::Left, std::string_view("left") },
    std::pair { Alignment::Center, std::string_view("center") },
    std::pair { Alignment::Right, std::string_view("right") },
    std::pair { Alignment::Justify, std::string_view("both") },
};

constexpr std::array orientations {
    std::pair { Orientation::Portrait, std::string_view("portrait") },
    std::pair { Orientation::Landscape, std::string_view("landscape") },
};

constexpr std::array underlines {
    std::pair { Underline::None, std::string_view("none") },
    std::pair { Underline::Single, std::string_view("single") },
};

} // namespace

std::string_view storedName(Alignment alignment)
{
    return lookUp(alignments, alignment);
}

std::string_view storedName(Orientation orientation)
{
    return lookUp(orientations, orientation);
}

std::string_view storedName(Underline underline)
{
    return lookUp(underlines, underline);
}

} // namespace tk::doc::names
