#include "toolkit/base/StringUtils.h"

#include "toolkit/base/Unicode.h"

namespace tk {

namespace {

bool isTrimmed(char c) { return static_cast<unsigned char>(c) <= ' '; }

char asciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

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

bool isPathDelimiter(char c) { return c == '\\' || c == '/'; }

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

char32_t upperChar(char32_t c)
{
    if (c < 0x80)
        return static_cast<char32_t>(asciiUpper(static_cast<char>(c)));
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7) || (c >= 0x3B1 && c <= 0x3CB && c != 0x3C2) || (c >= 0x430 && c <= 0x44F))
        return c - 0x20;
    if (c == 0xFF)
        return 0x178;
    if (c >= 0x450 && c <= 0x45F)
        return c - 0x50;
    if (((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177) || (c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF)) && (c & 1))
        return c - 1;
    if (((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) && !(c & 1))
        return c - 1;
    return c;
}

char32_t lowerChar(char32_t c)
{
    if (c < 0x80)
        return static_cast<char32_t>(asciiLower(static_cast<char>(c)));
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2) || (c >= 0x410 && c <= 0x42F))
        return c + 0x20;
    if (c == 0x178)
        return 0xFF;
    if (c >= 0x400 && c <= 0x40F)
        return c + 0x50;
    if (((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177) || (c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF)) && !(c & 1))
        return c + 1;
    if (((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) && (c & 1))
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
    return compareFolded(a, b, upperChar);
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
        if (!letter && !(!first && c >= '0' && c <= '9'))
            return false;
    }
    return true;
}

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
