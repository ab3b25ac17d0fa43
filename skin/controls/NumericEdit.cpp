/*
 * Keeps the text of an edit box and the number in m_field in step. Typing passes through keyPress,
 * which filters characters, and change, which reads the text into the field. Values set by code,
 * by the arrow keys or on leaving the box go the other way, through showFieldText. Two flags,
 * m_showingField and m_rewriting, tell change that the text came from the field and is not input.
 */
#include "skin/controls/NumericEdit.h"

#include "skin/controls/SkinControlNames.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"
#include "toolkit/base/Unicode.h"

namespace skin {

const tk::ClassInfo& NumericEdit::staticClassInfo()
{
    static const tk::ClassInfo info(std::string(controlNames::skinNumericEditClass), &SkinEdit::staticClassInfo(),
        {
            tk::property<NumericEdit>("Value", &NumericEdit::value, &NumericEdit::setValue),
            tk::property<NumericEdit>("MinValue", &NumericEdit::minValue, &NumericEdit::setMinValue),
            tk::property<NumericEdit>("MaxValue", &NumericEdit::maxValue, &NumericEdit::setMaxValue),
            tk::property<NumericEdit>("Increment", &NumericEdit::increment, &NumericEdit::setIncrement).defaultValue(1.0),
            tk::property<NumericEdit>("Decimal", &NumericEdit::decimal, &NumericEdit::setDecimal).defaultValue(2),
            tk::enumProperty<NumericEdit>("ValueType", &NumericEdit::valueType, &NumericEdit::setValueType,
                controlNames::valueType)
                .defaultValue(static_cast<int>(ValueType::Integer)),
            tk::property<NumericEdit>("SupportUpDownKeys", &NumericEdit::supportUpDownKeys,
                &NumericEdit::setSupportUpDownKeys)
                .defaultValue(false),
        },
        [](tk::Component* owner) { return new NumericEdit(owner); });
    return info;
}

NumericEdit::NumericEdit(tk::Component* owner)
    : SkinEdit(owner)
{
    showFieldText();
    setBounds(left(), top(), 120, 20);
}

bool NumericEdit::isNumText(const std::wstring& text) const { return m_field.isNumberText(tk::fromWide(text)); }

void NumericEdit::setValue(double value)
{
    m_field.setValue(value);
    showFieldText();
}

void NumericEdit::showFieldText() { setFieldText(m_showingField); }

// The flag is up only around setText and comes down on an exception too; left up, it would make
// change ignore later typing.
void NumericEdit::setFieldText(bool& flag)
{
    flag = true;
    try {
        setText(tk::toWide(m_field.text()));
    } catch (...) {
        flag = false;
        throw;
    }
    flag = false;
}

void NumericEdit::loaded()
{
    SkinEdit::loaded();
    // The stored text is read again with the type, decimals and range that may follow it in
    // the layout, then shown with the user's separator.
    m_field.setText(tk::fromWide(text()));
    setValue(m_field.value());
}

void NumericEdit::change()
{
    // This is the nested call from the rewrite below; the outer call still goes on to
    // SkinEdit::change, so the edit is reported once.
    if (m_rewriting)
        return;
    if (!m_showingField) {
        const std::string typed = tk::fromWide(text());
        m_field.setText(typed);
        if (m_field.text() != typed) {
            // Out of a range that typing on cannot reach: the text shows the limited value.
            setFieldText(m_rewriting);
            if (handleAllocated())
                setSelStart(static_cast<int>(text().size()));
        }
    }
    SkinEdit::change();
}

void NumericEdit::keyPress(wchar_t& key)
{
    const std::string content = tk::fromWide(text());
    EditSelection selection;
    // Without a window the key is judged against a default selection.
    if (handleAllocated())
        selection = { selStart(), selLength() };
    if (!m_field.isValidKeyChar(key, content, selection, readOnly())) {
        // A refused key still reaches SkinEdit::keyPress, as 0.
        key = 0;
        MessageBeep(0);
    }
    SkinEdit::keyPress(key);
}

void NumericEdit::keyDown(WORD& key, tk::ShiftState shift)
{
    // The base runs first and takes key by reference, so if it changes the key, the tests below
    // see the new value.
    SkinEdit::keyDown(key, shift);
    if (!m_supportUpDownKeys)
        return;
    // With a value of 5 and an increment of 0.5, Up asks for 5.5 and Down for 4.5.
    if (key == VK_UP)
        setValue(m_field.value() + m_increment);
    else if (key == VK_DOWN)
        setValue(m_field.value() - m_increment);
}

void NumericEdit::wmKillFocus(tk::Message& message)
{
    SkinEdit::wmKillFocus(message);
    commit();
}

void NumericEdit::commit()
{
    const bool changed = m_field.leaveFocus();
    showFieldText();
    // Calls the base directly, past this class's change, because the text already shows the
    // field's value and needs no reading back.
    if (changed)
        SkinEdit::change();
}

} // namespace skin
