#include "toolkit/data/NumberText.h"

#include "toolkit/base/StringUtils.h"

#include <charconv>
#include <cmath>

namespace tk::data {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Skips digits from pos on; returns how many there were.
size_t skipDigits(std::string_view text, size_t& pos)
{
    const size_t start = pos;
    while (pos < text.size() && isDigit(text[pos]))
        ++pos;
    return pos - start;
}

} // namespace

std::optional<double> parseNumber(std::string_view text, char decimalSeparator)
{
    text = trimBlanks(text);
    std::string plain(text);
    size_t pos = 0;
    if (pos < plain.size() && (plain[pos] == '+' || plain[pos] == '-'))
        ++pos;
    size_t digits = skipDigits(plain, pos);
    if (pos < plain.size() && plain[pos] == decimalSeparator) {
        plain[pos++] = '.';
        digits += skipDigits(plain, pos);
    }
    if (digits == 0)
        return std::nullopt;
    if (pos < plain.size() && (plain[pos] == 'e' || plain[pos] == 'E')) {
        ++pos;
        if (pos < plain.size() && (plain[pos] == '+' || plain[pos] == '-'))
            ++pos;
        if (skipDigits(plain, pos) == 0)
            return std::nullopt;
    }
    if (pos != plain.size())
        return std::nullopt;
    // from_chars takes no leading '+'.
    const size_t start = plain[0] == '+' ? 1 : 0;
    double value = 0;
    const auto [end, error] = std::from_chars(plain.data() + start, plain.data() + plain.size(), value);
    if (error != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string formatNumber(double value, char decimalSeparator)
{
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15);
    std::string formatted(text, result.ptr);
    for (char& c : formatted) {
        if (c == '.')
            c = decimalSeparator;
    }
    return formatted;
}

} // namespace tk::data
