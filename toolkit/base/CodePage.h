#pragma once
// Single-byte ("ANSI") text in a Windows code page, to and from UTF-8. Code pages 1251
// (Cyrillic) and 1252 (Western) are built in and behave the same on every platform; on
// Windows other code pages go through the system, elsewhere they read as 1252.

#include <string>
#include <string_view>

namespace tk {

// The user's ANSI code page (see FormatSettings).
int defaultAnsiCodePage();

std::string ansiToUtf8(std::string_view text, int codePage = defaultAnsiCodePage());
// Characters the code page lacks become '?'.
std::string utf8ToAnsi(std::string_view text, int codePage = defaultAnsiCodePage());

bool isAscii(std::string_view text);

} // namespace tk
