#pragma once
// The engine's locale-free number parser. Text mesh files (STL, VRML, OBJ/MTL) read every
// number through it: either '.' or ',' separates the decimals, whatever the user's locale.

#include <string_view>

namespace engine {

// Parses a decimal number: an optional sign in the first position, digits with at most one
// separator ('.' or ','), an optional exponent ('E' or 'e', an optional sign, digits).
// Leading spaces, spaces after the sign and spaces after leading zeros are allowed, as are
// trailing spaces; any other character fails. A lone sign, a lone separator, an exponent
// with no mantissa and blank text all parse as zero; empty text fails. Huge exponents
// saturate: the result goes to infinity or zero. On failure `value` is left unchanged.
bool tryParseFloat(std::wstring_view text, long double& value);
// The same grammar over single-byte text (each byte one character).
bool tryParseFloat(std::string_view text, long double& value);

// The parsed value, or `fallback` when the text does not parse.
long double strToFloatOrDefault(std::wstring_view text, long double fallback);
long double strToFloatOrDefault(std::string_view text, long double fallback);

// The same grammar, giving the float nearest the written number (correctly rounded, where
// rounding strToFloatOrDefault's long double to float would round twice), or `fallback` when
// the text does not parse. Plain numbers of up to fifteen digits take a fast exact path.
float strToSingleOrDefault(std::string_view text, float fallback);

} // namespace engine
