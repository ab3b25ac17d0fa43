#pragma once
// The geometry of the default frame that a form controller paints when no skin is loaded:
// a 3-pixel border, a caption band with the caption buttons at its ends, the hit test that
// tells the system which part of the frame lies under the pointer, the visibility of the
// caption buttons and the frame's size limits. Portable: the window procedure feeds it the
// form's size and style and turns its answers into messages.

#include "skin/data/IniValues.h"
#include "toolkit/base/FlagSet.h"
#include "toolkit/base/Rect.h"

#include <functional>
#include <string>
#include <vector>

namespace skin {

// The form's border styles, in the order of the toolkit's.
enum class FrameStyle { None, Single, Sizeable, Dialog, ToolWindow, SizeToolWin };
// The caption buttons and system-menu items a controller may show.
enum class BorderIcon { SystemMenu, Minimize, Maximize, RollUp, MinimizeToTray };
using BorderIcons = tk::FlagSet<BorderIcon>;
constexpr BorderIcons defaultBorderIcons { BorderIcon::SystemMenu, BorderIcon::Minimize, BorderIcon::Maximize,
    BorderIcon::RollUp };

// Hit-test answers, with the numbers the system uses.
namespace hit {
constexpr int Client = 1;
constexpr int Caption = 2;
constexpr int Left = 10;
constexpr int Right = 11;
constexpr int Top = 12;
constexpr int TopLeft = 13;
constexpr int TopRight = 14;
constexpr int Bottom = 15;
constexpr int BottomLeft = 16;
constexpr int BottomRight = 17;
// A non-client object (caption button) of the controller.
constexpr int Object = 19;
} // namespace hit

constexpr int defaultBorderWidth = 3;

bool isToolWindow(FrameStyle style);
// 15 for tool windows, else 19.
int defaultCaptionHeight(FrameStyle style);
// 13 for tool windows, else 17.
int defaultButtonSize(FrameStyle style);
// The client rectangle of a window of the given size, in window coordinates; a frameless
// window is all client. Right and bottom never cross left and top.
tk::Rect defaultClientRect(int width, int height, FrameStyle style);

// A caption button as the layout and the visibility rules see it.
struct FrameButton {
    std::string idName;
    StdCommand command = StdCommand::Default;
    // The look is drawn by the object itself (every default button), not part of a frame picture.
    bool inPicture = true;
    bool enabled = true;
    bool visible = true;
    tk::Rect rect;
};

FrameButton frameButton(std::string idName, StdCommand command, bool inPicture = true);

// The six buttons of a form without skin, in the order they are made.
std::vector<FrameButton> defaultFrameButtons();

// Places the caption buttons of a window `width` wide and answers the caption's text and
// drag rectangle. Close, maximize, minimize, roll-up and tray buttons stand from the right
// edge leftwards, touching; the system-menu button stands at the left, as wide as the small
// icon when `iconSize` is given (the form shows its icon there).
tk::Rect layoutDefaultFrame(std::vector<FrameButton>& buttons, int width, FrameStyle style,
    const tk::Size* iconSize = nullptr);

struct VisibilityOptions {
    BorderIcons borderIcons = defaultBorderIcons;
    bool hideCaptionButtons = false;
    bool hideCloseButton = false;
    bool disableSystemMenu = false;
    // Whether a button without a standard command is shown (false when not given).
    std::function<bool(const std::string& idName)> customVisible;
};

// Enables and shows the buttons the options allow. A button drawn into a frame picture stays
// visible but disabled; one drawn by itself disappears when disabled.
void updateButtonsVisibility(std::vector<FrameButton>& buttons, const VisibilityOptions& options);

struct HitTestInput {
    int width = 0;
    int height = 0;
    FrameStyle style = FrameStyle::Sizeable;
    // The user may size the frame now: sizable, in the normal state and not rolled up.
    bool sizable = true;
    // The rectangle of the caption button under the pointer, when one is hot.
    const tk::Rect* activeObject = nullptr;
    tk::Rect captionRect;
};

// The part of the default frame at `point` (window coordinates).
int defaultHitTest(tk::Point point, const HitTestInput& input);

// Sizable: always, or when the border style lets the user size the window.
bool canSizeFrame(FrameStyle style, bool alwaysResize);

struct SizeLimits {
    int minWidth = 0;
    int minHeight = 0;
    int maxWidth = 0;
    int maxHeight = 0;
    int minClientWidth = 0;
    int minClientHeight = 0;
    int maxClientWidth = 0;
    int maxClientHeight = 0;
};

struct FrameState {
    FrameStyle style = FrameStyle::Sizeable;
    bool minimized = false;
    bool maximized = false;
    bool rolledUp = false;
};

// The frame size limits of the default frame; `monitor` is the size of the monitor area the
// form maximizes into, the largest a frame may be when no maximum is set.
tk::Size defaultMinimumSize(const SizeLimits& limits, const FrameState& state);
tk::Size defaultMaximumSize(const SizeLimits& limits, const FrameState& state, tk::Size monitor);

} // namespace skin
