/*
 * Converts between doubles and text in both directions, leaving digits to from_chars and to_chars
 * and handling only the caller's separator around them.
 */
#include "toolkit/data/NumberText.h"

#include "toolkit/base/Conversions.h"

#include <charconv>
#include <cmath>

namespace tk::data {

std::optional<double> parseNumber(std::string_view text, char decimalSeparator)
{
    const std::optional<std::string> normalized = normalizedDecimal(text, decimalSeparator);
    if (!normalized)
        return std::nullopt;
    // from_chars takes no leading '+'.
    const std::string_view plain = std::string_view(*normalized).substr((*normalized)[0] == '+' ? 1 : 0);
    double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // Text left over after the number is a failure, and so are infinity and NaN, whose names
    // from_chars itself accepts.
    if (error != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string formatNumber(double value, char decimalSeparator)
{
    char text[64];
    // Fifteen digits hide binary rounding: 0.1 + 0.2 comes out as 0.3.
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15);
    std::string formatted(text, result.ptr);
    for (char& c : formatted) {
        if (c == '.')
            c = decimalSeparator;
    }
    return formatted;
}

} // namespace tk::data
