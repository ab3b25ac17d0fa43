#pragma once
// Text helpers on UTF-8 strings. The plain case functions change ASCII letters only (for
// identifiers and keys); the "ansi" ones also fold Latin-1, Latin Extended-A, Greek and
// Cyrillic letters, for text the user reads or types. Those all share one case table, so a
// case-insensitive search, sort or comparison anywhere in the toolkit pairs the same letters.

#include <string>
#include <string_view>

namespace tk {

// Remove blanks and control characters (code <= 32) from the ends.
std::string trim(std::string_view text);
std::string trimLeft(std::string_view text);
std::string trimRight(std::string_view text);
// Remove spaces, tabs and line breaks from the ends, as number text and key=value syntax
// allow them.
std::string_view trimBlanks(std::string_view text);

std::string upperCase(std::string_view text);
std::string lowerCase(std::string_view text);
std::string ansiUpperCase(std::string_view text);
std::string ansiLowerCase(std::string_view text);

char32_t upperChar(char32_t c);
char32_t lowerChar(char32_t c);

// <0, 0, >0 like strcmp. compareText folds ASCII case; ansiCompareText folds the letters
// ansiUpperCase knows.
int compareText(std::string_view a, std::string_view b);
bool sameText(std::string_view a, std::string_view b);
int ansiCompareText(std::string_view a, std::string_view b);
bool ansiSameText(std::string_view a, std::string_view b);

// A letter or '_' followed by letters, digits or '_', as names in layouts need; letters
// are ASCII ones and any other character (UTF-8), as the text form reads identifiers.
bool isValidIdent(std::string_view text);

// File-name parts, accepting both '\' and '/' as delimiters.
std::string extractFileExt(std::string_view fileName);
std::string extractFileName(std::string_view fileName);
std::string extractFilePath(std::string_view fileName);
std::string changeFileExt(std::string_view fileName, std::string_view extension);
std::string includeTrailingPathDelimiter(std::string_view path);

} // namespace tk
