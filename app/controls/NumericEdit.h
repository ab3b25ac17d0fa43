#pragma once
// An edit that holds a number: its value and its text are kept in step by the numeric
// field rules of the application (app::NumericField), with the user's decimal separator.
// Typed or assigned text that is a number becomes the value and fires onChange; any text
// fires onChange. setValue() stores the value (limited to the range while MinValue and
// MaxValue differ) and shows it without firing onChange. When the focus leaves, or the
// program commits the field, the text shows the value again and the field holds exactly what
// it shows (see NumericField::leaveFocus; onChange when that changes the value).
//
// Stored as TbsSkinNumericEdit. ValueType defaults to vtInteger, so a float field's
// layout says ValueType = vtFloat. DefaultFont is the font the text is shown in (no skin
// is ever loaded, so the control keeps its default look); setting it sets Font too.

#include "skin/controls/NumericField.h"
#include "toolkit/gui/CustomEdit.h"

#include <memory>

namespace tk {
class ControlFont;
}

namespace app {

using NumberKind = skin::ValueType;

class NumericEdit : public tk::CustomEdit {
public:
    explicit NumericEdit(tk::Component* owner = nullptr);
    ~NumericEdit() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    double value() const { return m_field.value(); }
    void setValue(double value);
    NumberKind valueType() const { return m_field.valueType(); }
    void setValueType(NumberKind kind) { m_field.setValueType(kind); }
    // Digits after the decimal separator of a float field.
    int decimal() const { return m_field.decimals(); }
    void setDecimal(int decimals) { m_field.setDecimals(decimals); }
    double minValue() const { return m_field.minValue(); }
    void setMinValue(double value) { m_field.setMinValue(value); }
    double maxValue() const { return m_field.maxValue(); }
    void setMaxValue(double value) { m_field.setMaxValue(value); }

    tk::ControlFont& defaultFont() const { return *m_defaultFont; }

    // Ends the editing of the text as leaving the field does, so that the value is the one
    // shown: for a button that uses the value while the field keeps the focus.
    void commit();

protected:
    void change() override;
    void wmKillFocus(tk::Message& message) override;

private:
    // Shows the field's text without reading it back or firing onChange.
    void showFieldText();

    skin::NumericField m_field { NumberKind::Integer };
    std::unique_ptr<tk::ControlFont> m_defaultFont;
    bool m_showingField { false };
};

} // namespace app
