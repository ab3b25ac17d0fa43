/*
 * Keeps the edit's text and the number in m_field in step in both directions. Typing goes through
 * change() into the field, while setValue() and commit() write the field's text back through
 * showFieldText(). The m_showingField flag separates the two, so that text the control writes
 * itself is not taken as input.
 */
#include "app/controls/NumericEdit.h"

#include "app/controls/AppControlNames.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"
#include "toolkit/base/Unicode.h"
#include "toolkit/gui/ControlFont.h"

#include <cstring>

namespace app {

const tk::ClassInfo& NumericEdit::staticClassInfo()
{
    static const tk::ClassInfo info("TbsSkinNumericEdit", &tk::CustomEdit::staticClassInfo(),
        {
            tk::property<NumericEdit>("Value", &NumericEdit::value, &NumericEdit::setValue),
            tk::property<NumericEdit>("MinValue", &NumericEdit::minValue, &NumericEdit::setMinValue),
            tk::property<NumericEdit>("MaxValue", &NumericEdit::maxValue, &NumericEdit::setMaxValue),
            tk::property<NumericEdit>("Decimal", &NumericEdit::decimal, &NumericEdit::setDecimal).defaultValue(2),
            tk::enumProperty<NumericEdit>("ValueType", &NumericEdit::valueType, &NumericEdit::setValueType,
                appControlNames().valueType)
                .defaultValue(static_cast<int>(NumberKind::Integer)),
            tk::objectProperty<NumericEdit>("DefaultFont", [](const NumericEdit& e) { return &e.defaultFont(); }),
        },
        [](tk::Component* owner) { return new NumericEdit(owner); });
    return info;
}

NumericEdit::NumericEdit(tk::Component* owner)
    : tk::CustomEdit(owner)
    , m_defaultFont(std::make_unique<tk::ControlFont>())
{
    // Passes a change made inside DefaultFont on to Font, even when no setter of this class is
    // called.
    m_defaultFont->onChange = [this](tk::GdiObject&) { setFont(*m_defaultFont); };
    setBounds(0, 0, 120, 20);
    showFieldText();
}

NumericEdit::~NumericEdit() = default;

void NumericEdit::setValue(double value)
{
    m_field.setValue(value);
    showFieldText();
}

void NumericEdit::showFieldText()
{
    m_showingField = true;
    setText(tk::toWide(m_field.text()));
    m_showingField = false;
}

void NumericEdit::change()
{
    if (m_showingField)
        return;
    const std::string typed = tk::fromWide(text());
    m_field.setText(typed);
    // The edit is rewritten only when the field holds other text than was typed. The base call
    // below runs either way, so onChange fires even for text that is not a number.
    if (m_field.text() != typed)
        showFieldText();
    tk::CustomEdit::change();
}

void NumericEdit::wmKillFocus(tk::Message& message)
{
    tk::CustomEdit::wmKillFocus(message);
    commit();
}

void NumericEdit::commit()
{
    const bool changed = m_field.leaveFocus();
    showFieldText();
    // Calls the base change() directly, after the text is shown: the override would read the text
    // into the field again.
    if (changed)
        tk::CustomEdit::change();
}

} // namespace app
