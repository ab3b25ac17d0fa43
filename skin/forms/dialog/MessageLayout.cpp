/*
 * Computes the whole geometry by arithmetic alone: heights and the wanted width first, then the
 * frame's limits on the outer width, and the button row last, centred in the width that is left.
 */
#include "skin/forms/dialog/MessageLayout.h"

#include <algorithm>

namespace skin {

MessageLayout layoutMessage(const MessageLayoutInput& input)
{
    using namespace messageLayout;
    MessageLayout layout;
    const int n = std::max(0, input.buttonCount);
    // Three buttons take 3 * 70 + 2 * 10 = 230.
    const int rowWidth = n == 0 ? 0 : n * buttonWidth + (n - 1) * (buttonStep - buttonWidth);
    const int h = input.text.height;

    layout.label = { labelLeft, labelTop, labelLeft + input.text.width, labelTop + h };
    // The icon is centred on the text as if 32 high, whatever a list image's height; text 16 high
    // gives 15 + 8 - 16 = 7, which the floor raises to 10.
    int iconTop = labelTop + h / 2 - iconSize / 2;
    if (input.iconFloor)
        iconTop = std::max(iconMinTop, iconTop);
    layout.icon = { iconLeft, iconTop };

    const int labelRight = layout.label.right;
    layout.clientHeight = input.buttonHeight + h + 50;
    layout.clientWidth = rowWidth < labelRight ? labelRight + 40 : rowWidth + 40;
    if (input.checkBox) {
        layout.clientHeight += 40;
        // This works out at 25 below the label, with 10 left between the box and the buttons.
        const int top = layout.clientHeight - input.buttonHeight - 50;
        layout.clientWidth = std::max(layout.clientWidth, input.checkBoxTextWidth + 60);
        layout.checkBox = { iconLeft, top, iconLeft + input.checkBoxTextWidth + 55, top + checkBoxHeight };
    }

    // The frame's limits act on the form's outer width; the client area follows it.
    layout.formWidth = layout.clientWidth + input.frameWidth;
    if (input.maxWidth > 0 && input.maxWidth < layout.formWidth)
        layout.formWidth = input.maxWidth;
    else if (input.minWidth > layout.formWidth)
        layout.formWidth = input.minWidth;
    layout.clientWidth = std::max(0, layout.formWidth - input.frameWidth);

    int left = (layout.clientWidth - rowWidth) / 2;
    const int top = layout.clientHeight - input.buttonHeight - 10;
    for (int i = 0; i < n; ++i, left += buttonStep)
        layout.buttons.push_back({ left, top, left + buttonWidth, top + input.buttonHeight });
    return layout;
}

} // namespace skin
