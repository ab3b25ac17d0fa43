/*
 * Reads a rectangle from text by taking four numbers off its front one after another, ignoring
 * whatever follows the fourth.
 */
#include "skin/graphics/RectText.h"

#include <charconv>
#include <optional>

namespace skin {

namespace {

std::string_view trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Takes the next token off the front of rest and reads it as a decimal integer.
std::optional<int> nextNumber(std::string_view& rest)
{
    const size_t separator = rest.find_first_of(" (),:;=");
    std::string_view token = trimmed(rest.substr(0, separator));
    // Blanks after a separator go with it, but blanks before one do not: in "10 , 20" the space
    // ends the first token, the comma then ends an empty one, and the read fails.
    rest = separator == std::string_view::npos ? std::string_view {} : trimmed(rest.substr(separator + 1));
    if (!token.empty() && token.front() == '+')
        token.remove_prefix(1);
    int value = 0;
    // from_chars accepts no plus sign, hence the removal above. Comparing end rejects partly read
    // tokens such as "12px"; error covers values beyond int.
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (token.empty() || error != std::errc {} || end != token.data() + token.size())
        return std::nullopt;
    return value;
}

} // namespace

tk::Rect parseRect(std::string_view text)
{
    std::string_view rest = trimmed(text);
    int values[4] {};
    for (int& value : values) {
        const std::optional<int> number = nextNumber(rest);
        if (!number)
            return {};
        value = *number;
    }
    return { values[0], values[1], values[2], values[3] };
}

} // namespace skin
