/*
 * Shows modal message boxes in the look of a skin. Each public message function only packs its
 * arguments into a MessageRequest and hands it to show(), which builds a form for it, runs it
 * modally and returns its result. The dialog itself holds what outlives one message: the fonts,
 * the references to the two skin stores, the skin names and the last answer of the check box. The
 * stores are not owned; free notifications clear the references when a store goes away.
 */
#include "skin/forms/dialog/MessageDialog.h"

#include "skin/controls/SkinCheckRadioBox.h"
#include "skin/data/SkinData.h"
#include "skin/forms/FormsNames.h"
#include "skin/forms/dialog/MessageForm.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/base/Properties.h"
#include "toolkit/gui/ControlFont.h"

namespace skin {

const tk::ClassInfo& MessageDialog::staticClassInfo()
{
    using M = MessageDialog;
    // Built on the first call and shared from then on. The property names are the keys these
    // settings are known by, so renaming one breaks whatever refers to it by name. The closing
    // lambda creates a dialog for a given owner.
    static const tk::ClassInfo info(std::string(messageDialogClass), &tk::Component::staticClassInfo(),
        {
            tk::property<M>("ShowAgainFlag", &M::showAgainFlag, &M::setShowAgainFlag).defaultValue(false),
            tk::property<M>("ShowAgainFlagValue", &M::showAgainFlagValue, &M::setShowAgainFlagValue).defaultValue(false),
            tk::property<M>("AlphaBlend", &M::alphaBlend, &M::setAlphaBlend).defaultValue(false),
            tk::property<M>("AlphaBlendAnimation", &M::alphaBlendAnimation, &M::setAlphaBlendAnimation).defaultValue(false),
            tk::property<M>("AlphaBlendValue", &M::alphaBlendValue, &M::setAlphaBlendValue).defaultValue(200),
            tk::componentProperty<M>("SkinData", &M::skinData, &M::setSkinData),
            tk::componentProperty<M>("CtrlSkinData", &M::ctrlSkinData, &M::setCtrlSkinData),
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
    // Both fonts start out alike, but they are separate objects, so changing one leaves the other
    // as it is.
    for (tk::ControlFont* font : { m_defaultFont.get(), m_defaultButtonFont.get() }) {
        font->setName(L"Tahoma");
        font->setHeight(13);
    }
}

// Defined here, where ControlFont is a complete type, because the unique_ptr members need that to
// delete their fonts.
MessageDialog::~MessageDialog() = default;

void MessageDialog::setDefaultFont(const tk::Font& font)
{
    // Copies into the font object the dialog already owns instead of replacing it, so pointers to
    // that object stay valid.
    m_defaultFont->assign(font);
}

void MessageDialog::setDefaultButtonFont(const tk::Font& font)
{
    m_defaultButtonFont->assign(font);
}

// The reference passed in must be one of the two skin members itself, not a copy: its address
// tells which member is the other one.
void MessageDialog::setSkinReference(SkinData*& reference, SkinData* skinData)
{
    if (reference == skinData)
        return;
    // The other reference may hold the same store and still wants to hear of its removal.
    const SkinData* other = &reference == &m_skinData ? m_ctrlSkinData : m_skinData;
    // If both members hold store A and the first moves to B, A stays registered because the second
    // still uses it. When the second moves to B as well, nothing holds A any more and its
    // notification is removed.
    if (reference && reference != other)
        reference->removeFreeNotification(this);
    // Null is allowed and simply leaves the member without a store.
    reference = skinData;
    if (reference)
        reference->freeNotification(this);
}

void MessageDialog::setSkinData(SkinData* skinData)
{
    setSkinReference(m_skinData, skinData);
}

void MessageDialog::setCtrlSkinData(SkinData* skinData)
{
    setSkinReference(m_ctrlSkinData, skinData);
}

void MessageDialog::notification(tk::Component* component, tk::Operation operation)
{
    tk::Component::notification(component, operation);
    // The members are cleared directly below. Going through the setters would call back into a
    // store that is just being removed.
    if (operation != tk::Operation::Remove)
        return;
    // One store may serve as both skins: every reference to it goes.
    if (component == m_skinData)
        m_skinData = nullptr;
    if (component == m_ctrlSkinData)
        m_ctrlSkinData = nullptr;
}

// Builds the form, places it if asked, runs it and keeps the check box's answer on both ways out.
// The form is local, so it lives until after the answer has been read and is destroyed on return
// or when an exception passes through.
int MessageDialog::show(const MessageRequest& request, bool moveBeforeShowing)
{
    std::unique_ptr<MessageForm> form = buildMessageForm(*this, request);
    // The check box's answer is kept however the dialog ends, unless a handler run meanwhile
    // (where to show it, or one the modal loop runs) deleted this dialog.
    const tk::ComponentWatch<MessageDialog> alive(this);
    const auto keepAnswer = [&] {
        // The flag is the opposite of the box: a checked box stores false, an unchecked one true.
        // Without a check box the flag keeps its earlier value. The watch is tested before the
        // write because the flag is a member of this dialog.
        if (const SkinCheckRadioBox* box = form->checkBox(); box && alive)
            m_showAgainFlagValue = !box->checked();
    };
    int result = 0;
    try {
        form->setHelpContext(request.helpContext, request.helpFile);
        // Needs both the caller's wish and a handler. The handler starts from the position the
        // form was built with, and the form then goes to x and y as they stand after the call, its
        // size unchanged.
        if (moveBeforeShowing && onSetShowPos) {
            int x = form->left();
            int y = form->top();
            onSetShowPos(x, y, form->width(), form->height());
            form->setBounds(x, y, form->width(), form->height());
        }
        result = form->showModal();
    } catch (...) {
        // An exception from the handler or the modal loop still reaches the caller, but only after
        // the answer is stored.
        keepAnswer();
        throw;
    }
    keepAnswer();
    return result;
}

int MessageDialog::messageDlg(const std::wstring& text, MessageType type, MessageButtons buttons, int helpContext)
{
    // Fields not named here keep the defaults MessageRequest gives them. Those that are named must
    // follow the order of its members, as designated initializers require, so reordering the
    // struct breaks these calls.
    return show({ .text = text, .type = type, .buttons = buttons, .helpContext = helpContext });
}

int MessageDialog::messageDlg(const std::wstring& text, MessageType type, MessageButtons buttons, int helpContext,
    MessageButton defaultButton)
{
    // Differs from the overload above only in naming the default button; there the request's own
    // default stands.
    return show(
        { .text = text, .type = type, .buttons = buttons, .defaultButton = defaultButton, .helpContext = helpContext });
}

int MessageDialog::messageDlgPos(const std::wstring& text, MessageType type, MessageButtons buttons, int helpContext,
    int x, int y)
{
    // The position travels in the request, so it is applied while the form is built. The true lets
    // a position handler have the last word before the form shows.
    return show({ .text = text, .type = type, .buttons = buttons, .x = x, .y = y, .helpContext = helpContext }, true);
}

int MessageDialog::messageDlgPos(const std::wstring& text, MessageType type, MessageButtons buttons, int helpContext,
    int x, int y, MessageButton defaultButton)
{
    return show({ .text = text, .type = type, .buttons = buttons, .defaultButton = defaultButton, .x = x, .y = y,
                    .helpContext = helpContext },
        true);
}

int MessageDialog::messageDlgHelp(const std::wstring& text, MessageType type, MessageButtons buttons, int helpContext,
    const std::wstring& helpFile)
{
    // The help file reaches the form together with the help context, in show().
    return show(
        { .text = text, .type = type, .buttons = buttons, .helpContext = helpContext, .helpFile = helpFile });
}

int MessageDialog::captionedMessageDlg(const std::wstring& text, const std::wstring& caption, MessageType type,
    MessageButtons buttons, int helpContext)
{
    // Sets a caption next to the type, so the type is still there for the form to use.
    return show({ .text = text, .type = type, .caption = caption, .buttons = buttons, .helpContext = helpContext });
}

int MessageDialog::captionedMessageDlgHelp(const std::wstring& text, const std::wstring& caption, MessageType type,
    MessageButtons buttons, int helpContext, const std::wstring& helpFile)
{
    return show({ .text = text, .type = type, .caption = caption, .buttons = buttons, .helpContext = helpContext,
        .helpFile = helpFile });
}

int MessageDialog::customMessageDlg(const std::wstring& text, const std::wstring& caption,
    tk::ImageListComponent* images, int imageIndex, MessageButtons buttons, int helpContext)
{
    // No message type is given here. The customImage mark tells the form's builder that the
    // picture is meant to come from the image list and index.
    return show({ .text = text, .caption = caption, .images = images, .imageIndex = imageIndex, .customImage = true,
        .buttons = buttons, .helpContext = helpContext });
}

int MessageDialog::customMessageDlg(const std::wstring& text, const std::wstring& caption,
    tk::ImageListComponent* images, int imageIndex, MessageButtons buttons, int helpContext,
    MessageButton defaultButton)
{
    return show({ .text = text, .caption = caption, .images = images, .imageIndex = imageIndex, .customImage = true,
        .buttons = buttons, .defaultButton = defaultButton, .helpContext = helpContext });
}

int MessageDialog::customMessageDlgPos(const std::wstring& text, const std::wstring& caption,
    tk::ImageListComponent* images, int imageIndex, MessageButtons buttons, int helpContext, int x, int y)
{
    // Combines the custom picture with a fixed position, and passes true so that the position
    // handler is asked as well.
    return show({ .text = text, .caption = caption, .images = images, .imageIndex = imageIndex, .customImage = true,
                    .buttons = buttons, .x = x, .y = y, .helpContext = helpContext },
        true);
}

int MessageDialog::customMessageDlgPos(const std::wstring& text, const std::wstring& caption,
    tk::ImageListComponent* images, int imageIndex, MessageButtons buttons, int helpContext, int x, int y,
    MessageButton defaultButton)
{
    return show({ .text = text, .caption = caption, .images = images, .imageIndex = imageIndex, .customImage = true,
                    .buttons = buttons, .defaultButton = defaultButton, .x = x, .y = y, .helpContext = helpContext },
        true);
}

int MessageDialog::customMessageDlgHelp(const std::wstring& text, const std::wstring& caption,
    tk::ImageListComponent* images, int imageIndex, MessageButtons buttons, int helpContext,
    const std::wstring& helpFile)
{
    return show({ .text = text, .caption = caption, .images = images, .imageIndex = imageIndex, .customImage = true,
        .buttons = buttons, .helpContext = helpContext, .helpFile = helpFile });
}

int MessageDialog::wideMessageDlg(const std::wstring& text, MessageType type, MessageButtons buttons, int helpContext)
{
    // Turns showAgain off for this one request, whatever the request's default is; the dialog's
    // own flag is not changed.
    return show({ .text = text, .type = type, .buttons = buttons, .showAgain = false, .helpContext = helpContext });
}

int MessageDialog::wideMessageDlgPos(const std::wstring& text, MessageType type, MessageButtons buttons,
    int helpContext, int x, int y)
{
    return show({ .text = text, .type = type, .buttons = buttons, .showAgain = false, .x = x, .y = y,
        .helpContext = helpContext });
}

} // namespace skin
