#pragma once
// The geometry of a message dialog, computed from the size its label measures for the text:
// the label at (50, 15), the icon left of it, the optional "do not show again" check box below
// the text and a centred row of 70-pixel buttons 10 above the client area's bottom. The form's
// width is kept within its frame's limits, and the row is centred in what remains. Portable:
// the dialog form feeds it the measured sizes and places its controls by the answer.

#include "toolkit/base/Rect.h"

#include <vector>

namespace skin {

namespace messageLayout {
constexpr int buttonWidth = 70;
constexpr int defaultButtonHeight = 25;
constexpr int buttonStep = 80;
constexpr int labelLeft = 50;
constexpr int labelTop = 15;
constexpr int iconLeft = 5;
constexpr int iconSize = 32;
constexpr int iconMinTop = 10;
constexpr int checkBoxHeight = 30;
} // namespace messageLayout

struct MessageLayoutInput {
    // The label's size, as it measures its text.
    tk::Size text;
    int buttonCount = 0;
    int buttonHeight = messageLayout::defaultButtonHeight;
    // A "do not show again" check box, whose caption measures checkBoxTextWidth.
    bool checkBox = false;
    int checkBoxTextWidth = 0;
    // A system icon is never placed above the top 10 pixels; an image from a list may be.
    bool iconFloor = true;
    // How much wider the form is than its client area, and the frame's width limits (no
    // maximum when 0).
    int frameWidth = 0;
    int minWidth = 0;
    int maxWidth = 0;
};

struct MessageLayout {
    int clientWidth = 0;
    int clientHeight = 0;
    // The form's outer width after the limits.
    int formWidth = 0;
    tk::Rect label;
    // The icon's top-left corner.
    tk::Point icon;
    // Empty without a check box.
    tk::Rect checkBox;
    // The buttons, left to right.
    std::vector<tk::Rect> buttons;
};

MessageLayout layoutMessage(const MessageLayoutInput& input);

} // namespace skin
