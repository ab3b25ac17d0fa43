#include "app/NumericField.h"

#include "toolkit/base/Conversions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace app {

namespace {

constexpr int significantDigits = 15;

// Fixed notation with `decimals` digits after the separator of the value's first 15
// significant digits, rounded as written: a half goes away from zero (245.25 shows 245.3 with
// one decimal), as people round, where binary formatting would round it to even.
std::string fixedText(long double value, int decimals, char separator)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*Le", significantDigits - 1, value);
    const std::string_view text = buffer;
    const bool negative = text[0] == '-';
    const size_t first = negative ? 1 : 0;
    std::string digits = std::string(1, text[first]) + std::string(text.substr(first + 2, significantDigits - 1));
    int integerDigits = std::atoi(buffer + text.find('e') + 1) + 1;

    const int kept = integerDigits + decimals;
    if (kept < 0) {
        digits.clear();
    } else if (kept < significantDigits) {
        bool roundUp = digits[static_cast<size_t>(kept)] >= '5';
        digits.resize(static_cast<size_t>(kept));
        for (size_t i = digits.size(); roundUp; --i) {
            if (i == 0) {
                digits.insert(digits.begin(), '1');
                ++integerDigits;
                break;
            }
            roundUp = digits[i - 1] == '9';
            digits[i - 1] = roundUp ? '0' : static_cast<char>(digits[i - 1] + 1);
        }
    }
    // Place the digits around the separator, padding with zeros on both sides.
    const int leadingZeros = std::max(0, -integerDigits);
    digits.insert(0, static_cast<size_t>(leadingZeros), '0');
    integerDigits = std::max(integerDigits, 0);
    const size_t wanted = static_cast<size_t>(integerDigits + decimals);
    if (digits.size() < wanted)
        digits.append(wanted - digits.size(), '0');
    std::string integerPart = digits.substr(0, static_cast<size_t>(integerDigits));
    if (integerPart.empty())
        integerPart = "0";
    std::string result = integerPart;
    if (decimals > 0)
        result += separator + digits.substr(static_cast<size_t>(integerDigits), static_cast<size_t>(decimals));
    const bool isZero = result.find_first_not_of(std::string("0") + separator) == std::string::npos;
    return negative && !isZero ? "-" + result : result;
}

} // namespace

NumericField::NumericField(NumberKind kind, int decimals, const tk::FormatSettings& settings)
    : m_kind(kind)
    , m_decimals(decimals)
    , m_settings(settings)
{
}

void NumericField::setValue(double value)
{
    m_value = clamped(value);
    m_text = formatValue(m_value);
}

void NumericField::setText(std::string text)
{
    m_text = std::move(text);
    if (!isNumberText(m_text))
        return;
    const double number = parsed(m_text);
    m_value = clamped(number);
    if (isBeyondReach(number, m_value))
        m_text = formatValue(m_value);
}

void NumericField::leaveFocus()
{
    m_text = formatValue(m_value);
    if (m_kind == NumberKind::Float)
        m_value = static_cast<double>(tk::strToFloat(m_text, m_settings));
}

bool NumericField::isNumberText(std::string_view text) const
{
    if (text.empty() || text == "-")
        return false;
    const bool isFloat = m_kind == NumberKind::Float;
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
    if (m_kind == NumberKind::Integer)
        return tk::floatToStrFixed(std::nearbyint(static_cast<long double>(value)), 0, m_settings);
    if (std::isfinite(value) && std::fabs(value) >= 1e15)
        return tk::floatToStrExponent(value, significantDigits, m_settings);
    if (!std::isfinite(value))
        return tk::floatToStrFixed(value, m_decimals, m_settings);
    return fixedText(value, m_decimals, m_settings.decimalSeparator);
}

double NumericField::clamped(double value) const
{
    if (m_minValue == m_maxValue)
        return value;
    // A NaN fails every comparison and ends at the lower end.
    if (!(value >= m_minValue))
        return m_minValue;
    return value > m_maxValue ? m_maxValue : value;
}

// A number text of a float field may lack digits ("-,"): it reads as 0.
double NumericField::parsed(std::string_view text) const
{
    if (m_kind == NumberKind::Integer)
        return tk::strToInt(text);
    return static_cast<double>(tk::tryStrToFloat(text, m_settings).value_or(0));
}

// Typed text is rewritten only when typing on cannot bring it into the range: a value above
// the top, a negative one below a negative bottom, or a sign the range cannot take.
bool NumericField::isBeyondReach(double parsed, double clamped) const
{
    const bool beyondEnd = clamped < 0 && parsed < 0 ? parsed < clamped : parsed > clamped;
    return beyondEnd || (m_minValue > 0 && parsed < 0) || (m_maxValue < 0 && parsed > 0);
}

} // namespace app
