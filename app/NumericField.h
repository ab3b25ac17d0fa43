#pragma once
// The value and text of a numeric input or result field, kept in step as the user types and
// as code sets the value. Numbers are shown and read with the decimal separator of the given
// format settings (the user's locale by default). The window's edit control holds one of
// these and shows its text.

#include "toolkit/base/FormatSettings.h"

#include <string>
#include <string_view>

namespace app {

enum class NumberKind { Integer, Float };

class NumericField {
public:
    explicit NumericField(NumberKind kind, int decimals = 2, const tk::FormatSettings& settings = tk::userFormatSettings());

    double value() const { return m_value; }
    // Stores the value, limited to the range, and shows it; the text is not parsed again. An
    // integer field holds the whole number it shows (halves to even).
    void setValue(double value);

    const std::string& text() const { return m_text; }
    // Takes a typed or loaded text. A number text (see isNumberText) becomes the value,
    // limited to the range; any other text leaves the value as it was. The text stays as
    // given unless it is out of a range that further typing cannot reach. An integer text
    // beyond 32 bits throws tk::ConvertError, with the text kept and the value unchanged.
    void setText(std::string text);

    // Ends the editing of the text, as when the field loses the focus: the field then shows
    // exactly the value it holds. A float field takes the value it shows; an integer field
    // first takes a decimal number text ("1234,5") as its nearest whole number. A value
    // that is infinite or not a number stays as it is, shown as "INF" or "NAN".
    void leaveFocus();

    // The range; it limits values only while the two differ (both 0 by default).
    double minValue() const { return m_minValue; }
    void setMinValue(double value) { m_minValue = value; }
    double maxValue() const { return m_maxValue; }
    void setMaxValue(double value) { m_maxValue = value; }

    // The kind and the decimals only change how later texts are read and shown: the value
    // and the text stay as they are.
    NumberKind kind() const { return m_kind; }
    void setKind(NumberKind kind) { m_kind = kind; }
    int decimals() const { return m_decimals; }
    void setDecimals(int decimals) { m_decimals = decimals; }

    // Not empty, not a lone "-", only digits, at most one "-" and only in front, and for
    // float fields at most one decimal separator, not in front.
    bool isNumberText(std::string_view text) const { return isNumberText(text, m_kind); }
    // Float: fixed notation with `decimals` digits of a value rounded to 15 significant
    // digits (scientific beyond that); integer: the nearest integer, halves to even.
    std::string formatValue(double value) const;

private:
    bool isNumberText(std::string_view text, NumberKind kind) const;
    double held(double value) const;
    double clamped(double value) const;
    double parsed(std::string_view text) const;
    bool isBeyondReach(double parsed, double clamped) const;

    NumberKind m_kind;
    int m_decimals;
    tk::FormatSettings m_settings;
    double m_value { 0 };
    double m_minValue { 0 };
    double m_maxValue { 0 };
    std::string m_text { "0" };
};

} // namespace app
