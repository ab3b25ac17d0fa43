#pragma once
// The window of one message: built in code for a single modal showing. The label is named
// "Message" and each button by its button's name ("Yes"), so that code can find them.

#include "app/controls/AppControlNames.h"
#include "toolkit/gui/Form.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tk {
class ControlFont;
class SpeedButton;
}

namespace app {

class MessageForm : public tk::Form {
public:
    MessageForm(const std::wstring& text, const DialogTypeName& type, std::uint16_t buttons,
        const tk::ControlFont& messageFont, const tk::ControlFont& buttonFont);

protected:
    void keyDown(WORD& key, tk::ShiftState shift) override;

private:
    std::vector<tk::SpeedButton*> m_buttons;
};

} // namespace app
