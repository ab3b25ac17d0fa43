#pragma once
// The component through which the application shows its messages. messageDlg() builds a
// modal window centred on the screen: the type's caption ("Information"), its system icon,
// the message in a label in DefaultFont and one button per member of the button set in
// DefaultButtonFont; it shows the window, frees it and answers the modal result of the
// button pressed (6 for "&Yes"). Enter or Space presses the first button; the close box
// answers 2.
//
// Stored as TbsSkinMessage. No skin is ever loaded: the skin and alpha-blending settings
// are kept for the layout only.

#include "toolkit/base/Component.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tk {
class ControlFont;
}

namespace app {

class MessageDialog : public tk::Component {
public:
    enum class Type { Warning, Error, Information, Confirmation, Custom };
    enum class Button { Yes, No, Ok, Cancel, Abort, Retry, Ignore, All, NoToAll, YesToAll, Help, Close };
    // A set of buttons: bit n for the button of ordinal n.
    static constexpr std::uint16_t buttonSet(Button button) { return static_cast<std::uint16_t>(1u << static_cast<unsigned>(button)); }

    explicit MessageDialog(tk::Component* owner = nullptr);
    ~MessageDialog() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    int messageDlg(const std::wstring& text, Type type, std::uint16_t buttons, int helpContext = 0);

    tk::ControlFont& defaultFont() const { return *m_defaultFont; }
    tk::ControlFont& defaultButtonFont() const { return *m_defaultButtonFont; }
    bool showAgainFlag() const { return m_showAgainFlag; }
    void setShowAgainFlag(bool show) { m_showAgainFlag = show; }
    bool showAgainFlagValue() const { return m_showAgainFlagValue; }
    void setShowAgainFlagValue(bool value) { m_showAgainFlagValue = value; }
    bool alphaBlend() const { return m_alphaBlend; }
    void setAlphaBlend(bool alphaBlend) { m_alphaBlend = alphaBlend; }
    bool alphaBlendAnimation() const { return m_alphaBlendAnimation; }
    void setAlphaBlendAnimation(bool animation) { m_alphaBlendAnimation = animation; }
    int alphaBlendValue() const { return m_alphaBlendValue; }
    void setAlphaBlendValue(int value) { m_alphaBlendValue = value; }
    const std::string& buttonSkinDataName() const { return m_buttonSkinDataName; }
    void setButtonSkinDataName(const std::string& name) { m_buttonSkinDataName = name; }
    const std::string& messageLabelSkinDataName() const { return m_messageLabelSkinDataName; }
    void setMessageLabelSkinDataName(const std::string& name) { m_messageLabelSkinDataName = name; }
    bool useSkinFont() const { return m_useSkinFont; }
    void setUseSkinFont(bool use) { m_useSkinFont = use; }

private:
    std::unique_ptr<tk::ControlFont> m_defaultFont;
    std::unique_ptr<tk::ControlFont> m_defaultButtonFont;
    bool m_showAgainFlag { false };
    bool m_showAgainFlagValue { false };
    bool m_alphaBlend { false };
    bool m_alphaBlendAnimation { false };
    int m_alphaBlendValue { 200 };
    std::string m_buttonSkinDataName { "button" };
    std::string m_messageLabelSkinDataName { "stdlabel" };
    bool m_useSkinFont { true };
};

} // namespace app
