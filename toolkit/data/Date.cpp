/*
 * Converts dates to and from pattern text and ISO text. format() and parse() both walk the pattern
 * in runs of equal letters, so each run is one field or one stretch of literal text. Both readers
 * finish with isValid(), so a date they return exists in the calendar and has a year from 1 to
 * 9999; format() and isoText() print the fields without checking them.
 */
#include "toolkit/data/Date.h"

#include <charconv>
#include <cstdio>
#include <ctime>

namespace tk::data {

namespace {

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    static constexpr int days[] { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    // month must be 1 to 12, as it indexes the table; isValid() tests the month before it calls
    // this.
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

bool readNumber(std::string_view text, int& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be digits of the number, so "1x" fails. A minus sign is read too, but
    // isValid() turns negative parts down.
    return error == std::errc() && end == text.data() + text.size();
}

bool isValid(const Date& date)
{
    return date.year >= 1 && date.year <= 9999 && date.month >= 1 && date.month <= 12 && date.day >= 1 &&
           date.day <= daysInMonth(date.year, date.month);
}

// The length of the run of equal letters that starts at pattern[pos].
size_t runLength(std::string_view pattern, size_t pos)
{
    size_t end = pos;
    while (end < pattern.size() && pattern[end] == pattern[pos])
        ++end;
    return end - pos;
}

} // namespace

std::string Date::format(std::string_view pattern, char separator) const
{
    std::string text;
    for (size_t pos = 0; pos < pattern.size();) {
        const char letter = pattern[pos];
        const size_t length = runLength(pattern, pos);
        char number[16];
        // Three or more letters still give a two-digit number, not a day or month name.
        if (letter == 'd' || letter == 'M') {
            std::snprintf(number, sizeof number, length >= 2 ? "%02d" : "%d", letter == 'd' ? day : month);
            text += number;
        } else if (letter == 'y') {
            // For 2005, "yyyy" gives 2005 while "yy" and "y" give 05.
            std::snprintf(number, sizeof number, length >= 3 ? "%04d" : "%02d", length >= 3 ? year : year % 100);
            text += number;
        } else {
            text.append(length, letter == '/' ? separator : letter);
        }
        pos += length;
    }
    return text;
}

std::optional<Date> Date::parse(std::string_view text, std::string_view pattern, char separator)
{
    Date date;
    size_t at = 0;
    for (size_t pos = 0; pos < pattern.size();) {
        const char letter = pattern[pos];
        const size_t length = runLength(pattern, pos);
        pos += length;
        if (letter != 'd' && letter != 'M' && letter != 'y') {
            const char expected = letter == '/' ? separator : letter;
            for (size_t i = 0; i < length; ++i, ++at) {
                if (at >= text.size() || text[at] != expected)
                    return std::nullopt;
            }
            continue;
        }
        // The text decides how many digits are taken, not the run length: with "M/d/yyyy" and
        // separator '/', "3/14/24" reads as 14 March 2024.
        const size_t maximumDigits = letter == 'y' ? 4 : 2;
        size_t digits = 0;
        while (at + digits < text.size() && digits < maximumDigits && text[at + digits] >= '0' &&
               text[at + digits] <= '9')
            ++digits;
        int value = 0;
        if (digits == 0 || !readNumber(text.substr(at, digits), value))
            return std::nullopt;
        at += digits;
        if (letter == 'y') {
            // Two digits fall into 1950 to 2049: 49 becomes 2049 and 50 becomes 1950.
            if (digits == 2)
                date.year = value < 50 ? 2000 + value : 1900 + value;
            else if (digits == 4)
                date.year = value;
            else
                return std::nullopt;
        } else {
            (letter == 'd' ? date.day : date.month) = value;
        }
    }
    // Text left over after the pattern is an error. A part that the pattern lacks keeps its
    // default of 1.
    if (at != text.size() || !isValid(date))
        return std::nullopt;
    return date;
}

std::string Date::isoText() const
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

std::optional<Date> Date::fromIsoText(std::string_view text)
{
    // Only the character after the date is checked; what follows it is ignored, so a malformed
    // time does not matter.
    if (text.size() > 10 && text[10] != ' ' && text[10] != 'T')
        return std::nullopt;
    if (text.size() < 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    Date date;
    if (!readNumber(text.substr(0, 4), date.year) || !readNumber(text.substr(5, 2), date.month) ||
        !readNumber(text.substr(8, 2), date.day))
        return std::nullopt;
    if (!isValid(date))
        return std::nullopt;
    return date;
}

Date Date::today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    // tm_year counts from 1900 and tm_mon from 0.
    return { local.tm_year + 1900, local.tm_mon + 1, local.tm_mday };
}

} // namespace tk::data
