#pragma once
// A non-visual component that shows messages in modal dialogs of the control library. Each
// call builds a dialog (see MessageForm.h): a caption by the message type ("Information"), the
// type's system icon or an image from a list, the text in a label sized to it, an optional
// "do not display this message again" check box and a centred row of one push button per
// member of the button set; it shows the dialog, frees it and answers the modal result of the
// button pressed (6 for "&Yes"), or 2 when the caption's close button closed it. Texts stay
// UTF-16 from the caller to the screen.
//
// Only the check box's answer outlives a call: showAgainFlagValue is set to whether the user
// left the box unchecked. The caller decides what to do with it.

#include "toolkit/base/Component.h"
#include "toolkit/base/FlagSet.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tk {
class ControlFont;
class Font;
class ImageListComponent;
} // namespace tk

namespace skin {

class SkinData;

enum class MessageType { Warning, Error, Information, Confirmation, Custom };
enum class MessageButton { Yes, No, Ok, Cancel, Abort, Retry, Ignore, All, NoToAll, YesToAll, Help, Close };
using MessageButtons = tk::FlagSet<MessageButton>;

// Where a dialog built at (x, y) may be moved before it shows: x and y in and out, with the
// dialog's outer size.
using SetShowPosEvent = std::function<void(int& x, int& y, int width, int height)>;

// What one dialog shows; the dialog's look comes from the component's settings.
struct MessageRequest {
    // A left or top below this centres the dialog on the screen.
    static constexpr int centred = -10001;

    std::wstring text {};
    MessageType type = MessageType::Information;
    // The caption; by the type when not given (the application's title for Custom).
    std::optional<std::wstring> caption {};
    // An image of a list in place of the type's icon: none when the index is outside the list.
    tk::ImageListComponent* images = nullptr;
    int imageIndex = -1;
    bool customImage = false;
    MessageButtons buttons {};
    // The default button, which also takes the focus; when not given OK, else Yes, else
    // Retry, whichever is in the set.
    std::optional<MessageButton> defaultButton {};
    // Whether the dialog may show the check box (when the component asks for it).
    bool showAgain = true;
    int x = centred;
    int y = centred;
    int helpContext = 0;
    std::wstring helpFile {};
};

class MessageDialog : public tk::Component {
public:
    explicit MessageDialog(tk::Component* owner = nullptr);
    ~MessageDialog() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    // The caption and icon by the type.
    int messageDlg(const std::wstring& text, MessageType type, MessageButtons buttons, int helpContext);
    int messageDlg(const std::wstring& text, MessageType type, MessageButtons buttons, int helpContext,
        MessageButton defaultButton);
    // At (x, y), moved by onSetShowPos.
    int messageDlgPos(const std::wstring& text, MessageType type, MessageButtons buttons, int helpContext, int x,
        int y);
    int messageDlgPos(const std::wstring& text, MessageType type, MessageButtons buttons, int helpContext, int x,
        int y, MessageButton defaultButton);
    // The Help button shows topic helpContext of helpFile.
    int messageDlgHelp(const std::wstring& text, MessageType type, MessageButtons buttons, int helpContext,
        const std::wstring& helpFile);
    // A caption of the caller's, the icon by the type.
    int captionedMessageDlg(const std::wstring& text, const std::wstring& caption, MessageType type,
        MessageButtons buttons, int helpContext);
    int captionedMessageDlgHelp(const std::wstring& text, const std::wstring& caption, MessageType type,
        MessageButtons buttons, int helpContext, const std::wstring& helpFile);
    // A caption of the caller's and image imageIndex of images.
    int customMessageDlg(const std::wstring& text, const std::wstring& caption, tk::ImageListComponent* images,
        int imageIndex, MessageButtons buttons, int helpContext);
    int customMessageDlg(const std::wstring& text, const std::wstring& caption, tk::ImageListComponent* images,
        int imageIndex, MessageButtons buttons, int helpContext, MessageButton defaultButton);
    int customMessageDlgPos(const std::wstring& text, const std::wstring& caption, tk::ImageListComponent* images,
        int imageIndex, MessageButtons buttons, int helpContext, int x, int y);
    int customMessageDlgPos(const std::wstring& text, const std::wstring& caption, tk::ImageListComponent* images,
        int imageIndex, MessageButtons buttons, int helpContext, int x, int y, MessageButton defaultButton);
    int customMessageDlgHelp(const std::wstring& text, const std::wstring& caption, tk::ImageListComponent* images,
        int imageIndex, MessageButtons buttons, int helpContext, const std::wstring& helpFile);
    // Without the check box, leaving showAgainFlagValue alone; the positioned one is not moved
    // by onSetShowPos.
    int wideMessageDlg(const std::wstring& text, MessageType type, MessageButtons buttons, int helpContext);
    int wideMessageDlgPos(const std::wstring& text, MessageType type, MessageButtons buttons, int helpContext,
        int x, int y);

    // Builds the dialog of the request, shows it modally, updates showAgainFlagValue (when the
    // dialog had the check box), frees it and answers its modal result; also when showing
    // raises. moveBeforeShowing runs onSetShowPos first.
    int show(const MessageRequest& request, bool moveBeforeShowing = false);

    bool showAgainFlag() const { return m_showAgainFlag; }
    void setShowAgainFlag(bool show) { m_showAgainFlag = show; }
    // In: the check box starts checked when false. Out: whether it was left unchecked.
    bool showAgainFlagValue() const { return m_showAgainFlagValue; }
    void setShowAgainFlagValue(bool value) { m_showAgainFlagValue = value; }
    bool alphaBlend() const { return m_alphaBlend; }
    void setAlphaBlend(bool alphaBlend) { m_alphaBlend = alphaBlend; }
    bool alphaBlendAnimation() const { return m_alphaBlendAnimation; }
    void setAlphaBlendAnimation(bool animation) { m_alphaBlendAnimation = animation; }
    int alphaBlendValue() const { return m_alphaBlendValue; }
    void setAlphaBlendValue(int value) { m_alphaBlendValue = value; }
    // The skin of the dialog's frame.
    SkinData* skinData() const { return m_skinData; }
    void setSkinData(SkinData* skinData);
    // The skin of the label, check box and buttons, and the source of their texts.
    SkinData* ctrlSkinData() const { return m_ctrlSkinData; }
    void setCtrlSkinData(SkinData* skinData);
    const std::string& buttonSkinDataName() const { return m_buttonSkinDataName; }
    void setButtonSkinDataName(const std::string& name) { m_buttonSkinDataName = name; }
    const std::string& messageLabelSkinDataName() const { return m_messageLabelSkinDataName; }
    void setMessageLabelSkinDataName(const std::string& name) { m_messageLabelSkinDataName = name; }
    // The font of the label and the check box, and that of the buttons; the setters copy.
    tk::ControlFont& defaultFont() const { return *m_defaultFont; }
    void setDefaultFont(const tk::Font& font);
    tk::ControlFont& defaultButtonFont() const { return *m_defaultButtonFont; }
    void setDefaultButtonFont(const tk::Font& font);
    bool useSkinFont() const { return m_useSkinFont; }
    void setUseSkinFont(bool use) { m_useSkinFont = use; }

    SetShowPosEvent onSetShowPos;

    void notification(tk::Component* component, tk::Operation operation) override;

private:
    void setSkinReference(SkinData*& reference, SkinData* skinData);

    std::unique_ptr<tk::ControlFont> m_defaultFont;
    std::unique_ptr<tk::ControlFont> m_defaultButtonFont;
    bool m_showAgainFlag { false };
    bool m_showAgainFlagValue { false };
    bool m_alphaBlend { false };
    bool m_alphaBlendAnimation { false };
    int m_alphaBlendValue { 200 };
    SkinData* m_skinData { nullptr };
    SkinData* m_ctrlSkinData { nullptr };
    std::string m_buttonSkinDataName { "button" };
    std::string m_messageLabelSkinDataName { "stdlabel" };
    bool m_useSkinFont { true };
};

} // namespace skin
