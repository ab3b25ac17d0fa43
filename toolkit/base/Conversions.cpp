/*
 * Turns integers and floating-point numbers into text and reads them back. The try functions parse
 * and give nothing for bad text; the plain and Def forms wrap them, throwing ConvertError or
 * answering with a fallback instead. Float text is first brought into the C library's form by
 * normalizedDecimal and then read by strtold. The float writers let snprintf do the rounding and
 * then rework its output with the caller's separators.
 */
#include "toolkit/base/Conversions.h"

#include "toolkit/base/Exception.h"
#include "toolkit/base/StringUtils.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace tk {

namespace {

// The decimal digits of a finite value rounded to `precision` significant digits, without
// trailing zeros, and the position of the decimal point relative to them (value =
// 0.digits * 10^pointPosition).
struct DecimalDigits {
    bool negative { false };
    std::string digits;
    int pointPosition { 0 };
};

// Prints in scientific form and picks the result apart: 1234.5 at precision 15 gives
// 1.23450000000000e+03, so the digits are 12345 and the point position is 4. Infinities and NaN
// must be filtered out before, as their text has no exponent to find.
DecimalDigits decimalDigits(long double value, int precision)
{
    DecimalDigits result;
    // Negative zero counts as positive, so that it prints as 0.
    result.negative = std::signbit(value) && value != 0;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*Le", precision - 1, std::fabs(value));
    const std::string text = buffer;
    const size_t e = text.find('e');
    for (size_t i = 0; i < e; ++i)
        if (text[i] != '.')
            result.digits.push_back(text[i]);
    // The printed exponent places the point after the first digit, while pointPosition counts from
    // before it, hence the added 1.
    result.pointPosition = std::atoi(text.c_str() + e + 1) + 1;
    while (result.digits.size() > 1 && result.digits.back() == '0')
        result.digits.pop_back();
    if (result.digits == "0")
        result.pointPosition = 1;
    return result;
}

// Expects a value that is not finite: whatever is not NaN is taken for an infinity. tryStrToFloat
// does not read these texts back, as they hold no digits.
std::string specialValueText(long double value)
{
    if (std::isnan(value))
        return "NAN";
    return value < 0 ? "-INF" : "INF";
}

} // namespace

int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<std::int64_t> tryStrToInt64(std::string_view text)
{
    text = trimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // The sign comes before the base prefix, so "-$1F" is -31. A prefix with no digits after it is
    // refused below.
    int base = 10;
    if (!text.empty() && text.front() == '$') {
        base = 16;
        text.remove_prefix(1);
    } else if (text.size() > 1 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty())
        return std::nullopt;
    std::uint64_t magnitude = 0;
    // Decimal text may reach 2^63, one more than the largest int64, because that is the magnitude
    // of the smallest one. Hexadecimal text may fill all 64 bits.
    const std::uint64_t limit = base == 16 ? std::numeric_limits<std::uint64_t>::max()
                                           : static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1;
    for (const char c : text) {
        const int digit = hexDigitValue(c);
        if (digit < 0 || digit >= base)
            return std::nullopt;
        // Tests before multiplying, so the magnitude cannot wrap. After 922337203685477580 a
        // decimal 8 still fits (exactly 2^63), but a 9 is refused.
        if (magnitude > (limit - static_cast<std::uint64_t>(digit)) / static_cast<std::uint64_t>(base))
            return std::nullopt;
        magnitude = magnitude * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    }
    // 2^63 is valid only with a minus sign.
    if (base == 10 && !negative && magnitude == limit)
        return std::nullopt;
    // Hexadecimal text gives the bit pattern, so "$FFFFFFFFFFFFFFFF" is -1.
    const auto value = static_cast<std::int64_t>(magnitude);
    // Negating in unsigned arithmetic avoids signed overflow: 2^63 stays the same bit pattern,
    // which is the smallest int64.
    return negative ? static_cast<std::int64_t>(0 - magnitude) : value;
}

std::optional<int> tryStrToInt(std::string_view text)
{
    const auto value = tryStrToInt64(text);
    if (!value)
        return std::nullopt;
    const std::string_view body = trimBlanks(text);
    // The text has already parsed, so one of these characters can only belong to a hexadecimal
    // prefix.
    const bool hexadecimal = body.find_first_of("$xX") != std::string_view::npos;
    // Hexadecimal text up to 8 digits is a 32-bit pattern ("$FFFFFFFF" is -1).
    if (hexadecimal && *value >= 0 && *value <= 0xFFFFFFFFll)
        return static_cast<int>(static_cast<std::uint32_t>(*value));
    // Also reached by hexadecimal text that is negative or wider than 32 bits: "-$1" gives -1,
    // "$100000000" gives nothing.
    if (*value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*value);
}

int strToInt(std::string_view text)
{
    const auto value = tryStrToInt(text);
    if (!value)
        throw ConvertError("'" + std::string(text) + "' is not a valid integer value");
    return *value;
}

std::int64_t strToInt64(std::string_view text)
{
    const auto value = tryStrToInt64(text);
    if (!value)
        throw ConvertError("'" + std::string(text) + "' is not a valid integer value");
    return *value;
}

int strToIntDef(std::string_view text, int fallback)
{
    return tryStrToInt(text).value_or(fallback);
}

std::string intToHex(std::uint64_t value, int digits)
{
    static const char hexDigits[] = "0123456789ABCDEF";
    std::string text;
    // Runs at least once, so zero gives "0". Digits come out lowest first and are each put in
    // front.
    do {
        text.insert(text.begin(), hexDigits[value & 15]);
        value >>= 4;
    } while (value != 0);
    // Pads only: 31 with 4 digits gives "001F", and a longer number is not cut.
    if (static_cast<int>(text.size()) < digits)
        text.insert(0, static_cast<size_t>(digits) - text.size(), '0');
    return text;
}

std::optional<std::string> normalizedDecimal(std::string_view text, char decimalSeparator)
{
    text = trimBlanks(text);
    std::string normalized;
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        normalized.push_back(text[i++]);
    size_t digits = 0;
    bool separatorSeen = false;
    // Stops at the first character that is neither a digit nor the first separator. Unless that
    // starts an exponent, the length check at the end refuses the text; this covers a second
    // separator and thousand separators.
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            normalized.push_back(c);
            ++digits;
        } else if (c == decimalSeparator && !separatorSeen) {
            normalized.push_back('.');
            separatorSeen = true;
        } else {
            break;
        }
    }
    // One digit on either side of the separator is enough: both ".5" and "5." pass.
    if (digits == 0)
        return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        normalized.push_back('e');
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            normalized.push_back(text[i++]);
        size_t exponentDigits = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++exponentDigits)
            normalized.push_back(text[i]);
        // An exponent mark needs at least one digit after it, so "1e" and "1e+" are refused.
        if (exponentDigits == 0)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;
    return normalized;
}

std::optional<long double> tryStrToFloat(std::string_view text, const FormatSettings& settings)
{
    const std::optional<std::string> normalized = normalizedDecimal(text, settings.decimalSeparator);
    if (!normalized)
        return std::nullopt;
    // The text is known to be well formed, so no end pointer is checked. A number too large for
    // the type, such as "1E9999", comes back as infinity and not as a failure.
    return std::strtold(normalized->c_str(), nullptr);
}

long double strToFloat(std::string_view text, const FormatSettings& settings)
{
    const auto value = tryStrToFloat(text, settings);
    if (!value)
        throw ConvertError("'" + std::string(text) + "' is not a valid floating point value");
    return *value;
}

long double strToFloatDef(std::string_view text, long double fallback, const FormatSettings& settings)
{
    return tryStrToFloat(text, settings).value_or(fallback);
}

std::string floatToStrGeneral(long double value, int precision, const FormatSettings& settings)
{
    if (!std::isfinite(value))
        return specialValueText(value);
    const DecimalDigits d = decimalDigits(value, precision);
    std::string text = d.negative ? "-" : "";
    const int count = static_cast<int>(d.digits.size());
    // With precision 15, 1E14 is still written out in full, but 1E15 has point position 16 and
    // turns scientific. At the small end 0.0001234 (position -3) stays fixed, while 0.00001234
    // becomes 1.234E-5.
    if (d.pointPosition > precision || d.pointPosition < -3) {
        text += d.digits[0];
        if (count > 1)
            text += settings.decimalSeparator + d.digits.substr(1);
        text += 'E' + std::to_string(d.pointPosition - 1);
    } else if (d.pointPosition <= 0) {
        // The value is below 1, so zeros fill the gap before the first digit: digits 5 at position
        // -1 give 0.05.
        text += std::string("0") + settings.decimalSeparator + std::string(static_cast<size_t>(-d.pointPosition), '0') + d.digits;
    } else if (count <= d.pointPosition) {
        // A whole number gets back the trailing zeros that decimalDigits dropped: digits 12 at
        // position 4 give 1200.
        text += d.digits + std::string(static_cast<size_t>(d.pointPosition - count), '0');
    } else {
        text += d.digits.substr(0, static_cast<size_t>(d.pointPosition)) + settings.decimalSeparator
            + d.digits.substr(static_cast<size_t>(d.pointPosition));
    }
    return text;
}

std::string floatToStr(long double value, const FormatSettings& settings)
{
    // Fifteen significant digits hide the binary noise of a double: 0.1 + 0.2 shows as 0.3.
    return floatToStrGeneral(value, 15, settings);
}

std::string floatToStrFixed(long double value, int decimals, const FormatSettings& settings)
{
    if (!std::isfinite(value))
        return specialValueText(value);
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "%.*Lf", decimals, value);
    std::string text = buffer;
    // A value that rounds to zero loses its sign.
    if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1);
    // Replaced only after the sign test above, which looks for '.'. With no decimals there is no
    // point to replace.
    const size_t point = text.find('.');
    if (point != std::string::npos)
        text[point] = settings.decimalSeparator;
    return text;
}

std::string floatToStrExponent(long double value, int precision, const FormatSettings& settings)
{
    if (!std::isfinite(value))
        return specialValueText(value);
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "%.*LE", precision - 1, value);
    std::string text = buffer;
    const size_t e = text.find('E');
    const size_t point = text.find('.');
    if (point != std::string::npos)
        text[point] = settings.decimalSeparator;
    // Skips the E and its sign. C prints at least two exponent digits, so "03" is padded to "003";
    // an exponent of four digits stays as it is.
    std::string exponent = text.substr(e + 2);
    while (exponent.size() < 3)
        exponent.insert(0, "0");
    return text.substr(0, e + 2) + exponent;
}

std::string floatToStrNumber(long double value, int decimals, const FormatSettings& settings)
{
    std::string text = floatToStrFixed(value, decimals, settings);
    if (!std::isfinite(value))
        return text;
    const size_t start = text[0] == '-' ? 1 : 0;
    size_t end = text.find(settings.decimalSeparator);
    if (end == std::string::npos || decimals == 0)
        end = text.size();
    // Works from the right, so each insertion leaves the positions still to visit unchanged:
    // 1234567.89 becomes 1234,567.89 and then 1,234,567.89. Starting after the sign keeps -123456
    // from becoming -,123,456.
    for (size_t i = end; i > start + 3; i -= 3)
        text.insert(i - 3, 1, settings.thousandSeparator);
    return text;
}

} // namespace tk
