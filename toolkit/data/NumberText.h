#pragma once
// Numbers as text with a given decimal separator (the user's, normally), independent of
// the C library's locale.

#include <optional>
#include <string>
#include <string_view>

namespace tk::data {

// Reads an optional sign, digits with at most one decimal separator, and an optional
// exponent ("1,5E3"); spaces around are ignored. Nothing for any other text, including
// the other of '.' and ',' and values beyond the range of a double.
std::optional<double> parseNumber(std::string_view text, char decimalSeparator);

// Up to 15 significant digits, the shortest form that shows them ("0,095", "1200000").
std::string formatNumber(double value, char decimalSeparator);

} // namespace tk::data
