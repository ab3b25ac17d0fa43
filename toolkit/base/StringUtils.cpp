/*
 * Trims, folds, compares and splits strings held as UTF-8 bytes. The plain case functions work
 * byte by byte and keep the length of a text, while the "ansi" ones work on code points mapped
 * through the constant tables below. Comparisons fold towards upper case and the first difference
 * decides the sign. The file-name functions share fileNameStart, so they agree on where the name
 * begins.
 */
#include "toolkit/base/StringUtils.h"

#include "toolkit/base/Unicode.h"

#include <algorithm>

namespace tk {

namespace {

// The cast matters where char is signed: bytes from 0x80 up would be negative there, pass the test
// and be cut off the ends of UTF-8 text.
bool isTrimmed(char c) { return static_cast<unsigned char>(c) <= ' '; }
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

char asciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// Malformed input doesn't stop the mapping: decodeUtf8 gives U+FFFD for a bad byte and moves on,
// so that byte comes out as the three bytes of U+FFFD.
template <typename Map>
std::string mapCodePoints(std::string_view text, Map map)
{
    std::string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();)
        appendUtf8(out, map(decodeUtf8(text, pos)));
    return out;
}

template <typename Fold>
int compareFolded(std::string_view a, std::string_view b, Fold fold)
{
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t x = fold(decodeUtf8(a, i));
        const char32_t y = fold(decodeUtf8(b, j));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return (i < a.size()) - (j < b.size());
}

bool inRange(char32_t c, char32_t first, char32_t last) { return c >= first && c <= last; }

// The one case table of the toolkit, for the Latin (ASCII, Latin-1, Latin Extended-A), Greek
// and Cyrillic letters. Every case-insensitive comparison, search and fold goes through
// upperChar/lowerChar, so all of them agree on which letters are partners. "Ё" and "Е" stay
// distinct letters; "×", "÷" and the final sigma have no partner.

// Upper-case letters whose lower-case partners lie `shift` code points further on.
struct ShiftedRange {
    char32_t upperFirst;
    char32_t upperLast;
    char32_t shift;
};

// The gaps at 0x00D7 and 0x03A2 matter: a shift of 0x20 would pair "×" with "÷" (0x00F7) and an
// unassigned code with the final sigma (0x03C2).
constexpr ShiftedRange shiftedRanges[] {
    { U'A', U'Z', 0x20 },     { 0x00C0, 0x00D6, 0x20 }, { 0x00D8, 0x00DE, 0x20 },
    { 0x0391, 0x03A1, 0x20 }, { 0x03A3, 0x03AB, 0x20 }, { 0x0410, 0x042F, 0x20 },
    { 0x0400, 0x040F, 0x50 },
};

// Partners that lie apart from the rest of their alphabet.
struct LetterPair {
    char32_t upper;
    char32_t lower;
};

constexpr LetterPair letterPairs[] { { 0x0178, 0x00FF }, { 0x04C0, 0x04CF } };

// Blocks where upper- and lower-case letters alternate; `upperIsEven` tells which comes first.
struct AlternatingBlock {
    char32_t first;
    char32_t last;
    bool upperIsEven;
};

// Each block starts with an upper-case letter and ends with a lower-case one, so a step of one
// stays inside it. 0x0178 falls between two blocks because its partner is in letterPairs.
constexpr AlternatingBlock alternatingBlocks[] {
    { 0x0100, 0x0137, true },  { 0x0139, 0x0148, false }, { 0x014A, 0x0177, true },
    { 0x0179, 0x017E, false }, { 0x0460, 0x0481, true },  { 0x048A, 0x04BF, true },
    { 0x04C1, 0x04CE, false }, { 0x04D0, 0x04FF, true },
};

bool isPathDelimiter(char c) { return c == '\\' || c == '/'; }

// Index of the first byte after the last delimiter, or 0 without one. A colon counts too, so
// "C:a.txt" gives 2 and the name is "a.txt".
size_t fileNameStart(std::string_view fileName)
{
    const size_t slash = fileName.find_last_of("\\/:");
    return slash == std::string_view::npos ? 0 : slash + 1;
}

} // namespace

std::string trim(std::string_view text)
{
    return trimLeft(trimRight(text));
}

std::string trimLeft(std::string_view text)
{
    size_t start = 0;
    while (start < text.size() && isTrimmed(text[start]))
        ++start;
    return std::string(text.substr(start));
}

std::string trimRight(std::string_view text)
{
    size_t end = text.size();
    while (end > 0 && isTrimmed(text[end - 1]))
        --end;
    return std::string(text.substr(0, end));
}

// The result is a view into the caller's characters, not a copy, so it must not outlive them.
std::string_view trimBlanks(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string upperCase(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = asciiUpper(c);
    return out;
}

std::string lowerCase(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = asciiLower(c);
    return out;
}

// Tries the three tables in turn; a character found in none comes back unchanged. Adding the shift
// to a range gives its lower-case side: 0x0451 lies in 0x0450..0x045F and becomes 0x0401.
char32_t upperChar(char32_t c)
{
    for (const ShiftedRange& range : shiftedRanges)
        if (inRange(c, range.upperFirst + range.shift, range.upperLast + range.shift))
            return c - range.shift;
    for (const LetterPair& pair : letterPairs)
        if (c == pair.lower)
            return pair.upper;
    // A lower-case letter has the opposite parity to the upper-case ones: 0x013A is even in a
    // block whose upper-case letters are odd, so it becomes 0x0139.
    for (const AlternatingBlock& block : alternatingBlocks)
        if (inRange(c, block.first + 1, block.last) && ((c % 2 == 0) != block.upperIsEven))
            return c - 1;
    return c;
}

char32_t lowerChar(char32_t c)
{
    for (const ShiftedRange& range : shiftedRanges)
        if (inRange(c, range.upperFirst, range.upperLast))
            return c + range.shift;
    for (const LetterPair& pair : letterPairs)
        if (c == pair.upper)
            return pair.lower;
    for (const AlternatingBlock& block : alternatingBlocks)
        if (inRange(c, block.first, block.last - 1) && ((c % 2 == 0) == block.upperIsEven))
            return c + 1;
    return c;
}

std::string ansiUpperCase(std::string_view text)
{
    return mapCodePoints(text, upperChar);
}

std::string ansiLowerCase(std::string_view text)
{
    return mapCodePoints(text, lowerChar);
}

// Bytes compare as unsigned, so characters outside ASCII sort after the ASCII ones whatever the
// sign of char. If one text begins the other, the shorter sorts first.
int compareText(std::string_view a, std::string_view b)
{
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        const auto x = static_cast<unsigned char>(asciiUpper(a[i]));
        const auto y = static_cast<unsigned char>(asciiUpper(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return (a.size() > common) - (b.size() > common);
}

bool sameText(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && compareText(a, b) == 0;
}

int ansiCompareText(std::string_view a, std::string_view b)
{
    // ASCII letters fold on their own, so a common run of ASCII bytes compares byte by byte
    // and only what follows goes through the code-point fold.
    const size_t common = std::min(a.size(), b.size());
    size_t i = 0;
    for (; i < common && static_cast<unsigned char>(a[i]) < 0x80 && static_cast<unsigned char>(b[i]) < 0x80; ++i) {
        const char x = asciiUpper(a[i]);
        const char y = asciiUpper(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    // The bytes before i were ASCII in both texts, so i is a character boundary in each and both
    // tails can be decoded on their own.
    return compareFolded(a.substr(i), b.substr(i), upperChar);
}

bool ansiSameText(std::string_view a, std::string_view b)
{
    return ansiCompareText(a, b) == 0;
}

bool isValidIdent(std::string_view text)
{
    if (text.empty())
        return false;
    for (size_t pos = 0; pos < text.size();) {
        const bool first = pos == 0;
        const char32_t c = decodeUtf8(text, pos);
        // Letters of other alphabets (Cyrillic names in layouts) count as letters; a
        // malformed sequence does not.
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'
            || (c >= 0x80 && c != 0xFFFD);
        // Digits are accepted after the first character only: "a1" passes, "1a" does not.
        if (!letter && !(!first && c >= '0' && c <= '9'))
            return false;
    }
    return true;
}

// The result includes the dot. A dot before the file name belongs to a directory, so "dir.d/file"
// has no extension: its dot is at 3 and the name starts at 6.
std::string extractFileExt(std::string_view fileName)
{
    const size_t dot = fileName.find_last_of('.');
    if (dot == std::string_view::npos || dot < fileNameStart(fileName))
        return {};
    return std::string(fileName.substr(dot));
}

std::string extractFileName(std::string_view fileName)
{
    return std::string(fileName.substr(fileNameStart(fileName)));
}

std::string extractFilePath(std::string_view fileName)
{
    return std::string(fileName.substr(0, fileNameStart(fileName)));
}

// Only the last extension is replaced, and the new one must bring its own dot: "a.tar.gz" with
// ".zip" gives "a.tar.zip". An empty extension just removes the old one.
std::string changeFileExt(std::string_view fileName, std::string_view extension)
{
    const std::string current = extractFileExt(fileName);
    return std::string(fileName.substr(0, fileName.size() - current.size())) + std::string(extension);
}

std::string includeTrailingPathDelimiter(std::string_view path)
{
    std::string out(path);
    if (out.empty() || !isPathDelimiter(out.back())) {
#ifdef _WIN32
        out.push_back('\\');
#else
        out.push_back('/');
#endif
    }
    return out;
}

} // namespace tk
