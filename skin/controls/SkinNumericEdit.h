#pragma once
// The framed edit restricted to numbers. It keeps a double value in step with its text
// (skin::NumericField holds the rules): typed text that is a number becomes the value,
// limited to the range while MinValue and MaxValue differ; keys that cannot make a number
// are refused with a beep; Up and Down step the value when asked to; and when the focus
// leaves, the text shows the value again and a float field holds exactly what it shows.
// Numbers are shown and read with the user's decimal separator. onChange fires for every
// change of the text, and once more when leaving the field changes the value.

#include "skin/controls/NumericField.h"
#include "skin/controls/SkinCustomEdit.h"

namespace skin {

class SkinNumericEdit : public SkinCustomEdit {
public:
    explicit SkinNumericEdit(tk::Component* owner = nullptr);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    double value() const { return m_field.value(); }
    // Stores the value (limited to the range) and shows it; onChange fires when the shown
    // text changes.
    void setValue(double value);
    ValueType valueType() const { return m_field.valueType(); }
    void setValueType(ValueType type) { m_field.setValueType(type); }
    // Digits after the decimal separator of a float field.
    int decimal() const { return m_field.decimals(); }
    void setDecimal(int decimals) { m_field.setDecimals(decimals); }
    double minValue() const { return m_field.minValue(); }
    void setMinValue(double value) { m_field.setMinValue(value); }
    double maxValue() const { return m_field.maxValue(); }
    void setMaxValue(double value) { m_field.setMaxValue(value); }
    double increment() const { return m_increment; }
    void setIncrement(double increment) { m_increment = increment; }
    bool supportUpDownKeys() const { return m_supportUpDownKeys; }
    void setSupportUpDownKeys(bool support) { m_supportUpDownKeys = support; }

    bool isNumText(const std::wstring& text) const;

    // Ends the editing of the text as leaving the field does, so that the value is the one
    // shown: for a button that uses the value while the field keeps the focus.
    void commit();

protected:
    // A stored start text is read with the settings stored after it and shown again with the
    // user's decimal separator.
    void loaded() override;
    void change() override;
    void keyDown(WORD& key, tk::ShiftState shift) override;
    void keyPress(wchar_t& key) override;
    void wmKillFocus(tk::Message& message) override;

private:
    // Shows the field's text; the change is not read back into the value.
    void showFieldText();
    // Shows the field's text with the flag set meanwhile.
    void setFieldText(bool& flag);

    NumericField m_field { ValueType::Integer };
    double m_increment { 1.0 };
    bool m_supportUpDownKeys { false };
    bool m_showingField { false };
    bool m_rewriting { false };
};

} // namespace skin
