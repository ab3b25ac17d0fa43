#pragma once
// A calendar date without time, stored in the database as ISO text "YYYY-MM-DD".

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace tk::data {

struct Date {
    int year { 1 };
    int month { 1 };
    int day { 1 };

    auto operator<=>(const Date&) const = default;

    std::string isoText() const;
    // Reads "YYYY-MM-DD", optionally followed by a time ("2024-03-14 10:20:00"); nothing
    // for text that is not a valid date.
    static std::optional<Date> fromIsoText(std::string_view text);
    // A date pattern in d/M/y notation ("dd.MM.yyyy", "M/d/yyyy"); '/' in the pattern stands
    // for `separator`. Parsing takes one or two digits for d and M, two or four for y.
    std::string format(std::string_view pattern, char separator) const;
    static std::optional<Date> parse(std::string_view text, std::string_view pattern, char separator);
    // The local date of the machine's clock.
    static Date today();
};

} // namespace tk::data
