#pragma once
// Case-insensitive comparison of UTF-8 text for the Latin, Greek and Cyrillic alphabets:
// each upper-case letter maps to its lower-case partner. "Ё" and "Е" stay distinct letters.

#include <string>
#include <string_view>

namespace tk::data {

char32_t lowerCase(char32_t codePoint);
std::string foldCase(std::string_view text);

} // namespace tk::data
