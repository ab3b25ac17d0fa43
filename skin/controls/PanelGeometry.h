#pragma once
// The skinned panel's and status bar's arithmetic: the client rectangle the aligned children
// share, the caption band of the default look and where its text starts, the height a panel
// folds to, the caption of the transparent group-box look, and the status bar's size grip
// with its diagonal lines. Portable. Rectangles from a skin may be anything: the results stay
// inside the control.

#include "toolkit/base/Rect.h"
#include "toolkit/graphics/TextStyle.h"

#include <optional>
#include <vector>

namespace skin {

// The 1-pixel frame of the default look: shadow all round, raised, lowered or none.
enum class PanelBorder { Frame, Raised, Lowered, None };
// Where a caption image goes: before the text, or at the caption's left edge.
enum class CaptionImagePosition { Default, Left };

struct PanelFrame {
    int width = 0;
    int height = 0;
    PanelBorder border = PanelBorder::Frame;
    bool captionMode = false;
    // The caption bar at the bottom instead of the top.
    bool ribbonStyle = false;
    bool emptyDrawing = false;
    int captionHeight = 20;
};

// What the client rectangle takes from a skin section in use.
struct PanelSkinClient {
    // The section's client rectangle at the panel's size.
    tk::Rect sizedClientRect;
    // The section tiles a store picture instead of its own image.
    bool bgPicture = false;
    // The section stretches both ways (the client part is then tiled over the whole panel
    // when the panel has no border and no caption).
    bool resizeBoth = false;
    bool useSkinSize = true;
};

// The part of the panel its aligned children share; without a skin section the default
// look's 1-pixel frame and caption band are left out.
tk::Rect panelClientRect(const PanelFrame& frame, const std::optional<PanelSkinClient>& skin);

// The band the default look fills with the shadow colour for its caption.
tk::Rect defaultCaptionBand(const PanelFrame& frame);
// The band less the check box at its left (checked mode) and the arrow at its right
// (roll-up mode): where the caption's text and image go.
tk::Rect defaultCaptionTextArea(const PanelFrame& frame, bool checkedMode, bool rollUpMode);
// Where a click toggles the check box or the fold in the default look.
tk::Rect defaultCaptionHitRect(const PanelFrame& frame);
// The 13 x 13 check box of the default look's caption.
tk::Rect defaultCheckBoxRect(const tk::Rect& band);

// The left of the caption text for an alignment: indent is the left margin of the left and
// centred forms; image is the width taken by an image placed before the text (0 for none).
int captionTextLeft(tk::Alignment alignment, const tk::Rect& caption, int textWidth, int image, int indent);
// The top of a text line of textHeight centred in the caption, raised by lift pixels.
int captionTextTop(const tk::Rect& caption, int textHeight, int lift);

// The height a panel of height folds to: its caption height + 1 without a skin (or without
// the skin's size), else everything but the skin's client part (never below 0 or above height).
int foldedPanelHeight(int height, int captionHeight, const std::optional<tk::Rect>& skinClient);

// The transparent look's group-box caption: the text from textLeft (after an optional check
// image), the frame's top line at lineY with a gap around the caption that covers the check
// image, the caption image and the text (and the roll-up arrow).
struct GroupCaption {
    tk::Rect caption;
    // Where the caption image goes, and the text after it.
    int imageLeft = 0;
    int textLeft = 0;
    int lineY = 0;
    int gapLeft = 0;
    int gapRight = 0;
    // The roll-up arrow's strip, empty without roll-up mode.
    tk::Rect arrow;
};
GroupCaption groupCaption(int width, int textWidth, int textHeight, int checkWidth, int imageWidth, bool rollUpMode);

// The status bar's client rectangle without its grip: the grip's width (the skin's gripper
// image, or a square of the client height) comes off the right.
tk::Rect statusBarClientRect(const tk::Rect& client, const tk::Rect& gripperRect);
// The grip to the right of that client rectangle.
tk::Rect statusBarGripRect(const tk::Rect& client, const tk::Rect& gripperRect);

// One diagonal line of the default grip, from `from` up to `to` (the end point not drawn);
// second lines take the lighter colour.
struct GripLine {
    tk::Point from;
    tk::Point to;
    bool second = false;
};
std::vector<GripLine> gripLines(const tk::Rect& grip);

} // namespace skin
