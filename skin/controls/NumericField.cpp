#include "skin/controls/NumericField.h"

#include "toolkit/base/Conversions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace skin {

namespace {

constexpr int significantDigits = 15;

// A finite value as its first 15 significant decimal digits: 0.d1d2... times 10^integerDigits.
struct DecimalDigits {
    std::string digits;
    int integerDigits { 0 };
    bool negative { false };
};

DecimalDigits decimalDigitsOf(long double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*Le", significantDigits - 1, value);
    const std::string_view text = buffer;
    DecimalDigits d;
    d.negative = text[0] == '-';
    const size_t first = d.negative ? 1 : 0;
    d.digits = std::string(1, text[first]) + std::string(text.substr(first + 2, significantDigits - 1));
    d.integerDigits = std::atoi(buffer + text.find('e') + 1) + 1;
    return d;
}

// Keeps `decimals` digits after the point, rounding as written: a half goes away from zero
// (245.25 gives 245.3 with one decimal), as people round, where binary formatting would
// round it to even.
void roundToDecimals(DecimalDigits& d, int decimals)
{
    const int kept = d.integerDigits + decimals;
    if (kept < 0) {
        d.digits.clear();
        return;
    }
    if (kept >= significantDigits)
        return;
    bool carry = d.digits[static_cast<size_t>(kept)] >= '5';
    d.digits.resize(static_cast<size_t>(kept));
    for (size_t i = d.digits.size(); carry; --i) {
        if (i == 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.integerDigits;
            return;
        }
        carry = d.digits[i - 1] == '9';
        d.digits[i - 1] = carry ? '0' : static_cast<char>(d.digits[i - 1] + 1);
    }
}

// Fixed notation with exactly `decimals` digits after the separator.
std::string fixedText(long double value, int decimals, char separator)
{
    DecimalDigits d = decimalDigitsOf(value);
    roundToDecimals(d, decimals);
    // Pad with zeros before the point (values below 1) and after the last digit.
    std::string digits = std::string(static_cast<size_t>(std::max(0, -d.integerDigits)), '0') + d.digits;
    const size_t integerDigits = static_cast<size_t>(std::max(d.integerDigits, 0));
    const size_t wanted = integerDigits + static_cast<size_t>(decimals);
    if (digits.size() < wanted)
        digits.append(wanted - digits.size(), '0');
    std::string result = integerDigits == 0 ? "0" : digits.substr(0, integerDigits);
    if (decimals > 0)
        result += separator + digits.substr(integerDigits, static_cast<size_t>(decimals));
    const bool isZero = result.find_first_not_of(std::string("0") + separator) == std::string::npos;
    return d.negative && !isZero ? "-" + result : result;
}

} // namespace

NumericField::NumericField(ValueType type, int decimals, const tk::FormatSettings& settings)
    : m_type(type)
    , m_settings(settings)
{
    setDecimals(decimals);
}

void NumericField::setDecimals(int decimals) { m_decimals = std::clamp(decimals, 0, 255); }

void NumericField::setValue(double value)
{
    m_value = held(value);
    m_text = formatValue(m_value);
}

void NumericField::setText(std::string text)
{
    m_text = std::move(text);
    double number = 0;
    if (!isNumberText(m_text) || !parse(m_text, number))
        return;
    m_value = clampValue(number);
    if (needsTextRewrite(number, m_value))
        m_text = formatValue(m_value);
}

bool NumericField::leaveFocus()
{
    const double before = m_value;
    if (m_type == ValueType::Integer && !isNumberText(m_text) && isNumberText(m_text, ValueType::Float))
        m_value = held(static_cast<double>(tk::tryStrToFloat(m_text, m_settings).value_or(m_value)));
    m_text = formatValue(m_value);
    // A shown "NAN" or "INF" is no number to read back: the value stays as it is.
    if (m_type == ValueType::Float && std::isfinite(m_value))
        m_value = static_cast<double>(tk::tryStrToFloat(m_text, m_settings).value_or(m_value));
    return std::memcmp(&before, &m_value, sizeof before) != 0;
}

bool NumericField::isNumberText(std::string_view text, ValueType type) const
{
    if (text.empty() || text == "-")
        return false;
    const bool isFloat = type == ValueType::Float;
    const auto isAllowed = [&](char c) {
        return (c >= '0' && c <= '9') || c == '-' || (isFloat && c == m_settings.decimalSeparator);
    };
    if (!std::all_of(text.begin(), text.end(), isAllowed))
        return false;
    if (text.find('-', 1) != std::string_view::npos)
        return false;
    if (!isFloat)
        return true;
    return std::count(text.begin(), text.end(), m_settings.decimalSeparator) <= 1 && text[0] != m_settings.decimalSeparator;
}

std::string NumericField::formatValue(double value) const
{
    if (!std::isfinite(value))
        return tk::floatToStrFixed(value, m_decimals, m_settings);
    if (m_type == ValueType::Integer) {
        // Beyond the 64-bit range the text stays at its ends instead of growing to hundreds
        // of digits.
        constexpr long double limit = 9223372036854775808.0L; // 2^63
        const long double rounded = std::nearbyint(static_cast<long double>(value));
        if (rounded >= limit)
            return std::to_string(INT64_MAX);
        if (rounded < -limit)
            return std::to_string(INT64_MIN);
        return std::to_string(static_cast<std::int64_t>(rounded));
    }
    if (std::fabs(value) >= 1e15)
        return tk::floatToStrExponent(value, significantDigits, m_settings);
    return fixedText(value, m_decimals, m_settings.decimalSeparator);
}

bool NumericField::isValidKeyChar(wchar_t character, std::string_view text, EditSelection selection, bool readOnly) const
{
    const bool isControl = character < 32;
    if (readOnly)
        return isControl && character != 8;
    if (isControl)
        return character != 13;
    const wchar_t separator = static_cast<unsigned char>(m_settings.decimalSeparator);
    if (m_type == ValueType::Float && character == separator)
        return text.find(m_settings.decimalSeparator) == std::string_view::npos;
    if (character == '-') {
        if (selection.start == 0 && selection.length > 0)
            return true;
        return selection.start == 0 && text.find('-') == std::string_view::npos;
    }
    return character >= '0' && character <= '9';
}

// What the field holds for a value given to it: limited to the range, and for an integer
// field the whole number it shows.
double NumericField::held(double value) const
{
    const double limited = clampValue(value);
    return m_type == ValueType::Integer ? static_cast<double>(std::nearbyint(static_cast<long double>(limited)))
                                        : limited;
}

double NumericField::clampValue(double value) const
{
    if (m_minValue == m_maxValue)
        return value;
    // A NaN fails every comparison and ends at the lower end.
    if (!(value >= m_minValue))
        return m_minValue;
    return value > m_maxValue ? m_maxValue : value;
}

// A number text of a float field may lack digits ("-,"): it reads as 0. An integer text
// beyond 32 bits is not a number the field can hold.
bool NumericField::parse(std::string_view text, double& number) const
{
    if (m_type == ValueType::Float) {
        number = static_cast<double>(tk::tryStrToFloat(text, m_settings).value_or(0));
        return true;
    }
    int integer = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), integer);
    if (error != std::errc() || end != text.data() + text.size())
        return false;
    number = integer;
    return true;
}

bool NumericField::needsTextRewrite(double parsed, double clamped) const
{
    const bool beyondEnd = clamped < 0 && parsed < 0 ? parsed < clamped : parsed > clamped;
    return beyondEnd || (m_minValue > 0 && parsed < 0) || (m_maxValue < 0 && parsed > 0);
}

} // namespace skin
