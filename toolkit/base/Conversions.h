#pragma once
// Numbers to text and back. Integer text may be decimal or hexadecimal ("$1F", "0x1F").
// Float text uses a FormatSettings' decimal separator: the user's by default, the
// invariant one for file formats. A bad text throws ConvertError naming it.

#include "toolkit/base/FormatSettings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tk {

std::optional<std::int64_t> tryStrToInt64(std::string_view text);
std::optional<int> tryStrToInt(std::string_view text);
int strToInt(std::string_view text);
std::int64_t strToInt64(std::string_view text);
int strToIntDef(std::string_view text, int fallback);

// The value of one hexadecimal digit of either case, or -1 for any other character.
int hexDigitValue(char c);

// Upper-case hexadecimal with at least `digits` digits.
std::string intToHex(std::uint64_t value, int digits);

// The text of a decimal number (surrounding blanks, a sign, digits with at most one
// separator, and an exponent: "-1,5E3" with ',') in the C locale's form ("-1.5e3"); nothing
// for any other text, the other of '.' and ',' included.
std::optional<std::string> normalizedDecimal(std::string_view text, char decimalSeparator);

// Accepts surrounding blanks, a sign, digits with at most one separator, and an exponent.
std::optional<long double> tryStrToFloat(std::string_view text, const FormatSettings& settings = userFormatSettings());
long double strToFloat(std::string_view text, const FormatSettings& settings = userFormatSettings());
long double strToFloatDef(std::string_view text, long double fallback, const FormatSettings& settings = userFormatSettings());

// General format: the shortest of fixed and scientific notation with `precision`
// significant digits ("0.1", "1E20", "1.5E-10"); INF, -INF and NAN for the specials.
std::string floatToStrGeneral(long double value, int precision, const FormatSettings& settings = userFormatSettings());
// floatToStrGeneral with 15 digits.
std::string floatToStr(long double value, const FormatSettings& settings = userFormatSettings());
// Fixed notation with `decimals` digits after the separator.
std::string floatToStrFixed(long double value, int decimals, const FormatSettings& settings = userFormatSettings());
// "1.23450000000000E+003": `precision` significant digits, signed exponent of 3 digits.
std::string floatToStrExponent(long double value, int precision, const FormatSettings& settings = userFormatSettings());
// Fixed notation with thousand separators.
std::string floatToStrNumber(long double value, int decimals, const FormatSettings& settings = userFormatSettings());

} // namespace tk
