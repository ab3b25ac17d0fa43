/*
 * Builds the window of a message box from the settings of a MessageDialog and one MessageRequest.
 * buildMessageForm sets up the frame first, takes the sizes of label, image and check box, hands
 * them to layoutMessage, and only then places those controls and adds the buttons. The order
 * matters, since fonts and skins change the sizes the layout rests on. Captions come from the
 * control skin's string resources when it has them, else from the built-in names in messageNames.
 */
#include "skin/forms/dialog/MessageForm.h"

#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinCheckRadioBox.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/data/ControlData.h"
#include "skin/data/ResourceStrings.h"
#include "skin/data/SkinData.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/controller/FramePlacement.h"
#include "skin/forms/FormsNames.h"
#include "toolkit/base/Unicode.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Icon.h"
#include "toolkit/gui/Application.h"
#include "toolkit/gui/ControlFont.h"
#include "toolkit/gui/Image.h"
#include "toolkit/gui/ImageListComponent.h"

#include <initializer_list>

#include <commctrl.h>

namespace skin {

namespace {

const ResourceStrings* resourceStrings(const SkinData* ctrlSkinData)
{
    return ctrlSkinData ? ctrlSkinData->resourceStrData() : nullptr;
}

// The buttons' height: that of the skin's button section when the controls have a skin.
int buttonHeight(const MessageDialog& settings)
{
    // A missing section, or one that is not a button section, makes the cast null and leaves the
    // default height of 25, as no skin or an empty one does.
    const SkinData* skin = settings.ctrlSkinData();
    if (skin && !skin->empty())
        if (const auto* section = dynamic_cast<const ButtonControlData*>(skin->control(settings.buttonSkinDataName())))
            return section->skinRect.height();
    return messageLayout::defaultButtonHeight;
}

// The first of the candidates that is in the set; the last one when none is, which leaves the
// dialog without that button.
MessageButton firstIn(MessageButtons buttons, std::initializer_list<MessageButton> candidates)
{
    // List order is the priority, not the order of the set: with { Ok, Yes, Retry } a Yes/No set
    // gives Yes. The list must not be empty, as the fallback reads its last element.
    for (MessageButton candidate : candidates)
        if (buttons.contains(candidate))
            return candidate;
    return *(candidates.end() - 1);
}

std::wstring showAgainCaption(const SkinData* ctrlSkinData)
{
    const MessageNames& names = messageNames();
    if (const ResourceStrings* strings = resourceStrings(ctrlSkinData)) {
        // An empty resource falls back to the built-in text here, whereas messageButtonCaption and
        // messageTypeCaption return the resource text even when it is empty.
        const std::wstring text = tk::toWide(strings->resStr(names.showAgainKey));
        if (!text.empty())
            return text;
    }
    return names.showAgainCaption;
}

// The width of the check box's caption in the font the box draws it with.
int checkBoxTextWidth(const SkinCheckRadioBox& box, const std::wstring& caption, const MessageDialog& settings)
{
    tk::Bitmap measure;
    measure.setSize(1, 1);
    tk::Font& font = measure.canvas().font();
    font.assign(settings.defaultFont());
    const SkinData* skin = settings.ctrlSkinData();
    if (box.sectionIndex() != -1 && settings.useSkinFont() && skin)
        if (const auto* section = dynamic_cast<const CheckRadioControlData*>(skin->control(box.skinDataName()))) {
            font.setName(tk::toWide(section->font.name));
            font.setHeight(section->font.height);
        }
    return measure.canvas().textWidth(caption);
}

// The icon of an image list's image, owned by the graphic; none when the index is outside.
std::unique_ptr<tk::Icon> listIcon(const tk::ImageListComponent& images, int index)
{
    auto icon = std::make_unique<tk::Icon>();
    icon->setHandle(ImageList_GetIcon(images.list().handle(), index, ILD_TRANSPARENT), true);
    return icon;
}

} // namespace

std::wstring messageButtonCaption(MessageButton button, const SkinData* ctrlSkinData)
{
    // The enum's value is the index, so the table must list its entries in the order of
    // MessageButton.
    const MessageButtonName& name = messageNames().buttons.at(static_cast<size_t>(button));
    if (const ResourceStrings* strings = resourceStrings(ctrlSkinData))
        return tk::toWide(strings->resStr(name.resourceKey));
    return name.caption;
}

std::wstring messageTypeCaption(MessageType type, const SkinData* ctrlSkinData)
{
    const MessageTypeName& name = messageNames().types.at(static_cast<size_t>(type));
    if (name.resourceKey.empty())
        return {};
    if (const ResourceStrings* strings = resourceStrings(ctrlSkinData))
        return tk::toWide(strings->resStr(name.resourceKey));
    return name.caption;
}

MessageForm::MessageForm(int x, int y)
{
    setBorderStyle(tk::BorderStyle::Dialog);
    setKeyPreview(true);
    // Only x decides: the request's centred value, -10001, is below the limit, while -10000 is
    // still taken as a position.
    if (x < -10000) {
        setPosition(tk::FormPosition::ScreenCenter);
    } else {
        setPosition(tk::FormPosition::Designed);
        // The size is provisional: buildMessageForm sets it once the layout is known.
        setBounds(x, y, width(), height());
    }
    m_controller = new FormController(this);
    m_controller->setBorderIcons({});
}

// buildMessageForm does not pass on the request's help topic and file, so until this is called the
// Help button asks for topic 0 with an empty file name. Setting them after building is in time, as
// the click reads them.
void MessageForm::setHelpContext(int context, const std::wstring& file)
{
    m_helpContext = context;
    m_helpFile = file;
}

void MessageForm::helpButtonClick()
{
    tk::application().helpContext(m_helpContext, m_helpFile);
}

std::unique_ptr<MessageForm> buildMessageForm(const MessageDialog& settings, const MessageRequest& request)
{
    const MessageNames& names = messageNames();
    SkinData* ctrlSkin = settings.ctrlSkinData();
    auto form = std::make_unique<MessageForm>(request.x, request.y);
    MessageForm& f = *form;
    FormController& controller = f.controller();
    controller.setSkinData(settings.skinData());
    controller.setMenusSkinData(ctrlSkin);
    controller.setAlphaBlend(settings.alphaBlend());
    controller.setAlphaBlendAnimation(settings.alphaBlendAnimation());
    controller.setAlphaBlendValue(settings.alphaBlendValue());
    // The controller's frame decides the client area from here on.
    f.handleNeeded();

    const int height = buttonHeight(settings);
    // Bits past the last button name none.
    const MessageButtons buttons = request.buttons & MessageButtons::fromBits((1u << names.buttons.size()) - 1);
    // Counted after masking: the layout makes one rectangle per counted button and the loop at the
    // end takes one per member, so both must go over the same set.
    int buttonCount = 0;
    buttons.forEach([&](MessageButton) { ++buttonCount; });

    if (request.caption)
        f.setCaption(*request.caption);
    else if (request.type == MessageType::Custom)
        f.setCaption(tk::application().title());
    else
        f.setCaption(messageTypeCaption(request.type, ctrlSkin));

    // Font, skin and auto-size come before the caption, because the size the label then takes for
    // the text is read straight after and drives the whole layout.
    auto* label = new SkinStdLabel(&f);
    f.m_message = label;
    label->setFont(settings.defaultFont());
    label->setDefaultFont(settings.defaultFont());
    label->setUseSkinFont(settings.useSkinFont());
    label->setSkinDataName(settings.messageLabelSkinDataName());
    label->setSkinData(ctrlSkin);
    label->setName(names.labelName);
    label->setParent(&f);
    label->setAutoSize(true);
    label->setCaption(request.text);
    label->setBounds(messageLayout::labelLeft, messageLayout::labelTop, label->width(), label->height());

    MessageLayoutInput input;
    input.text = { label->width(), label->height() };
    input.buttonCount = buttonCount;
    input.buttonHeight = height;

    tk::Image* image = nullptr;
    // A custom image with no list, or with an index outside it, leaves the dialog without an
    // image; the label still starts at 50.
    if (!request.customImage) {
        image = new tk::Image(&f);
        image->picture().setGraphic(tk::Icon::system(names.types.at(static_cast<size_t>(request.type)).systemIcon));
        image->setBounds(0, 0, messageLayout::iconSize, messageLayout::iconSize);
    } else if (request.images && request.imageIndex >= 0 && request.imageIndex < request.images->count()) {
        image = new tk::Image(&f);
        image->setTransparent(true);
        image->picture().setGraphic(listIcon(*request.images, request.imageIndex));
        image->setBounds(0, 0, request.images->width(), request.images->height());
        input.iconFloor = false;
    }
    if (image) {
        f.m_image = image;
        image->setName(names.imageName);
        image->setParent(&f);
    }

    std::wstring checkCaption;
    if (request.showAgain && settings.showAgainFlag()) {
        auto* box = new SkinCheckRadioBox(&f);
        f.m_checkBox = box;
        box->setName(names.checkBoxName);
        box->setDefaultHeight(messageLayout::checkBoxHeight);
        // The flag means show again and the box means do not, hence the inversion: a stored true
        // starts unchecked.
        box->setChecked(!settings.showAgainFlagValue());
        box->setParent(&f);
        box->setDefaultFont(settings.defaultFont());
        box->setUseSkinFont(settings.useSkinFont());
        box->setSkinData(ctrlSkin);
        checkCaption = showAgainCaption(ctrlSkin);
        input.checkBox = true;
        // Measured after setSkinData, as checkBoxTextWidth asks the box for its skin section.
        input.checkBoxTextWidth = checkBoxTextWidth(*box, checkCaption, settings);
    }

    input.frameWidth = f.width() - f.clientWidth();
    input.minWidth = f.controller().placement().minimumSize().width;
    input.maxWidth = f.controller().placement().maximumSize().width;
    f.m_layout = layoutMessage(input);
    const MessageLayout& layout = f.m_layout;

    // Height is set by the client area but width by the outer edge, since the layout has applied
    // the frame's limits to the outer width.
    f.setClientHeight(layout.clientHeight);
    f.setWidth(layout.formWidth);
    if (image)
        image->setBounds(layout.icon.x, layout.icon.y, image->width(), image->height());
    if (f.m_checkBox) {
        f.m_checkBox->setCaption(checkCaption);
        const tk::Rect& r = layout.checkBox;
        f.m_checkBox->setBounds(r.left, r.top, r.width(), r.height());
    }

    using B = MessageButton;
    // A requested button is not checked against the set; if it is absent, no button becomes the
    // default and the focus falls to the first one.
    const B defaultButton = request.defaultButton.value_or(firstIn(buttons, { B::Ok, B::Yes, B::Retry }));
    // Yes/No/Cancel gives Cancel, Yes/No gives No, and a lone Ok is both default and cancel
    // button. For Abort/Retry/Ignore the answer is Ok, which is not in the set, so no button is
    // the cancel one.
    const B cancelButton = firstIn(buttons, { B::Cancel, B::No, B::Ok });
    size_t placed = 0;
    SkinButton* first = nullptr;
    buttons.forEach([&](MessageButton which) {
        const MessageButtonName& name = names.buttons.at(static_cast<size_t>(which));
        auto* button = new SkinButton(&f);
        button->setParent(&f);
        button->setName(name.name);
        button->setCanFocused(true);
        button->setCaption(messageButtonCaption(which, ctrlSkin));
        button->setModalResult(name.modalResult);
        button->setDefault(which == defaultButton);
        button->setCancel(which == cancelButton);
        button->setDefaultHeight(height);
        const tk::Rect& r = layout.buttons.at(placed++);
        button->setBounds(r.left, r.top, r.width(), r.height());
        button->setDefaultFont(settings.defaultButtonFont());
        button->setUseSkinFont(settings.useSkinFont());
        // The lambda's f refers to the form itself, not to the unique_ptr, so it stays valid after
        // the form is returned.
        if (which == MessageButton::Help)
            button->onClick = [&f](tk::Persistent*) { f.helpButtonClick(); };
        button->setSkinDataName(settings.buttonSkinDataName());
        button->setSkinData(ctrlSkin);
        // Only a default named in the request takes the focus here; one picked by firstIn does
        // not, so the focus then goes to the first button placed.
        if (request.defaultButton && which == *request.defaultButton)
            f.setActiveControl(button);
        if (!first)
            first = button;
    });
    // Otherwise the focus starts on the first tab stop: the first button (the check box is
    // not a tab stop).
    if (!f.activeControl() && first)
        f.setActiveControl(first);
    return form;
}

} // namespace skin
