/*
 * Searches text without regard to ASCII case and puts text in double quotes for SQL and connection
 * strings.
 */
#include "toolkit/data/AsciiText.h"

#include "toolkit/base/StringUtils.h"

namespace tk::data {

bool containsIgnoringAsciiCase(std::string_view text, std::string_view part)
{
    // Adding on the left avoids the unsigned wrap-around of a subtraction when part is longer than
    // text.
    for (size_t start = 0; start + part.size() <= text.size(); ++start) {
        if (sameText(text.substr(start, part.size()), part))
            return true;
    }
    return false;
}

std::string doubleQuoted(std::string_view text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + '"';
}

} // namespace tk::data
