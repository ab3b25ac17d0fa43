/*
 * Publishes the message component's properties and shows each message as a modal window. The
 * component itself keeps only settings and two fonts; every messageDlg() call looks up the caption
 * and icon of its type, builds a fresh MessageForm from them and returns that form's modal result.
 */
#include "app/controls/MessageDialog.h"

#include "app/controls/AppControlNames.h"
#include "app/controls/MessageForm.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"
#include "toolkit/gui/ControlFont.h"

namespace app {

const tk::ClassInfo& MessageDialog::staticClassInfo()
{
    using M = MessageDialog;
    // The defaults repeat the member initialisers in the header, such as 200 for AlphaBlendValue
    // and "button" for ButtonSkinDataName; a change to one belongs in the other too.
    static const tk::ClassInfo info("TbsSkinMessage", &tk::Component::staticClassInfo(),
        {
            tk::property<M>("ShowAgainFlag", &M::showAgainFlag, &M::setShowAgainFlag).defaultValue(false),
            tk::property<M>("ShowAgainFlagValue", &M::showAgainFlagValue, &M::setShowAgainFlagValue).defaultValue(false),
            tk::property<M>("AlphaBlend", &M::alphaBlend, &M::setAlphaBlend).defaultValue(false),
            tk::property<M>("AlphaBlendAnimation", &M::alphaBlendAnimation, &M::setAlphaBlendAnimation).defaultValue(false),
            tk::property<M>("AlphaBlendValue", &M::alphaBlendValue, &M::setAlphaBlendValue).defaultValue(200),
            tk::property<M>("ButtonSkinDataName", &M::buttonSkinDataName, &M::setButtonSkinDataName)
                .defaultValue(std::string("button")),
            tk::property<M>("MessageLabelSkinDataName", &M::messageLabelSkinDataName, &M::setMessageLabelSkinDataName)
                .defaultValue(std::string("stdlabel")),
            tk::objectProperty<M>("DefaultFont", [](const M& m) { return &m.defaultFont(); }),
            tk::objectProperty<M>("DefaultButtonFont", [](const M& m) { return &m.defaultButtonFont(); }),
            tk::property<M>("UseSkinFont", &M::useSkinFont, &M::setUseSkinFont).defaultValue(true),
        },
        [](tk::Component* owner) { return new MessageDialog(owner); });
    return info;
}

MessageDialog::MessageDialog(tk::Component* owner)
    : tk::Component(owner)
    , m_defaultFont(std::make_unique<tk::ControlFont>())
    , m_defaultButtonFont(std::make_unique<tk::ControlFont>())
{
    m_defaultFont->setHeight(13);
    m_defaultButtonFont->setHeight(13);
}

MessageDialog::~MessageDialog() = default;

int MessageDialog::messageDlg(const std::wstring& text, Type type, std::uint16_t buttons, int)
{
    // The type's ordinal is the index, so Information, ordinal 2, gets the third entry; at()
    // throws std::out_of_range for a value past the table. The form is a local, destroyed on
    // return once its result has been read.
    MessageForm form(text, appControlNames().dialogTypes.at(static_cast<size_t>(type)), buttons, *m_defaultFont,
        *m_defaultButtonFont);
    return form.showModal();
}

} // namespace app
