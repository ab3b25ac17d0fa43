#include "toolkit/data/AsciiText.h"

#include "toolkit/base/StringUtils.h"

namespace tk::data {

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

std::string_view trimSpaces(std::string_view text)
{
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

bool containsIgnoringAsciiCase(std::string_view text, std::string_view part)
{
    for (size_t start = 0; start + part.size() <= text.size(); ++start) {
        if (sameText(text.substr(start, part.size()), part))
            return true;
    }
    return false;
}

std::string quoteIdentifier(std::string_view name)
{
    std::string quoted = "\"";
    for (const char c : name) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + '"';
}

} // namespace tk::data
