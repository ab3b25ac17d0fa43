#pragma once
// The value and text of a numeric edit, kept in step as the user types and as code sets the
// value. Numbers are shown and read with the decimal separator of the given format settings
// (the user's locale by default). The numeric edit control holds one of these and shows its
// text; everything here is portable so that the rules are tested and fuzzed natively.

#include "toolkit/base/FormatSettings.h"

#include <string>
#include <string_view>

namespace skin {

enum class ValueType { Integer, Float };

// Where the caret and the selection of an edit stand, as the key filter needs them.
struct EditSelection {
    int start { 0 };
    int length { 0 };
};

class NumericField {
public:
    explicit NumericField(ValueType type = ValueType::Integer, int decimals = 2,
        const tk::FormatSettings& settings = tk::userFormatSettings());

    double value() const { return m_value; }
    // Stores the value, limited to the range, and shows it; the text is not parsed again. An
    // integer field holds the whole number it shows (halves to even).
    void setValue(double value);

    const std::string& text() const { return m_text; }
    // Takes a typed, pasted or loaded text. A number text (see isNumberText) becomes the
    // value, limited to the range; any other text, an integer beyond 32 bits among them,
    // leaves the value as it was. The text stays as given unless it is out of a range that
    // further typing cannot reach; then it shows the limited value.
    void setText(std::string text);

    // Ends the editing of the text, as when the field loses the focus: the field then shows
    // exactly the value it holds. A float field takes the value it shows; an integer field
    // first takes a decimal number text ("1234,5") as its nearest whole number. A value
    // that is infinite or not a number stays as it is, shown as "INF" or "NAN". Returns
    // whether the value changed (compared bit for bit).
    bool leaveFocus();

    // The range; it limits values only while the two differ (both 0 by default). Setting it
    // does not limit the current value.
    double minValue() const { return m_minValue; }
    void setMinValue(double value) { m_minValue = value; }
    double maxValue() const { return m_maxValue; }
    void setMaxValue(double value) { m_maxValue = value; }

    // The type and the decimals only change how later texts are read and shown: the value
    // and the text stay as they are. Decimals are 0..255, as a stored byte holds them.
    ValueType valueType() const { return m_type; }
    void setValueType(ValueType type) { m_type = type; }
    int decimals() const { return m_decimals; }
    void setDecimals(int decimals);
    char decimalSeparator() const { return m_settings.decimalSeparator; }

    // Not empty, not a lone "-", only digits, at most one "-" and only in front, and for
    // float fields at most one decimal separator, not in front.
    bool isNumberText(std::string_view text) const { return isNumberText(text, m_type); }
    // Float: fixed notation with `decimals` digits of a value rounded to 15 significant
    // digits (scientific beyond that), "NAN", "INF" and "-INF" for the specials. Integer:
    // the nearest integer, halves to even; the specials as a float field shows them, and
    // values beyond the 64-bit range at its ends.
    std::string formatValue(double value) const;
    // The value limited to the range; a NaN ends at the lower end.
    double clampValue(double value) const;
    // Whether typing on cannot bring a typed value into the range: it lies above the top, a
    // negative one below a negative bottom, or it has a sign the range cannot take.
    bool needsTextRewrite(double parsed, double clamped) const;

    // Whether a typed character may reach the text `text` with the given selection: digits,
    // "-" in front only once, one decimal separator (float), and control characters except
    // CR; in a read-only field only control characters other than backspace.
    bool isValidKeyChar(wchar_t character, std::string_view text, EditSelection selection, bool readOnly) const;

private:
    bool isNumberText(std::string_view text, ValueType type) const;
    double held(double value) const;
    // The number a number text stands for; none for an integer beyond 32 bits.
    bool parse(std::string_view text, double& number) const;

    ValueType m_type;
    int m_decimals { 2 };
    tk::FormatSettings m_settings;
    double m_value { 0 };
    double m_minValue { 0 };
    double m_maxValue { 0 };
    std::string m_text { "0" };
};

} // namespace skin
