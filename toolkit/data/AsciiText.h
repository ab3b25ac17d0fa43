#pragma once
// Small helpers for the ASCII syntax of connection strings and SQL; keys and keywords
// compare with tk::sameText, which ignores ASCII case, and lose their blank ends with
// tk::trimBlanks.

#include <string>
#include <string_view>

namespace tk::data {

bool containsIgnoringAsciiCase(std::string_view text, std::string_view part);
// An SQL identifier in double quotes, inner quotes doubled.
std::string quoteIdentifier(std::string_view name);

} // namespace tk::data
