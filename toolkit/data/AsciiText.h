#pragma once
// Small helpers for the ASCII syntax of connection strings and SQL; keys and keywords
// compare with tk::sameText, which ignores ASCII case, and lose their blank ends with
// tk::trimBlanks.

#include <string>
#include <string_view>

namespace tk::data {

bool containsIgnoringAsciiCase(std::string_view text, std::string_view part);
// The text in double quotes, inner quotes doubled: an SQL identifier, or a connection-string
// value that holds separators.
std::string doubleQuoted(std::string_view text);

} // namespace tk::data
