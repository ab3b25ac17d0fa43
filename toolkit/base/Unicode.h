#pragma once
// Conversions between the toolkit's text (UTF-8 in std::string), UTF-16 and the platform's
// wide strings (UTF-16 on Windows, UTF-32 elsewhere). Malformed input never throws: each bad
// byte or lone surrogate becomes U+FFFD, so damaged text stays readable and never truncates.

#include <string>
#include <string_view>

namespace tk {

std::u16string utf8ToUtf16(std::string_view text);
std::string utf16ToUtf8(std::u16string_view text);

// Wide strings for the Win32 "W" API; on other platforms wchar_t holds whole code points.
std::wstring toWide(std::string_view text);
std::string fromWide(std::wstring_view text);

// Appends the UTF-8 form of one code point (U+FFFD for values that are not scalar values).
void appendUtf8(std::string& out, char32_t codePoint);

// Decodes the code point at `pos` and advances `pos`; a malformed sequence yields U+FFFD
// and advances by one byte.
char32_t decodeUtf8(std::string_view text, size_t& pos);

} // namespace tk
