/*
 * Keeps the edit's text and the number in m_field in step, in both directions. Typed text arrives
 * in change(), goes into the field and is rewritten only if the field answers with another text; a
 * new value goes the other way through showFieldText. Two flags tell change() where a text change
 * comes from, so that the edit does not read back what it has just shown.
 */
#include "skin/controls/SkinNumericEdit.h"

#include "skin/controls/SkinControlNames.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"
#include "toolkit/base/Unicode.h"
#include "toolkit/base/ComponentWatch.h"

namespace skin {

const tk::ClassInfo& SkinNumericEdit::staticClassInfo()
{
    static const tk::ClassInfo info(std::string(controlNames::skinNumericEditClass), &SkinCustomEdit::staticClassInfo(),
        {
            tk::property<SkinNumericEdit>("Value", &SkinNumericEdit::value, &SkinNumericEdit::setValue),
            tk::property<SkinNumericEdit>("MinValue", &SkinNumericEdit::minValue, &SkinNumericEdit::setMinValue),
            tk::property<SkinNumericEdit>("MaxValue", &SkinNumericEdit::maxValue, &SkinNumericEdit::setMaxValue),
            tk::property<SkinNumericEdit>("Increment", &SkinNumericEdit::increment, &SkinNumericEdit::setIncrement).defaultValue(1.0),
            tk::property<SkinNumericEdit>("Decimal", &SkinNumericEdit::decimal, &SkinNumericEdit::setDecimal).defaultValue(2),
            tk::enumProperty<SkinNumericEdit>("ValueType", &SkinNumericEdit::valueType, &SkinNumericEdit::setValueType,
                controlNames::valueType)
                .defaultValue(static_cast<int>(ValueType::Integer)),
            tk::property<SkinNumericEdit>("SupportUpDownKeys", &SkinNumericEdit::supportUpDownKeys,
                &SkinNumericEdit::setSupportUpDownKeys)
                .defaultValue(false),
        },
        [](tk::Component* owner) { return new SkinNumericEdit(owner); });
    return info;
}

SkinNumericEdit::SkinNumericEdit(tk::Component* owner)
    : SkinCustomEdit(owner)
{
    showFieldText();
    setBounds(left(), top(), 120, 20);
}

bool SkinNumericEdit::isNumText(const std::wstring& text) const { return m_field.isNumberText(tk::fromWide(text)); }

void SkinNumericEdit::setValue(double value)
{
    m_field.setValue(value);
    showFieldText();
}

void SkinNumericEdit::showFieldText() { setFieldText(m_showingField); }

void SkinNumericEdit::setFieldText(bool& flag)
{
    // The text's OnChange may delete the edit, and the flag with it.
    const tk::ComponentWatch<SkinNumericEdit> alive(this);
    flag = true;
    try {
        setText(tk::toWide(m_field.text()));
    } catch (...) {
        // A flag left set would make change() ignore what is typed from then on.
        if (alive)
            flag = false;
        throw;
    }
    if (alive)
        flag = false;
}

void SkinNumericEdit::loaded()
{
    SkinCustomEdit::loaded();
    // The stored text is read again with the type, decimals and range that may follow it in
    // the layout, then shown with the user's separator.
    m_field.setText(tk::fromWide(text()));
    setValue(m_field.value());
}

void SkinNumericEdit::change()
{
    // This is the nested change from the rewriting further down; the outer call goes on to report
    // it, so OnChange runs once.
    if (m_rewriting)
        return;
    if (!m_showingField) {
        const std::string typed = tk::fromWide(text());
        // With a range of 0 to 100, a typed 250 comes back as the limited value; the texts then
        // differ and the edit is rewritten.
        m_field.setText(typed);
        if (m_field.text() != typed) {
            // Out of a range that typing on cannot reach: the text shows the limited value.
            setFieldText(m_rewriting);
            if (handleAllocated())
                setSelStart(static_cast<int>(text().size()));
        }
    }
    SkinCustomEdit::change();
}

void SkinNumericEdit::keyPress(wchar_t& key)
{
    const std::string content = tk::fromWide(text());
    EditSelection selection;
    // Without a window there is no selection to ask for, and the default one is used.
    if (handleAllocated())
        selection = { selStart(), selLength() };
    if (!m_field.isValidKeyChar(key, content, selection, readOnly())) {
        // A key of 0 is no character any more, but the inherited handling still gets the call.
        key = 0;
        MessageBeep(0);
    }
    SkinCustomEdit::keyPress(key);
}

void SkinNumericEdit::keyDown(WORD& key, tk::ShiftState shift)
{
    // OnKeyDown may delete the edit.
    const tk::ComponentWatch<SkinNumericEdit> alive(this);
    SkinCustomEdit::keyDown(key, shift);
    if (!alive || !m_supportUpDownKeys)
        return;
    // The key is read after the inherited call, as a handler may have changed it. A value of 5
    // with an increment of 1 steps to 6 or 4, within the range.
    if (key == VK_UP)
        setValue(m_field.value() + m_increment);
    else if (key == VK_DOWN)
        setValue(m_field.value() - m_increment);
}

void SkinNumericEdit::wmKillFocus(tk::Message& message)
{
    // OnExit may delete the edit.
    const tk::ComponentWatch<SkinNumericEdit> alive(this);
    SkinCustomEdit::wmKillFocus(message);
    if (alive)
        commit();
}

void SkinNumericEdit::commit()
{
    // Settles the value and tells whether that changed it. The inherited change() is called
    // directly below, so the text is not read again.
    const bool changed = m_field.leaveFocus();
    // The text shown runs OnChange, which may delete the edit.
    const tk::ComponentWatch<SkinNumericEdit> alive(this);
    showFieldText();
    if (alive && changed)
        SkinCustomEdit::change();
}

} // namespace skin
