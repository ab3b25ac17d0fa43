#include "engine/core/text/NumberParsing.h"

#include "engine/core/text/PlainFloatParsing.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>
#include <type_traits>

namespace engine {

namespace {

// An exponent beyond this already overflows or underflows every floating type; larger
// written exponents are held at it, so no integer arithmetic below can overflow.
constexpr std::int64_t MaxExponent = 100000;

// Powers of ten that long double holds exactly (5^27 still fits its 64-bit mantissa).
constexpr int ExactPowers = 27;

const std::array<long double, ExactPowers + 1>& exactPowersOfTen()
{
    static const auto powers = [] {
        std::array<long double, ExactPowers + 1> table {};
        long double power = 1;
        for (auto& entry : table) {
            entry = power;
            power *= 10;
        }
        return table;
    }();
    return powers;
}

// value x 10^-scale. Small scales use an exact power of ten (and divide for negative powers,
// which rounds once); larger ones e^(-scale ln 10), which overflows to infinity or
// underflows to zero for absurd scales. Zero and infinity stay as they are, never NaN.
long double applyDecimalScale(long double value, std::int64_t scale)
{
    if (scale == 0 || value == 0 || std::isinf(value))
        return value;
    if (scale > 0 && scale <= ExactPowers)
        return value / exactPowersOfTen()[static_cast<std::size_t>(scale)];
    if (scale < 0 && -scale <= ExactPowers)
        return value * exactPowersOfTen()[static_cast<std::size_t>(-scale)];
    return value * std::exp(-static_cast<long double>(scale) * std::log(10.0L));
}

bool isDigit(char32_t ch)
{
    return ch >= U'0' && ch <= U'9';
}

template <typename Char>
bool parse(std::basic_string_view<Char> text, long double& result)
{
    if (text.empty())
        return false;
    using Unit = std::make_unsigned_t<Char>;
    auto at = [&](std::int64_t position) {
        return static_cast<char32_t>(static_cast<Unit>(text[static_cast<std::size_t>(position - 1)]));
    };

    // Positions count from 1; `dec` is the position after the separator, n + 1 while none
    // was seen, and `exponent` holds the written exponent negated, minus one.
    std::int64_t n = static_cast<std::int64_t>(text.size());
    while (n > 0 && at(n) == U' ')
        --n;
    // Digits gather in an integer while it holds them, which gives exactly the long double
    // that multiplying and adding would, and in long double beyond.
    std::uint64_t mantissa = 0;
    bool wide = false;
    long double value = 0;
    std::int64_t dec = n + 1;
    std::int64_t exponent = 0;
    for (std::int64_t i = 1; i <= n; ++i) {
        const char32_t ch = at(i);
        if (isDigit(ch)) {
            const int digit = static_cast<int>(ch - U'0');
            if (!wide && mantissa <= (UINT64_MAX - 9) / 10) {
                mantissa = mantissa * 10 + static_cast<std::uint64_t>(digit);
                continue;
            }
            if (!wide)
                value = static_cast<long double>(mantissa);
            wide = true;
            value = value * 10 + digit;
        } else if (ch == U'.' || ch == U',') {
            if (n >= dec)
                return false;
            dec = i + 1;
        } else if (ch == U'+' || ch == U'-') {
            if (i != 1)
                return false;
        } else if (ch == U' ') {
            if (mantissa != 0 || wide)
                return false;
        } else if (ch == U'E' || ch == U'e') {
            if (i == n)
                return false;
            std::int64_t written = 0;
            for (std::int64_t j = i + 1; j <= n; ++j) {
                const char32_t digit = at(j);
                if (isDigit(digit))
                    written = std::min(written * 10 + static_cast<int>(digit - U'0'), MaxExponent);
                else if (!((digit == U'+' || digit == U'-') && j == i + 1))
                    return false;
            }
            exponent = at(i + 1) == U'-' ? written - 1 : -written - 1;
            if (dec > n)
                dec = i;
            n = i;
            break;
        } else {
            return false;
        }
    }
    if (!wide)
        value = static_cast<long double>(mantissa);
    const std::int64_t scale = n - dec + exponent + 1;
    if (at(1) == U'-')
        value = -value;
    result = applyDecimalScale(value, scale);
    return true;
}

template <typename Char>
long double parseOr(std::basic_string_view<Char> text, long double fallback)
{
    long double value = 0;
    return parse(text, value) ? value : fallback;
}

// The float nearest the number std::from_chars reads from the whole text; false when it reads
// less than all of it or the number lies beyond float's range.
bool fromChars(std::string_view text, float& value)
{
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end;
}

} // namespace

float strToSingleOrDefault(std::string_view text, float fallback)
{
    float value = 0;
    const char* cursor = text.data();
    const char* const end = cursor + text.size();
    const PlainNumber plain = readPlainFloat(cursor, end, value);
    if (cursor == end && (plain == PlainNumber::Parsed || (plain == PlainNumber::Plain && fromChars(text, value))))
        return value;
    long double wide = 0;
    if (!parse(text, wide))
        return fallback;
    // The other spellings of the grammar (a '+' sign, a ',' separator, blanks) are rewritten
    // as std::from_chars reads them: a blank among the leading zeros is dropped before the
    // separator and stands for a zero after it, as the grammar places the digits. What
    // from_chars does not read (a lone sign or separator, an exponent without digits before
    // it, a number beyond float's range) keeps the long double's value, which is zero or
    // saturated there.
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    std::string canonical;
    canonical.reserve(text.size());
    bool separator = false;
    for (const char c : text) {
        separator = separator || c == '.' || c == ',';
        if (c == ' ' && separator)
            canonical += '0';
        else if (c != ' ' && c != '+')
            canonical += c == ',' ? '.' : c;
    }
    return fromChars(canonical, value) ? value : static_cast<float>(wide);
}

bool tryParseFloat(std::wstring_view text, long double& value)
{
    return parse(text, value);
}

bool tryParseFloat(std::string_view text, long double& value)
{
    return parse(text, value);
}

long double strToFloatOrDefault(std::wstring_view text, long double fallback)
{
    return parseOr(text, fallback);
}

long double strToFloatOrDefault(std::string_view text, long double fallback)
{
    return parseOr(text, fallback);
}

} // namespace engine
