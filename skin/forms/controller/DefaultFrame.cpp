/*
 * Computes the unskinned frame from plain values: it touches no window and keeps no state, and
 * changes nothing but the button list passed in. updateButtonsVisibility sets the flags of that
 * list and has to come before layoutDefaultFrame, which places visible buttons only and leaves no
 * gap for hidden ones. The caption rectangle the layout returns is what defaultHitTest expects as
 * input. Client rectangle, hit test and size limits all build on the same border width and caption
 * heights, so a changed constant moves them together.
 */
#include "skin/forms/controller/DefaultFrame.h"

#include <algorithm>
#include <array>

namespace skin {

namespace {

// The narrowest default frame when the form sets no limit.
constexpr int defaultMinWidth = 120;

FrameButton* findPlacedButton(std::vector<FrameButton>& buttons, StdCommand command)
{
    // The first match wins, and a hidden button counts as absent. The pointer leads into the
    // caller's vector, so it holds only until that vector grows or shrinks.
    for (FrameButton& button : buttons) {
        if (button.visible && button.inPicture && button.command == command)
            return &button;
    }
    return nullptr;
}

} // namespace

bool isToolWindow(FrameStyle style)
{
    return style == FrameStyle::ToolWindow || style == FrameStyle::SizeToolWin;
}

int defaultCaptionHeight(FrameStyle style)
{
    return isToolWindow(style) ? 15 : 19;
}

int defaultButtonSize(FrameStyle style)
{
    return isToolWindow(style) ? 13 : 17;
}

tk::Rect defaultClientRect(int width, int height, FrameStyle style)
{
    if (style == FrameStyle::None)
        return { 0, 0, std::max(width, 0), std::max(height, 0) };
    tk::Rect rect { defaultBorderWidth, defaultCaptionHeight(style) + defaultBorderWidth, width - defaultBorderWidth,
        height - defaultBorderWidth };
    // A window smaller than its frame gets an empty rectangle: at width 4 the right side would be
    // 1, left of the 3 where the client starts, and is raised to 3.
    rect.right = std::max(rect.right, rect.left);
    rect.bottom = std::max(rect.bottom, rect.top);
    return rect;
}

FrameButton frameButton(std::string idName, StdCommand command, bool inPicture)
{
    FrameButton button;
    button.idName = std::move(idName);
    button.command = command;
    button.inPicture = inPicture;
    return button;
}

std::vector<FrameButton> defaultFrameButtons()
{
    return {
        frameButton("closebutton", StdCommand::Close),
        frameButton("maxbutton", StdCommand::Maximize),
        frameButton("minbutton", StdCommand::Minimize),
        frameButton("rollupbutton", StdCommand::RollUp),
        frameButton("sysmenubutton", StdCommand::SysMenu),
        frameButton("traybutton", StdCommand::MinimizeToTray),
    };
}

tk::Rect layoutDefaultFrame(std::vector<FrameButton>& buttons, int width, FrameStyle style, const tk::Size* iconSize)
{
    const int size = defaultButtonSize(style);
    const int top = 4;
    int x = width - defaultBorderWidth;
    // The caption band's bottom is the caption height: the 3 pixels below it belong to no
    // object and do not drag the window.
    tk::Rect caption { defaultBorderWidth, defaultBorderWidth, x, defaultCaptionHeight(style) };
    // The order of this list is the order on screen, from the right edge inwards. At width 200
    // with 17-pixel buttons, close takes 180 to 197 and maximize 163 to 180; with maximize hidden,
    // minimize moves into its place.
    constexpr std::array rightButtons { StdCommand::Close, StdCommand::Maximize, StdCommand::Minimize,
        StdCommand::RollUp, StdCommand::MinimizeToTray };
    for (StdCommand command : rightButtons) {
        if (FrameButton* button = findPlacedButton(buttons, command)) {
            button->rect = { x - size, top, x, top + size };
            x -= size;
        }
    }
    // The caption ends where the last placed button begins, so text and dragging never reach under
    // the right-hand buttons.
    caption.right = x;
    if (FrameButton* button = findPlacedButton(buttons, StdCommand::SysMenu)) {
        // A 16-pixel icon moves the caption's left side from 3 to 19; without an icon the button
        // is as large as the others.
        const tk::Size look = iconSize ? *iconSize : tk::Size { size, size };
        button->rect = { caption.left, top, caption.left + look.width, top + look.height };
        caption.left += look.width;
    }
    // On a window narrower than its buttons the caption keeps no room rather than turning over.
    caption.right = std::max(caption.right, caption.left);
    return caption;
}

void updateButtonsVisibility(std::vector<FrameButton>& buttons, const VisibilityOptions& options)
{
    // This option outranks the rest: the border icons, customVisible and the dialog close button
    // are not looked at.
    if (options.hideCaptionButtons) {
        for (FrameButton& button : buttons) {
            button.enabled = false;
            button.visible = !button.inPicture;
        }
        return;
    }
    const auto showWhenEnabled = [](FrameButton& button, bool enabled) {
        button.enabled = enabled;
        button.visible = button.inPicture ? enabled : true;
    };
    const auto has = [&](BorderIcon icon) { return options.borderIcons.contains(icon); };
    // No icons at all, or the system menu alone, is taken as the mark of a dialog.
    const bool dialogButtons
        = options.borderIcons.empty() || options.borderIcons == BorderIcons { BorderIcon::SystemMenu };
    // Searched over the whole list before the loop, because a plain close button that comes first
    // must already know whether a dialog one will replace it.
    const bool hasDialogClose = std::any_of(buttons.begin(), buttons.end(),
        [](const FrameButton& button) { return button.idName == "dialogclosebutton"; });
    for (FrameButton& button : buttons) {
        switch (button.command) {
        case StdCommand::Maximize:
            showWhenEnabled(button, has(BorderIcon::Maximize));
            break;
        case StdCommand::Minimize:
            showWhenEnabled(button, has(BorderIcon::Minimize));
            break;
        case StdCommand::RollUp:
            showWhenEnabled(button, has(BorderIcon::RollUp));
            break;
        case StdCommand::MinimizeToTray:
            showWhenEnabled(button, has(BorderIcon::MinimizeToTray));
            break;
        case StdCommand::SysMenu:
            showWhenEnabled(button, has(BorderIcon::SystemMenu) && !options.disableSystemMenu);
            break;
        case StdCommand::Default:
            // Only the visibility is decided here; the enabled flag keeps the value it had.
            button.visible = options.customVisible && options.customVisible(button.idName);
            break;
        case StdCommand::Close:
            // A skin may offer a separate close button for dialogs; the close button is not
            // tied to the system-menu icon otherwise.
            if (dialogButtons && hasDialogClose) {
                // Every close button passes here, so the dialog one is switched on and the others
                // off, whether or not they are drawn by themselves.
                button.enabled = button.visible = button.idName == "dialogclosebutton";
            } else if (button.idName == "dialogclosebutton") {
                button.enabled = button.visible = false;
            }
            // Coming last, this overrides the choice above: without the system-menu icon,
            // hideCloseButton disables the dialog close button too.
            if (!has(BorderIcon::SystemMenu) && options.hideCloseButton) {
                button.enabled = false;
                if (button.inPicture)
                    button.visible = false;
            }
            break;
        }
    }
}

int defaultHitTest(tk::Point point, const HitTestInput& input)
{
    const int w = input.width;
    const int h = input.height;
    const int x = point.x;
    const int y = point.y;
    // A frameless window is client everywhere: it has neither border nor caption.
    if (input.style == FrameStyle::None)
        return hit::Client;
    if (input.sizable) {
        // A hot button answers for its own rectangle only: the pointer that left it for the
        // border or the client area before the tracking caught up is not held by it.
        if (input.activeObject && input.activeObject->contains(point))
            return hit::Object;
        const int edge = defaultBorderWidth - 1;
        // Corners come before sides: the point (1, 1) also passes the left and top tests and would
        // otherwise size one side only.
        if (x <= edge && y <= edge)
            return hit::TopLeft;
        if (x >= w - edge && y <= edge)
            return hit::TopRight;
        if (x <= edge && y >= h - edge)
            return hit::BottomLeft;
        if (x >= w - edge && y >= h - edge)
            return hit::BottomRight;
        if (x <= edge)
            return hit::Left;
        if (y <= edge)
            return hit::Top;
        if (x >= w - edge)
            return hit::Right;
        if (y >= h - edge)
            return hit::Bottom;
    }
    if (input.captionRect.contains(point))
        return hit::Caption;
    if (defaultClientRect(w, h, input.style).contains(point))
        return hit::Client;
    // What is left belongs to the controller: the caption buttons, the strip under the caption
    // and, on a frame that cannot be sized now, the border.
    return hit::Object;
}

bool canSizeFrame(FrameStyle style, bool alwaysResize)
{
    // alwaysResize wins over every style, FrameStyle::None included.
    return alwaysResize || style == FrameStyle::Sizeable || style == FrameStyle::SizeToolWin;
}

tk::Size defaultMinimumSize(const SizeLimits& limits, const FrameState& state)
{
    const bool frameless = state.style == FrameStyle::None;
    const int frameWidth = frameless ? 0 : 2 * defaultBorderWidth;
    const int frameHeight = frameless ? 0 : defaultCaptionHeight(state.style) + 2 * defaultBorderWidth;
    tk::Size size;
    // A client limit goes before a frame limit and is widened by the border: a minimum client
    // width of 200 gives a frame of 206, while minWidth is used as it stands.
    if (limits.minClientWidth > 0)
        size.width = limits.minClientWidth + frameWidth;
    else if (limits.minWidth > 0)
        size.width = limits.minWidth;
    else
        size.width = defaultMinWidth;
    const bool folded = state.minimized || state.rolledUp;
    // A folded frame skips the client minimum, which would otherwise keep it from shrinking to its
    // caption.
    if (limits.minClientHeight > 0 && !folded) {
        size.height = limits.minClientHeight + frameHeight;
    } else {
        // The caption and the border: all a rolled-up or minimized frame keeps.
        const int captionOnly = defaultCaptionHeight(state.style) + 2 * defaultBorderWidth;
        // The caption and border are the floor: with a height of 25 for them, a minHeight of 10
        // gives 25 and one of 40 gives 40, but a folded frame stays at 25.
        size.height = captionOnly >= limits.minHeight || folded ? captionOnly : limits.minHeight;
    }
    return size;
}

tk::Size defaultMaximumSize(const SizeLimits& limits, const FrameState& state, tk::Size monitor)
{
    const bool frameless = state.style == FrameStyle::None;
    // Serves width and height alike; a limit of 0 means that none is set.
    const auto limit = [&](int clientMax, int frameMax, int monitorSide, int frame) {
        // A maximized form ignores the client maximum: 800 allows a frame of 806 in the normal
        // state, but maximized, without maxWidth, the frame may fill a monitor 1920 wide.
        if (clientMax <= 0 || state.maximized)
            return frameMax != 0 ? frameMax : monitorSide;
        return frameless ? clientMax : clientMax + frame;
    };
    return {
        limit(limits.maxClientWidth, limits.maxWidth, monitor.width, 2 * defaultBorderWidth),
        limit(limits.maxClientHeight, limits.maxHeight, monitor.height,
            defaultCaptionHeight(state.style) + 2 * defaultBorderWidth),
    };
}

} // namespace skin
