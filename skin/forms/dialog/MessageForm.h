#pragma once
// The window of one message, built in code for a single modal showing, with a form controller
// of its own that paints the default frame with only the close button in its caption. Its
// controls carry fixed names, so that code can find them: the label "Message", the icon
// "Image", the check box "checkbox" and each button by its button's name ("Yes").

#include "skin/forms/dialog/MessageDialog.h"
#include "skin/forms/dialog/MessageLayout.h"
#include "toolkit/gui/Form.h"

#include <memory>
#include <string>

namespace tk {
class Image;
}

namespace skin {

class FormController;
class SkinCheckRadioBox;
class SkinStdLabel;

class MessageForm : public tk::Form {
public:
    // A dialog form at (x, y), centred on the screen when x is below -10000.
    MessageForm(int x, int y);

    FormController& controller() const { return *m_controller; }
    SkinStdLabel* message() const { return m_message; }
    tk::Image* image() const { return m_image; }
    // Null unless the dialog asks whether to show the message again.
    SkinCheckRadioBox* checkBox() const { return m_checkBox; }
    // The geometry the dialog was laid out by.
    const MessageLayout& layout() const { return m_layout; }

    int helpContext() const { return m_helpContext; }
    const std::wstring& helpFile() const { return m_helpFile; }
    void setHelpContext(int context, const std::wstring& file);
    // The Help button: shows topic helpContext (of helpFile when set).
    void helpButtonClick();

private:
    friend std::unique_ptr<MessageForm> buildMessageForm(const MessageDialog&, const MessageRequest&);

    FormController* m_controller { nullptr };
    SkinStdLabel* m_message { nullptr };
    tk::Image* m_image { nullptr };
    SkinCheckRadioBox* m_checkBox { nullptr };
    MessageLayout m_layout;
    int m_helpContext { 0 };
    std::wstring m_helpFile;
};

// The dialog of the request with the look the component's settings give it, built and not
// yet shown; the caller owns it.
std::unique_ptr<MessageForm> buildMessageForm(const MessageDialog& settings, const MessageRequest& request);

// A button's caption: the skin's resource text for it when ctrlSkinData has resource strings
// (empty when it has none for the button), else the built-in one. The same for a type's
// caption; a Custom message has none.
std::wstring messageButtonCaption(MessageButton button, const SkinData* ctrlSkinData);
std::wstring messageTypeCaption(MessageType type, const SkinData* ctrlSkinData);

} // namespace skin
