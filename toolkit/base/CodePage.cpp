/*
 * Converts text between UTF-8 and single-byte code pages. Pure ASCII is returned as it is;
 * otherwise code pages 1251 and 1252 use tables built at compile time for the bytes from 0x80 up,
 * and the rest go to Windows or, on other platforms, to the 1252 table. One table serves both
 * directions: it is indexed by byte to decode and searched by character to encode.
 */
#include "toolkit/base/CodePage.h"

#include "toolkit/base/FormatSettings.h"
#include "toolkit/base/Unicode.h"

#include <algorithm>
#include <array>

#ifdef _WIN32
#include <windows.h>
#endif

namespace tk {

namespace {

using UpperHalf = std::array<char16_t, 128>;

// Bytes 0x80..0xFF of code page 1252; bytes the code page leaves undefined map to the
// C1 control of the same number, as the system conversion does.
constexpr UpperHalf westernTable = [] {
    UpperHalf table {};
    constexpr char16_t first32[32] = { 0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C,
        0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178 };
    // From 0xA0 up, code page 1252 has the same numbers as Unicode: byte 0xE9 is U+00E9.
    for (int i = 0; i < 128; ++i)
        table[i] = i < 32 ? first32[i] : static_cast<char16_t>(0x80 + i);
    return table;
}();

// Bytes 0x80..0xFF of code page 1251.
constexpr UpperHalf cyrillicTable = [] {
    UpperHalf table {};
    constexpr char16_t first64[64] = { 0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
        0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C,
        0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
        0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
        0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
        0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457 };
    // From 0xC0 up the letters run without gaps from U+0410: byte 0xC0 is index 64 and gives
    // U+0410, byte 0xFF gives U+044F.
    for (int i = 0; i < 128; ++i)
        table[i] = i < 64 ? first64[i] : static_cast<char16_t>(0x0410 + i - 64);
    return table;
}();

const UpperHalf* builtInTable(int codePage)
{
    if (codePage == 1251)
        return &cyrillicTable;
    if (codePage == 1252)
        return &westernTable;
    return nullptr;
}

#ifdef _WIN32
std::string systemAnsiToUtf8(std::string_view text, int codePage)
{
    // The first call only measures. Lengths are passed explicitly, so no terminator is counted,
    // and empty text never gets here because the callers return it as ASCII.
    const int length = MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return fromWide(wide);
}

std::string systemUtf8ToAnsi(std::string_view text, int codePage)
{
    const std::wstring wide = toWide(text);
    const int length = WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, "?", nullptr);
    std::string out(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), out.data(), length, "?", nullptr);
    return out;
}
#endif

} // namespace

int defaultAnsiCodePage()
{
    return userFormatSettings().ansiCodePage;
}

bool isAscii(std::string_view text)
{
    // char may be signed, which would make bytes from 0x80 up negative and let them pass the test
    // uncast. Empty text counts as ASCII.
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string ansiToUtf8(std::string_view text, int codePage)
{
    if (isAscii(text))
        return std::string(text);
    const UpperHalf* table = builtInTable(codePage);
#ifdef _WIN32
    if (!table)
        return systemAnsiToUtf8(text, codePage);
#else
    if (!table)
        table = &westernTable;
#endif
    std::string out;
    out.reserve(text.size() * 2);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Byte 0x88 in 1251 is index 8, U+20AC, which takes three bytes in UTF-8.
        appendUtf8(out, byte < 0x80 ? byte : (*table)[byte - 0x80]);
    }
    return out;
}

std::string utf8ToAnsi(std::string_view text, int codePage)
{
    if (isAscii(text))
        return std::string(text);
    const UpperHalf* table = builtInTable(codePage);
#ifdef _WIN32
    if (!table)
        return systemUtf8ToAnsi(text, codePage);
#else
    if (!table)
        table = &westernTable;
#endif
    std::string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        const char32_t c = decodeUtf8(text, pos);
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            continue;
        }
        // The position found is the byte less 0x80: U+20AC is at 0 in the 1252 table and gives
        // 0x80, at 8 in the 1251 table and gives 0x88. Characters beyond U+FFFF match no entry.
        const auto found = std::find(table->begin(), table->end(), c);
        out.push_back(found == table->end() ? '?' : static_cast<char>(0x80 + (found - table->begin())));
    }
    return out;
}

} // namespace tk
