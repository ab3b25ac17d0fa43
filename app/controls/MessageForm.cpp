/*
 * Lays out a message window in its constructor: the label first, then the icon centred against it,
 * then the chosen buttons, and last the client size, which depends on the label and the number of
 * buttons. A click on a button sets the modal result, and Enter or Space goes the same way by
 * clicking the first one.
 */
#include "app/controls/MessageForm.h"

#include "toolkit/gui/ControlFont.h"
#include "toolkit/gui/GraphicControl.h"
#include "toolkit/gui/Label.h"
#include "toolkit/gui/SpeedButton.h"

#include <algorithm>

namespace app {

namespace {

constexpr int ButtonWidth = 70;
constexpr int ButtonHeight = 25;
constexpr int ButtonGap = 10;
constexpr int LabelLeft = 50;
constexpr int LabelTop = 15;
constexpr int IconLeft = 5;
constexpr int IconSize = 32;

// A system icon, drawn at its full size.
class IconView : public tk::GraphicControl {
public:
    IconView(tk::Component* owner, int systemIcon)
        : tk::GraphicControl(owner)
        , m_icon(LoadIconW(nullptr, MAKEINTRESOURCEW(systemIcon)))
    {
    }

protected:
    void paint() override
    {
        if (m_icon)
            DrawIconEx(canvas().handle(), 0, 0, m_icon, IconSize, IconSize, 0, nullptr, DI_NORMAL);
    }

private:
    // Loaded with a null instance, so it is a shared system icon that must not be destroyed here.
    HICON m_icon;
};

} // namespace

MessageForm::MessageForm(const std::wstring& text, const DialogTypeName& type, std::uint16_t buttons,
    const tk::ControlFont& messageFont, const tk::ControlFont& buttonFont)
{
    setBorderStyle(tk::BorderStyle::Dialog);
    setPosition(tk::FormPosition::ScreenCenter);
    setCaption(type.caption);

    auto* label = new tk::Label(this);
    label->setName("Message");
    label->setParent(this);
    label->setFont(messageFont);
    label->setLeft(LabelLeft);
    label->setTop(LabelTop);
    label->setCaption(text);

    if (type.systemIcon != 0) {
        auto* icon = new IconView(this, type.systemIcon);
        icon->setParent(this);
        // Centres the icon on the label but keeps it at least 10 from the top: a label 13 high
        // gives 15 + 6 - 16 = 5, raised to 10; one 65 high gives 31.
        icon->setBounds(IconLeft, std::max(10, LabelTop + label->height() / 2 - IconSize / 2), IconSize, IconSize);
    }

    const std::vector<DialogButtonName>& names = appControlNames().dialogButtons;
    for (size_t index = 0; index < names.size(); ++index) {
        // Bit n chooses entry n: a set of 3 makes Yes and No, in table order.
        if (!(buttons & (1u << index)))
            continue;
        auto* button = new tk::SpeedButton(this);
        button->setName(names[index].name);
        button->setParent(this);
        button->setFont(buttonFont);
        button->setCaption(names[index].caption);
        const int result = names[index].modalResult;
        button->onClick = [this, result](tk::Persistent*) { setModalResult(result); };
        m_buttons.push_back(button);
    }

    // Two buttons take 2 * 80 - 10 = 150. With a label 200 wide the window is 40 + 250 = 290 wide
    // and the row starts at 70. No buttons give -10, and the label then sets the width.
    const int rowWidth = static_cast<int>(m_buttons.size()) * (ButtonWidth + ButtonGap) - ButtonGap;
    const int width = 40 + std::max(label->left() + label->width(), rowWidth);
    const int height = ButtonHeight + label->height() + 50;
    setClientSize(width, height);
    int left = (width - rowWidth) / 2;
    for (tk::SpeedButton* button : m_buttons) {
        button->setBounds(left, height - 10 - ButtonHeight, ButtonWidth, ButtonHeight);
        left += ButtonWidth + ButtonGap;
    }
}

void MessageForm::keyDown(WORD& key, tk::ShiftState shift)
{
    if ((key == VK_RETURN || key == VK_SPACE) && !m_buttons.empty()) {
        m_buttons.front()->click();
        // Zeroing the key marks it as handled.
        key = 0;
        return;
    }
    tk::Form::keyDown(key, shift);
}

} // namespace app
