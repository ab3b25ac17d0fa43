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

NumericField::NumericField(NumberKind kind, int decimals, const tk::FormatSettings& settings)
    : m_kind(kind)
    , m_decimals(decimals)
    , m_settings(settings)
{
}

void NumericField::setValue(double value)
{
    m_value = held(value);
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
    if (m_kind == NumberKind::Integer && !isNumberText(m_text) && isNumberText(m_text, NumberKind::Float))
        m_value = held(static_cast<double>(tk::tryStrToFloat(m_text, m_settings).value_or(m_value)));
    m_text = formatValue(m_value);
    if (m_kind == NumberKind::Float && std::isfinite(m_value))
        m_value = static_cast<double>(tk::strToFloat(m_text, m_settings));
}

bool NumericField::isNumberText(std::string_view text, NumberKind kind) const
{
    if (text.empty() || text == "-")
        return false;
    const bool isFloat = kind == NumberKind::Float;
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

// What the field holds for a value given to it: limited to the range, and for an integer
// field the whole number it shows.
double NumericField::held(double value) const
{
    const double limited = clamped(value);
    return m_kind == NumberKind::Integer ? static_cast<double>(std::nearbyint(static_cast<long double>(limited)))
                                         : limited;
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
