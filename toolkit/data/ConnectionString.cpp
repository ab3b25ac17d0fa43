/*
 * Turns connection string text into a ConnectionString and builds such text for a database file.
 * parse() walks the text with one position, cutting off one part per round: it finds the key,
 * reads the value plain or quoted, then converts a mode or boolean itself or passes the value to
 * assign(). The result is a local object, so a part that throws leaves the caller with no
 * half-filled one. forDatabase() goes the other way and quotes values so that parse() reads them
 * back.
 */
#include "toolkit/data/ConnectionString.h"

#include "toolkit/base/Exception.h"
#include "toolkit/base/StringUtils.h"
#include "toolkit/data/AsciiText.h"
#include "toolkit/data/StoredNames.h"

#include <algorithm>

namespace tk::data {

namespace {

// The part as an error message shows it; a password is never repeated in a message.
std::string describePart(std::string_view part)
{
    part = trimBlanks(part);
    const std::string_view key = trimBlanks(part.substr(0, part.find('=')));
    if (sameText(key, names::databasePasswordKey))
        return std::string(key) + "=...";
    return std::string(part);
}

[[noreturn]] void malformed(std::string_view part, std::string_view problem)
{
    throw Exception("Malformed connection string part \"" + describePart(part) + "\": " + std::string(problem));
}

// Reads a quoted value that starts at text[pos]; leaves pos after the closing quote.
std::string readQuoted(std::string_view text, size_t& pos, size_t partStart)
{
    // The character at pos decides which quote closes the value; the other kind is then ordinary
    // text.
    const char quote = text[pos++];
    std::string value;
    while (pos < text.size()) {
        const char c = text[pos++];
        if (c != quote) {
            value += c;
        } else if (pos < text.size() && text[pos] == quote) {
            // A doubled quote stands for one and does not end the value: "a""b" gives a"b.
            value += quote;
            ++pos;
        } else {
            return value;
        }
    }
    malformed(text.substr(partStart), "the quoted value has no closing quote");
}

// Flags are separated by '|' and may come in any order. Share flags are accepted but do not affect
// the result, so "ReadWrite|Share Deny None" gives ReadWrite.
AccessMode parseMode(std::string_view part, std::string_view value)
{
    bool read = false;
    bool write = false;
    size_t start = 0;
    // With <= the loop also looks at an empty value and at the nothing after a final '|', so an
    // empty flag is tested like the others instead of slipping through.
    while (start <= value.size()) {
        const size_t bar = std::min(value.find('|', start), value.size());
        const std::string_view flag = trimBlanks(value.substr(start, bar - start));
        if (sameText(flag, names::modeRead)) {
            read = true;
        } else if (sameText(flag, names::modeWrite)) {
            write = true;
        } else if (sameText(flag, names::modeReadWrite)) {
            read = write = true;
        } else if (std::none_of(names::modeShareFlags.begin(), names::modeShareFlags.end(),
                                [&](std::string_view known) { return sameText(flag, known); })) {
            malformed(part, "unknown mode \"" + std::string(flag) + "\"");
        }
        start = bar + 1;
    }
    // Read and Write together mean ReadWrite, and so does a value with neither, such as a lone
    // share flag.
    if (read && !write)
        return AccessMode::Read;
    if (write && !read)
        return AccessMode::Write;
    return AccessMode::ReadWrite;
}

bool parseBoolean(std::string_view part, std::string_view value)
{
    if (sameText(value, names::trueValue))
        return true;
    if (sameText(value, names::falseValue))
        return false;
    malformed(part, "expected True or False");
}

// A value as a part holds it: quoted when a ';', a quote or blanks at its ends would
// otherwise change what parse() reads.
std::string quotedIfNeeded(std::string_view value)
{
    // Unquoted, a path like a;b.db would end at the ';' and blanks at the ends would be trimmed
    // away. An empty value counts as plain.
    const bool plain = value.find_first_of(";\"'") == std::string_view::npos && trimBlanks(value) == value;
    return plain ? std::string(value) : doubleQuoted(value);
}

} // namespace

std::string ConnectionString::forDatabase(std::string_view path, std::string_view password)
{
    std::string text;
    const auto add = [&](std::string_view key, std::string_view value) {
        text += std::string(key) + '=' + quotedIfNeeded(value) + ';';
    };
    add(names::providerKey, names::providers[0]);
    add(names::dataSourceKey, path);
    add(names::modeKey, std::string(names::modeReadWrite) + '|' + std::string(names::modeShareFlags[0]));
    add(names::persistSecurityInfoKey, names::falseValue);
    // The key is written even for an empty password, so parsing this text sets hasPassword() with
    // an empty password().
    add(names::databasePasswordKey, password);
    // Drops the ';' that the last add() left behind.
    text.pop_back();
    return text;
}

ConnectionString ConnectionString::parse(std::string_view text)
{
    ConnectionString result;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t partStart = pos;
        // Whichever comes first decides: a ';' or the end of the text before any '=' means that
        // the part has no value.
        const size_t equals = text.find_first_of("=;", pos);
        if (equals == std::string_view::npos || text[equals] == ';') {
            const size_t end = std::min(equals, text.size());
            const std::string_view part = text.substr(partStart, end - partStart);
            // Blank parts are let through, so a trailing ';' or ";;" is no error.
            if (!trimBlanks(part).empty())
                malformed(part, "no '=' between key and value");
            pos = end + 1;
            continue;
        }
        const std::string_view key = trimBlanks(text.substr(partStart, equals - partStart));
        pos = equals + 1;
        // The position itself must move past the blanks, because a value counts as quoted only
        // when the quote is the first character found here.
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
            ++pos;
        std::string value;
        if (pos < text.size() && (text[pos] == '"' || text[pos] == '\'')) {
            value = readQuoted(text, pos, partStart);
            // The search starts behind the closing quote, so a ';' inside the quotes does not end
            // the part.
            const size_t end = std::min(text.find(';', pos), text.size());
            if (!trimBlanks(text.substr(pos, end - pos)).empty())
                malformed(text.substr(partStart, end - partStart), "text after the closing quote");
            pos = end;
        } else {
            const size_t end = std::min(text.find(';', pos), text.size());
            value = std::string(trimBlanks(text.substr(pos, end - pos)));
            pos = end;
        }
        const std::string_view part = text.substr(partStart, pos - partStart);
        // Tested after the value is read, so that the message can show the whole part.
        if (key.empty())
            malformed(part, "the key is empty");
        // These two are converted here because their errors quote the whole part, which assign()
        // does not get. When a key is repeated, the last one wins.
        if (sameText(key, names::modeKey))
            result.m_mode = parseMode(part, value);
        else if (sameText(key, names::persistSecurityInfoKey))
            result.m_persistSecurityInfo = parseBoolean(part, value);
        else
            result.assign(key, std::move(value));
        // Steps over the ';', or past the end of the text, which ends the loop.
        ++pos;
    }
    return result;
}

void ConnectionString::assign(std::string_view key, std::string value)
{
    if (sameText(key, names::providerKey)) {
        m_provider = std::move(value);
    } else if (sameText(key, names::dataSourceKey)) {
        m_dataSource = std::move(value);
    } else if (sameText(key, names::databasePasswordKey)) {
        m_password = std::move(value);
        m_hasPassword = true;
    }
}

} // namespace tk::data
