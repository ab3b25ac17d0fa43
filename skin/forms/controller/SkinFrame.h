#pragma once
// The geometry of a skinned frame: the skin's frame picture is cut at its corner points and
// stretched to the form's size, the objects drawn into the picture follow the corner they
// lie in, the caption buttons stand in a row in the caption or buttons rectangle, and the
// hit test answers through the skin's hit-test points and mask. Portable: the controller
// feeds it the skin's frame description, the picture's size and the form's size.
//
// Every value comes from a skin file and may be anything: the arithmetic saturates at the
// ends of the int range, and sizes never turn negative.

#include "skin/data/SkinData.h"
#include "skin/forms/controller/DefaultFrame.h"
#include "toolkit/base/Rect.h"

#include <functional>
#include <vector>

namespace skin {

class Bitmap;

// The frame description at the form's size, in window coordinates.
struct SkinFrameLayout {
    // How much wider and higher the form is than the frame picture.
    int dx = 0;
    int dy = 0;
    tk::Point leftTop;
    tk::Point rightTop;
    tk::Point leftBottom;
    tk::Point rightBottom;
    tk::Rect client;
    tk::Rect caption;
    tk::Rect buttons;
    bool buttonsInLeft = false;
    int buttonsOffset = 0;
    tk::Point hitLeftTop;
    tk::Point hitRightTop;
    tk::Point hitLeftBottom;
    tk::Point hitRightBottom;
    tk::Rect maskRectArea;
};

SkinFrameLayout skinFrameLayout(const FormFrame& frame, tk::Size picture, tk::Size form);

// Whether the skin's cut of a picture (its corner points and the given inner rectangle: the
// client rectangle of the frame picture, the mask rectangle of the mask) lies within the
// picture, and the cut at the form's size within the form. A skin that fails it is damaged:
// its frame has no strips and its mask gives no shape.
bool skinCutFits(const FormFrame& frame, const tk::Rect& inner, tk::Size picture, const SkinFrameLayout& layout,
    const tk::Rect& newInner, tk::Size form);

// Where a rectangle of the frame picture lies on the form: one within a corner area moves
// with that corner; one that spans corner areas stretches between them.
tk::Rect skinObjectRect(const tk::Rect& rect, const FormFrame& frame, tk::Size picture, const SkinFrameLayout& layout);

// A frame object as the arrangement sees it.
enum class SkinObjectKind { Other, Button, Caption };
struct SkinFrameObject {
    FrameButton frame;
    SkinObjectKind kind = SkinObjectKind::Other;
    tk::Rect skinRect;
};

// Places the objects: those drawn in the frame picture follow it (skinObjectRect); the
// visible buttons with a look of their own stand in a row (close, maximize, minimize,
// roll-up, tray, then the skin's own buttons) in the buttons rectangle or, without one, in
// the caption rectangle, from its right end leftwards (or its left end rightwards), each
// buttonsOffset from the next; the system-menu button, as large as the small icon when
// iconSize is given, stands at the caption's other end; the first caption object ends where
// the row begins.
void arrangeSkinObjects(std::vector<SkinFrameObject>& objects, const FormFrame& frame, tk::Size picture,
    const SkinFrameLayout& layout, const tk::Size* iconSize = nullptr);

// The four border strips of the mask at the form's size; a pixel of a strip belongs to the
// window when it is black.
struct MaskStrips {
    const Bitmap* top = nullptr;
    const Bitmap* left = nullptr;
    const Bitmap* right = nullptr;
    const Bitmap* bottom = nullptr;
};

// Whether a point (window coordinates) lies in the window's shape: anywhere in the mask
// rectangle, elsewhere on a black pixel of the strip that holds it. A point off every strip
// lies outside.
bool pointInSkinMask(tk::Point point, const SkinFrameLayout& layout, const MaskStrips& strips);

struct SkinHitTestInput {
    int width = 0;
    int height = 0;
    // Rolled up or minimized: the frame is all caption and objects.
    bool folded = false;
    bool maximized = false;
    // The form may be sized: the border style allows it.
    bool canSize = true;
    // An object is hot, and no move or size loop runs.
    bool activeObject = false;
    int borderWidth = 0;
    // Whether a point lies on the caption object, away from its quick buttons.
    std::function<bool(tk::Point)> inCaptionArea;
    // The mask's shape; null without a mask.
    std::function<bool(tk::Point)> inMask;
};

// The part of the skinned frame at `point` (window coordinates).
int skinHitTest(tk::Point point, const SkinFrameLayout& layout, const SkinHitTestInput& input);

// What the size limits need of the skin besides the form's own limits.
struct SkinSizeInput {
    tk::Size picture;
    tk::Rect pictureClient;
    int formMinWidth = 0;
    int formMinHeight = 0;
    // The skin data's setting: the controller draws the frame.
    bool skinnableForm = true;
};

// The frame size limits of a skinned frame, never negative; `monitor` as for the default frame.
tk::Size skinMinimumSize(const SizeLimits& limits, const FrameState& state, const SkinSizeInput& skin);
tk::Size skinMaximumSize(const SizeLimits& limits, const FrameState& state, const SkinSizeInput& skin, tk::Size monitor);

// The sizes of the four border images of a layered frame picture of size `source` cut at
// its corner points and client rectangle, at width x height: the top band as high as the
// higher top corner, the bottom band as high as the picture below the lower bottom corner
// (cut by `cut` rows when both bands do not fit), the side bands between them. No side is
// ever negative: a frame lower than its top band gets an empty bottom band and no sides.
struct LayeredBorderSizes {
    tk::Size top;
    tk::Size bottom;
    int bottomCut = 0;
    tk::Size left;
    tk::Size right;
};
LayeredBorderSizes layeredBorderSizes(tk::Size source, tk::Point leftTop, tk::Point rightTop, tk::Point leftBottom,
    tk::Point rightBottom, const tk::Rect& client, int width, int height);

} // namespace skin
